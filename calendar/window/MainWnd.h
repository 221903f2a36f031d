#pragma once
// The calendar window: menu bar, toolbar, title strip, status bar and six panes stacked in one
// place (the Daily, Week Day, Weekly and Monthly views, the Find pane and the All Events list), of
// which one is shown. Opened on demand and closed at will; closing it saves the events file, its
// placement and the shown view, and never ends the program. It reaches the application through the
// services it is made with, and hands them to its parts.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>

#include "CommandIds.h"
#include "OleDateTime.h"

class QStatusBar;
class IAppServices;
class CBaseView;
class CEventCommands;
class CEventUndo;
class CFileCommands;
class CListPanes;
class CMainCommands;
class CMainToolBar;
class CNormalRectTracker;
class CQuickAddBar;
class CSyncScheduler;
class CUndoNotice;
class CViewTitleBar;
struct CCommandContext;

class CMainWnd : public QMainWindow {
    Q_OBJECT

public:
    // Where and how large the window is made before its stored placement applies.
    static constexpr int kDefaultLeft = 150;
    static constexpr int kDefaultTop = 100;
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 500;

    // Builds every part, then restores the placement and the last view from the settings. The
    // window deletes itself once closed. lastCurrentDate is the date a new calendar window starts
    // from, kept by the program for the whole run: every change of the window's current date is
    // copied there. The zero date until the first window opens: the window starts at now then.
    CMainWnd(IAppServices& services, COleDateTime& lastCurrentDate, QWidget* parent = nullptr);
    // As above, with the program's record of the changes to events, which it keeps for the whole
    // run, so that what was done in a calendar window can be undone in the next one.
    CMainWnd(IAppServices& services, COleDateTime& lastCurrentDate, CEventUndo& history, QWidget* parent = nullptr);
    ~CMainWnd() override;

    // Shows pane n (0..5) and hides the others; a calendar view is moved to the current date.
    void ShowView(int n);
    int ShownView() const { return m_shownView; }
    // The calendar view last shown (it stays current while a list is shown).
    CBaseView* CurrentCalendarView() const { return m_currentView; }
    CBaseView* CalendarView(int n) const;
    QWidget* Pane(int n) const;
    const COleDateTime& CurrentDate() const { return m_currentDate; }
    // The current date and the program's copy of it.
    void SetCurrentDate(const COleDateTime& date);

    CViewTitleBar* TitleBar() const { return m_titleBar; }
    CMainToolBar* ToolBar() const { return m_toolBar; }
    CQuickAddBar* QuickAddBar() const { return m_quickAddBar; }
    CMainCommands* Commands() const { return m_commands; }
    // The Find pane, the All Events list and printing.
    CListPanes* Lists() const { return m_lists; }
    // New, Modify, Delete, Accept, Enable, Disable, Goto This Day and Goto.
    CEventCommands* EventCommands() const { return m_eventCommands.get(); }
    // Backup, Restore, Export and the imports.
    CFileCommands* FileCommands() const { return m_fileCommands.get(); }
    // The changes made to events in this run, for Undo and Redo.
    CEventUndo* Undo() const { return m_undo; }
    // The status bar's offer to undo a deletion.
    CUndoNotice* DeletedNotice() const { return m_deletedNotice; }

    // Moves the shown calendar view by steps of its period: a day in Daily, a week in Week Day
    // and Weekly, a month in Monthly.
    void StepPeriod(int steps);
    // The date a period's steps lead to from date in view, its time of day kept (a month keeps
    // its day where the month has it, else takes the month's last).
    static COleDateTime StepDate(const COleDateTime& date, int view, int steps);

    // Carries out a command that its rule enables (menus, keys and toolbar come here).
    void OnCommand(int id);
    // What the command rules look at now.
    CCommandContext CommandContext() const;

    // The window's normal rectangle, also while it is maximised.
    QRect NormalRect() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // No toolbar-toggling menu on the bars.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void Build();
    void AnnounceConflicts(CSyncScheduler& sync);
    void CreatePanes();
    void RestoreState();
    void SaveState();
    // What closing and destruction do once: save the events file and the state.
    void Finish();

    void GotoToday();
    // The number of the current calendar view.
    int CalendarViewNumber() const;
    // Shows the calendar view at date (the one shown, or another).
    void ShowCalendarAt(const COleDateTime& date, int view);
    // Reload, lay out and repaint the shown calendar view, or repaint the shown list.
    void RefreshShownPane();
    void OnEventDeleted(uint32_t eventId);
    void OnEventChanged(uint32_t eventId);
    void OnViewDoubleClicked();
    // A "+N more" line asked for its day: the Daily view shows it.
    void OnShowDayRequested(const COleDateTime& day);
    void OnContextMenu(const QPoint& globalPos);
    void FocusShownPane();
    void ScheduleCommandUpdate();

    IAppServices& m_services;
    COleDateTime& m_lastCurrentDate;
    CMainCommands* m_commands = nullptr;
    CMainToolBar* m_toolBar = nullptr;
    CQuickAddBar* m_quickAddBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    CViewTitleBar* m_titleBar = nullptr;
    QWidget* m_paneArea = nullptr;
    std::array<CBaseView*, kCalendarViewCount> m_views{};
    QWidget* m_findPane = nullptr;
    QWidget* m_listPane = nullptr;
    CListPanes* m_lists = nullptr;
    std::unique_ptr<CEventCommands> m_eventCommands;
    std::unique_ptr<CFileCommands> m_fileCommands;
    CEventUndo* m_undo = nullptr;
    CUndoNotice* m_deletedNotice = nullptr;
    CBaseView* m_currentView = nullptr;
    CNormalRectTracker* m_normalRect = nullptr;
    int m_shownView = kViewDaily;
    COleDateTime m_currentDate;
    bool m_finished = false;
    bool m_updatePending = false;
    // Since a "+N more" click opened the Daily view: the second click of a double click on that
    // line lands on the Daily view, where a double click would make a new event.
    QElapsedTimer m_dayOpened;
};
