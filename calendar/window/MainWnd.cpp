/*
 * Runs the calendar window: builds its menus, bars and six panes, shows one pane at a time and
 * passes commands on to the objects that carry them out. Menu, toolbar, title strip and double
 * clicks go through CMainCommands and end in OnCommand, while changes to events come in as
 * application messages that refresh the shown pane. The views report a chosen date to
 * SetCurrentDate, which also writes it to the caller's variable, where the next window finds its
 * starting date. Closing or destroying the window saves the events and the window's state once.
 */
#include "MainWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "AppMessages.h"
#include "AppServices.h"
#include "BaseView.h"
#include "Clock.h"
#include "ConflictsDlg.h"
#include "DailyView.h"
#include "EventCommands.h"
#include "EventList.h"
#include "EventUndo.h"
#include "EventListView.h"
#include "FileCommands.h"
#include "FindDlg.h"
#include "ListPanes.h"
#include "MainCommands.h"
#include "MainToolBar.h"
#include "QuickAddBar.h"
#include "QuickPhrase.h"
#include "MonthlyView.h"
#include "QvEvent.h"
#include "SyncScheduler.h"
#include "UndoNotice.h"
#include "UiStrings.h"
#include "ViewTitleBar.h"
#include "WeekdayView.h"
#include "WeeklyView.h"
#include "WindowPlacement.h"

namespace {

// The client area below the toolbar: the title strip across the top, and under it the six panes,
// all at the same place.
class CPaneArea : public QWidget {
public:
    CPaneArea(QWidget* parent, CViewTitleBar* titleBar) : QWidget(parent), m_titleBar(titleBar) {
        setObjectName(QStringLiteral("PaneArea"));
    }
    // The list serves only to place the panes. A pane gets its rectangle at the next resize after
    // it is added.
    void AddPane(QWidget* pane) { m_panes.push_back(pane); }

protected:
    void resizeEvent(QResizeEvent*) override {
        m_titleBar->setGeometry(0, 0, width(), CViewTitleBar::kHeight);
        // In an area lower than the title strip the panes get height 0, not a negative one. Hidden
        // panes are placed as well, so a switch of view needs no new geometry.
        const QRect paneRect(0, CViewTitleBar::kHeight, width(), std::max(0, height() - CViewTitleBar::kHeight));
        for (QWidget* pane : m_panes) pane->setGeometry(paneRect);
    }

private:
    CViewTitleBar* m_titleBar;
    std::vector<QWidget*> m_panes;
};

}  // namespace

