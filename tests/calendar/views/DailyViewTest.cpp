// The Daily view: placing items in half-hour rows, hits, keys, scrolling, reloads and painting.
#include <QSignalSpy>

#include "CalendarFixture.h"
#include "calendar/printing/PrintRecorder.h"
#include "DailyView.h"
#include "EventPainter.h"
#include "TimeGrid.h"

namespace {

const COleDateTime kDay(2027, 3, 10, 0, 0, 0);  // a Wednesday

COleDateTime At(int hour, int minute, int day = 10) { return COleDateTime(2027, 3, day, hour, minute, 0); }

class DailyViewTest : public CalendarTest {
protected:
    // Unless a test says otherwise the shown day is not today, which opens at the office hours.
    DailyViewTest() { SetNow(COleDateTime(2027, 3, 1, 12, 0, 0)); }

    // A view 570 by 400 showing kDay.
    void Open(int width = 570, int height = 400) {
        SetClientSize(view, width, height);
        view.SetDate(kDay);
    }

    CDailyView view{services};
};

TEST_F(DailyViewTest, ThreeEventsOfOneHalfHourStandSideBySide) {
    AddEvent("First", At(9, 0));
    AddEvent("Second", At(9, 0));
    AddEvent("Third", At(9, 10));
    Open();
    const std::vector<CEventItem>& items = view.SlotItems(18);
    ASSERT_EQ(items.size(), 3u);
    // 500 pixels in three columns; each block from its start to its end (30 minutes).
    EXPECT_EQ(items[0].rect, CRect(70, 360, 232, 380));
    EXPECT_EQ(items[1].rect, CRect(236, 360, 398, 380));
    EXPECT_EQ(items[2].rect, CRect(402, 366, 566, 386));
    for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i].rect.left - items[i - 1].rect.right, 4);
    for (int slot = 0; slot < 48; ++slot) {
        if (slot != 18) {
            EXPECT_TRUE(view.SlotItems(slot).empty()) << slot;
        }
    }
}

TEST_F(DailyViewTest, ItemsBeyondTheWidthAreLeftOut) {
    struct Case {
        int width;
        int events;
        int shown;
    };
    const Case cases[] = {
        {570, 3, 3}, {200, 6, 4},  // 130 / 30: four of six
        {100, 2, 1},  // exactly one minimum width
        {99, 1, 0},  // no room for any item
        {70, 1, 0},  {1000, 30, 30},
    };
    for (const Case& c : cases) {
        GetEventList().RemoveAll();
        for (int i = 0; i < c.events; ++i) AddEvent("E" + std::to_string(i), At(14, i));
        view.SetDate(kDay);
        const CRect area(0, 0, c.width, 400);
        view.LayoutItems(&area);
        const std::vector<CEventItem>& items = view.SlotItems(28);
        ASSERT_EQ(int(items.size()), c.events) << c.width;
        int shown = 0;
        for (const CEventItem& item : items) {
            if (item.rect.IsEmpty()) continue;
            ++shown;
            EXPECT_GE(item.rect.Width(), CDailyView::kMinItemWidth - 5) << c.width;
            EXPECT_LE(item.rect.right, c.width - 4) << c.width;
            EXPECT_GE(item.rect.left, 70) << c.width;
        }
        EXPECT_EQ(shown, c.shown) << c.width;
        // The shown ones are the first in list order.
        for (int i = 0; i < c.events; ++i) EXPECT_EQ(items[i].rect.IsEmpty(), i >= c.shown) << c.width << " " << i;
        if (c.shown > 0) {
            EXPECT_EQ(items[c.shown - 1].rect.right, c.width - 4) << c.width;
        }
    }
}

TEST_F(DailyViewTest, ALeftOutItemIsNotHit) {
    for (int i = 0; i < 6; ++i) AddEvent("E" + std::to_string(i), At(9, 0));
    Open(200, 400);
    // The four shown items fill the row; clicks on them hit only shown items.
    for (int x = 70; x < 200; x += 3) {
        int item = -1;
        view.HitTest(QPoint(x, 5), &item);  // row 18 is at the top (scrolled to 09:00)
        if (item >= 0) {
            EXPECT_LT(item, 4) << x;
        }
    }
}

