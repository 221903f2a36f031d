/*
 * Builds the tray icon and its menu, sets the icon's tip and passes reminder popups on to the
 * notifier. CreateTrayIcon decides the tray part: while m_tray is null, HasTray is false and
 * SetSyncResult does nothing. Notify does not depend on the tray, only on the settings.
 */
#include "DesktopIntegration.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "AppServices.h"
#include "AppSettings.h"
#include "ClockMenu.h"
#include "DesktopNotifier.h"
#include "TrayNotice.h"
#include "TypeIcons.h"
#include "UiStrings.h"

CDesktopIntegration::CDesktopIntegration(IAppServices& services, CClockMenu& menu,
                                         std::unique_ptr<CDesktopNotifier> notifier, QObject* parent)
    : QObject(parent), m_services(services), m_menu(menu), m_notifier(std::move(notifier)) {}

CDesktopIntegration::~CDesktopIntegration() {
    // The menu has no parent and setContextMenu takes no ownership, so it is deleted here, after
    // the icon that uses it.
    if (m_tray != nullptr) m_tray->hide();
    delete m_tray;
    delete m_trayMenu;
}

void CDesktopIntegration::CreateTrayIcon() {
    if (m_tray != nullptr || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    m_tray = new QSystemTrayIcon(AppIcon(), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setToolTip(UiStrings::Load(IDS_PRODUCT));
    m_trayMenu = new QMenu;
    // Filled on each opening, so it lists the types as they are now.
    m_menu.Fill(m_trayMenu);
    connect(m_trayMenu, &QMenu::aboutToShow, this, [this] { m_menu.Fill(m_trayMenu); });
    m_tray->setContextMenu(m_trayMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) emit trayDoubleClicked();
    });
    m_tray->show();
}

void CDesktopIntegration::SetSyncResult(const QString& result) {
    // Without a tray the result is dropped, not kept for an icon made later.
    if (!m_tray) return;
    const QString product = UiStrings::Load(IDS_PRODUCT);
    m_tray->setToolTip(result.isEmpty() ? product : product + QLatin1Char('\n') + result);
}

void CDesktopIntegration::TellWhenNoTray() {
    // CreateTrayIcon has to run first, or HasTray is false even where a tray exists.
    if (NoTrayNoticeDue(HasTray())) m_services.Notice(IDS_NO_TRAY_NOTICE);
}

void CDesktopIntegration::Notify(CReminderDlg* popup) {
    if (m_services.Settings().IsDesktopNotifyOn()) Notifier().Notify(popup);
}

CDesktopNotifier& CDesktopIntegration::Notifier() {
    if (!m_notifier) m_notifier = std::make_unique<CDesktopNotifier>(QDBusConnection::sessionBus());
    return *m_notifier;
}