CMainWnd::CMainWnd(IAppServices& services, COleDateTime& lastCurrentDate, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_lastCurrentDate(lastCurrentDate) {
    // Without the program's record, the window keeps its own for as long as it is open.
    m_undo = new CEventUndo(services, this);
    // m_undo must be set by now, because Build connects to it and to its stack.
    Build();
}

// The history is only pointed to, so it has to outlive the window.
CMainWnd::CMainWnd(IAppServices& services, COleDateTime& lastCurrentDate, CEventUndo& history, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_lastCurrentDate(lastCurrentDate), m_undo(&history) {
    Build();
}

// The order matters: the commands come before the menu bar and toolbar that take their actions,
// and the panes before RestoreState, which shows one of them.
void CMainWnd::Build() {
    IAppServices& services = m_services;
    setObjectName(QStringLiteral("KVMainWnd"));
    setWindowTitle(QStringLiteral("Main"));
    // The window deletes itself once closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
    m_normalRect = new CNormalRectTracker(this);

    m_eventCommands = std::make_unique<CEventCommands>(*this, services);
    m_fileCommands = std::make_unique<CFileCommands>(this, services);
    // The context is asked for through a function, so the commands see the selection and undo
    // state of the moment and not a copy from construction.
    m_commands = new CMainCommands(this, [this] { return CommandContext(); });
    connect(m_commands, &CMainCommands::commandTriggered, this, &CMainWnd::OnCommand);
    m_commands->FillMenuBar(menuBar());

    m_toolBar = new CMainToolBar(this);
    m_toolBar->Load(*m_commands);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // The quick-add field has a row of its own: the buttons fill the first width already.
    addToolBarBreak(Qt::TopToolBarArea);
    // The bar gets two functions: the first turns a phrase into an event, reading it against the
    // current time, and the second adds an event to the calendar.
    m_quickAddBar = new CQuickAddBar(
        this,
        [this](const QString& phrase) {
            return m_eventCommands->QuickEvent(CQuickPhrase::Parse(phrase.toStdString(), Clock::Now()));
        },
        [this](const CQvEvent& event) { return m_eventCommands->AddNewEvent(event); });
    addToolBar(Qt::TopToolBarArea, m_quickAddBar);
    connect(m_quickAddBar, &CQuickAddBar::left, this, &CMainWnd::FocusShownPane);
    // The field's key is shown where the menus show the others'.
    if (auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("EditMenu"))) {
        edit->addSeparator();
        edit->addAction(m_quickAddBar->FocusAction());
    }

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(m_statusBar);
    // The prompt of the command pointed at, and the idle text otherwise.
    const QString idle = UiStrings::Load(IDS_READY);
    // A prompt that goes away sends an empty text, and the idle text is put in its place. That
    // sends the signal again, now with text, and the handler leaves it alone.
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this, idle](const QString& text) {
        if (text.isEmpty()) m_statusBar->showMessage(idle);
    });
    m_statusBar->showMessage(idle);
    // The last sync's result, kept in view beside the passing prompts.
    if (CSyncScheduler* sync = CSyncScheduler::Program()) {
        auto* result = new QLabel(sync->LastResult(), m_statusBar);
        result->setObjectName(QStringLiteral("SyncResult"));
        m_statusBar->addPermanentWidget(result);
        // The label is the receiver, so these connections end with it and cannot reach a deleted
        // label when the scheduler lives longer than the window.
        connect(sync, &CSyncScheduler::Started, result,
                [result] { result->setText(UiStrings::Load(IDS_SYNC_RUNNING)); });
        connect(sync, &CSyncScheduler::Finished, result, [this, result, sync](const QString& text) {
            result->setText(text);
            AnnounceConflicts(*sync);
        });
        // Conflicts found before this window opened are announced now, after the idle text was
        // shown, which would otherwise replace the message.
        AnnounceConflicts(*sync);
    }
    m_deletedNotice = new CUndoNotice(m_statusBar);
    m_statusBar->addPermanentWidget(m_deletedNotice);
    // The notice's button runs the ordinary undo command, so it takes back whatever step is on top
    // of the stack.
    connect(m_deletedNotice, &CUndoNotice::undoClicked, this, [this] { m_commands->Run(MainCmd::kUndo); });
    // Only the deletion of a single event is offered for undo here. The stack's index goes with
    // the offer, and the connection below reports each later index, so the notice can compare the
    // two.
    connect(m_undo, &CEventUndo::eventsDeleted, this, [this](const QStringList& names) {
        if (names.size() == 1) m_deletedNotice->Offer(names.front(), m_undo->Stack().index());
    });
    connect(&m_undo->Stack(), &QUndoStack::indexChanged, this, [this](int index) {
        m_deletedNotice->StackMoved(index);
        ScheduleCommandUpdate();
    });

    CreatePanes();
    RestoreState();
    // ShowView gives the strip the view's number but not the date, so the restored date is set
    // here.
    m_titleBar->SetDate(m_currentDate);
    m_titleBar->update();
}

// Covers a window destroyed without having been closed; after a close, Finish does nothing the
// second time.
CMainWnd::~CMainWnd() { Finish(); }