TEST_F(DailyViewTest, SetDateScrollsToOfficeHoursAndKeepsTheDateAsGiven) {
    const COleDateTime withTime = At(15, 17);
    SetClientSize(view, 570, 300);
    view.SelectSlot(5);
    view.SetDate(withTime);
    EXPECT_EQ(view.GetDate(), withTime);
    EXPECT_EQ(view.ScrollPos(), 18 * 20);
    SetClientSize(view, 570, 1000);
    EXPECT_EQ(view.ScrollPos(), 0);
}

TEST_F(DailyViewTest, TheDayOpensAtItsFirstEventOrAtNow) {
    struct Case {
        const char* what;
        int firstHour;  // -1: no event that day
        bool today;  // now is 12:00 on the shown day
        int pos;
    };
    const Case cases[] = {
        {"another day without events: the office hours", -1, false, 18 * 20},
        {"another day: its first event, even before the office hours", 7, false, 14 * 20},
        {"a late first event", 20, false, 960 - 300},  // as far as the day's end allows
        {"today without events: an hour before now", -1, true, 22 * 20},
        {"today, now in sight below the first event", 10, true, 20 * 20},
        {"today, the first event keeps now out of sight", 5, true, 22 * 20},
        {"today, the first event after now", 15, true, 22 * 20},
    };
    for (const Case& c : cases) {
        GetEventList().RemoveAll();
        SetNow(c.today ? At(12, 0) : COleDateTime(2027, 3, 1, 12, 0, 0));
        if (c.firstHour >= 0) {
            AddEvent("Later", At(c.firstHour, 45));
            AddEvent("First", At(c.firstHour, 10));
        }
        SetClientSize(view, 570, 300);
        view.SetDate(kDay);
        EXPECT_EQ(view.ScrollPos(), c.pos) << c.what;
    }
}

TEST_F(DailyViewTest, NoSelectedSlotMeansNow) {
    Open();
    EXPECT_EQ(view.GetSelectedSlot(), -1);
    EXPECT_EQ(view.GetSelectedTime(), now);
    EXPECT_FALSE(view.HasSelectedEvent());
    EXPECT_EQ(view.GetSelectedEventId(), 0u);
}

TEST_F(DailyViewTest, ClicksSelectRowsAndItems) {
    const uint32_t id = AddEvent("Meeting", At(9, 0));
    Open();  // scrolled to 360: row 18 is at client y 0..19
    struct Case {
        Qt::MouseButton button;
        QPoint pos;
        int slot;  // selected afterwards
        bool hasItem;
    };
    const Case cases[] = {
        {Qt::LeftButton, QPoint(30, 25), 19, false},  // gutter: the row, no item
        {Qt::LeftButton, QPoint(100, 5), 18, true},  // on the item
        {Qt::RightButton, QPoint(30, 45), 18, true},  // right click in the gutter: nothing changes
        {Qt::RightButton, QPoint(69, 45), 18, true},
        {Qt::RightButton, QPoint(70, 45), 20, false},  // right click in the grid selects like a left one
        {Qt::RightButton, QPoint(100, 5), 18, true},
        {Qt::LeftButton, QPoint(569, 5), 18, false},  // right of the item, same row
    };
    for (const Case& c : cases) {
        Click(view, c.button, c.pos);
        EXPECT_EQ(view.GetSelectedSlot(), c.slot) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(view.HasSelectedEvent(), c.hasItem) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(view.GetSelectedEventId(), c.hasItem ? id : 0u);
    }
}

