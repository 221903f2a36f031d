/*
 * Carries out the calendar window's commands on events: making, editing, deleting, accepting,
 * switching on or off and moving them, and going to a date. Run maps a command id to a method,
 * which takes its target from the shown pane, either the selected item of a calendar view or the
 * selected rows of a list. Events are edited as copies looked up by id, and the shared event list
 * changes once the user has agreed. A change is also told to the window's undo record, with the
 * state before it, and the pane is then refreshed.
 */
#include "EventCommands.h"

#include <QDialog>
#include <QMessageBox>
#include <vector>

#include "AppServices.h"
#include "BaseView.h"
#include "Clock.h"
#include "CommandIds.h"
#include "DeleteEventsDlg.h"
#include "EventList.h"
#include "EventUndo.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "ListPanes.h"
#include "MainWnd.h"
#include "OccurrenceScopeDlg.h"
#include "OccurrenceSpans.h"
#include "QuickPhrase.h"
#include "QvEvent.h"
#include "SelectDateDlg.h"
#include "SeriesOccurrence.h"
#include "UiStrings.h"
#include "ViewTitleBar.h"

using namespace MainCmd;

namespace {

// A copy of the type at the position, taken under the type list's lock.
bool TypeAt(int position, CEventType& type) {
    CEventTypeList& types = GetEventTypeList();
    types.Lock();
    // The lock covers both the range test and the copy, so the position cannot go stale between
    // them. When the position is out of range, type is left as it was.
    const bool found = position >= 0 && static_cast<size_t>(position) < types.GetCount();
    if (found) type = types.GetAt(position);
    types.Unlock();
    return found;
}

void ApplyChange(CQvEvent& event, CEventCommands::Change change) {
    switch (change) {
        case CEventCommands::Change::Accept:
            event.Accept();
            break;
        case CEventCommands::Change::Enable:
            event.SetEnabled(1);
            break;
        case CEventCommands::Change::Disable:
            event.SetEnabled(0);
            break;
    }
}

// Which occurrences of the series the user means; kCancel when none.
int AskScope(QWidget* parent, StringId question, const CQvEvent& event, bool offerLater) {
    // offerLater says whether the dialog offers "this and later" as a choice; editing and deleting
    // pass true, moving passes false.
    COccurrenceScopeDlg dialog(offerLater, parent);
    dialog.SetMessage(UiStrings::Load(question).arg(QString::fromStdString(event.GetName())));
    return dialog.exec();
}

}  // namespace

// The editor callback holds the services by reference, so they must outlive this object.
CEventCommands::CEventCommands(CMainWnd& window, IAppServices& services)
    : m_window(window), m_services(services), m_editor([&services](QWidget* parent, CQvEvent& event, bool isNew) {
          return services.EditEvent(parent, event, isNew);
      }) {}

// Returns false for an id it does not handle, so that the caller can try elsewhere. The type range
// is tested first, and its offset is the position in the type list: 2026 - 2024 = 2 makes an event
// of the third type. kCustomize, 3025, lies just past the range and is not taken for a type.
bool CEventCommands::Run(int id) {
    if (id >= kFirstType && id <= kLastType) {
        NewOfType(id - kFirstType);
        return true;
    }
    switch (id) {
        case kNew:
            NewOfType(0);
            return true;
        case kModify:
            Modify();
            return true;
        case kDelete:
            Delete();
            return true;
        case kAccept:
            ChangeSelection(Change::Accept);
            return true;
        case kEnable:
            ChangeSelection(Change::Enable);
            return true;
        case kDisable:
            ChangeSelection(Change::Disable);
            return true;
        case kGotoThisDay:
            GotoThisDay();
            return true;
        case kGoto:
            Goto();
            return true;
        default:
            return false;
    }
}

// Does nothing while a list pane is shown. The order matters: the layout works on the items just
// reloaded, and the repaint shows that layout.
void CEventCommands::ReloadShownView() {
    CBaseView* view = m_window.CurrentCalendarView();
    if (!IsCalendarView(m_window.ShownView()) || view == nullptr) return;
    view->ReloadItems();
    view->LayoutItems();
    view->viewport()->update();
}

