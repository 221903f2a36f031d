/*
 * Runs the desktop notifier against a fake notification service on a private D-Bus daemon, so the
 * tests see real bus calls without touching the user's session. A reminder goes from an EventPop
 * message through the clock window to a popup and, over the bus, to the fake, which records it;
 * Invoke sends the button press back as a signal. Both ends share this process and its event loop,
 * so results of a bus call are waited for with qWaitFor and not read straight after. When no
 * daemon can be started, the fixture skips the tests.
 */
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "AppMessages.h"
#include "ClockWnd.h"
#include "DesktopNotifier.h"
#include "EngineFixture.h"
#include "ReminderDlg.h"

namespace {

// A session bus of the test's own: no activation, so no notification daemon installed on the
// machine can answer in place of the fake one.
class PrivateBus {
public:
    // Each early return leaves m_address empty, which IsUp reports and SetUp turns into a skip.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_dir.isValid()) return;
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                  "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();
        // Without forking, the daemon stays the child that QProcess can terminate, and descriptor
        // 1 makes it print its address on the pipe read below.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000)) return;
        // Gathers output until a whole line is there; five seconds of silence or the daemon's exit
        // ends the loop as well.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Qt keeps named connections in a process-wide table, so they are dropped by name before
        // their daemon goes away.
        for (const QString& name : m_names) QDBusConnection::disconnectFromBus(name);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    bool IsUp() const { return !m_address.isEmpty(); }
    QDBusConnection Connect(const QString& name) {
        // connectToBus hands back the existing connection when a name is reused, so the serial
        // keeps client and service, and later tests, on connections of their own.
        const QString unique = name + QString::number(++s_serial);
        m_names << unique;
        return QDBusConnection::connectToBus(m_address, unique);
    }

private:
    static inline int s_serial = 0;
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// What a notification daemon does, as far as the program can see it.
class FakeNotifications : public QDBusVirtualObject {
public:
    struct Notification {
        QString app, icon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int timeout = -1;
        uint id = 0;
    };
    explicit FakeNotifications(const QDBusConnection& bus) : m_bus(bus) {}

    // Returning false tells QtDBus that the message was not handled, and it then answers the
    // caller with an error; a handled call gets its reply sent here first.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QList<QVariant> args = message.arguments();
        const QString member = message.member();
        if (member == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QStringList{"actions", "body", "body-markup"}));
        } else if (member == QLatin1String("Notify") && args.size() == 8) {
            Notification n;
            n.app = args[0].toString();
            n.icon = args[2].toString();
            n.summary = args[3].toString();
            n.body = args[4].toString();
            n.actions = args[5].toStringList();
            // The hints arrive as a QDBusArgument still to be unpacked, hence qdbus_cast.
            n.hints = qdbus_cast<QVariantMap>(args[6]);
            n.timeout = args[7].toInt();
            // The first id is 41, so an index or a default 0 passed in its place would show.
            n.id = ++m_lastId;
            received.push_back(n);
            connection.send(message.createReply(n.id));
        } else if (member == QLatin1String("CloseNotification") && args.size() == 1) {
            closed.push_back(args[0].toUInt());
            connection.send(message.createReply());
        } else {
            return false;
        }
        return true;
    }
    QString introspect(const QString&) const override { return QString(); }

    void Invoke(uint id, const QString& action) {
        // The signal has to carry the path and interface the notifier listens to, with the id
        // first and the action key second.
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(CDesktopNotifier::kPath),
                                                         QString::fromLatin1(CDesktopNotifier::kInterface),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }

    std::vector<Notification> received;
    std::vector<uint> closed;

private:
    QDBusConnection m_bus;
    uint m_lastId = 40;
};

}  // namespace

class DesktopNotifierTest : public EngineTest {
protected:
    void SetUp() override {
        // Skipping here leaves the test body out, yet TearDown still runs, so it has to cope with
        // a clock that was never made.
        if (!bus.IsUp()) GTEST_SKIP() << "dbus-daemon is not installed";
        GetAppSettings().SetDesktopNotify(1);
        SetDesktopNotifier(std::make_unique<CDesktopNotifier>(bus.Connect(QStringLiteral("orlenta-client"))));
        CCheckerThread::Timing idle;
        // An hour's first delay keeps the checker thread quiet; popups come just from PopUp.
        idle.firstDelayMs = 3600 * 1000;
        clock = std::make_unique<CClockWnd>(idle);
        clock->Create();
    }
    void TearDown() override {
        clock.reset();
        SetDesktopNotifier(nullptr);
    }

    // Starts the fake daemon on the bus.
    FakeNotifications& StartService() {
        QDBusConnection service = bus.Connect(QStringLiteral("orlenta-service"));
        fake = std::make_unique<FakeNotifications>(service);
        // The object is registered before the name is claimed, so a client that sees the service
        // can already call it.
        EXPECT_TRUE(service.registerVirtualObject(QString::fromLatin1(CDesktopNotifier::kPath), fake.get()));
        EXPECT_TRUE(service.registerService(QString::fromLatin1(CDesktopNotifier::kService)));
        return *fake;
    }

