#include "MainWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "AppMessages.h"
#include "AppServices.h"
#include "BaseView.h"
#include "Clock.h"
#include "DailyView.h"
#include "EventCommands.h"
#include "EventList.h"
#include "EventListView.h"
#include "FileCommands.h"
#include "FindDlg.h"
#include "ListPanes.h"
#include "MainCommands.h"
#include "MainToolBar.h"
#include "MonthlyView.h"
#include "QvEvent.h"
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
    void AddPane(QWidget* pane) { m_panes.push_back(pane); }

protected:
    void resizeEvent(QResizeEvent*) override {
        m_titleBar->setGeometry(0, 0, width(), CViewTitleBar::kHeight);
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
    setObjectName(QStringLiteral("KVMainWnd"));
    setWindowTitle(QStringLiteral("Main"));
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
    m_normalRect = new CNormalRectTracker(this);

    m_eventCommands = std::make_unique<CEventCommands>(*this, services);
    m_fileCommands = std::make_unique<CFileCommands>(this, services);
    m_commands = new CMainCommands(this, [this] { return CommandContext(); });
    connect(m_commands, &CMainCommands::commandTriggered, this, &CMainWnd::OnCommand);
    m_commands->FillMenuBar(menuBar());

    m_toolBar = new CMainToolBar(this);
    m_toolBar->Load(*m_commands);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(m_statusBar);
    // The prompt of the command pointed at, and the idle text otherwise.
    const QString idle = UiStrings::Load(IDS_READY);
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this, idle](const QString& text) {
        if (text.isEmpty()) m_statusBar->showMessage(idle);
    });
    m_statusBar->showMessage(idle);

    CreatePanes();
    RestoreState();
    m_titleBar->SetDate(m_currentDate);
    m_titleBar->update();
}

CMainWnd::~CMainWnd() { Finish(); }

void CMainWnd::CreatePanes() {
    m_titleBar = new CViewTitleBar(this);
    auto* area = new CPaneArea(this, m_titleBar);
    m_titleBar->setParent(area);
    m_paneArea = area;
    setCentralWidget(area);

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
        connect(view, &CBaseView::eventMoved, this, [this](uint32_t id, qint64 begin, qint64 toBegin, qint64 toEnd) {
            m_eventCommands->MoveOccurrence(id, begin, toBegin, toEnd);
        });
        // Selection changes come by mouse and keys: the toolbar follows them.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    m_currentView = m_views[kViewDaily];

    m_lists = new CListPanes(
        this, m_services, area, [this] { return m_shownView; }, [this] { return m_currentView; });
    m_findPane = m_lists->FindPane();
    m_listPane = m_lists->AllEventsList();
    connect(m_lists, &CListPanes::allEventsDoubleClicked, this,
            [this](bool selected) { m_commands->Run(selected ? MainCmd::kModify : MainCmd::kFirstType); });
    connect(m_lists, &CListPanes::selectionChanged, this, &CMainWnd::ScheduleCommandUpdate);
    for (QWidget* pane : {m_findPane, m_listPane}) {
        area->AddPane(pane);
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane](const QPoint& pos) { OnContextMenu(pane->mapToGlobal(pos)); });
    }

    // The date button chooses a date as Goto does; until the date choice exists that command,
    // and so the button, does nothing.
    connect(m_titleBar, &CViewTitleBar::dateButtonClicked, this, [this] { m_commands->Run(MainCmd::kGoto); });
    m_titleBar->SetTitleSource(
        [this] { return IsCalendarView(m_shownView) && m_currentView ? m_currentView->GetTitle() : QString(); });
}

CBaseView* CMainWnd::CalendarView(int n) const { return IsCalendarView(n) ? m_views[n] : nullptr; }

QWidget* CMainWnd::Pane(int n) const {
    if (IsCalendarView(n)) return m_views[n];
    if (n == kViewFind) return m_findPane;
    if (n == kViewAllEvents) return m_listPane;
    return nullptr;
}

void CMainWnd::RestoreState() {
    CWindowPlacement::Read().Apply(*this);
    if (m_lastCurrentDate == COleDateTime()) m_lastCurrentDate = Clock::Now();
    m_currentDate = m_lastCurrentDate;
    int view = ReadViewType();
    // A number no view has (a hand-edited file) opens the Daily view.
    if (view < 0 || view >= kViewCount) view = kViewDaily;
    ShowView(view);
}

void CMainWnd::SaveState() { CWindowPlacement::Capture(*this, NormalRect()).Write(m_shownView); }

QRect CMainWnd::NormalRect() const { return m_normalRect->NormalRect(); }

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
        m_currentView->SetDate(m_currentDate);
        m_currentView->ReloadItems();
        m_currentView->LayoutItems();
    }
    m_titleBar->update();
    ScheduleCommandUpdate();
}

void CMainWnd::SetCurrentDate(const COleDateTime& date) {
    m_currentDate = date;
    m_lastCurrentDate = date;
    ScheduleCommandUpdate();
}

void CMainWnd::GotoToday() {
    const COleDateTime now = Clock::Now();
    COleDateTime today;
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    SetCurrentDate(today);
    m_titleBar->SetDate(today);
    ShowView(kViewDaily);
}

CCommandContext CMainWnd::CommandContext() const {
    CCommandContext context;
    context.view = m_shownView;
    if (IsCalendarView(m_shownView) && m_currentView) {
        context.hasSelectedEvent = m_currentView->HasSelectedEvent();
        if (context.hasSelectedEvent) {
            CQvEvent event;
            if (GetEventList().Lookup(m_currentView->GetSelectedEventId(), event)) {
                context.firstSelectedEnabled = event.GetEnabled() != 0 ? 1 : 0;
            }
        }
    } else {
        m_lists->FillContext(m_shownView, context);
    }
    return context;
}

void CMainWnd::OnCommand(int id) {
    using namespace MainCmd;
    const int view = MainCommands::ViewOfCommand(id);
    if (view >= 0) {
        ShowView(view);
        return;
    }
    switch (id) {
        case kClose:
            close();
            break;
        case kGotoToday:
            GotoToday();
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
            m_fileCommands->Restore();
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
            m_eventCommands->Run(id);
            break;
    }
    ScheduleCommandUpdate();
}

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
        case AppMessage::EventPop:
            break;
    }
}

void CMainWnd::OnShowDayRequested(const COleDateTime& day) {
    m_eventCommands->ShowDay(day);
    m_dayOpened.start();
}

void CMainWnd::OnViewDoubleClicked() {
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
    if (!m_paneArea->rect().contains(m_paneArea->mapFromGlobal(globalPos))) return;
    QMenu* menu = m_commands->NewContextMenu(this);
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
        m_updatePending = false;
        m_commands->Update();
    });
}

bool CMainWnd::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // The focus goes to the shown pane, wherever it was before.
        QWidget* pane = Pane(m_shownView);
        QWidget* focus = focusWidget();
        if (pane && (focus == nullptr || (focus != pane && !pane->isAncestorOf(focus)))) FocusShownPane();
    }
    return QMainWindow::event(event);
}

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

void CMainWnd::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    Finish();
}

void CMainWnd::Finish() {
    if (m_finished) return;
    m_finished = true;
    m_services.SaveEvents();
    SaveState();
}