// A new event starts at the calendar's selected time, or now when a list is shown. A position past
// the end of the type list, as with an empty list, makes no event, and neither does a cancelled
// editor.
void CEventCommands::NewOfType(int position) {
    CEventType type;
    if (!TypeAt(position, type)) return;
    CBaseView* view = m_window.CurrentCalendarView();
    const bool calendar = IsCalendarView(m_window.ShownView()) && view != nullptr;
    CQvEvent event;
    event.SetStart(calendar ? view->GetSelectedTime() : Clock::Now());
    event.SetName(type.GetName());
    event.ApplyType(type.GetId());
    if (!m_editor(&m_window, event, true)) return;
    AddNewEvent(event);
}

// Builds the event without adding it to the list. Unlike NewOfType it goes on when there is no
// type at position 0, leaving name and type unset before the phrase. The phrase comes last, so
// that what it sets stands over the type's name and defaults.
CQvEvent CEventCommands::QuickEvent(const CQuickPhrase& phrase) const {
    CQvEvent event;
    CEventType type;
    CBaseView* view = m_window.CurrentCalendarView();
    const bool calendar = IsCalendarView(m_window.ShownView()) && view != nullptr;
    event.SetStart(calendar ? view->GetSelectedTime() : Clock::Now());
    if (TypeAt(0, type)) {
        event.SetName(type.GetName());
        event.ApplyType(type.GetId());
    }
    phrase.ApplyTo(event);
    return event;
}

bool CEventCommands::AddNewEvent(const CQvEvent& event) {
    // Add gets a copy because the argument is const; the undo record and the new row below use the
    // copy as Add left it, with its id.
    CQvEvent added = event;
    if (GetEventList().Add(added) == nullptr) return false;
    m_window.Undo()->Added(added);
    m_services.SaveEvents();
    ReloadShownView();
    // The All Events list shows it last until its next sort or fill, whichever pane is shown.
    m_window.Lists()->AllEventsModel()->AppendRow(added.GetId());
    return true;
}

void CEventCommands::Modify() {
    const int view = m_window.ShownView();
    if (IsCalendarView(view))
        ModifyInCalendar();
    else
        ModifyInList(view);
}

// True promises a list, a model and at least one row, which is why ModifyInList may take
// rows.front() unchecked.
bool CEventCommands::SelectionOf(int view, ListSelection& selection) const {
    selection.list = m_window.Lists()->ListOf(view);
    selection.model = m_window.Lists()->ModelOf(view);
    if (selection.list == nullptr || selection.model == nullptr) return false;
    selection.rows = selection.list->SelectedRows();
    return !selection.rows.empty();
}

// Edits the first of the selected rows, however many there are.
void CEventCommands::ModifyInList(int view) {
    ListSelection selection;
    if (!SelectionOf(view, selection)) return;
    const int row = selection.rows.front();
    uint32_t id = 0;
    CQvEvent event;
    CEventList& events = GetEventList();
    // The row's event may have gone meanwhile (a reminder's Delete): nothing to edit then.
    if (!selection.model->EventOfRow(row, id) || !events.Lookup(id, event)) return;
    const CQvEvent before = event;
    if (!m_editor(&m_window, event, false)) return;
    if (events.Modify(id, event)) {
        // The edited copy is given the id it is stored under, so that the undo step points at the
        // right event.
        event.SetId(id);
        m_window.Undo()->Modified(before, event);
    }
    m_services.SaveEvents();
    selection.list->RedrawRow(row);
}

// A one-time event goes straight to the editor. For a series the user first chooses one
// occurrence, this and later ones, or the whole series, and the first two go to ModifyOccurrence
// and ModifyFrom.
void CEventCommands::ModifyInCalendar() {
    CBaseView* view = m_window.CurrentCalendarView();
    if (view == nullptr || !view->HasSelectedEvent()) return;
    CQvEvent event;
    CEventList& events = GetEventList();
    if (!events.Lookup(view->GetSelectedEventId(), event)) return;
    const CQvEvent before = event;
    if (event.IsRecurring()) {
        const int64_t begin = view->GetSelectedBegin();
        const int32_t day = SeriesOccurrence::DayOf(event, begin);
        // With no earlier day, "this and later" is the whole series. Splitting there would leave
        // an old series that ends before its first occurrence, so the choice is turned into the
        // whole series.
        int scope = AskScope(&m_window, IDS_MODIFY_WHICH_OCCURRENCES, event, true);
        if (scope == COccurrenceScopeDlg::kThisAndLater && !SeriesOccurrence::HasEarlierDays(event, day))
            scope = COccurrenceScopeDlg::kWholeSeries;
        if (scope == COccurrenceScopeDlg::kCancel) return;
        if (scope == COccurrenceScopeDlg::kThisOccurrence) {
            ModifyOccurrence(event, day, begin);
            return;
        }
        if (scope == COccurrenceScopeDlg::kThisAndLater) {
            ModifyFrom(event, day);
            return;
        }
    }
    // Reached by one-time events and by a series edited as a whole.
    if (!m_editor(&m_window, event, false)) return;
    if (events.Modify(before.GetId(), event)) {
        event.SetId(before.GetId());
        m_window.Undo()->Modified(before, event);
    }
    m_services.SaveEvents();
    view->ClearSelectedItem();
    ReloadShownView();
}

