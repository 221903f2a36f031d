#include "DesktopIntegration.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "AppSettings.h"
#include "ClockMenu.h"
#include "DesktopNotifier.h"
#include "MessageBoxes.h"
#include "TrayNotice.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

constexpr unsigned kProductName = 128;
constexpr unsigned kNoTrayNotice = 61711;

}  // namespace

CDesktopIntegration::CDesktopIntegration(CClockMenu& menu, QObject* parent) : QObject(parent), m_menu(menu) {}

CDesktopIntegration::~CDesktopIntegration() {
    if (m_tray != nullptr) m_tray->hide();
    delete m_tray;
    delete m_trayMenu;
}

void CDesktopIntegration::CreateTrayIcon() {
    if (m_tray != nullptr || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    m_tray = new QSystemTrayIcon(AppIcon(), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setToolTip(UiStrings::Load(kProductName));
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

void CDesktopIntegration::TellWhenNoTray() {
    if (NoTrayNoticeDue(HasTray())) MessageBoxes::Notice(kNoTrayNotice);
}

void CDesktopIntegration::Notify(CReminderDlg* popup) {
    if (GetAppSettings().IsDesktopNotifyOn()) GetDesktopNotifier().Notify(popup);
}