TEST_F(DailyViewTest, AClickBelowTheDaySelectsTheLastRow) {
    Open(570, 1100);
    EXPECT_EQ(view.ScrollPos(), 0);  // the whole day fits
    Click(view, Qt::LeftButton, QPoint(200, 1050));
    EXPECT_EQ(view.GetSelectedSlot(), 47);
    int item = 0;
    EXPECT_EQ(view.HitTest(QPoint(200, 1050), &item), 52);
    EXPECT_EQ(item, -1);
}

TEST_F(DailyViewTest, ArrowKeysStopAtTheDaysEnds) {
    Open(570, 200);  // ten rows visible
    struct Case {
        int from;  // selected before (-1: none)
        Qt::Key key;
        int to;
    };
    const Case cases[] = {
        {-1, Qt::Key_Up, 0},    {-1, Qt::Key_Down, 0}, {0, Qt::Key_Up, 0},
        {47, Qt::Key_Down, 47}, {20, Qt::Key_Up, 19},  {20, Qt::Key_Down, 21},
    };
    for (const Case& c : cases) {
        CDailyView fresh(services);
        SetClientSize(fresh, 570, 200);
        fresh.SetDate(kDay);
        if (c.from >= 0) fresh.SelectSlot(c.from);
        Key(fresh, c.key);
        EXPECT_EQ(fresh.GetSelectedSlot(), c.to) << c.from << " " << c.key;
    }
}

TEST_F(DailyViewTest, ArrowKeysScrollTheSelectionIntoView) {
    Open(570, 200);  // position 360: rows 18..27 visible
    view.SelectSlot(27);
    Key(view, Qt::Key_Down);
    EXPECT_EQ(view.GetSelectedSlot(), 28);
    EXPECT_EQ(view.ScrollPos(), 380);
    // Rows 19..28 visible now.
    view.SelectSlot(20);
    Key(view, Qt::Key_Up);
    EXPECT_EQ(view.ScrollPos(), 380);
    Key(view, Qt::Key_Up);
    EXPECT_EQ(view.GetSelectedSlot(), 18);
    EXPECT_EQ(view.ScrollPos(), 360);
    Key(view, Qt::Key_PageDown);
    EXPECT_EQ(view.ScrollPos(), 560);
    Key(view, Qt::Key_PageUp);
    EXPECT_EQ(view.ScrollPos(), 360);
}

TEST_F(DailyViewTest, EveryKeyButAModifierAloneOrOneThatWalksTheItemsForgetsTheSelectedItem) {
    AddEvent("Meeting", At(9, 0));
    Open();
    // The Ctrl of Ctrl+M reaches the view before the shortcut does; Modify must still find the item.
    Click(view, Qt::LeftButton, QPoint(100, 5));
    for (Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt}) {
        Key(view, key);
        EXPECT_TRUE(view.HasSelectedEvent()) << key;
    }
    // Left finds no other item to go to; A walks nothing, Up leaves for the empty row above.
    Key(view, Qt::Key_Left);
    EXPECT_TRUE(view.HasSelectedEvent());
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Up}) {
        Click(view, Qt::LeftButton, QPoint(100, 5));
        ASSERT_TRUE(view.HasSelectedEvent());
        Key(view, key);
        EXPECT_FALSE(view.HasSelectedEvent()) << key;
    }
}

TEST_F(DailyViewTest, ScrollRequestsMoveWithinTheDay) {
    Open(570, 200);  // the furthest position is 959 - 200 = 759
    ExpectScrolls(view, {
                            {360, CBaseView::kLineDown, 0, 380},
                            {360, CBaseView::kLineUp, 0, 340},
                            {360, CBaseView::kPageDown, 0, 560},
                            {360, CBaseView::kPageUp, 0, 160},
                            {100, CBaseView::kPageUp, 0, 0},
                            {700, CBaseView::kPageDown, 0, 759},
                            {360, CBaseView::kThumbTrack, 123, 123},
                            {360, CBaseView::kThumbPosition, 900, 759},
                            {360, CBaseView::kEndScroll, 0, 360},
                            {360, CBaseView::kTop, 0, 360},
                            {0, CBaseView::kLineUp, 0, 0},
                        });
}

