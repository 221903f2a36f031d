// The Daily and Week Day views over a busy calendar: every shown item inside the grid and clear
// of the others, on screen and in print. The renderings are saved for a person to look at.
#include <QPainter>
#include <QPdfWriter>

#include "CalendarFixture.h"
#include "DailyView.h"
#include "WeekdayView.h"

namespace {

COleDateTime At(int day, int hour, int minute) { return COleDateTime(2027, 3, day, hour, minute, 0); }

class DayViewsLookTest : public CalendarTest {
protected:
    DayViewsLookTest() {
        GetEventTypeList().AddFirstRunTypes();
        auto type = [](const char* name) {
            CEventType t;
            GetEventTypeList().FindByName(name, t);
            return t.GetId();
        };
        const uint32_t meeting = type("Meeting"), birthday = type("Birthday"), phone = type("Phone Call"),
                       holiday = type("Holiday"), payment = type("Payment"), alarm = type("Alarm");
        // All-day events at midnight.
        AddEvent("Spring bank holiday in the whole of the country", At(10, 0, 0), holiday,
                 [](CQvEvent& e) { e.SetDuration(86400); });
        AddEvent("Grandmother's 90th birthday", At(10, 0, 0), birthday, [](CQvEvent& e) { e.SetDuration(86400); });
        // Overlapping meetings.
        AddEvent("Stand-up", At(10, 9, 0), meeting);
        AddEvent("Quarterly planning with the product and design teams", At(10, 9, 0), meeting);
        AddEvent("Call the plumber", At(10, 9, 10), phone);
        // Many in one half hour: more than the row can hold.
        for (int i = 0; i < 14; ++i) AddEvent("Reminder " + std::to_string(i + 1), At(10, 14, i * 2), alarm);
        AddEvent("Pay the rent", At(10, 17, 0), payment);
        AddEvent("Evening class", At(10, 19, 30), 0);
        // Every day, and on other days of the week.
        AddEvent("Take the tablets", At(1, 8, 0), alarm, MakeDaily);
        AddEvent("Dentist", At(8, 11, 0), 0);
        AddEvent("Team lunch", At(11, 12, 30), meeting);
        AddEvent("Flight to Lisbon", At(12, 6, 30), 0);
        AddEvent("Saturday market", At(13, 9, 0), 0);
    }

    // Shown items lie inside the grid, start at or right of its left edge and do not overlap.
    static void ExpectTidy(const std::vector<const std::vector<CEventItem>*>& cells, int gridLeft, int right) {
        for (const std::vector<CEventItem>* cell : cells) {
            const CEventItem* previous = nullptr;
            for (const CEventItem& item : *cell) {
                if (item.rect.IsEmpty()) continue;
                EXPECT_GE(item.rect.left, gridLeft);
                EXPECT_LE(item.rect.right, right);
                if (previous) {
                    EXPECT_GE(item.rect.left, previous->rect.right) << "items overlap";
                }
                previous = &item;
            }
        }
    }

    static void SavePdf(CBaseView& view, const QString& name) {
        QPdfWriter writer(ShotPath(name));
        writer.setResolution(150);
        ASSERT_TRUE(view.PrintPage(writer));
    }
};

TEST_F(DayViewsLookTest, Daily) {
    CDailyView view(services);
    SetClientSize(view, 640, 420);
    view.SetDate(At(10, 0, 0));
    view.SelectSlot(19);
    std::vector<const std::vector<CEventItem>*> cells;
    for (int slot = 0; slot < 48; ++slot) cells.push_back(&view.SlotItems(slot));
    ExpectTidy(cells, CDailyView::kGridLeft, 640 - 4);
    EXPECT_EQ(view.StripItems().size(), 2u);  // the whole-day events sit above the rows
    EXPECT_EQ(view.SlotItems(16).size(), 1u);  // the daily tablets
    EXPECT_EQ(view.SlotItems(28).size(), 14u);
    Paint(view).save(ShotPath("daily-busy.png"));
    view.OnVScroll(CBaseView::kThumbPosition, 0);
    Paint(view).save(ShotPath("daily-busy-top.png"));
    SavePdf(view, "daily-busy.pdf");
}

TEST_F(DayViewsLookTest, WeekDay) {
    CWeekdayView view(services);
    SetClientSize(view, 900, 460);
    view.SetDate(At(10, 9, 30));
    std::vector<const std::vector<CEventItem>*> cells;
    for (int row = 0; row < 48; ++row) {
        for (int column = 0; column < 5; ++column) cells.push_back(&view.CellItems(row, column));
    }
    ExpectTidy(cells, CWeekdayView::kGutterWidth, 900 - 3);
    for (int column = 0; column < 5; ++column) EXPECT_EQ(view.CellItems(16, column).size(), 1u);
    Paint(view).save(ShotPath("weekday-busy.png"));
    SavePdf(view, "weekday-busy.pdf");
}

}  // namespace
