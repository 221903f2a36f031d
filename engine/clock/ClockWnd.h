#pragma once
// The desktop clock: the program's main window for the whole run. A small frameless always-on-top
// window that shows the time in the user's format, font and colours, chimes on the hour and the
// half hour, is dragged by its body, and owns the tray icon, the checker thread and the reminder
// popups it opens for every due event.

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "CheckerThread.h"
#include "MissedReminders.h"

class QMenu;
class QSystemTrayIcon;
class CEventToolTip;
class CMissedLookBack;
class CQvEvent;
class CReminderDlg;

class CClockWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 2;
    static constexpr int kTimerRefresh = 102;
    static constexpr int kTimerClick = 1;

    // Command ids of the clock menu.
    enum Command {
        kCmdRestore = 32771,
        kCmdOption = 32807,
        kCmdHelp = 57670,
        kCmdAbout = 32810,
        kCmdExit = 32774,
        kCmdPrint = 57607,
        kCmdAcceptAll = 33100,  // shown while two or more reminder popups are open
    };
    // LastSeen is saved at least this often while the program runs.
    static constexpr int kLastSeenSaveSeconds = 300;

    explicit CClockWnd(const CCheckerThread::Timing& checkerTiming = CCheckerThread::Timing());
    ~CClockWnd() override;

    // The creation handler: placement, tray icon, first text, checker start. Shown only when
    // the ShowClock setting is on (or when there is no tray to reach the program otherwise).
    void Create();
    // The destruction handler: timers, checker (awaited), calendar window, position, tray icon.
    // Runs once; the destructor calls it if nobody did.
    void Destroy();

    // One tick of the one-second timer at now: refresh the text and size, then the chimes.
    void Tick(const COleDateTime& now);
    // Reload colours and font from the settings, format the time, fit the window to the text.
    void Refit(const COleDateTime& now);
    const QString& ClockText() const { return m_clockText; }
    const QFont& ClockFont() const { return m_font; }

    // The clock menu (also the tray icon's), freshly filled.
    QMenu* BuildMenu(QWidget* parent);
    // Empties menu and fills it as the clock menu.
    void FillMenu(QMenu* menu);
    void OnCommand(int command);
    // "New Event" of the type at this position of the type list.
    void NewEventOfType(int position);

    // The reminder popups still waiting for an answer, oldest first.
    std::vector<CReminderDlg*> OpenPopups();
    // Accept on every open popup.
    void AcceptAll();
    // Lists in the "Missed reminders" window what reminded between since and now unseen, once
    // the look back, which runs on a thread of its own, has counted it. What an earlier look
    // back of this run saw is not counted again.
    void ShowMissed(const COleDateTime& since, const COleDateTime& now);
    // True while a look back is still counting.
    bool IsLookingBack() const { return !m_lookBacks.empty(); }

    QSystemTrayIcon* TrayIcon() const { return m_tray; }
    CCheckerThread& Checker() { return m_checker; }
    // The coming-events popup, made hidden with the clock and gone with it.
    CEventToolTip* ToolTip() const { return m_toolTip; }

    // Opens the event editor on a new event; true when the user confirmed it. The program sets
    // it (the engine cannot know the dialogs); left unset, nothing is confirmed.
    std::function<bool(CQvEvent&)> editEvent;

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
    void OpenEventPopup(uint32_t eventId);
    void OnTimeJump(const COleDateTime& before, const COleDateTime& after);
    void OnMissedFound(CMissedLookBack& lookBack, std::vector<CMissedReminder> missed);
    // The moment up to which everything unseen has been listed: now, or the start of the
    // earliest look back still counting.
    COleDateTime SeenUntil(const COleDateTime& now) const;
    void KeepLastSeen(const COleDateTime& now, bool save);
    void ShowMenuAt(const QPoint& globalPos);
    void OpenCalendarPopup();
    void OpenCalendarWindow();
    void StartDrag();
    void OnTrayActivated(int reason);
    void ConfirmExit();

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
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    CCheckerThread m_checker;
    std::vector<QPointer<CReminderDlg>> m_popups;
    COleDateTime m_lastSeenSaved{0.0, COleDateTime::invalid};
    std::vector<std::unique_ptr<CMissedLookBack>> m_lookBacks;
    std::vector<CUnseenSpan> m_lookedAt;  // by the look backs of this run
    CEventToolTip* m_toolTip = nullptr;
    bool m_created = false;
    bool m_destroyed = false;
};
