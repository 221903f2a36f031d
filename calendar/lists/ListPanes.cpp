/*
 * Joins the two list panes to the calendar window: it builds them, wires their signals and keeps
 * their rows in step with the event list. The window passes the number of a view, which ListOf and
 * ModelOf turn into a list and its model. Both give null for any other view, and the refresh,
 * event and selection methods then do nothing. Printing goes through PrintTarget, which reads the
 * shown view from the callbacks given to the constructor.
 */
#include "ListPanes.h"

#include <QItemSelectionModel>
#include <QWidget>

#include "AppServices.h"
#include "BaseView.h"
#include "CommandIds.h"
#include "EventList.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "FindDlg.h"
#include "MainCommands.h"
#include "QvEvent.h"

CListPanes::CListPanes(QWidget* window, IAppServices& services, QWidget* paneArea, std::function<int()> shownView,
                       std::function<CBaseView*()> currentView)
    : QObject(window), m_shownView(std::move(shownView)), m_currentView(std::move(currentView)) {
    m_find = new CFindDlg(paneArea);
    // The editor keeps a reference to services, so services must outlive the Find pane.
    m_find->SetEventEditor(
        [&services](QWidget* owner, CQvEvent& event, bool isNew) { return services.EditEvent(owner, event, isNew); });
    m_find->hide();
    m_list = new CEventListView("EventListView", CEventListView::kAllEventsId, paneArea);
    m_model = new CEventListModel(nullptr, this);
    m_list->SetModel(m_model);

    connect(m_list, &CEventListView::columnClicked, this, [this](int column) {
        m_model->SortByColumn(column);
        m_list->viewport()->update();
    });
    connect(m_list, &CEventListView::listDoubleClicked, this,
            [this] { emit allEventsDoubleClicked(!m_list->SelectedRows().empty()); });
    // A view gets a new selection model whenever its model is set, so this must come after
    // SetModel; a later SetModel would leave the connection on the old one.
    for (CEventListView* list : {m_list, m_find->ResultList()}) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CListPanes::selectionChanged);
    }

    // Handed over as a function, so the target is worked out when it is asked for, not now.
    m_print = new CPrintCommands(window, [this] { return PrintTarget(); });
    m_print->SetApplicationWindow(services.ClockWindow());
}

CListPanes::~CListPanes() = default;

CEventListView* CListPanes::ListOf(int view) const {
    if (view == kViewFind) return m_find->ResultList();
    if (view == kViewAllEvents) return m_list;
    return nullptr;
}

CEventListModel* CListPanes::ModelOf(int view) const {
    if (view == kViewFind) return m_find->ResultModel();
    if (view == kViewAllEvents) return m_model;
    return nullptr;
}

void CListPanes::OnShowView(int view) {
    if (view == kViewFind)
        m_find->RunSearch();
    else if (view == kViewAllEvents)
        m_model->Fill();
}

void CListPanes::Refresh(int view) {
    if (view == kViewAllEvents) m_model->Fill();
    if (CEventListView* list = ListOf(view)) list->viewport()->update();
}

void CListPanes::OnEventDeleted(int view, uint32_t eventId) {
    CEventListModel* model = ModelOf(view);
    if (!model) return;
    model->RemoveEvent(eventId);
    // ListOf cannot be null here: it knows the same views as ModelOf, which was checked above.
    ListOf(view)->viewport()->update();
}

void CListPanes::OnEventChanged(int view, uint32_t eventId) {
    CEventListModel* model = ModelOf(view);
    int row = -1;
    if (model && model->RowOfEvent(eventId, row)) ListOf(view)->RedrawRow(row);
}

void CListPanes::FillContext(int view, CCommandContext& context) const {
    CEventListView* list = ListOf(view);
    if (!list) return;
    const std::vector<int> rows = list->SelectedRows();
    context.selectedRows = static_cast<int>(rows.size());
    uint32_t id = 0;
    CQvEvent event;
    // Rows come sorted, so front is the topmost selected one. If its event cannot be found,
    // firstSelectedEnabled keeps the caller's value.
    if (!rows.empty() && ModelOf(view)->EventOfRow(rows.front(), id) && GetEventList().Lookup(id, event)) {
        context.firstSelectedEnabled = event.GetEnabled() != 0 ? 1 : 0;
    }
}

CPrintTarget CListPanes::PrintTarget() const {
    CPrintTarget target;
    const int view = m_shownView ? m_shownView() : kViewDaily;
    if (IsCalendarView(view)) {
        target.view = m_currentView ? m_currentView() : nullptr;
    } else {
        target.list = ListOf(view);
    }
    return target;
}