// The editor works on a one-time copy of the occurrence; its result is then put into a copy of the
// series as the exception for that day. Undo()->Change gets the series before and after, and this
// method calls neither Modify nor SaveEvents itself, whereas Modified elsewhere follows a Modify
// already done.
void CEventCommands::ModifyOccurrence(const CQvEvent& series, int32_t day, int64_t begin) {
    CQvEvent one = SeriesOccurrence::AsOneTime(series, begin);
    if (!m_editor(&m_window, one, false)) return;
    CQvEvent after = series;
    SeriesOccurrence::ChangeTo(after, day, one);
    m_window.Undo()->Change(series, after);
    if (CBaseView* view = m_window.CurrentCalendarView()) view->ClearSelectedItem();
    ReloadShownView();
}

// Splits the series in two. A daily series from 1 March changed from 10 March on ends before the
// 10th, and a second series with the edits starts on that day. The editor runs first, so
// cancelling it leaves the old series whole.
void CEventCommands::ModifyFrom(const CQvEvent& series, int32_t day) {
    CQvEvent later = SeriesOccurrence::StartingOn(series, day);
    if (!m_editor(&m_window, later, false)) return;
    CQvEvent ended = series;
    SeriesOccurrence::EndBefore(ended, day);
    CEventList& events = GetEventList();
    // The old series is ended before the new one is added; if that fails, nothing is added and no
    // occurrence is doubled.
    if (!events.Modify(series.GetId(), ended)) return;
    std::vector<CEventUndo::Step> steps{{series, ended}};
    if (events.Add(later) != nullptr) {
        // An empty "before" marks an event that did not exist. If Add failed, the record holds
        // just the old series' end.
        steps.push_back({std::nullopt, later});
        m_window.Lists()->AllEventsModel()->AppendRow(later.GetId());
    }
    // The old series' end and the new series are one change to undo.
    m_window.Undo()->Record(std::move(steps));
    m_services.SaveEvents();
    if (CBaseView* view = m_window.CurrentCalendarView()) view->ClearSelectedItem();
    ReloadShownView();
}

void CEventCommands::Delete() {
    const int view = m_window.ShownView();
    if (IsCalendarView(view))
        DeleteInCalendar();
    else
        DeleteInList(view);
}

