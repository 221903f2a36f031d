#pragma once
// One day as 48 half-hour rows of 20 pixels beside an hour gutter. Each event occurrence of the
// day sits in the row of its start time; events of the same half hour stand side by side.

#include <array>
#include <vector>

#include "BaseView.h"
#include "EventItem.h"

class IAppServices;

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Scrolls by d pixels within [min, max - client height]; false when the position stays.
    bool ScrollBy(int d);
    QRect RowRect(int slot) const;  // on screen, for repainting one row
    // Forgets the selected item and repaints its row, which showed it highlighted.
    void ForgetItem();

    IAppServices& m_services;
    COleDateTime m_date;
    int m_selectedSlot = -1;
    int m_selectedItem = -1;
    std::array<std::vector<CEventItem>, 48> m_slots;
};
