#pragma once
// The event list: one row per event with the columns Name, Time, Type, Recurrence and Duration,
// its rows answered from the events of a CEventListModel. The calendar window's All Events list
// and the Find pane's result list are both one of these.

#include <QColor>
#include <QString>
#include <cstdint>

#include "OleDateTime.h"
#include "ReportListCtrl.h"

class CEventListModel;
class CQvEvent;

class CEventListView : public CReportListCtrl {
    Q_OBJECT

public:
    enum ColumnId { kName = 0, kTime = 1, kType = 2, kRecurrence = 3, kDuration = 4 };
    // Control ids of the calendar window's list and of the Find pane's.
    static constexpr int kAllEventsId = 111;
    static constexpr int kFindResultsId = 112;

    CEventListView(const char* objectName, int controlId, QWidget* parent = nullptr);
    ~CEventListView() override;

    // Binds the model to this list and the list to the model; not owned.
    void SetModel(CEventListModel* model);
    CEventListModel* Model() const { return m_model; }

    void GetRowIcons(int row, int& statusIcon, int& typeIcon, int& extraIcon) const override;
    QString GetCellText(int row, int column) const override;
    QColor GetRowTextColor(int row) const override;

    // The column table: headers from the string table, screen and paper widths, how each is
    // fitted to its content.
    static std::vector<Column> ColumnTable();

    // --- The rules, on an event read already ---

    // Days, hours and minutes of a duration in seconds ("1 day,2 hour", "5 min"; seconds are
    // left out; empty below a minute).
    static QString DurationText(int32_t seconds);
    // A cell of the event's row; now is the moment the Time column counts from.
    static QString CellText(const CQvEvent& event, int column, const COleDateTime& now);
    // The status icon (disabled, finished, snoozed or none), the type's icon and the recurrence
    // icon of an event's row.
    static void RowIcons(const CQvEvent& event, int& statusIcon, int& typeIcon, int& extraIcon);

    // A row's cell as the list shows it: empty when the row has no event or its event is gone.
    static QString CellTextOfRow(const CEventListModel& model, int row, int column);
    // The type's text colour; white when the row's event is gone (invisible on the white
    // background), black when the row has no event or the event's type is gone.
    static QColor RowTextColorOfRow(const CEventListModel& model, int row);

private:
    CEventListModel* m_model = nullptr;
};
