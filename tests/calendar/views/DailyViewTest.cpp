// The Daily view: placing items in half-hour rows, hits, keys, scrolling, reloads and painting.
#include <QSignalSpy>

#include "CalendarFixture.h"
#include "DailyView.h"
#include "EventPainter.h"
#include "TimeGrid.h"

namespace {

const COleDateTime kDay(2027, 3, 10, 0, 0, 0);  // a Wednesday

COleDateTime At(int hour, int minute, int day = 10) { return COleDateTime(2027, 3, day, hour, minute, 0); }

class DailyViewTest : public CalendarTest {
protected:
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
    EXPECT_EQ(items[0].rect, CRect(70, 360, 233, 380));
    EXPECT_EQ(items[1].rect, CRect(237, 360, 400, 380));
    EXPECT_EQ(items[2].rect, CRect(404, 360, 566, 380));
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
    EXPECT_EQ(view.GetSelectedSlot(), 5);  // the row stays
    EXPECT_EQ(view.GetTitle(), CBaseView::FormatDateOnly(withTime));
    EXPECT_EQ(view.GetSelectedTime(), At(2, 30));

    services.Settings().SetStartTime(CAppSettings::TimeFromStored(0));
    view.SetDate(kDay);
    EXPECT_EQ(view.ScrollPos(), 0);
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

TEST_F(DailyViewTest, AnEventIsShownOnlyInTheRowOfItsStart) {
    AddEvent("Long night", At(23, 45), 0, [](CQvEvent& e) { e.SetDuration(30 * 3600); });
    Open();
    ASSERT_EQ(view.SlotItems(47).size(), 1u);
    for (int slot = 0; slot < 47; ++slot) EXPECT_TRUE(view.SlotItems(slot).empty());
    view.SetDate(COleDateTime(2027, 3, 11, 0, 0, 0));
    for (int slot = 0; slot < 48; ++slot) EXPECT_TRUE(view.SlotItems(slot).empty());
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
    EXPECT_EQ(view.SlotItems(18)[0].rect, CRect(70, 360, 317, 380));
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
    EXPECT_EQ(view.SlotItems(18)[0].rect, CRect(70, 360, 566, 380));
    EXPECT_FALSE(view.RemoveSelectedItem());
}

TEST_F(DailyViewTest, PaintsBandsSelectionAndItems) {
    const uint32_t id = AddEvent("Meeting", At(9, 0));
    Open(570, 400);  // rows 18.. from the top
    QImage shot = Paint(view);
    EXPECT_EQ(shot.pixel(20, 100), view.palette().color(QPalette::Button).rgb());  // gutter
    EXPECT_EQ(shot.pixel(300, 30), CEventPainter::kOfficeHoursColor);  // 09:30, office hours
    EXPECT_EQ(shot.pixel(300, 8 * 20 * 2 + 10), CEventPainter::kOutOfHoursColor);  // 17:00
    EXPECT_EQ(shot.pixel(400, 10), qRgb(255, 255, 255));  // the item's white box
    EXPECT_EQ(shot.pixel(72, 10), CEventPainter::kSelectionColor);  // its left strip

    view.SelectSlot(19);
    shot = Paint(view);
    EXPECT_EQ(shot.pixel(300, 30), CEventPainter::kSelectionColor);  // the selected row

    // The event goes away after the reload: its item paints nothing, the row shows through.
    GetEventList().Remove(id);
    shot = Paint(view);
    EXPECT_EQ(shot.pixel(400, 10), CEventPainter::kOfficeHoursColor);
    EXPECT_EQ(shot.pixel(72, 10), CEventPainter::kOfficeHoursColor);
}

}  // namespace
