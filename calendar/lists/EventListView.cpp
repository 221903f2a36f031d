/*
 * Turns the events behind a CEventListModel into cell texts, icons and colours for the list. A
 * request for a row goes from row number to id through the model, then to a copy of the event, and
 * on to the static functions that format it. Those functions need no list control, so the model's
 * data() calls them too and both ways give the same answer. Types are looked up at each request,
 * so a changed type shows at the next drawing.
 */
#include "EventListView.h"

#include "Clock.h"
#include "EventList.h"
#include "EventListModel.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "FontConvert.h"
#include "QvEvent.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

constexpr int kSecondsPerDay = 86400;

// The event of a row, copied out of the event list. False when the row has no event or the event
// has gone; rowHasEvent tells which.
bool EventOfRow(const CEventListModel& model, int row, CQvEvent& out, bool* rowHasEvent = nullptr) {
    uint32_t id = 0;
    const bool hasEvent = model.EventOfRow(row, id);
    // Reported before the lookup, so the caller can tell a row without an event from one whose
    // event has gone.
    if (rowHasEvent) *rowHasEvent = hasEvent;
    // Lookup copies the event into out, so callers work on it without holding the list's lock.
    return hasEvent && model.Events().Lookup(id, out);
}

}  // namespace

CEventListView::CEventListView(const char* objectName, int controlId, QWidget* parent)
    : CReportListCtrl(objectName, controlId, parent) {
    SetColumns(ColumnTable());
}

CEventListView::~CEventListView() = default;

std::vector<CReportListCtrl::Column> CEventListView::ColumnTable() {
    // The name takes what the others leave. Type names (the user's own) and recurrence
    // descriptions can run long, so they give way before a time or a duration is cut.
    using Fit = Column::Fit;
    // The order must match ColumnId and the number of entries kColumnCount, since the model's
    // headers and cells both go by column number.
    return {
        {UiStrings::Load(IDS_COLUMN_NAME), 200, 200, Fit::Rest},
        {UiStrings::Load(IDS_COLUMN_TIME), 100, 50, Fit::Content},
        {UiStrings::Load(IDS_COLUMN_TYPE), 80, 50, Fit::Narrowable},
        {UiStrings::Load(IDS_COLUMN_RECURRENCE), 100, 150, Fit::Narrowable},
        {UiStrings::Load(IDS_COLUMN_DURATION), 50, 50, Fit::Content},
    };
}

// Ties three links: this list to the model, the model back to this list, and Qt's own view to its
// model. With null, the row functions below fall back to no icons, empty text and black.
void CEventListView::SetModel(CEventListModel* model) {
    m_model = model;
    if (model) model->SetList(this);
    setModel(model);
}

QString CEventListView::DurationText(int32_t seconds) {
    const int d = seconds / kSecondsPerDay;
    // For 93784 seconds: one day leaves 7384, which holds 2 hours, and the remainder of the whole
    // hours, 184, holds 3 minutes. The last 4 seconds are dropped.
    const int h = (seconds % kSecondsPerDay) / 3600;
    const int m = (seconds % 3600) / 60;
    // Each combination of non-zero parts has its own string, so no zero part is written out. The
    // conditions exclude one another, so their order does not matter.
    if (d >= 1 && h >= 1 && m >= 1) return FormatNumbers(UiStrings::Load(IDS_SPAN_DAY_HOUR_MIN), {d, h, m});
    if (d >= 1 && h >= 1 && m == 0) return FormatNumbers(UiStrings::Load(IDS_SPAN_DAY_HOUR), {d, h});
    if (d >= 1 && h == 0 && m >= 1) return FormatNumbers(UiStrings::Load(IDS_SPAN_DAY_MIN), {d, m});
    if (d == 0 && h >= 1 && m >= 1) return FormatNumbers(UiStrings::Load(IDS_SPAN_HOUR_MIN), {h, m});
    if (d >= 1 && h == 0 && m == 0) return FormatNumbers(UiStrings::Load(IDS_SPAN_DAY), {d});
    if (d == 0 && h >= 1 && m == 0) return FormatNumbers(UiStrings::Load(IDS_SPAN_HOUR), {h});
    if (d == 0 && h == 0 && m >= 1) return FormatNumbers(UiStrings::Load(IDS_SPAN_MIN), {m});
    // Reached when no part is at least 1, as for 59 seconds, and also for negative durations.
    return QString();
}

QString CEventListView::CellText(const CQvEvent& event, int column, const COleDateTime& now) {
    switch (column) {
        case kName:
            return QString::fromStdString(event.GetName());
        case kTime:
            return UiStrings::FormatDateTime(event.GetOccurrence(now), UiStrings::Load(IDS_OCCURRENCE_FORMAT));
        case kType: {
            CEventType type;
            // An event may outlive its type; the cell is then blank.
            if (!GetEventTypeList().Lookup(event.GetTypeId(), type)) return QString();
            return QString::fromStdString(type.GetName());
        }
        case kRecurrence:
            return QString::fromStdString(event.GetRecurrence().GetDescription());
        case kDuration:
            return DurationText(event.GetDuration());
        default:
            return QString();
    }
}

void CEventListView::RowIcons(const CQvEvent& event, int& statusIcon, int& typeIcon, int& extraIcon) {
    statusIcon = typeIcon = extraIcon = -1;
    if (event.IsRecurring()) extraIcon = kStatusRecurring;
    // Being disabled outranks the state: a disabled event that is also snoozed shows the disabled
    // icon. The recurrence icon is set apart from this and can appear beside any of them.
    if (event.GetEnabled() == 0) {
        statusIcon = kStatusDisabled;
    } else if (event.GetState() == kFinished) {
        statusIcon = kStatusFinished;
    } else if (event.GetState() == kSnoozed) {
        statusIcon = kStatusSnoozed;
    }
    CEventType type;
    // The type icon stays -1 when the type is not found.
    if (GetEventTypeList().Lookup(event.GetTypeId(), type)) typeIcon = type.GetIcon();
}

QString CEventListView::CellTextOfRow(const CEventListModel& model, int row, int column) {
    CQvEvent event;
    if (!EventOfRow(model, row, event)) return QString();
    // The clock is read for each cell, so a redraw shows the time as reckoned from that moment.
    return CellText(event, column, Clock::Now());
}

QColor CEventListView::RowTextColorOfRow(const CEventListModel& model, int row) {
    CQvEvent event;
    bool rowHasEvent = false;
    // Both cases come back as false from EventOfRow; the flag picks the colour.
    if (!EventOfRow(model, row, event, &rowHasEvent)) return rowHasEvent ? QColor(Qt::white) : QColor(Qt::black);
    CEventType type;
    if (!GetEventTypeList().Lookup(event.GetTypeId(), type)) return Qt::black;
    return FontConvert::ToQColor(type.GetTextColor());
}

void CEventListView::GetRowIcons(int row, int& statusIcon, int& typeIcon, int& extraIcon) const {
    // Set first, so the caller gets -1 for each icon when there is no model or no event.
    statusIcon = typeIcon = extraIcon = -1;
    CQvEvent event;
    if (m_model && EventOfRow(*m_model, row, event)) RowIcons(event, statusIcon, typeIcon, extraIcon);
}

QString CEventListView::GetCellText(int row, int column) const {
    return m_model ? CellTextOfRow(*m_model, row, column) : QString();
}

QColor CEventListView::GetRowTextColor(int row) const {
    return m_model ? RowTextColorOfRow(*m_model, row) : QColor(Qt::black);
}