void CMainWnd::CreatePanes() {
    m_titleBar = new CViewTitleBar(this);
    auto* area = new CPaneArea(this, m_titleBar);
    // The strip had to exist before the area, whose constructor takes it. It becomes the area's
    // child here, because the area places it in its own coordinates.
    m_titleBar->setParent(area);
    m_paneArea = area;
    setCentralWidget(area);

    // The order is that of the view numbers: ShowView and Pane use the number as the index into
    // this array.
    m_views = {new CDailyView(m_services, area), new CWeekdayView(m_services, area), new CWeeklyView(area),
               new CMonthlyView(area)};
    for (CBaseView* view : m_views) {
        area->AddPane(view);
        view->hide();
        connect(view, &CBaseView::viewRangeChanged, m_titleBar, qOverload<>(&QWidget::update));
        connect(view, &CBaseView::viewDateChanged, this, &CMainWnd::SetCurrentDate);
        connect(view, &CBaseView::viewDoubleClicked, this, &CMainWnd::OnViewDoubleClicked);
        connect(view, &CBaseView::showDayRequested, this, &CMainWnd::OnShowDayRequested);
        connect(view, &CBaseView::viewContextMenu, this, &CMainWnd::OnContextMenu);
        // A dragged event is moved through the event commands, whereas an edit made in the view
        // goes straight to the undo record with its states before and after.
        connect(view, &CBaseView::eventMoved, this, [this](uint32_t id, qint64 begin, qint64 toBegin, qint64 toEnd) {
            m_eventCommands->MoveOccurrence(id, begin, toBegin, toEnd);
        });
        connect(view, &CBaseView::eventEdited, this,
                [this](const CQvEvent& before, const CQvEvent& after) { m_undo->Change(before, after); });
        // Selection changes come by mouse and keys: the toolbar follows them.
        view->installEventFilter(this);
        // Mouse events arrive at the viewport and keys at the view itself, so both are watched.
        view->viewport()->installEventFilter(this);
    }
    // A calendar view is current from the start, even if a list is the first pane shown, so
    // GotoToday has a view to return to.
    m_currentView = m_views[kViewDaily];

    // The two functions give the lists the shown pane and the current calendar view at the time of
    // asking, as both change later.
    m_lists = new CListPanes(
        this, m_services, area, [this] { return m_shownView; }, [this] { return m_currentView; });
    m_findPane = m_lists->FindPane();
    m_listPane = m_lists->AllEventsList();
    connect(m_lists, &CListPanes::allEventsDoubleClicked, this,
            [this](bool selected) { m_commands->Run(selected ? MainCmd::kModify : MainCmd::kFirstType); });
    connect(m_lists, &CListPanes::selectionChanged, this, &CMainWnd::ScheduleCommandUpdate);
    for (QWidget* pane : {m_findPane, m_listPane}) {
        area->AddPane(pane);
        // The signal carries a point in the pane's coordinates, while OnContextMenu expects a
        // global one.
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane](const QPoint& pos) { OnContextMenu(pane->mapToGlobal(pos)); });
    }

    // The date button chooses a date as Goto does; until the date choice exists that command,
    // and so the button, does nothing.
    connect(m_titleBar, &CViewTitleBar::dateButtonClicked, this, [this] { m_commands->Run(MainCmd::kGoto); });
    // The sign alone counts: negative is back, positive is forward and 0 is today.
    connect(m_titleBar, &CViewTitleBar::stepClicked, this, [this](int step) {
        m_commands->Run(step < 0 ? MainCmd::kPrevious : step > 0 ? MainCmd::kNext : MainCmd::kGotoToday);
    });
    m_titleBar->SetStepToolTips(MainCommands::ToolTip(MainCmd::kPrevious), MainCommands::ToolTip(MainCmd::kGotoToday),
                                MainCommands::ToolTip(MainCmd::kNext));
    // Evaluated whenever the strip needs its title, so a changed week or month shows after a plain
    // update. The lists give an empty title.
    m_titleBar->SetTitleSource(
        [this] { return IsCalendarView(m_shownView) && m_currentView ? m_currentView->GetTitle() : QString(); });
}

CBaseView* CMainWnd::CalendarView(int n) const { return IsCalendarView(n) ? m_views[n] : nullptr; }

// Null for a number outside the six panes; ShowView checks the range before it uses the result.
QWidget* CMainWnd::Pane(int n) const {
    if (IsCalendarView(n)) return m_views[n];
    if (n == kViewFind) return m_findPane;
    if (n == kViewAllEvents) return m_listPane;
    return nullptr;
}

void CMainWnd::RestoreState() {
    CWindowPlacement::Read().Apply(*this);
    // A default date means that none has been chosen yet, so the window starts at the present.
    // Otherwise it starts at the date last written through the reference.
    if (m_lastCurrentDate == COleDateTime()) m_lastCurrentDate = Clock::Now();
    m_currentDate = m_lastCurrentDate;
    int view = ReadViewType();
    // A number no view has (a hand-edited file) opens the Daily view.
    if (view < 0 || view >= kViewCount) view = kViewDaily;
    ShowView(view);
}