TEST_F(DailyViewTest, TheWheelMovesOneLinePerTurnWhateverItsSize) {
    Open(570, 200);
    for (int delta : {120, 15, 360}) {
        view.SetScrollPos(360);
        QWheelEvent up(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &up);
        EXPECT_EQ(view.ScrollPos(), 340) << delta;
        QWheelEvent down(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -delta), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &down);
        EXPECT_EQ(view.ScrollPos(), 360) << delta;
    }
}

TEST_F(DailyViewTest, GrowingTallerKeepsTheEndOfTheDayInView) {
    Open(570, 200);
    view.OnVScroll(CBaseView::kThumbPosition, 959);
    EXPECT_EQ(view.ScrollPos(), 759);
    SetClientSize(view, 570, 500);
    EXPECT_EQ(view.ScrollPos(), 459);
    EXPECT_EQ(view.ScrollPage(), 500);
    SetClientSize(view, 570, 1000);
    EXPECT_EQ(view.ScrollPos(), 0);
}

TEST_F(DailyViewTest, EachEventIsABlockFromItsStartToItsEnd) {
    struct Case {
        int hour, minute, seconds;
        int slot;  // where it is listed
        int top, bottom;
    };
    const Case cases[] = {
        {9, 0, 3600, 18, 360, 400},  // an hour is two rows, not one
        {10, 15, 90 * 60, 20, 410, 470}, {13, 0, 0, 26, 520, 540},  // without length: one row still
        {14, 0, 600, 28, 560, 580},  // shorter than a row: one row
        {23, 0, 2 * 3600, 46, 920, 960},  // over midnight: up to the day's end
        {23, 50, 300, 47, 940, 960},  // at the day's end a row grows upwards
    };
    for (const Case& c : cases) {
        GetEventList().RemoveAll();
        AddEvent("E", At(c.hour, c.minute), 0, [&](CQvEvent& e) { e.SetDuration(c.seconds); });
        Open();
        ASSERT_EQ(view.SlotItems(c.slot).size(), 1u) << c.hour << ":" << c.minute;
        EXPECT_EQ(view.SlotItems(c.slot)[0].rect, CRect(70, c.top, 566, c.bottom)) << c.hour << ":" << c.minute;
    }
}

TEST_F(DailyViewTest, OverlappingEventsShareColumnsAndTheOthersKeepTheWidth) {
    const uint32_t a = AddEvent("A", At(9, 0), 0, [](CQvEvent& e) { e.SetDuration(2 * 3600); });
    const uint32_t b = AddEvent("B", At(9, 30), 0, [](CQvEvent& e) { e.SetDuration(1800); });
    const uint32_t c = AddEvent("C", At(10, 30), 0, [](CQvEvent& e) { e.SetDuration(3600); });
    const uint32_t d = AddEvent("D", At(12, 0), 0, [](CQvEvent& e) { e.SetDuration(1800); });
    Open();
    auto rectOf = [&](uint32_t id) {
        for (int slot = 0; slot < 48; ++slot) {
            for (const CEventItem& item : view.SlotItems(slot)) {
                if (item.eventId == id) return item.rect;
            }
        }
        return CRect();
    };
    // A overlaps B and C, which do not overlap each other: two columns, C under B.
    EXPECT_EQ(rectOf(a), CRect(70, 360, 316, 440));
    EXPECT_EQ(rectOf(b), CRect(320, 380, 566, 400));
    EXPECT_EQ(rectOf(c), CRect(320, 420, 566, 460));
    EXPECT_EQ(rectOf(d), CRect(70, 480, 566, 500));  // alone again
    // A click below a block's first row still hits it, and selects the row it is listed in.
    int item = -1;
    const int slot = view.HitTest(QPoint(100, 430 - view.ScrollPos()), &item);
    EXPECT_EQ(slot, 18);
    ASSERT_EQ(item, 0);
    EXPECT_EQ(view.SlotItems(slot)[item].eventId, a);
}

