#pragma once
// A start while the program already runs hands over to the running copy: the running copy listens
// on a local socket that only its user can reach, and a new start asks it there to show the
// calendar window instead of telling the user that the program runs.

#include <QObject>
#include <QString>

class IAppServices;
class QLocalServer;

namespace RunningCopy {

// The socket's name, private to this user and this data folder: under $XDG_RUNTIME_DIR when the
// session has one, else a name in the temporary folder that carries the user id.
QString ServerName();

// Asks a copy running for this user and data folder to show its calendar window; true once it
// has answered that it did. False when none listens, or one listens but does not answer in time
// (stopped, or busy in a way that holds its event loop).
bool AskToShowCalendar();

}  // namespace RunningCopy

// The running copy's side: answers each request to show the calendar window by opening it.
class CShowRequestListener : public QObject {
    Q_OBJECT
public:
    explicit CShowRequestListener(IAppServices& services);
    ~CShowRequestListener() override;

    // Starts listening. A socket left behind by a copy that ended without closing it is removed,
    // but only when no one answers on it. False when the socket cannot be made.
    bool Listen();

private:
    void OnNewConnection();

    IAppServices& m_services;
    QLocalServer* m_server;
};