    CReminderDlg* PopUp(uint32_t id) {
        PostAppMessage(clock.get(), AppMessage::EventPop, id);
        // Delivers the message now instead of at the next event loop turn, so the popup exists on
        // return.
        QCoreApplication::sendPostedEvents(clock.get());
        const std::vector<CReminderDlg*> open = clock->OpenPopups();
        return open.empty() ? nullptr : open.back();
    }

    // Members die in reverse order, so the bus outlives the fake and the clock that use it.
    PrivateBus bus;
    std::unique_ptr<FakeNotifications> fake;
    std::unique_ptr<CClockWnd> clock;
};

TEST_F(DesktopNotifierTest, TheServiceGetsTheReminderWithItsActionsAndAcceptAnswersThePopup) {
    FakeNotifications& service = StartService();
    const uint32_t type = AddType("Meeting", 5);
    const uint32_t id = AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0), [type](CQvEvent& e) {
        e.ApplyType(type);
        e.SetNote("Bring the card & <b>");
    });
    CReminderDlg* popup = PopUp(id);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.received.size() == 1; }, 5000));
    const FakeNotifications::Notification& n = service.received[0];
    EXPECT_EQ(n.app, QStringLiteral("Orlenta"));
    EXPECT_EQ(n.summary, QStringLiteral("Meeting - Dentist"));
    // The server reads markup, so the user's text goes escaped.
    EXPECT_EQ(n.body, QStringLiteral("At 10:00 - Mar 10,2027\nBring the card &amp; &lt;b&gt;"));
    EXPECT_EQ(n.actions, QStringList({"snooze", "Snooze", "accept", "Accept"}));
    // In the notification standard urgency 2 is critical, and a timeout of 0 means the
    // notification stays until closed.
    EXPECT_EQ(n.hints.value(QStringLiteral("urgency")).toInt(), 2);
    EXPECT_TRUE(n.hints.contains(QStringLiteral("image-data")));
    EXPECT_EQ(n.timeout, 0);

    service.Invoke(n.id, QStringLiteral("accept"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->IsAnswered(); }, 5000));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(Stored(id).GetState(), 0);
    EXPECT_FALSE(Stored(id).IsPopupOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.closed.empty(); }, 5000));
    EXPECT_EQ(service.closed, std::vector<uint>{n.id});
}

TEST_F(DesktopNotifierTest, SnoozeFromTheNotificationAndAnsweringThePopupWithdrawsIt) {
    FakeNotifications& service = StartService();
    const uint32_t first = AddEvent("first", COleDateTime(2027, 3, 10, 9, 0, 0));
    const uint32_t second = AddEvent("second", COleDateTime(2027, 3, 10, 9, 0, 0));
    CReminderDlg* a = PopUp(first);
    CReminderDlg* b = PopUp(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.received.size() == 2; }, 5000));

    // One popup is answered over the bus and the other by its own button; both ways must end in a
    // close, in the order of the answers.
    service.Invoke(service.received[0].id, QStringLiteral("snooze"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->IsAnswered(); }, 5000));
    EXPECT_EQ(Stored(first).GetState(), 1);
    EXPECT_EQ(Stored(first).GetSnoozeInterval(), CReminderDlg::kDefaultSnoozeSeconds);

    b->findChild<QPushButton*>(QStringLiteral("Accept"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.closed.size() == 2; }, 5000));
    EXPECT_EQ(service.closed, (std::vector<uint>{service.received[0].id, service.received[1].id}));
    EXPECT_TRUE(GetDesktopNotifier().OpenIds().isEmpty());
}

TEST_F(DesktopNotifierTest, WithoutAServiceThePopupWorksAloneAndNothingIsTold) {
    const uint32_t first = AddEvent("first", COleDateTime(2027, 3, 10, 9, 0, 0));
    const uint32_t second = AddEvent("second", COleDateTime(2027, 3, 10, 9, 0, 0));
    CReminderDlg* a = PopUp(first);
    ASSERT_NE(a, nullptr);
    // Long enough for the failed call to come back before the second popup tries.
    QTest::qWait(200);
    CReminderDlg* b = PopUp(second);
    QTest::qWait(200);
    EXPECT_TRUE(a->isVisible());
    a->OnAccept();
    b->OnAccept();
    EXPECT_EQ(Stored(first).GetState(), 0);
    EXPECT_EQ(Stored(second).GetState(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(GetDesktopNotifier().OpenIds().isEmpty());
}

TEST_F(DesktopNotifierTest, TurnedOffNothingIsSent) {
    FakeNotifications& service = StartService();
    // Switched off after the notifier was built, so the setting has to be looked at per reminder
    // and not once at construction.
    GetAppSettings().SetDesktopNotify(0);
    ASSERT_NE(PopUp(AddEvent("quiet", COleDateTime(2027, 3, 10, 9, 0, 0))), nullptr);
    // Nothing can be waited for here, so a fixed pause gives a wrongly sent call time to arrive.
    QTest::qWait(200);
    EXPECT_TRUE(service.received.empty());
}
