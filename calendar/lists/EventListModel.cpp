/*
 * Keeps the row-to-id vector and its inverse map for an event list, and answers the view's cell
 * requests through CEventListView. The vector is the authority: Fill and SortByColumn change it
 * and mark the map stale, and RowsByEvent rebuilds the map at the next lookup by id. AppendRow,
 * AppendRows and RemoveEvent bring the map up to date first and then change both together. No
 * event data is stored here, so each cell is read from the event list when it is asked for.
 */
#include "EventListModel.h"

#include <QColor>
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <string>

#include "Clock.h"
#include "EventList.h"
#include "EventListView.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "QvEvent.h"
#include "ReportListCtrl.h"

namespace {

// Shows the wait cursor for a scope, where there is a cursor to show.
class CWaitCursor {
public:
    // The cast fails when there is no application object or it is one without a GUI; no cursor is
    // set then.
    CWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_shown) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CWaitCursor() {
        // Override cursors stack, so the restore must match one earlier set; m_shown keeps the two
        // paired. A copy of this object would restore twice, hence the deleted copy operations.
        if (m_shown) QGuiApplication::restoreOverrideCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_shown;
};

// What one row sorts by, read once per row rather than once per comparison: the order is the
// same, and a sort of many rows does not copy each event dozens of times.
struct SortKey {
    uint32_t id = 0;
    bool missing = false;  // the row's event no longer exists
    std::string text;  // name, type name or recurrence description
    double time = 0;  // next reminder time
    int32_t duration = 0;
    uint32_t typeId = 0;
};

// Cut to what a display request's buffer holds, never splitting a surrogate pair.
QString CutToDisplayCapacity(QString text) {
    const qsizetype limit = CReportListCtrl::kDisplayTextCapacity - 1;
    if (text.size() <= limit) return text;
    // With a capacity of 10 the limit is 9, keeping characters 0 to 8. If character 8 is a high
    // surrogate, its other half at 9 would be lost, so the cut moves back to 8.
    qsizetype cut = limit;
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    text.truncate(cut);
    return text;
}

}  // namespace

CEventListModel::CEventListModel(CEventList* events, QObject* parent) : QAbstractTableModel(parent), m_events(events) {}

CEventListModel::~CEventListModel() = default;

CEventList& CEventListModel::Events() const { return m_events ? *m_events : GetEventList(); }

void CEventListModel::Fill() {
    beginResetModel();
    m_eventsByRow.clear();
    CEventList& events = Events();
    {
        // Held over the count and both appends, so an event cannot come or go between the two
        // sublists.
        CEventList::Guard guard(events);
        m_eventsByRow.reserve(events.GetCount());
        // The two sublists hand out ids from ranges of their own, and neither holds an id twice,
        // so every event takes a row of its own.
        events.OneTime().AppendIds(m_eventsByRow);
        events.Recurring().AppendIds(m_eventsByRow);
    }
    // Set before endResetModel, because a view answering that signal may already look up a row by
    // event.
    m_rowsByEventStale = true;
    endResetModel();
}

// Being const, this fills the mutable map on demand. Rows holding ids 7, 3, 9 give 7 to 0, 3 to 1
// and 9 to 2.
const std::unordered_map<uint32_t, int>& CEventListModel::RowsByEvent() const {
    if (m_rowsByEventStale) {
        m_rowsByEventStale = false;
        m_rowsByEvent.clear();
        m_rowsByEvent.reserve(m_eventsByRow.size());
        for (size_t row = 0; row < m_eventsByRow.size(); ++row) {
            m_rowsByEvent.emplace(m_eventsByRow[row], static_cast<int>(row));
        }
    }
    return m_rowsByEvent;
}

void CEventListModel::Clear() {
    beginResetModel();
    m_eventsByRow.clear();
    m_rowsByEvent.clear();
    // Two empty containers already agree, so there is nothing to rebuild.
    m_rowsByEventStale = false;
    endResetModel();
}

int CEventListModel::AppendRow(uint32_t eventId) {
    if (eventId == 0) return -1;
    // Called for its effect: after a fill or a sort the map is out of date, and both the find and
    // the emplace below need it current.
    RowsByEvent();
    const auto found = m_rowsByEvent.find(eventId);
    if (found != m_rowsByEvent.end()) return found->second;
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    m_eventsByRow.push_back(eventId);
    m_rowsByEvent.emplace(eventId, row);
    endInsertRows();
    return row;
}

void CEventListModel::AppendRows(const std::vector<uint32_t>& eventIds) {
    std::vector<uint32_t> fresh;
    fresh.reserve(eventIds.size());
    std::unordered_map<uint32_t, int> added;
    RowsByEvent();
    for (uint32_t id : eventIds) {
        // Passes over the id 0, ids that have a row already, and repeats within the batch, which
        // the map cannot show yet as it is filled later. With 7 already listed, the ids 5, 0, 7, 5
        // leave just 5.
        if (id == 0 || m_rowsByEvent.count(id) || !added.emplace(id, 0).second) continue;
        fresh.push_back(id);
    }
    // An insertion of no rows would have its last row before its first, which beginInsertRows does
    // not allow.
    if (fresh.empty()) return;
    const int first = Count();
    // The last row is inclusive: three new ids after ten rows are announced as 10 to 12.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(fresh.size()) - 1);
    m_eventsByRow.reserve(m_eventsByRow.size() + fresh.size());
    m_rowsByEvent.reserve(m_rowsByEvent.size() + fresh.size());
    for (uint32_t id : fresh) {
        // Count() is the new id's row only while the id is not yet in the vector, so the map entry
        // goes first.
        m_rowsByEvent.emplace(id, Count());
        m_eventsByRow.push_back(id);
    }
    endInsertRows();
}

