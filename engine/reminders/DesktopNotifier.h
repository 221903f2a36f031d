#pragma once
// Reminders as desktop notifications too (org.freedesktop.Notifications over D-Bus), for desktops
// where a window of ours cannot stay above the others. A notification speaks for one reminder
// popup: its "Snooze" and "Accept" actions answer the popup, and answering the popup withdraws
// the notification. Without a notification service the popups work alone and nothing else
// happens.

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class CReminderDlg;

class CDesktopNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";

    explicit CDesktopNotifier(const QDBusConnection& bus);
    ~CDesktopNotifier() override;

    // Sends the popup's notification (without waiting for the service).
    void Notify(CReminderDlg* popup);
    // The notification ids that speak for open popups.
    QList<uint> OpenIds() const { return m_popups.keys(); }

private slots:
    void OnActionInvoked(uint id, const QString& action);
    void OnNotificationClosed(uint id, uint reason);

private:
    void AskCapabilities();
    void Send(CReminderDlg* popup);
    void Withdraw(uint id);
    void Failed(const QString& why);

    QDBusConnection m_bus;
    QHash<uint, QPointer<CReminderDlg>> m_popups;
    std::vector<QPointer<CReminderDlg>> m_waiting;  // until the service's capabilities are known
    bool m_asking = false;
    bool m_capabilitiesKnown = false;
    bool m_bodyMarkup = false;
    bool m_failureTold = false;
};