// Saves the tracked normal rectangle along with the shown view's number, which RestoreState reads
// back.
void CMainWnd::SaveState() { CWindowPlacement::Capture(*this, NormalRect()).Write(m_shownView); }

QRect CMainWnd::NormalRect() const { return m_normalRect->NormalRect(); }

// Ignores a number out of range. For a list, m_currentView stays as it was and so remembers the
// calendar view last used.
void CMainWnd::ShowView(int n) {
    if (n < 0 || n >= kViewCount) return;
    m_shownView = n;
    m_titleBar->SetViewNumber(n);
    QWidget* shown = Pane(n);
    for (int i = 0; i < kViewCount; ++i) {
        if (i != n) Pane(i)->hide();
    }
    shown->show();
    m_lists->OnShowView(n);
    shown->setFocus();
    if (IsCalendarView(n)) {
        m_currentView = m_views[n];
        // A hidden view misses both date changes and event changes, since only the shown pane is
        // refreshed. It therefore gets the date and a fresh load each time it is shown.
        m_currentView->SetDate(m_currentDate);
        m_currentView->ReloadItems();
        m_currentView->LayoutItems();
    }
    m_titleBar->update();
    ScheduleCommandUpdate();
}

// Ends the path of viewDateChanged. It does not call back into the view, so a view may send its
// date while handling a selection without starting a loop.
void CMainWnd::SetCurrentDate(const COleDateTime& date) {
    m_currentDate = date;
    m_lastCurrentDate = date;
    ScheduleCommandUpdate();
}

void CMainWnd::GotoToday() {
    const COleDateTime now = Clock::Now();
    COleDateTime today;
    // Takes only the date parts, so the result is today at midnight, without the present time of
    // day.
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    // Today in the view the user is looking at; from a list, in the calendar view last shown.
    ShowCalendarAt(today, IsCalendarView(m_shownView) ? m_shownView : CalendarViewNumber());
}

// Finds the number by comparing pointers, since only the view itself is remembered.
int CMainWnd::CalendarViewNumber() const {
    for (int n = 0; n < kCalendarViewCount; ++n) {
        if (m_views[n] == m_currentView) return n;
    }
    return kViewDaily;
}

// Expects the number of a calendar view. The date is stored first because ShowView reads
// m_currentDate. If the view is already shown, it gets the new date and a reload without the
// switching of panes and focus.
void CMainWnd::ShowCalendarAt(const COleDateTime& date, int view) {
    SetCurrentDate(date);
    m_titleBar->SetDate(date);
    if (view != m_shownView) {
        ShowView(view);
        return;
    }
    m_currentView->SetDate(date);
    m_currentView->ReloadItems();
    m_currentView->LayoutItems();
    m_titleBar->update();
    ScheduleCommandUpdate();
}

// Moves by a day, a week or a month according to the view and keeps the time of day. A date
// without parts comes back unchanged.
COleDateTime CMainWnd::StepDate(const COleDateTime& date, int view, int steps) {
    const CPartedDateTime parts(date);
    if (!parts.HasParts()) return date;
    const int second = parts.SecondOfDay();
    if (view != kViewMonthly) {
        // The Monday-to-Friday view steps by 7 days like the full week, so the weekday is kept.
        const long days = view == kViewDaily ? 1 : 7;
        return COleDateTime::FromDayNumber(parts.DayNumber() + days * steps, second);
    }
    // Counting months from year 0 carries over the year's end: January 2024 less one is 24288 - 1
    // = 24287, which gives year 2023, remainder 11 and so December.
    const int months = parts.Year() * 12 + (parts.Month() - 1) + steps;
    const int year = months / 12;
    const int month = months % 12 + 1;
    // Looks for the last day the month has: 31 January plus one month tries 31, 30 and 29
    // February, then takes 28 in 2023, while 2024 already accepts 29. Days below 28 skip the loop.
    for (int day = parts.Day(); day >= 28; --day) {
        COleDateTime moved;
        if (moved.SetDateTime(year, month, day, second / 3600, second / 60 % 60, second % 60) == 0) return moved;
    }
    // Second 52200 splits into 14 hours, 30 minutes and 0 seconds.
    return COleDateTime(year, month, std::min(parts.Day(), 28), second / 3600, second / 60 % 60, second % 60);
}