bool CEventListModel::RemoveEvent(uint32_t eventId) {
    RowsByEvent();
    const auto found = m_rowsByEvent.find(eventId);
    if (found == m_rowsByEvent.end()) return false;
    // Copied out before the erase below makes the iterator invalid.
    const int row = found->second;
    beginRemoveRows(QModelIndex(), row, row);
    m_rowsByEvent.erase(found);
    m_eventsByRow.erase(m_eventsByRow.begin() + row);
    // Every later row moves up one, so its map entry must follow: removing 9 from 4, 9, 6 changes
    // the row of 6 from 2 to 1. The cost grows with the number of rows behind the removed one.
    for (size_t r = static_cast<size_t>(row); r < m_eventsByRow.size(); ++r) {
        m_rowsByEvent[m_eventsByRow[r]] = static_cast<int>(r);
    }
    endRemoveRows();
    return true;
}

// On false, row keeps the value the caller gave it.
bool CEventListModel::RowOfEvent(uint32_t eventId, int& row) const {
    const std::unordered_map<uint32_t, int>& rows = RowsByEvent();
    const auto found = rows.find(eventId);
    if (found == rows.end()) return false;
    row = found->second;
    return true;
}

bool CEventListModel::EventOfRow(int row, uint32_t& eventId) const {
    if (row < 0 || row >= Count()) return false;
    eventId = m_eventsByRow[static_cast<size_t>(row)];
    return true;
}

void CEventListModel::SortByColumn(int column) {
    if (column < 0 || column >= kColumnCount) return;
    CWaitCursor wait;
    // One moment for the whole sort; times reckoned from different moments might not compare
    // consistently.
    const COleDateTime now = Clock::Now();

    std::vector<SortKey> keys(m_eventsByRow.size());
    {
        CEventList& events = Events();
        CEventList::Guard guard(events);
        for (size_t row = 0; row < keys.size(); ++row) {
            SortKey& key = keys[row];
            key.id = m_eventsByRow[row];
            // The pointer leads into the list itself, so it is used only under the guard, and what
            // the sort needs is copied into the key.
            const CQvEvent* event = events.Find(key.id);
            if (!event) {
                key.missing = true;
                continue;
            }
            switch (column) {
                case CEventListView::kName:
                    key.text = event->GetName();
                    break;
                case CEventListView::kTime:
                    key.time = event->GetReminderTime(now).m_dt;
                    break;
                case CEventListView::kType:
                    key.typeId = event->GetTypeId();
                    break;
                case CEventListView::kRecurrence:
                    key.text = event->GetRecurrence().GetDescription();
                    break;
                case CEventListView::kDuration:
                    key.duration = event->GetDuration();
                    break;
                default:
                    break;
            }
        }
    }
    if (column == CEventListView::kType) {
        // Types are few: each looked up once, under the type list's lock only, after the event
        // list's lock is released.
        const std::string undefined = CEventType().GetName();
        std::unordered_map<uint32_t, std::string> names;
        CEventTypeList& types = GetEventTypeList();
        for (SortKey& key : keys) {
            if (key.missing) continue;
            auto found = names.find(key.typeId);
            if (found == names.end()) {
                CEventType type;
                // A type id that is no longer known sorts under the name of a default-made type.
                // The result is remembered too, so each id is looked up once.
                found = names.emplace(key.typeId, types.Lookup(key.typeId, type) ? type.GetName() : undefined).first;
            }
            key.text = found->second;
        }
    }

    auto less = [column](const SortKey& a, const SortKey& b) {
        // An existing event comes before a missing one, and two missing ones are equal, which
        // keeps the order valid for the sort.
        if (a.missing || b.missing) return !a.missing && b.missing;
        switch (column) {
            case CEventListView::kTime:
                return a.time < b.time;
            case CEventListView::kDuration:
                return a.duration < b.duration;
            default:
                // Serves the three text columns. The comparison is by bytes, so capitals come
                // before small letters: "Zoo" sorts ahead of "apple".
                return std::strcmp(a.text.c_str(), b.text.c_str()) < 0;
        }
    };
    // Stability lets sorts build on one another: by name and then by type leaves the names in
    // order within each type.
    std::stable_sort(keys.begin(), keys.end(), less);

    // The rows keep their numbers (a selection stays on the same rows); what each row shows changes.
    emit layoutAboutToBeChanged();
    for (size_t row = 0; row < keys.size(); ++row) m_eventsByRow[row] = keys[row].id;
    m_rowsByEventStale = true;
    emit layoutChanged();
}

// A table's cells have no children, so any valid parent has no rows.
int CEventListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int CEventListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CEventListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return CutToDisplayCapacity(CEventListView::CellTextOfRow(*this, index.row(), index.column()));
        case Qt::ForegroundRole:
            return CEventListView::RowTextColorOfRow(*this, index.row());
        default:
            return QVariant();
    }
}

QVariant CEventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    // Loaded at the first request and kept for the life of the process, so later calls do not read
    // the string table again.
    static const std::vector<CReportListCtrl::Column> columns = CEventListView::ColumnTable();
    if (section < 0 || section >= static_cast<int>(columns.size())) return QVariant();
    return columns[static_cast<size_t>(section)].header;
}
