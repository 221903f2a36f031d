#pragma once
// The desktop clock: the program's main window for the whole run. A small frameless always-on-top
// window that shows the time in the user's format, font and colours, chimes on the hour and the
// half hour, is dragged by its body, opens the month calendar on a click, the calendar window on
// a double click and the clock menu on a right click. It owns the checker thread, whose due events
// it hands to the reminder popups.

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "CheckerThread.h"

class IAppServices;
class CClockMenu;
class CEventToolTip;
class CReminderPopups;

class CClockWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 2;
    static constexpr int kTimerRefresh = 102;
    static constexpr int kTimerClick = 1;

    explicit CClockWnd(IAppServices& services, const CCheckerThread::Timing& checkerTiming = CCheckerThread::Timing());
    ~CClockWnd() override;

    // The creation handler: the window (ShowWindow), then the reminders (StartReminders).
    void Create(bool trayShown = false);
    // Placement and first text. Shown only when the ShowClock setting is on, or when there is no
    // tray icon (trayShown false) to reach the program otherwise. Reads nothing of the event list,
    // so the clock can be up while the list is still being loaded.
    void ShowWindow(bool trayShown);
    // The checker's start and the look back over what reminded while the program was off: both
    // walk the event list, so they wait until it is loaded. Runs once, after ShowWindow.
    void StartReminders();
    // The destruction handler: timers, checker (awaited), calendar window, position. Runs once;
    // the destructor calls it if nobody did.
    void Destroy();

    // One tick of the one-second timer at now: refresh the text and size, then the chimes.
    void Tick(const COleDateTime& now);
    // Reload colours and font from the settings, format the time, fit the window to the text.
    void Refit(const COleDateTime& now);
    const QString& ClockText() const { return m_clockText; }
    const QFont& ClockFont() const { return m_font; }

    // Shows or hides the clock as ShowClock says, kept where there is no tray icon, being the
    // only way in then.
    void ApplyShowClock();
    // The tray icon's double click: the clock comes forward when it is shown at all, and the
    // calendar window opens.
    void BringForward();

    // The clock menu, which the tray icon shows too.
    CClockMenu& Menu() const { return *m_menu; }
    CReminderPopups& Popups() const { return *m_popups; }
    CCheckerThread& Checker() { return m_checker; }
    // The coming-events popup, made hidden with the clock and gone with it.
    CEventToolTip* ToolTip() const { return m_toolTip; }

signals:
    // Exit was confirmed: the application ends after the exit sequence.
    void exitRequested();

protected:
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowMenuAt(const QPoint& globalPos);
    void OpenCalendarPopup();
    void OpenCalendarWindow();
    void StartDrag();

    QFont m_font;
    QColor m_background;
    QColor m_textColour;
    QString m_clockText;
    bool m_doubleClicked = false;
    QBasicTimer m_refreshTimer;
    QBasicTimer m_clickTimer;
    // A left press is a click until the pointer moves past the drag distance; then it is a drag
    // and never opens the month calendar.
    QPoint m_pressPos;
    QPoint m_dragOffset;
    bool m_pressed = false;
    bool m_dragStarted = false;
    bool m_followMouse = false;  // the drag is ours: no window-manager move was available
    bool m_clickTimedOut = false;  // the double-click time ran out with the button still down
    IAppServices& m_services;
    bool m_trayShown = false;
    CCheckerThread m_checker;
    CReminderPopups* m_popups = nullptr;
    CEventToolTip* m_toolTip = nullptr;
    CClockMenu* m_menu = nullptr;
    bool m_created = false;
    bool m_remindersStarted = false;
    bool m_destroyed = false;
};