TEST_F(DailyViewTest, EventsOfADayOrLongerAndAllDayOnesSitInTheStripOnEveryDay) {
    const uint32_t trip = AddEvent("Trip", At(8, 0, 9), 0, [](CQvEvent& e) { e.SetDuration(3 * 86400); });
    const uint32_t holiday = AddEvent("Holiday", At(0, 0), 0, [](CQvEvent& e) { e.EditExtras().allDay = true; });
    const uint32_t night = AddEvent("Night", At(23, 0, 9), 0, [](CQvEvent& e) { e.SetDuration(2 * 3600); });
    Open();
    ASSERT_EQ(view.StripItems().size(), 2u);
    EXPECT_EQ(view.StripItems()[0].eventId, holiday);  // all-day first
    EXPECT_EQ(view.StripItems()[1].eventId, trip);
    EXPECT_EQ(view.StripItems()[1].rect, CRect(70, 21, 566, 39));
    EXPECT_EQ(view.StripHeight(), 42);
    // The night from the day before shows in its last hour, at the top of the day.
    ASSERT_EQ(view.SlotItems(0).size(), 1u);
    EXPECT_EQ(view.SlotItems(0)[0].eventId, night);
    EXPECT_EQ(view.SlotItems(0)[0].rect, CRect(70, 0, 566, 40));
    // A strip item is selected by a click and is the selected event.
    QTest::mousePress(view.findChild<QWidget*>(QStringLiteral("LongEventStrip")), Qt::LeftButton, Qt::NoModifier,
                      QPoint(200, 30));
    EXPECT_EQ(view.GetSelectedEventId(), trip);
    EXPECT_TRUE(view.HasSelectedEvent());
    struct Day {
        int day;
        size_t strip;
    };
    for (const Day& d : {Day{9, 1}, Day{11, 1}, Day{12, 1}, Day{13, 0}}) {
        view.SetDate(COleDateTime(2027, 3, d.day, 0, 0, 0));
        EXPECT_EQ(view.StripItems().size(), d.strip) << d.day;
    }
    view.SetDate(COleDateTime(2027, 3, 13, 0, 0, 0));
    EXPECT_EQ(view.StripHeight(), 0);
}

TEST_F(DailyViewTest, APrintoutShowsTheStripAndEachBlockWithItsTimes) {
    AddEvent("Holiday", At(0, 0), 0, [](CQvEvent& e) { e.EditExtras().allDay = true; });
    AddEvent("Review", At(14, 0), 0, [](CQvEvent& e) { e.SetDuration(3600); });
    AddEvent("Breakfast", At(7, 30), 0, [](CQvEvent& e) { e.SetDuration(1800); });
    Open();
    CPrintRecorder device(850, 1100);
    ASSERT_TRUE(view.PrintPage(device));
    QStringList printed;
    for (const CPrintRecorder::Text& t : device.texts) printed << t.text;
    const int64_t day = int64_t(CPartedDateTime(kDay).DayNumber()) * 86400;
    const QString review = CEventPainter::RangeText(day + 14 * 3600, day + 15 * 3600);
    const QString breakfast = CEventPainter::TimeText(day + 7 * 3600 + 1800) + QStringLiteral(" Breakfast");
    EXPECT_TRUE(printed.contains(QStringLiteral("Holiday"))) << printed.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(printed.contains(review));  // a two-row block: its times above its name
    EXPECT_TRUE(printed.contains(QStringLiteral("Review")));
    EXPECT_TRUE(printed.contains(breakfast));
    // The whole-day event above the rows, the blocks in time order.
    EXPECT_LT(printed.indexOf(QStringLiteral("Holiday")), printed.indexOf(breakfast));
    EXPECT_LT(printed.indexOf(breakfast), printed.indexOf(review));
}

