#pragma once
// The working week, Monday to Friday, as five day columns of 48 half-hour rows under a day
// header that stays in place while the grid scrolls. Each event is a block from its start to
// its end in its day's column, overlapping ones side by side; all-day events and those longer
// than a day are bars across their days in a strip above, and a line marks the current time.

#include <QTimer>
#include <array>
#include <vector>

#include "BaseView.h"
#include "EventItem.h"

class IAppServices;
class CLongEventStrip;
struct CViewColors;

class CWeekdayView : public CBaseView {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 17;
    static constexpr int kGutterWidth = 65;
    static constexpr int kDays = 5;
    static constexpr int kMinItemWidth = 30;
    static constexpr int kItemGap = 4;
    static constexpr int kTotalHeight = 977;  // header and 48 rows
    static constexpr int kScrollMax = 976;
    static constexpr int kPrintPageHeight = 1057;
    static constexpr int kPrintBottom = 97;

    // The office hours come from the settings of services.
    explicit CWeekdayView(IAppServices& services, QWidget* parent = nullptr);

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
    void OnVScroll(ScrollRequest request, int requestedPos) override;

    // The Monday of d's week at midnight; a Saturday belongs to the week before it, a Sunday to
    // the week after it.
    static COleDateTime WeekStart(const COleDateTime& d);

    const COleDateTime& GetWeekStart() const { return m_weekStart; }
    int GetSelectedRow() const { return m_selectedRow; }
    int GetSelectedColumn() const { return m_selectedColumn; }
    int GetSelectedItem() const { return m_selectedItem; }  // index in the cell's list, -1 none
    const std::vector<CEventItem>& CellItems(int row, int column) const { return m_cells.at(row).at(column); }
    // The all-day and long events as bars over their days, in the strip's coordinates, and the
    // one selected there (-1).
    const std::vector<CEventItem>& StripItems() const { return m_strip; }
    int GetSelectedStripItem() const { return m_selectedStrip; }
    // The strip's height: 0 when the week has no long event.
    int StripHeight() const;
    // The column of today and the current time's height in the rows (unscrolled, header
    // included); -1 both when today is not shown.
    void NowLine(int& column, int& y) const;

    // The grid rectangle and a cell's rectangle for a client or print rectangle.
    static CRect GridRect(const CRect& r);
    static CRect CellRect(const CRect& r, int row, int column);

    // Row and column under a client point (-1 in the header or the gutter) and the index of the
    // item hit, -1 for none.
    void HitTest(const QPoint& clientPos, int& row, int& column, int* itemIndex) const;
    // Ignored outside the grid; otherwise repaints both cells, selects and tells the calendar
    // window the cell's date and time.
    void SelectCell(int row, int column);

    // The items as the keys walk them (see CBaseView).
    int CellCount() const override;
    int ItemCount(int cell) const override;
    QRect PlaceBox(const CItemPlace& place) const override;
    CItemPlace SelectedPlace() const override;
    void SelectPlace(const CItemPlace& place) override;
    bool ItemsSideBySide() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A block pressed and moved is dragged; its release tells where it went (eventMoved).
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void UpdateDrag() override;

private:
    const CEventItem* SelectedEventItem() const;
    bool ScrollBy(int d);
    int GridHeight() const;  // client height less the header
    QRect CellScreenRect(int row, int column) const;
    // Forgets the selected item and repaints its cell, which showed it highlighted.
    void ForgetItem();
    void LayoutStrip(const CRect& r);
    void UpdateStripGeometry();
    void DrawStrip(QPainter& painter, const CRect& r, const CViewColors& colors);
    // Selects the strip's item at pos; its index, -1 for none.
    int PressStrip(const QPoint& pos);
    // A press, move, release or double click over the strip: a bar is dragged to other days, or by its right
    // edge over more or fewer days.
    bool MouseStrip(QMouseEvent& event);
    // Whether pos is on the right edge of strip item index, with the bar's end in the week.
    bool OnStripEdge(int index, const QPoint& pos) const;
    // Where the bar dragged in the strip would go, in the strip's coordinates for r.
    CRect StripDragRect(const CRect& r) const;
    // The day column under x, clamped to the week; outside when the columns have no width.
    int ColumnAt(int x, int outside) const;

    IAppServices& m_services;
    COleDateTime m_weekStart;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    int m_selectedItem = -1;
    int m_selectedStrip = -1;
    std::array<std::array<std::vector<CEventItem>, 5>, 48> m_cells;
    std::vector<CEventItem> m_strip;
    std::vector<int> m_stripLanes;  // each strip item's lane
    int m_laneCount = 0;
    CLongEventStrip* m_stripWidget = nullptr;
    QTimer m_nowTimer;  // moves the current-time line on
    bool m_dragInStrip = false;  // the drag is of a bar in the strip, not of a block in the rows
    int m_dragLane = 0;  // the strip's lane of the dragged bar
    // Where the dragged block would go, unscrolled; empty when nothing is dragged.
    CRect DragRect() const;
};