// Several rows are confirmed once as a batch; after that each recurring event gets its own
// question until the user answers yes to all. One-time events are not asked about singly.
void CEventCommands::DeleteInList(int view) {
    ListSelection selection;
    if (!SelectionOf(view, selection)) return;
    if (selection.rows.size() > 1 && m_services.Warning(IDS_DELETE_SELECTED_QUESTION, &m_window,
                                                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // The ids first: every removal renumbers the rows after it.
    std::vector<uint32_t> ids;
    for (int row : selection.rows) {
        uint32_t id = 0;
        if (selection.model->EventOfRow(row, id)) ids.push_back(id);
    }
    CEventList& events = GetEventList();
    bool yesToAll = false;
    // What was removed, so that the batch can be undone, also when it was cancelled half-way.
    std::vector<CQvEvent> removed;
    for (uint32_t id : ids) {
        CQvEvent event;
        // An event that has gone from the list meanwhile raises no question, and without its
        // contents it is not recorded for undo.
        const bool found = events.Lookup(id, event);
        if (found && event.IsRecurring() && !yesToAll) {
            CDeleteEventsDlg question(&m_window);
            question.SetMessage(UiStrings::Load(IDS_DELETE_RECURRING_QUESTION));
            const int answer = question.exec();
            if (answer == CDeleteEventsDlg::kCancel) {
                m_window.Undo()->Deleted(removed);
                return;
            }
            // No spares this event alone; the loop goes on with the rest.
            if (answer == CDeleteEventsDlg::kNo) continue;
            if (answer == CDeleteEventsDlg::kYesToAll) yesToAll = true;
        }
        if (events.Remove(id)) {
            // The row goes only after the list has really removed the event, so that the pane and
            // the list agree.
            selection.model->RemoveEvent(id);
            if (found) removed.push_back(event);
        }
    }
    selection.list->viewport()->update();
    m_window.Undo()->Deleted(removed);
    m_services.SaveEvents();
}

// Dropping one occurrence or the later ones changes the series and keeps the event; the event
// itself is removed for a one-time event or a whole series.
void CEventCommands::DeleteInCalendar() {
    CBaseView* view = m_window.CurrentCalendarView();
    if (view == nullptr || !view->HasSelectedEvent()) return;
    const uint32_t id = view->GetSelectedEventId();
    CEventList& events = GetEventList();
    CQvEvent event;
    const bool found = events.Lookup(id, event);
    if (found && event.IsRecurring()) {
        const int32_t day = SeriesOccurrence::DayOf(event, view->GetSelectedBegin());
        int scope = AskScope(&m_window, IDS_DELETE_WHICH_OCCURRENCES, event, true);
        // As when editing, ending a series before its first day would leave it empty, so the
        // choice becomes the whole series.
        if (scope == COccurrenceScopeDlg::kThisAndLater && !SeriesOccurrence::HasEarlierDays(event, day))
            scope = COccurrenceScopeDlg::kWholeSeries;
        if (scope == COccurrenceScopeDlg::kCancel) return;
        if (scope != COccurrenceScopeDlg::kWholeSeries) {
            CQvEvent after = event;
            if (scope == COccurrenceScopeDlg::kThisOccurrence)
                SeriesOccurrence::Skip(after, day);
            else
                SeriesOccurrence::EndBefore(after, day);
            m_window.Undo()->Change(event, after);
            view->ClearSelectedItem();
            ReloadShownView();
            return;
        }
    }
    // A recurring event gets here only when the whole series is meant, and that is confirmed by a
    // second question.
    if (found && event.IsRecurring() &&
        m_services.Warning(IDS_DELETE_RECURRING_QUESTION, &m_window, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
        return;
    }
    if (events.Remove(id)) {
        if (found) m_window.Undo()->Deleted({event});
        // The item is taken out of the view while it is still selected; clearing the selection
        // first would leave nothing to say which one to remove. The remaining items are laid out
        // again without a reload.
        view->RemoveSelectedItem();
        view->ClearSelectedItem();
        view->LayoutItems();
        view->viewport()->update();
    }
    m_services.SaveEvents();
}

// In a calendar one event changes, in a list every selected row whose event still exists. Times
// stay as they are, so a repaint or redrawn rows are enough and nothing is reloaded.
void CEventCommands::ChangeSelection(Change change) {
    CEventList& events = GetEventList();
    const int shown = m_window.ShownView();
    if (IsCalendarView(shown)) {
        CBaseView* view = m_window.CurrentCalendarView();
        if (view == nullptr || !view->HasSelectedEvent()) return;
        CQvEvent event;
        if (events.Lookup(view->GetSelectedEventId(), event)) {
            const CQvEvent before = event;
            ApplyChange(event, change);
            if (events.Modify(event.GetId(), event)) m_window.Undo()->Modified(before, event);
            // Disable is saved at once too, so that no change waits for a later save.
            m_services.SaveEvents();
        }
        view->viewport()->update();
        return;
    }
    ListSelection selection;
    if (!SelectionOf(shown, selection)) return;
    // Painting is held back while the rows change. Rows that cannot be changed are skipped with
    // continue, not return, so that updates are switched on again below.
    selection.list->setUpdatesEnabled(false);
    std::vector<CEventUndo::Step> steps;
    for (int row : selection.rows) {
        uint32_t id = 0;
        CQvEvent event;
        if (!selection.model->EventOfRow(row, id) || !events.Lookup(id, event)) continue;
        const CQvEvent before = event;
        ApplyChange(event, change);
        if (events.Modify(id, event)) {
            event.SetId(id);
            steps.push_back({before, event});
        }
        selection.list->RedrawRow(row);
    }
    // The whole selection is recorded as one change, so a single undo takes it back.
    m_window.Undo()->Record(std::move(steps));
    selection.list->setUpdatesEnabled(true);
    m_services.SaveEvents();
}

// begin is where the occurrence starts now and tells which one of a series is meant; toBegin and
// toEnd are its new span, in seconds. An end equal to the begin is accepted and gives a duration
// of 0.
void CEventCommands::MoveOccurrence(uint32_t eventId, int64_t begin, int64_t toBegin, int64_t toEnd) {
    CEventList& events = GetEventList();
    CQvEvent event;
    if (!events.Lookup(eventId, event) || toEnd < toBegin) return;
    const CQvEvent before = event;
    if (event.IsRecurring()) {
        const int scope = AskScope(&m_window, IDS_MOVE_WHICH_OCCURRENCES, event, false);
        if (scope == COccurrenceScopeDlg::kCancel) {
            // Nothing has changed; the reload shows the occurrence where the list still has it.
            ReloadShownView();
            return;
        }
        if (scope == COccurrenceScopeDlg::kThisOccurrence) {
            SeriesOccurrence::Move(event, SeriesOccurrence::DayOf(event, begin), toBegin, toEnd);
            m_window.Undo()->Change(before, event);
            if (CBaseView* view = m_window.CurrentCalendarView()) view->ClearSelectedItem();
            ReloadShownView();
            return;
        }
    }
    // Moving 9:00-10:00 to 11:00-12:30 gives a shift of 7200 and a duration of 5400 seconds. A
    // whole series is moved by the shift, not set to toBegin, since the occurrence moved need not
    // be its first.
    const int64_t shift = toBegin - begin;
    const int32_t duration = static_cast<int32_t>(toEnd - toBegin);
    // Moved in whole seconds of day counts, which the date-time values' fractions of a day
    // would not keep exact.
    auto moved = [shift](const COleDateTime& t) {
        const CPartedDateTime parts(t);
        // A value that does not break down into date and time parts is handed back unmoved.
        if (!parts.HasParts()) return t;
        const int64_t seconds = COccurrenceSpan::SecondsOf(parts) + shift;
        // Day 100 at 23:00 moved by 7200 seconds gives 8730000, which is day 101 and 3600 seconds
        // left, so 1:00. Rounding down keeps the remainder from 0 to one second short of a day for
        // negative totals too.
        const int64_t day = COccurrenceSpan::FloorDiv(seconds, COccurrenceSpan::kDay);
        return COleDateTime::FromDayNumber(static_cast<long>(day),
                                           static_cast<int>(seconds - day * COccurrenceSpan::kDay));
    };
    // The recurrence holds a start and duration of its own, so both it and the event are moved, to
    // stay in step.
    if (event.IsRecurring()) {
        CReCurrence& recurrence = event.GetRecurrence();
        recurrence.SetStart(moved(recurrence.GetStart()));
        recurrence.SetDuration(duration);
    }
    event.SetStart(moved(event.GetStart()));
    event.SetDuration(duration);
    if (!events.Modify(eventId, event)) return;
    m_window.Undo()->Modified(before, event);
    m_services.SaveEvents();
    if (CBaseView* view = m_window.CurrentCalendarView()) view->ClearSelectedItem();
    ReloadShownView();
}

void CEventCommands::GotoThisDay() {
    CBaseView* view = m_window.CurrentCalendarView();
    if (view == nullptr) return;
    ShowDay(view->GetSelectedTime());
}

// The date is set on the title strip and the window before the daily view is shown, so that the
// view opens on that day.
void CEventCommands::ShowDay(const COleDateTime& day) {
    m_window.TitleBar()->SetDate(day);
    m_window.SetCurrentDate(day);
    m_window.ShowView(kViewDaily);
}

// Unlike ShowDay this stays in the shown view. The dialog opens at the title strip's date, and
// cancelling it changes nothing.
void CEventCommands::Goto() {
    CViewTitleBar* title = m_window.TitleBar();
    CSelectDateDlg dialog(&m_window);
    dialog.SetDate(title->Date());
    if (dialog.exec() != QDialog::Accepted) return;
    const COleDateTime date = dialog.GetDate();
    title->SetDate(date);
    title->update();
    // The window stays at the chosen date when another view is shown next, as after the other
    // Goto commands.
    m_window.SetCurrentDate(date);
    CBaseView* view = m_window.CurrentCalendarView();
    // With a list shown, just the title and the window's date change; there is no calendar on
    // screen to reload.
    if (IsCalendarView(m_window.ShownView()) && view != nullptr) {
        view->SetDate(date);
        view->ReloadItems();
        view->LayoutItems();
    }
}
