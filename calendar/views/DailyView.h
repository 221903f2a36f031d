#pragma once
// One day as 48 half-hour rows of 20 pixels beside an hour gutter. Each event of the day is a
// block from its start to its end, listed in the row of its start; events that overlap stand
// side by side. All-day events and those longer than a day sit in a strip above the rows. A line
// marks the current time on today.

#include <QTimer>
#include <array>
#include <vector>

#include "BaseView.h"
#include "EventItem.h"

class IAppServices;
class CLongEventStrip;
struct CViewColors;

class CDailyView : public CBaseView {
    Q_OBJECT

public:
    static constexpr int kGutterWidth = 65;
    static constexpr int kGridLeft = 70;  // items start here; bands and highlights at 71
    static constexpr int kMinItemWidth = 30;
    static constexpr int kItemGap = 4;
    static constexpr int kScrollMax = 959;
    static constexpr int kPrintPageHeight = 1040;
    static constexpr int kPrintBottom = 80;

    // The office hours come from the settings of services.
    explicit CDailyView(IAppServices& services, QWidget* parent = nullptr);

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

    // The view's state, for the calendar window and for tests.
    const COleDateTime& GetDate() const { return m_date; }
    int GetSelectedSlot() const { return m_selectedSlot; }
    int GetSelectedItem() const { return m_selectedItem; }  // index in the slot's list, -1 none
    const std::vector<CEventItem>& SlotItems(int slot) const { return m_slots.at(slot); }
    // The all-day and long events, in the strip's coordinates, and the one selected there (-1).
    const std::vector<CEventItem>& StripItems() const { return m_strip; }
    int GetSelectedStripItem() const { return m_selectedStrip; }
    // The strip's height: 0 when the day has no long event.
    int StripHeight() const;
    // The current time's height in the rows (unscrolled), -1 when the shown day is not today.
    int NowLineY() const;
    // Where SetDate scrolls to: the first event of the day, or now on today when the first event
    // would keep it out of sight, or the office hours' start on a day without events.
    int FirstScrollPos() const;

    // The slot under a client point (outside 0..47 below the last row) and the index of the item
    // hit there, -1 for none.
    int HitTest(const QPoint& clientPos, int* itemIndex) const;
    // Clamps slot to 0..47, repaints the old and the new row and selects it.
    void SelectSlot(int slot);

    // The items as the keys walk them (see CBaseView).
    int CellCount() const override;
    int ItemCount(int cell) const override;
    QRect PlaceBox(const CItemPlace& place) const override;
    CItemPlace SelectedPlace() const override;
    void SelectPlace(const CItemPlace& place) override;
    bool ItemsSideBySide() const override { return true; }
    bool SideArrowsWalkItems() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A block pressed and moved is dragged; its release tells where it went (eventMoved).
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const CEventItem* SelectedEventItem() const;
    // Scrolls by d pixels within [min, max - client height]; false when the position stays.
    bool ScrollBy(int d);
    QRect RowRect(int slot) const;  // on screen, for repainting one row
    // Forgets the selected item and repaints its row, which showed it highlighted.
    void ForgetItem();
    // Lays out the strip's items across width and sizes the strip.
    void LayoutStrip(int right);
    void UpdateStripGeometry();
    void DrawStrip(QPainter& painter, int right, const CViewColors& colors);
    void PressStrip(const QPoint& pos);
    long DayNumber() const;

    IAppServices& m_services;
    COleDateTime m_date;
    int m_selectedSlot = -1;
    int m_selectedItem = -1;
    int m_selectedStrip = -1;
    std::array<std::vector<CEventItem>, 48> m_slots;
    std::vector<CEventItem> m_strip;
    CLongEventStrip* m_stripWidget = nullptr;
    QTimer m_nowTimer;  // moves the current-time line on
    // Where the dragged block would go, unscrolled; empty when nothing is dragged.
    CRect DragRect() const;
};
