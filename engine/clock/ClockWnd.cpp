#include "ClockWnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWindow>

#include "AppMessages.h"
#include "AppServices.h"
#include "AppSettings.h"
#include "CalendarPopup.h"
#include "Clock.h"
#include "ClockMenu.h"
#include "EventToolTip.h"
#include "FontConvert.h"
#include "MissedReminders.h"
#include "ReminderPopups.h"
#include "ScreenPlacement.h"
#include "ServerPosition.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "UiStrings.h"

CClockWnd::CClockWnd(IAppServices& services, const CCheckerThread::Timing& checkerTiming)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_services(services),
      m_checker(checkerTiming) {
    setObjectName(QStringLiteral("KVClock"));
    setWindowTitle(QStringLiteral("Clock"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 100, 40);
    m_toolTip = new CEventToolTip(this);
    m_popups = new CReminderPopups(services, this);
    m_menu = new CClockMenu(services, *m_popups, *m_toolTip, this);
    connect(m_menu, &CClockMenu::exitRequested, this, &CClockWnd::exitRequested);
}

CClockWnd::~CClockWnd() { Destroy(); }

void CClockWnd::Create(bool trayShown) {
    ShowWindow(trayShown);
    StartReminders();
}

void CClockWnd::ShowWindow(bool trayShown) {
    if (m_created) return;
    m_created = true;
    m_trayShown = trayShown;

    m_refreshTimer.start(1000, this);

    const COleDateTime now = Clock::Now();
    m_clockText = UiStrings::FormatDateTime(now, UiStrings::Load(IDS_CLOCK_FIRST_FORMAT));

    const CSettingsStore ini;
    auto stored = [&ini](const char* key) {
        const QString name = QString::fromLatin1(key);
        return ini.GetInt(CSettingsStore::Settings(), name, WindowSettingDefault(name));
    };
    const int left = stored("ClockLeft");
    const int right = stored("ClockRight");
    const int top = stored("ClockTop");
    const int bottom = stored("ClockBottom");
    int x = left;
    if (left == 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        x = screen ? screen->geometry().width() / 2 : 0;
    }
    move(x, top);
    resize(std::max(right - left, 1), std::max(bottom - top, 1));

    Refit(now);
    // A position from another screen layout or a hand-edited file must not leave the clock, the
    // only way in on a desktop without a tray, out of sight for the rest of the run.
    move(ScreenPlacement::EnsureOnScreen(geometry()).topLeft());
    update();
    // Where it was put is saved at exit and places the coming-events popup: Qt must not hold
    // another place for it than the X server.
    ServerPosition::KeepInStep(this);

    // Without a tray icon the clock is the only way in, so it shows whatever the setting says.
    if (m_services.Settings().GetShowClock() || !m_trayShown) show();
}

void CClockWnd::StartReminders() {
    if (!m_created || m_remindersStarted || m_destroyed) return;
    m_remindersStarted = true;
    if (m_checker.Start(this)) m_checker.Resume();

    // What repeating events reminded while the program was not running.
    const COleDateTime now = Clock::Now();
    m_popups->ShowMissed(MissedReminders::LookBackStart(m_services.Settings().GetLastSeen(), now), now);
}

void CClockWnd::Destroy() {
    if (!m_created || m_destroyed) return;
    m_destroyed = true;
    m_refreshTimer.stop();
    m_clickTimer.stop();
    m_checker.Stop();
    m_checker.Wait();
    m_popups->Finish();
    if (QWidget* calendar = m_services.CalendarWindow()) calendar->close();
    const QRect r = geometry();
    SetWindowSettings({{QStringLiteral("ClockLeft"), r.left()},
                       {QStringLiteral("ClockRight"), r.left() + r.width()},
                       {QStringLiteral("ClockTop"), r.top()},
                       {QStringLiteral("ClockBottom"), r.top() + r.height()}});
    hide();
}

void CClockWnd::Refit(const COleDateTime& now) {
    CAppSettings& settings = m_services.Settings();
    m_textColour = FontConvert::ToQColor(settings.GetClockText());
    m_background = FontConvert::ToQColor(settings.GetClockBk());
    LOGFONT lf;
    settings.GetFont(lf);
    m_font = FontConvert::ToQFont(lf);

    m_clockText = UiStrings::FormatDateTime(now, QString::fromStdString(settings.GetPattern()));
    const QFontMetrics metrics(m_font);
    const int textWidth = m_clockText.isEmpty() ? 0 : metrics.horizontalAdvance(m_clockText);
    const int textHeight = m_clockText.isEmpty() ? 0 : metrics.height();
    const QSize fitted(textWidth + 2 * kMargin, textHeight + 2 * kMargin);
    if (size() != fitted) resize(fitted);
    update();
}

void CClockWnd::Tick(const COleDateTime& now) {
    Refit(now);
    m_popups->KeepLastSeen(now, false);
    const CAppSettings& settings = m_services.Settings();
    // Only a tick on second 0 chimes: a late tick skips the chime rather than ringing late.
    if (now.GetSecond() != 0) return;
    if (now.GetMinute() == 0 && settings.IsSharpChime()) {
        PlaySoundFile(settings.GetSharpSound());
    } else if (now.GetMinute() == 30 && settings.IsHalfChime()) {
        PlaySoundFile(settings.GetHalfSound());
    }
}

void CClockWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_refreshTimer.timerId()) {
        Tick(Clock::Now());
    } else if (event->timerId() == m_clickTimer.timerId()) {
        m_clickTimer.stop();
        // Still held: whether this is a click or a drag is known only at the release or the
        // first move past the drag distance.
        if (m_pressed)
            m_clickTimedOut = true;
        else if (!m_doubleClicked)
            OpenCalendarPopup();
    } else {
        QWidget::timerEvent(event);
    }
}

void CClockWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setFont(m_font);
    painter.setPen(m_textColour);
    const QRect textRect = rect().adjusted(0, kMargin, -kMargin, -kMargin);
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_clockText);
}

void CClockWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_clickTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10, this);
    m_doubleClicked = false;
    m_pressed = true;
    m_dragStarted = false;
    m_followMouse = false;
    m_clickTimedOut = false;
    m_pressPos = event->globalPosition().toPoint();
    m_dragOffset = m_pressPos - frameGeometry().topLeft();
}

void CClockWnd::StartDrag() {
    m_dragStarted = true;
    m_clickTimer.stop();
    m_clickTimedOut = false;
    // The body of the clock drags the window: through the window manager where it offers that,
    // else by following the mouse.
    m_followMouse = !(windowHandle() && windowHandle()->startSystemMove());
}

void CClockWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragStarted && (global - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        StartDrag();
    }
    if (m_followMouse) move(global - m_dragOffset);
}

void CClockWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        m_followMouse = false;
        if (m_clickTimedOut && !m_dragStarted && !m_doubleClicked) OpenCalendarPopup();
        m_clickTimedOut = false;
    }
    if (event->button() == Qt::RightButton) ShowMenuAt(event->globalPosition().toPoint());
}

void CClockWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_doubleClicked = true;
    m_pressed = false;
    m_clickTimer.stop();
    OpenCalendarWindow();
}

void CClockWnd::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens on the button's release (mouseReleaseEvent); the keyboard's menu key
    // comes here.
    if (event->reason() == QContextMenuEvent::Keyboard) ShowMenuAt(mapToGlobal(QPoint(0, height())));
}

void CClockWnd::ShowMenuAt(const QPoint& globalPos) {
    QMenu* menu = m_menu->Build(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    activateWindow();
    menu->popup(globalPos);
}

void CClockWnd::ApplyShowClock() {
    if (m_services.Settings().GetShowClock() || !m_trayShown) {
        show();
    } else {
        hide();
    }
}

void CClockWnd::BringForward() {
    if (m_services.Settings().GetShowClock()) {
        show();
        showNormal();
        raise();
        activateWindow();
    }
    OpenCalendarWindow();
}

void CClockWnd::OpenCalendarWindow() {
    // The coming-events popup stays above every window: it would cover the calendar window.
    m_toolTip->Cancel();
    m_services.OpenCalendarWindow();
}

void CClockWnd::customEvent(QEvent* event) {
    AppMessage message;
    if (IsAppMessage(event, &message) && message == AppMessage::EventPop) {
        const auto* pop = static_cast<CAppMessageEvent*>(event);
        m_popups->Open(static_cast<uint32_t>(pop->WParam()), static_cast<int>(pop->LParam()));
        return;
    }
    if (event->type() == CTimeJumpEvent::EventType()) {
        const auto* jump = static_cast<CTimeJumpEvent*>(event);
        m_popups->OnTimeJump(jump->Before(), jump->After());
        return;
    }
    QWidget::customEvent(event);
}

void CClockWnd::OpenCalendarPopup() { CCalendarPopup::ShowAt(mapToGlobal(QPoint(0, height()))); }
