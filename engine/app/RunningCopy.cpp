#include "RunningCopy.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "AppServices.h"
#include "DataFolder.h"

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
// A running copy answers from its event loop at once; one that does not answer within this time
// is taken for one that cannot.
constexpr int kConnectWaitMs = 1000;
constexpr int kAnswerWaitMs = 3000;

}  // namespace

namespace RunningCopy {

QString ServerName() {
    // Two data folders are two calendars, each with its own copy of the program.
    const QByteArray folder = QFileInfo(QString::fromStdString(DataFolder::Path())).absoluteFilePath().toUtf8();
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
    const QString name = QStringLiteral("orlenta-%1-%2").arg(::getuid()).arg(key);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name);
    return name;
}

bool AskToShowCalendar() {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(kConnectWaitMs)) return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(kConnectWaitMs)) return false;
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
        answer += socket.readAll();
    }
    return answer == kShownAnswer;
}

}  // namespace RunningCopy

CShowRequestListener::CShowRequestListener(IAppServices& services)
    : m_services(services), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CShowRequestListener::OnNewConnection);
}

CShowRequestListener::~CShowRequestListener() { m_server->close(); }

bool CShowRequestListener::Listen() {
    const QString name = RunningCopy::ServerName();
    // Listening with access options replaces a socket file that is there: someone still answering
    // on it is another copy, whose socket must stay.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kConnectWaitMs)) return false;
    // One left behind by a copy that ended without closing it.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void CShowRequestListener::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // Anything longer than the request is not ours.
                if (socket->bytesAvailable() > 64) socket->abort();
                return;
            }
            const QByteArray request = socket->readLine();
            if (request == kShowRequest) {
                m_services.OpenCalendarWindow();
                socket->write(kShownAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}
