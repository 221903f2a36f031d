#pragma once
// A week from Monday laid out as a paper week planner: Monday to Wednesday down the left half,
// Thursday to Sunday down the right, Saturday and Sunday sharing the bottom-right box. Each box
// lists its events one per line in time order, with their start times, events of many days on
// each of their days; the scroll bar steps by weeks.

#include <array>
#include <vector>

#include "DayBoxView.h"

class CWeeklyView : public CDayBoxView {
    Q_OBJECT

public:
    static constexpr int kDays = 7;
    static constexpr int kLineHeight = 19;  // the day label's line and each event line
    static constexpr int kPrintPageHeight = 580;
    static constexpr int kPrintBottom = 80;

    explicit CWeeklyView(QWidget* parent = nullptr);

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

    const COleDateTime& GetWeekStart() const { return m_weekStart; }
    int GetSelectedDay() const { return m_selectedDay; }  // 0 Monday .. 6 Sunday, -1 none
    int GetSelectedItem() const { return m_selectedItem; }  // index in the day's list, -1 none
    const std::vector<CEventLineItem>& DayItems(int day) const { return m_days.at(day); }
    // The day's "+N more" line as the last layout left it.
    const CMoreLine& DayMoreLine(int day) const { return m_more.at(day); }

    // The day's header text, "%a, %b %d".
    QString DayLabel(int day) const;

    // Box of day 0..6 in a client or print rectangle.
    static CRect DayBox(const CRect& r, int day);

    // The day whose box holds a client point (-1 for none) and the index of the item hit there
    // (-1 for none).
    int HitTest(const QPoint& clientPos, int* itemIndex) const;
    // Ignored outside 0..6; otherwise repaints both boxes, selects the day and tells the calendar
    // window its date.
    void SelectDay(int day);

    // The items as the keys walk them (see CBaseView).
    int CellCount() const override;
    int ItemCount(int cell) const override;
    QRect PlaceBox(const CItemPlace& place) const override;
    CItemPlace SelectedPlace() const override;
    void SelectPlace(const CItemPlace& place) override;

protected:
    // A week per line or page of the stepper.
    void StepWeeks(int change) override;
    void ForgetItem() override;
    void PressAt(const QPoint& pos) override;
    bool MoreLineAt(const QPoint& pos, COleDateTime& day) const override;
    // Up and Down go through the days in order; Left and Right cross between the halves.
    void ArrowKey(int key, int count) override;

    const CEventItem* SelectedEventItem() const override;
    long FirstShownDay() const override;
    int ShownDays() const override { return kDays; }
    int DayIndexAt(const QPoint& pos) const override;
    CRect DayBoxAt(int index) const override;

private:
    void DrawDay(QPainter& painter, int day, const CRect& box, const CViewColors& colors) const;
    void UpdateDayBox(int day);
    COleDateTime DayDate(int day) const;

    COleDateTime m_weekStart;
    int m_selectedDay = -1;
    int m_selectedItem = -1;
    std::array<std::vector<CEventLineItem>, kDays> m_days;
    std::array<CMoreLine, kDays> m_more;
    // The items of each day that the reload left out, after all those it kept.
    std::array<int, kDays> m_dropped{};
};
