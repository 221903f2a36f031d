#pragma once
// The rows behind one event list: row numbers 0..n-1 mapped to event ids and back. The list shows
// nothing of its own; every cell is produced from the event of its row when it is drawn. Filled
// from the whole calendar (the All Events list) or row by row (the Find pane's results).

#include <QAbstractTableModel>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CEventList;
class CEventListView;

class CEventListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 5;

    // events is the list the rows come from; nullptr means the process's event list, looked up
    // at each use (it may be made anew while the model lives).
    explicit CEventListModel(CEventList* events = nullptr, QObject* parent = nullptr);
    ~CEventListModel() override;

    // The list control this model feeds; not owned. CEventListView::SetModel sets it.
    void SetList(CEventListView* list) { m_list = list; }
    CEventListView* List() const { return m_list; }

    // Every event of the event list, one-time events first, then the recurring ones, each in the
    // list's own order, as rows 0, 1, 2, ...
    void Fill();
    // No rows.
    void Clear();
    // Adds a row for the id at the end and returns its number; -1 for the id 0. An id that has a
    // row already keeps it (its row is returned), so that the two maps stay inverse.
    int AppendRow(uint32_t eventId);
    // AppendRow for each id in turn, announced to the list once.
    void AppendRows(const std::vector<uint32_t>& eventIds);
    // Removes the id's row and moves every later row up by one. False when the id has no row.
    bool RemoveEvent(uint32_t eventId);
    bool RowOfEvent(uint32_t eventId, int& row) const;
    bool EventOfRow(int row, uint32_t& eventId) const;
    // Orders the rows by the column (0 Name, 1 Time, 2 Type, 3 Recurrence, 4 Duration), always
    // ascending; rows that compare equal keep their order. Rows whose event no longer exists go
    // after all others.
    void SortByColumn(int column);

    int Count() const { return static_cast<int>(m_eventsByRow.size()); }

    // QAbstractTableModel: the cells as the list shows them (the display text cut to what a
    // display request carries), the row's text colour, the column headers.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The event list the rows come from.
    CEventList& Events() const;

private:
    // The map from ids to rows, made anew from the rows when they changed wholesale (a fill, a
    // sort) since it was last made: a fill of a large calendar is then a copy of its ids, and
    // the map is paid for only when a row is looked up by its event.
    const std::unordered_map<uint32_t, int>& RowsByEvent() const;

    CEventList* m_events;
    CEventListView* m_list = nullptr;
    std::vector<uint32_t> m_eventsByRow;
    mutable std::unordered_map<uint32_t, int> m_rowsByEvent;
    mutable bool m_rowsByEventStale = false;
};
