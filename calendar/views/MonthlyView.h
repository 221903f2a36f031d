#pragma once
// Five consecutive weeks, Sunday to Saturday, as a 5 x 7 grid under the weekday names. The grid
// rolls: it starts on the Sunday of the week of the date it is given, not on the first of a
// month, and the scroll bar steps it by weeks. Each day lists its events one per line in time
// order, with their start times; an event of many days is a bar across its days in each row.

#include <array>
#include <vector>

#include "DayBoxView.h"

class CMonthlyView : public CDayBoxView {
    Q_OBJECT

public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 7;
    static constexpr int kDays = kRows * kColumns;
    static constexpr int kHeaderHeight = 17;
    static constexpr int kLabelHeight = 18;  // the day label's strip and each event line
    static constexpr int kPageWeeks = 5;
    static constexpr int kPrintPageHeight = 580;
    static constexpr int kPrintBottom = 80;

    explicit CMonthlyView(QWidget* parent = nullptr);

    void SetDate(const COleDateTime& date) override;
    COleDateTime GetSelectedTime() const override;
    uint32_t GetSelectedEventId() const override;
    int64_t GetSelectedBegin() const override;
    bool HasSelectedEvent() const override;
    QString GetTitle() const override;
    bool RemoveSelectedItem() override;
    void ClearSelectedItem() override;
    void LayoutItems(const CRect* printRect = nullptr) override;
    void ReloadItems() override;
    void GetPrintMetrics(const QPaintDevice& printer, QSize& logicalPage, QSize& deviceSize,
                         CRect& content) const override;
    void OnDraw(QPainter& painter) override;

    const COleDateTime& GetFirstDate() const { return m_firstDate; }
    const COleDateTime& GetSelectedDate() const { return m_selectedDate; }
    int GetSelectedRow() const { return m_selectedRow; }  // 0..4, -1 none
    int GetSelectedColumn() const { return m_selectedColumn; }  // 0 Sunday .. 6 Saturday, -1 none
    int GetSelectedItem() const { return m_selectedItem; }  // index in the cell's list, -1 none
    const std::vector<CEventLineItem>& CellItems(int row, int column) const { return m_cells.at(row).at(column); }
    // The cell's "+N more" line as the last layout left it.
    const CMoreLine& CellMoreLine(int row, int column) const { return m_more.at(row).at(column); }
    COleDateTime CellDate(int row, int column) const;
    // The day label of a cell: the month's name with the day for the grid's first cell and for
    // the first of every month, the day alone otherwise.
    QString CellLabel(int row, int column) const;
    // Cells of odd-numbered months (January, March, ...) are shaded, the others are not.
    bool IsShaded(int row, int column) const;

    static CRect HeaderRect(const CRect& r);
    static CRect CellRect(const CRect& r, int row, int column);

    // Row and column under a client point (-1 both in the header; out of 0..4 / 0..6 in the strips
    // past the last whole row and column) and the index of the item hit there, -1 for none.
    void HitTest(const QPoint& clientPos, int& row, int& column, int* itemIndex) const;
    // Ignored outside the grid; otherwise repaints both cells, selects and tells the calendar
    // window the cell's date.
    void SelectCell(int row, int column);

    // The items as the keys walk them (see CBaseView).
    int CellCount() const override;
    int ItemCount(int cell) const override;
    QRect PlaceBox(const CItemPlace& place) const override;
    CItemPlace SelectedPlace() const override;
    void SelectPlace(const CItemPlace& place) override;

protected:
    // A week per line of the stepper, five per page; the selected cell stays in place.
    void StepWeeks(int change) override;
    void ForgetItem() override;
    void PressAt(const QPoint& pos) override;
    bool MoreLineAt(const QPoint& pos, COleDateTime& day) const override;
    // The arrows move the selected cell within the grid, neither wrapping nor scrolling.
    void ArrowKey(int key, int count) override;

    const CEventItem* SelectedEventItem() const override;
    long FirstShownDay() const override;
    int ShownDays() const override { return kDays; }
    int DayIndexAt(const QPoint& pos) const override;
    CRect DayBoxAt(int index) const override;

private:
    void DrawHeader(QPainter& painter, const CRect& r, const CViewColors& colors) const;
    void DrawCell(QPainter& painter, int row, int column, const CRect& cell, const CViewColors& colors) const;
    QColor CellColor(int row, int column, const CViewColors& colors) const;
    void UpdateCell(int row, int column);
    bool HasCell() const { return m_selectedRow >= 0 && m_selectedColumn >= 0; }

    COleDateTime m_firstDate;
    COleDateTime m_selectedDate;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    int m_selectedItem = -1;
    std::array<std::array<std::vector<CEventLineItem>, kColumns>, kRows> m_cells;
    std::array<std::array<CMoreLine, kColumns>, kRows> m_more;
    // The items of each cell that the reload left out, after all those it kept.
    std::array<std::array<int, kColumns>, kRows> m_dropped{};
    std::array<int, kRows> m_rowLanes{};  // the lines each row's bars take
};
