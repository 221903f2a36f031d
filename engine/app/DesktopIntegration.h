#pragma once
// The program's hooks into the desktop: the tray icon, with the clock menu as its menu, where the
// desktop has a notification area (a notice says once when it has none, the clock being the only
// way in then), and the reminders as desktop notifications too. The autostart entry is written
// with the settings, whose Run value it follows.

#include <QObject>
#include <memory>

#include "DesktopNotifier.h"

class QMenu;
class QSystemTrayIcon;
class IAppServices;
class CClockMenu;
class CReminderDlg;

class CDesktopIntegration : public QObject {
    Q_OBJECT
public:
    // Without a notifier, the session bus's is made at the first notification.
    CDesktopIntegration(IAppServices& services, CClockMenu& menu, std::unique_ptr<CDesktopNotifier> notifier = nullptr,
                        QObject* parent = nullptr);
    ~CDesktopIntegration() override;

    // Shows the tray icon when the desktop has a tray.
    void CreateTrayIcon();
    // Tells, once and without waiting, that the desktop has no tray; a start with a tray makes
    // it due again for a later start without.
    void TellWhenNoTray();
    QSystemTrayIcon* TrayIcon() const { return m_tray; }
    bool HasTray() const { return m_tray != nullptr; }

    // The last sync's result under the product's name in the tray tip (empty: the name alone).
    void SetSyncResult(const QString& result);
    // Sends the popup's desktop notification, when the settings ask for them.
    void Notify(CReminderDlg* popup);
    CDesktopNotifier& Notifier();

signals:
    // The tray icon was double-clicked.
    void trayDoubleClicked();

private:
    IAppServices& m_services;
    CClockMenu& m_menu;
    std::unique_ptr<CDesktopNotifier> m_notifier;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
};