TEST_F(DailyViewTest, TheNowLineIsOnTodayOnly) {
    SetNow(At(13, 45));
    Open();
    EXPECT_EQ(view.NowLineY(), 13 * 40 + 30);
    view.SetDate(At(0, 0, 11));
    EXPECT_EQ(view.NowLineY(), -1);
}

TEST_F(DailyViewTest, RecurringEventsJoinInTheirRow) {
    const uint32_t once = AddEvent("Once", At(8, 0));
    const uint32_t daily = AddEvent("Daily", At(8, 15, 1), 0, MakeDaily);
    Open();
    const std::vector<CEventItem>& items = view.SlotItems(16);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].eventId, once);  // one-time events first, then the recurring ones
    EXPECT_EQ(items[1].eventId, daily);
}

TEST_F(DailyViewTest, ReloadKeepsTheRowAndForgetsTheItem) {
    const uint32_t first = AddEvent("First", At(9, 0));
    Open();
    Click(view, Qt::LeftButton, QPoint(100, 5));
    ASSERT_EQ(view.GetSelectedEventId(), first);
    const uint32_t second = AddEvent("Second", At(9, 20));
    view.ReloadItems();
    view.LayoutItems();
    EXPECT_EQ(view.GetSelectedSlot(), 18);
    EXPECT_FALSE(view.HasSelectedEvent());
    ASSERT_EQ(view.SlotItems(18).size(), 2u);
    EXPECT_EQ(view.SlotItems(18)[1].eventId, second);
    EXPECT_EQ(view.SlotItems(18)[0].rect, CRect(70, 360, 316, 380));  // beside the second, which overlaps it
}

TEST_F(DailyViewTest, RemovingTheSelectedItemLaysTheRowOutAgain) {
    AddEvent("First", At(9, 0));
    const uint32_t second = AddEvent("Second", At(9, 5));
    Open();
    EXPECT_FALSE(view.RemoveSelectedItem());  // nothing selected
    Click(view, Qt::LeftButton, QPoint(100, 5));
    ASSERT_TRUE(view.HasSelectedEvent());
    EXPECT_TRUE(view.RemoveSelectedItem());
    EXPECT_FALSE(view.HasSelectedEvent());
    ASSERT_EQ(view.SlotItems(18).size(), 1u);
    EXPECT_EQ(view.SlotItems(18)[0].eventId, second);
    EXPECT_EQ(view.SlotItems(18)[0].rect, CRect(70, 363, 566, 383));  // 09:05 to 09:35, the whole width
    EXPECT_FALSE(view.RemoveSelectedItem());
}

TEST_F(DailyViewTest, PaintsBandsSelectionAndItems) {
    const uint32_t id = AddEvent("Meeting", At(9, 0));
    Open(570, 400);  // rows 18.. from the top
    QImage shot = Paint(view);
    EXPECT_EQ(shot.pixel(20, 100), view.palette().color(QPalette::Button).rgb());  // gutter
    EXPECT_EQ(shot.pixel(300, 30), ScreenColours(view).officeHours.rgb());  // 09:30, office hours
    EXPECT_EQ(shot.pixel(300, 8 * 20 * 2 + 10), ScreenColours(view).outOfHours.rgb());  // 17:00
    EXPECT_EQ(shot.pixel(400, 10), ScreenColours(view).block.rgb());  // the item's box
    const CViewColors colors = ScreenColours(view);
    EXPECT_EQ(shot.pixel(72, 10), CViewColors::Mix(colors.block, colors.selection, 0.6).rgb());  // its left strip

    view.SelectSlot(19);
    shot = Paint(view);
    EXPECT_EQ(shot.pixel(300, 30), ScreenColours(view).selection.rgb());  // the selected row

    // The event goes away after the reload: its item paints nothing, the row shows through.
    GetEventList().Remove(id);
    shot = Paint(view);
    EXPECT_EQ(shot.pixel(400, 10), ScreenColours(view).officeHours.rgb());
    EXPECT_EQ(shot.pixel(72, 10), ScreenColours(view).officeHours.rgb());
}

}  // namespace