// Does nothing while a list is shown, as a list has no period to step.
void CMainWnd::StepPeriod(int steps) {
    if (!IsCalendarView(m_shownView) || steps == 0) return;
    ShowCalendarAt(StepDate(m_currentDate, m_shownView, steps), m_shownView);
}

CCommandContext CMainWnd::CommandContext() const {
    CCommandContext context;
    context.view = m_shownView;
    context.canUndo = m_undo->CanUndo();
    context.canRedo = m_undo->CanRedo();
    if (IsCalendarView(m_shownView) && m_currentView) {
        context.hasSelectedEvent = m_currentView->HasSelectedEvent();
        if (context.hasSelectedEvent) {
            CQvEvent event;
            // An event may have left the list while the view still shows it. The lookup then fails
            // and the enabled state keeps its default.
            if (GetEventList().Lookup(m_currentView->GetSelectedEventId(), event)) {
                context.firstSelectedEnabled = event.GetEnabled() != 0 ? 1 : 0;
            }
        }
    } else {
        m_lists->FillContext(m_shownView, context);
    }
    return context;
}

// Each new conflict once, whether it came while this window was open or before.
void CMainWnd::AnnounceConflicts(CSyncScheduler& sync) {
    const QStringList names = sync.TakeNewConflicts();
    if (names.isEmpty()) return;
    // A single conflict is named; several are only counted.
    m_statusBar->showMessage(names.size() == 1 ? UiStrings::Load(IDS_CONFLICTS_NEW).arg(names.front())
                                               : UiStrings::Load(IDS_CONFLICTS_NEW_MANY).arg(names.size()));
}

void CMainWnd::OnCommand(int id) {
    using namespace MainCmd;
    // View commands are dealt with first and return early, because ShowView schedules the command
    // update itself.
    const int view = MainCommands::ViewOfCommand(id);
    if (view >= 0) {
        ShowView(view);
        return;
    }
    switch (id) {
        case kClose:
            // With WA_DeleteOnClose the deletion waits for the event loop, so the rest of this
            // method still runs on a living window.
            close();
            break;
        case kGotoToday:
            GotoToday();
            break;
        case kPrevious:
            StepPeriod(-1);
            break;
        case kNext:
            StepPeriod(1);
            break;
        case kUndo:
            m_undo->Undo();
            break;
        case kRedo:
            m_undo->Redo();
            break;
        case kHelp:
            m_services.Run(IAppServices::Command::help);
            break;
        case kAbout:
            m_services.Run(IAppServices::Command::about);
            break;
        case kOptions:
            m_services.Run(IAppServices::Command::options);
            break;
        case kConflicts: {
            CConflictsDlg conflicts(m_services, *m_undo, this);
            conflicts.exec();
            break;
        }
        case kCustomize:
            m_services.Run(IAppServices::Command::eventTypes);
            break;
        case kPrint:
            m_lists->Printing()->Print();
            break;
        case kPrintPreview:
            m_lists->Printing()->PrintPreview();
            break;
        case kBackup:
            m_fileCommands->Backup();
            break;
        case kRestore:
            // After a successful restore the recorded steps belong to the replaced events, so the
            // history is dropped. A restore that returns false keeps it.
            if (m_fileCommands->Restore()) m_undo->Forget();
            break;
        case kExport:
            m_fileCommands->Export();
            break;
        case kImportExp:
            m_fileCommands->ImportExpFile();
            break;
        case kImportHoliday:
            m_fileCommands->ImportHoliday();
            break;
        case kImportTessivo:
            m_fileCommands->ImportTessivo();
            break;
        case kExportICalendar:
            m_fileCommands->ExportICalendar();
            break;
        case kImportICalendar:
            m_fileCommands->ImportICalendar();
            break;
        default:
            // Every id without a case above goes to the event commands, among them New, Modify and
            // Delete.
            m_eventCommands->Run(id);
            break;
    }
    ScheduleCommandUpdate();
}

// Keeps the date and reloads only the shown pane; a calendar view that is hidden now catches up in
// ShowView.
void CMainWnd::RefreshShownPane() {
    if (IsCalendarView(m_shownView)) {
        m_currentView->ReloadItems();
        m_currentView->LayoutItems();
        m_currentView->viewport()->update();
    } else {
        m_lists->Refresh(m_shownView);
    }
    m_titleBar->update();
    ScheduleCommandUpdate();
}

// A calendar view is reloaded as a whole, while a list is told the id of the deleted event.
void CMainWnd::OnEventDeleted(uint32_t eventId) {
    if (IsCalendarView(m_shownView)) {
        RefreshShownPane();
        return;
    }
    m_lists->OnEventDeleted(m_shownView, eventId);
    ScheduleCommandUpdate();
}

void CMainWnd::OnEventChanged(uint32_t eventId) {
    // Only a list row shows what a reminder's answer changes; the calendar views do not.
    if (!IsCalendarView(m_shownView)) m_lists->OnEventChanged(m_shownView, eventId);
}

void CMainWnd::customEvent(QEvent* event) {
    AppMessage message;
    if (!IsAppMessage(event, &message)) {
        QMainWindow::customEvent(event);
        return;
    }
    // The cast is valid only because IsAppMessage has accepted the event. Refresh makes no use of
    // the id.
    const auto id = static_cast<uint32_t>(static_cast<const CAppMessageEvent*>(event)->WParam());
    switch (message) {
        case AppMessage::Refresh:
            RefreshShownPane();
            break;
        case AppMessage::EventDel:
            OnEventDeleted(id);
            break;
        case AppMessage::Invalidate:
            OnEventChanged(id);
            break;
        // Taken here without any action, so it does not reach the base class.
        case AppMessage::EventPop:
            break;
    }
}

void CMainWnd::OnShowDayRequested(const COleDateTime& day) {
    m_eventCommands->ShowDay(day);
    // Started after the day has been shown, so the time spent opening it does not count towards
    // the interval tested in OnViewDoubleClicked.
    m_dayOpened.start();
}

void CMainWnd::OnViewDoubleClicked() {
    // The click that opened a day may be the first half of a double click, whose second half must
    // not also create or open an event. With an interval of 400 ms, a double click 250 ms after
    // the day opened is dropped and one after 600 ms counts.
    if (m_dayOpened.isValid() && m_dayOpened.elapsed() <= QApplication::doubleClickInterval()) return;
    // The selected event opens in the editor; a double click on no event makes a new one of the
    // first type at the clicked time.
    if (m_currentView && m_currentView->HasSelectedEvent()) {
        m_commands->Run(MainCmd::kModify);
    } else {
        m_commands->Run(MainCmd::kFirstType);
    }
}

void CMainWnd::OnContextMenu(const QPoint& globalPos) {
    if (m_shownView == kViewFind) return;
    // Requests from outside the pane area get no menu from here.
    if (!m_paneArea->rect().contains(m_paneArea->mapFromGlobal(globalPos))) return;
    QMenu* menu = m_commands->NewContextMenu(this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void CMainWnd::FocusShownPane() {
    if (QWidget* pane = Pane(m_shownView)) pane->setFocus();
}

void CMainWnd::ScheduleCommandUpdate() {
    // The buttons follow every change, but once per turn of the event loop is enough.
    if (m_updatePending) return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so a change made during it can schedule another. With this
        // window as the receiver, the timer does not fire once the window is gone.
        m_updatePending = false;
        m_commands->Update();
    });
}

bool CMainWnd::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // The focus goes to the shown pane, wherever it was before.
        QWidget* pane = Pane(m_shownView);
        QWidget* focus = focusWidget();
        // A focus already inside the pane, such as in one of its fields, stays where it is.
        if (pane && (focus == nullptr || (focus != pane && !pane->isAncestorOf(focus)))) FocusShownPane();
    }
    return QMainWindow::event(event);
}

// Only watches: each event goes on to the base class. The releases are used because the press has
// changed the selection by then.
bool CMainWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            ScheduleCommandUpdate();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWnd::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // A repaint asked of the whole window (the clock's print command) includes the title strip.
    m_titleBar->update();
}

// Saves while the window still exists, so its placement can be read.
void CMainWnd::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    Finish();
}

// Reached from the close event and from the destructor, and the flag lets only the first call
// save. The services must therefore still be there when the window is destroyed.
void CMainWnd::Finish() {
    if (m_finished) return;
    m_finished = true;
    m_services.SaveEvents();
    SaveState();
}
