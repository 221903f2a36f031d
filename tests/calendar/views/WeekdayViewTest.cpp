// The Week Day view: the working week's columns, cells, hits in the header, gutter and the strip
// right of the last column, keys, scrolling, reloads and painting.
#include <QSignalSpy>

#include "CalendarFixture.h"
#include "EventPainter.h"
#include "TimeGrid.h"
#include "WeekdayView.h"

namespace {

COleDateTime At(int day, int hour, int minute) { return COleDateTime(2027, 3, day, hour, minute, 0); }
const COleDateTime kMonday = At(8, 0, 0);  // 2027-03-08 was a Monday

class WeekdayViewTest : public CalendarTest {
protected:
    // Unless a test says otherwise the shown week holds no today, and no event is past.
    WeekdayViewTest() { SetNow(COleDateTime(2027, 3, 1, 12, 0, 0)); }

    // 5 columns of 140 pixels: client 65 + 700 + 3 pixels over, 400 high, the week of March 10.
    void Open(int width = 768, int height = 400) {
        // The grid begins below a 17-pixel header, with 20 pixels to the half hour. The date set
        // next selects Wednesday's 09:00 cell, row 18 of column 2, and scrolls to 18 * 20 = 360.
        SetClientSize(view, width, height);
        view.SetDate(At(10, 9, 0));
    }

    CWeekdayView view{services};
};

TEST_F(WeekdayViewTest, WeekStartsOnTheMondayOfTheWorkingWeek) {
    struct Case {
        int day;  // of March 2027
        int mondayDay;
        int column;  // selected after SetDate
    };
    // The weekend has no column: Saturday keeps the week just ended, Sunday goes on to the next
    // one, and on both days no cell is selected.
    const Case cases[] = {
        {8, 8, 0},  // Monday
        {10, 8, 2},  // Wednesday
        {12, 8, 4},  // Friday
        {13, 8, -1},  // Saturday: the week before it
        {14, 15, -1},  // Sunday: the week after it
        {15, 15, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWeekdayView::WeekStart(At(c.day, 13, 45)), At(c.mondayDay, 0, 0)) << c.day;
        view.SetDate(At(c.day, 13, 45));
        EXPECT_EQ(view.GetWeekStart(), At(c.mondayDay, 0, 0)) << c.day;
        EXPECT_EQ(view.GetSelectedColumn(), c.column) << c.day;
        // 13:45 falls in row 27, the half hour from 13:30, and the selected time is that row's
        // start rather than the time given.
        EXPECT_EQ(view.GetSelectedRow(), c.column < 0 ? -1 : 27) << c.day;
        if (c.column < 0) {
            // With no cell selected the view answers with the current time.
            EXPECT_EQ(view.GetSelectedTime(), now) << c.day;
        } else {
            EXPECT_EQ(view.GetSelectedTime(), At(c.day, 13, 30)) << c.day;
        }
    }
}

TEST_F(WeekdayViewTest, SetDateScrollsToOfficeHoursAndSendsNothing) {
    // Created before the spy, the small size leaves 283 pixels of grid. The view goes to 09:00
    // although 15:00 was asked for, and row 30 at 600 - 360 = 240 is still in sight.
    SetClientSize(view, 768, 300);
    QSignalSpy dates(&view, &CBaseView::viewDateChanged);
    view.SetDate(At(10, 15, 0));
    EXPECT_EQ(dates.count(), 0);
    EXPECT_EQ(view.ScrollPos(), 360);
    // The title ends with Friday, the last column, not with the end of the calendar week.
    EXPECT_EQ(view.GetTitle(), CBaseView::FormatDateOnly(kMonday) + " - " + CBaseView::FormatDateOnly(At(12, 0, 0)));
}

TEST_F(WeekdayViewTest, TwoOverlappingEventsShareA140PixelCell) {
    AddEvent("Stand-up", At(10, 9, 0));
    AddEvent("Review", At(10, 9, 20));
    AddEvent("Lunch", At(10, 12, 0), 0, [](CQvEvent& e) { e.SetDuration(3600); });
    Open();
    const int left = 65 + 2 * 140;  // Wednesday; blocks start right of its rule, 133 pixels for them
    const std::vector<CEventItem>& items = view.CellItems(18, 2);
    ASSERT_EQ(items.size(), 2u);
    // Rects count from the top of the whole grid, without the scroll position: 09:00 is at 17 + 18
    // * 20. The 131 pixels from left + 6 to left + 137, less a gap of 2, are split into 64 and 65,
    // the odd one going to the last block.
    EXPECT_EQ(items[0].rect, CRect(left + 6, 17 + 360, left + 70, 17 + 380));
    // 20 minutes are 20 * 20 / 30 = 13 pixels, rounded down. With no duration set the block gets
    // half an hour, 20 pixels.
    EXPECT_EQ(items[1].rect, CRect(left + 72, 17 + 373, left + 137, 17 + 393));  // 09:20 to 09:50
    ASSERT_EQ(view.CellItems(24, 2).size(), 1u);
    EXPECT_EQ(view.CellItems(24, 2)[0].rect, CRect(left + 6, 17 + 480, left + 137, 17 + 520));  // an hour
}

TEST_F(WeekdayViewTest, LongEventsAreBarsAcrossTheirDaysInLanes) {
    // Saturday 08:00 and three days more end on Tuesday 9 March at 08:00, so two of this week's
    // columns are touched. The bar begins at Monday's column, the part before it being out of
    // view.
    const uint32_t trip = AddEvent("Trip", At(6, 8, 0), 0, [](CQvEvent& e) { e.SetDuration(3 * 86400); });
    const uint32_t course = AddEvent("Course", At(9, 0, 0), 0, [](CQvEvent& e) { e.SetDuration(2 * 86400); });
    const uint32_t fair = AddEvent("Fair", At(11, 0, 0), 0, [](CQvEvent& e) { e.EditExtras().allDay = true; });
    const uint32_t night = AddEvent("Night", At(11, 23, 0), 0, [](CQvEvent& e) { e.SetDuration(2 * 3600); });
    Open();
    const std::vector<CEventItem>& strip = view.StripItems();
    ASSERT_EQ(strip.size(), 3u);
    // In order of their starts: the trip from the Saturday before covers Monday and Tuesday, the
    // course Tuesday and Wednesday beside it, the fair Thursday back in the first lane.
    EXPECT_EQ(strip[0].eventId, trip);
    // A bar starts 6 pixels into its first column and ends 2 before the end of its last one. Lanes
    // are 20 pixels apart and bars 18 high, hence 1 to 19 and, for the course below, 21 to 39.
    EXPECT_EQ(strip[0].rect, CRect(65 + 6, 1, 65 + 2 * 140 - 2, 19));
    EXPECT_EQ(strip[1].eventId, course);
    EXPECT_EQ(strip[1].rect, CRect(65 + 140 + 6, 21, 65 + 3 * 140 - 2, 39));
    EXPECT_EQ(strip[2].eventId, fair);
    // The trip is over before Thursday, so the first lane is free again and no third one is
    // opened.
    EXPECT_EQ(strip[2].rect, CRect(65 + 3 * 140 + 6, 1, 65 + 4 * 140 - 2, 19));
    // Two lanes of 20 pixels and 2 more.
    EXPECT_EQ(view.StripHeight(), 42);
    // A short event over midnight is a block on both of its days.
    ASSERT_EQ(view.CellItems(46, 3).size(), 1u);
    EXPECT_EQ(view.CellItems(46, 3)[0].eventId, night);
    // Cut off at midnight, the grid's end at 48 * 20 = 960. The remaining hour is the block from
    // 00:00 in Friday's column, 40 pixels high.
    EXPECT_EQ(view.CellItems(46, 3)[0].rect.bottom, 17 + 960);
    ASSERT_EQ(view.CellItems(0, 4).size(), 1u);
    EXPECT_EQ(view.CellItems(0, 4)[0].rect, CRect(65 + 4 * 140 + 6, 17, 65 + 5 * 140 - 3, 17 + 40));
}

TEST_F(WeekdayViewTest, ABlockDraggedToAnotherDayAndTimeTellsItsNewSpan) {
    const uint32_t id = AddEvent("Stand-up", At(10, 9, 0));
    Open();  // scrolled to 09:00; Wednesday's column from 65 + 280
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    // A copy of the item as it was before the drag, to compare the signal with.
    const CEventItem item = view.CellItems(18, 2)[0];
    const QPoint from(65 + 2 * 140 + 40, 17 + 5);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // 140 pixels are one column and 20 one row, so Wednesday 09:00 becomes Thursday 09:30. Both
    // ends shift by 86400 + 1800 seconds, which keeps the length.
    QTest::mouseMove(view.viewport(), from + QPoint(140, 20));  // Thursday, half an hour later
    EXPECT_TRUE(view.Drag().moving);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(140, 20));
    ASSERT_EQ(moved.count(), 1);
    // first leaves the signal in the spy, so the count after the click further down is still 1 if
    // that click adds nothing.
    const QList<QVariant> args = moved.first();
    EXPECT_EQ(args[0].toUInt(), id);
    EXPECT_EQ(args[1].toLongLong(), item.begin);
    EXPECT_EQ(args[2].toLongLong(), item.begin + 86400 + 1800);
    EXPECT_EQ(args[3].toLongLong(), item.end + 86400 + 1800);
    EXPECT_FALSE(view.Drag().moving);
    // A click that does not move drags nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(WeekdayViewTest, TheNowLineIsInTodaysColumn) {
    struct Case {
        COleDateTime now;
        int column, y;
    };
    // 13:45 is 825 minutes, and 825 * 20 / 30 = 550 pixels below the header. Midnight lies right
    // at the header's edge, y = 17. With today outside the five columns both values are -1.
    const Case cases[] = {
        {At(10, 13, 45), 2, 17 + 550},
        {At(8, 0, 0), 0, 17},
        {At(13, 10, 0), -1, -1},  // Saturday
        {At(15, 10, 0), -1, -1},  // the next week
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        Open();
        // Starting from 0, a -1 can only have been written by the call.
        int column = 0, y = 0;
        view.NowLine(column, y);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(WeekdayViewTest, CellLayoutKeepsToTheMinimumWidth) {
    struct Case {
        int cellWidth;
        int events;
        int shown;
    };
    // A block needs 28 pixels, with 2 between blocks, and the cell keeps 6 free on the left and 3
    // on the right. So n blocks need 30 * n + 7 pixels: 37 for one, 67 for two, 127 for four. Five
    // would need 157, so a cell of 140 shows four.
    const Case cases[] = {
        {140, 1, 1}, {140, 4, 4}, {140, 5, 4}, {36, 1, 0}, {37, 1, 1}, {67, 3, 2},
    };
    for (const Case& c : cases) {
        GetEventList().RemoveAll();
        // Starts one minute apart make the events overlap and fix their order in the cell.
        for (int i = 0; i < c.events; ++i) AddEvent("E" + std::to_string(i), At(11, 14, i));
        view.SetDate(At(11, 0, 0));
        // An area of its own instead of the client size. The width has no remainder after five
        // columns, so each cell is exactly as wide as the case says.
        const CRect area(0, 0, 65 + 5 * c.cellWidth, 400);
        view.LayoutItems(&area);
        const CRect cell = CWeekdayView::CellRect(area, 28, 3);
        ASSERT_EQ(cell.Width(), c.cellWidth);
        const std::vector<CEventItem>& items = view.CellItems(28, 3);
        int shown = 0;
        for (int i = 0; i < int(items.size()); ++i) {
            // An event without room stays in the cell's list with an empty rect, so the list's
            // size is not the number of blocks shown.
            EXPECT_EQ(items[i].rect.IsEmpty(), i >= c.shown) << c.cellWidth << " " << i;
            if (items[i].rect.IsEmpty()) continue;
            ++shown;
            EXPECT_GE(items[i].rect.left, cell.left + 6);
            EXPECT_LE(items[i].rect.right, cell.right - 3);
            // Whole-number division: the event at 14:03 starts 3 * 20 / 30 = 2 pixels down, and so
            // does the one at 14:04.
            EXPECT_EQ(items[i].rect.top, cell.top + i * 20 / 30);  // 14:00, 14:01, ...
            EXPECT_EQ(items[i].rect.Height(), 20);
        }
        EXPECT_EQ(shown, c.shown) << c.cellWidth;
        if (c.shown > 0) {
            // The blocks that are shown use up the cell's width from margin to margin; the ones
            // left out leave no hole.
            EXPECT_EQ(items[0].rect.left, cell.left + 6);
            EXPECT_EQ(items[c.shown - 1].rect.right, cell.right - 3);
        }
    }
}

TEST_F(WeekdayViewTest, WeekendOccurrencesAreLeftOut) {
    AddEvent("Saturday", At(13, 10, 0));
    // Row 14 is 07:00. The daily event must be in that row once in each column and nowhere else,
    // and the Saturday event, having no column, must not turn up in any cell.
    const uint32_t daily = AddEvent("Every day", At(1, 7, 0), 0, MakeDaily);
    Open();
    for (int column = 0; column < 5; ++column) {
        ASSERT_EQ(view.CellItems(14, column).size(), 1u) << column;
        EXPECT_EQ(view.CellItems(14, column)[0].eventId, daily);
    }
    for (int row = 0; row < 48; ++row) {
        if (row == 14) continue;
        for (int column = 0; column < 5; ++column) EXPECT_TRUE(view.CellItems(row, column).empty());
    }
}

TEST_F(WeekdayViewTest, HitsInTheHeaderGutterAndRemainderSelectNoCell) {
    const uint32_t id = AddEvent("Stand-up", At(10, 9, 0));
    Open();  // scrolled to 360: row 18 at client y 17..36
    struct Case {
        Qt::MouseButton button;
        QPoint pos;
        int row, column;
        bool hasItem;
    };
    // The clicks run in this order on one view, and a row that expects no change relies on the
    // cell the clicks before it left. The empty cell: y = 60 is 43 below the header, and (43 +
    // 360) / 20 gives row 20.
    const Case cases[] = {
        {Qt::LeftButton, QPoint(65 + 2 * 140 + 20, 20), 18, 2, true},  // the item
        {Qt::LeftButton, QPoint(300, 5), 18, 2, false},  // header: cell stays, item forgotten
        {Qt::LeftButton, QPoint(30, 50), 18, 2, false},  // gutter
        {Qt::LeftButton, QPoint(766, 50), 18, 2, false},  // right of the fifth column
        {Qt::LeftButton, QPoint(65 + 140 + 50, 60), 20, 1, false},  // an empty cell
        {Qt::RightButton, QPoint(30, 80), 20, 1, false},  // right click outside the grid
        {Qt::RightButton, QPoint(300, 5), 20, 1, false},
        {Qt::RightButton, QPoint(65 + 2 * 140 + 20, 20), 18, 2, true},  // inside: as a left click
    };
    for (const Case& c : cases) {
        Click(view, c.button, c.pos);
        EXPECT_EQ(view.GetSelectedRow(), c.row) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(view.GetSelectedColumn(), c.column) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(view.HasSelectedEvent(), c.hasItem) << c.pos.x() << "," << c.pos.y();
        // Without a selected item the id is 0.
        EXPECT_EQ(view.GetSelectedEventId(), c.hasItem ? id : 0u);
    }
}

TEST_F(WeekdayViewTest, AHeaderClickWhileScrolledSelectsNoRow) {
    Open();
    // At 500 the pixel just above the grid would work out as row (500 - 1) / 20 = 24, a real row
    // hidden behind the header. Hits in the header have to be told apart before the scroll
    // position is added.
    view.OnVScroll(CBaseView::kThumbPosition, 500);
    view.SelectCell(3, 4);
    int row = 0, column = 0, item = 0;
    view.HitTest(QPoint(300, 16), row, column, &item);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(item, -1);
    view.HitTest(QPoint(300, 17), row, column, &item);
    // The first pixel of the grid: 500 / 20 = 25.
    EXPECT_EQ(row, 25);
    Click(view, Qt::LeftButton, QPoint(300, 3));
    EXPECT_EQ(view.GetSelectedRow(), 3);
    EXPECT_EQ(view.GetSelectedColumn(), 4);
}

TEST_F(WeekdayViewTest, SelectingACellTellsItsDateAndTime) {
    Open();
    QSignalSpy dates(&view, &CBaseView::viewDateChanged);
    // (25 + 360) / 20 is row 19. The signal carries the start of that half hour, not the exact
    // height of the click.
    Click(view, Qt::LeftButton, QPoint(65 + 4 * 140 + 10, 17 + 25));  // Friday, 09:30
    ASSERT_EQ(dates.count(), 1);
    EXPECT_EQ(dates.at(0).at(0).value<COleDateTime>(), At(12, 9, 30));
    Click(view, Qt::LeftButton, QPoint(300, 5));  // header: no cell, no message
    EXPECT_EQ(dates.count(), 1);
}

TEST_F(WeekdayViewTest, ArrowKeysNeitherWrapNorLeaveTheGrid) {
    struct Case {
        int row, column;  // before
        Qt::Key key;
        int toRow, toColumn;
    };
    // Keys at the edges leave the selection where it is. A view with no cell selected gets none
    // from an arrow key either.
    const Case cases[] = {
        {20, 0, Qt::Key_Left, 20, 0},   {20, 4, Qt::Key_Right, 20, 4}, {20, 2, Qt::Key_Left, 20, 1},
        {20, 2, Qt::Key_Right, 20, 3},  {0, 2, Qt::Key_Up, 0, 2},      {47, 2, Qt::Key_Down, 47, 2},
        {20, 2, Qt::Key_Up, 19, 2},     {20, 2, Qt::Key_Down, 21, 2},  {-1, -1, Qt::Key_Left, -1, -1},
        {-1, -1, Qt::Key_Down, -1, -1},
    };
    for (const Case& c : cases) {
        // A new view for each case, so that neither selection nor scroll position is carried over.
        CWeekdayView fresh(services);
        SetClientSize(fresh, 768, 400);
        fresh.SetDate(c.row < 0 ? At(13, 9, 0) : kMonday);  // a Saturday selects nothing
        if (c.row >= 0) fresh.SelectCell(c.row, c.column);
        Key(fresh, c.key);
        EXPECT_EQ(fresh.GetSelectedRow(), c.toRow) << c.row << " " << c.column << " " << c.key;
        EXPECT_EQ(fresh.GetSelectedColumn(), c.toColumn) << c.row << " " << c.column << " " << c.key;
    }
}

TEST_F(WeekdayViewTest, UpAndDownScrollTheSelectionIntoView) {
    Open(768, 217);  // grid 200 high: rows 18..27 visible at 360
    view.SelectCell(27, 1);
    Key(view, Qt::Key_Down);
    // Row 28 ends at 29 * 20 = 580; less the 200 pixels of grid this gives 380, just enough to
    // show the row whole.
    EXPECT_EQ(view.ScrollPos(), 380);
    view.SelectCell(19, 1);
    Key(view, Qt::Key_Up);
    EXPECT_EQ(view.GetSelectedRow(), 18);
    // Row 18 starts at 360, above the visible part, so the grid goes back exactly to that row's
    // top.
    EXPECT_EQ(view.ScrollPos(), 360);
    // With no cell selected Up still scrolls.
    view.SetDate(At(13, 9, 0));
    Key(view, Qt::Key_Up);
    // The new date has put the position back to 360, and one line is 20 pixels.
    EXPECT_EQ(view.ScrollPos(), 340);
    Key(view, Qt::Key_PageDown);
    // A page is the grid's height without the header, so 340 + 200.
    EXPECT_EQ(view.ScrollPos(), 540);
}

TEST_F(WeekdayViewTest, ScrollRequestsUseTheGridHeight) {
    Open(768, 217);  // grid height 200: the rule allows 776, the bar stops at 976 - 217 + 1
    // Each entry gives the position before, the request, the thumb position and the position
    // expected. 100 less a page of 200 stops at 0, and 700 plus a page stops at 976 - 217 + 1 =
    // 760. The last entry is the bottom one on purpose, because the check after the list reads the
    // position it leaves.
    ExpectScrolls(view, {
                            {360, CBaseView::kLineDown, 0, 380},
                            {360, CBaseView::kLineUp, 0, 340},
                            {360, CBaseView::kPageDown, 0, 560},
                            {360, CBaseView::kPageUp, 0, 160},
                            {100, CBaseView::kPageUp, 0, 0},
                            {360, CBaseView::kThumbTrack, 500, 500},
                            {360, CBaseView::kEndScroll, 0, 360},
                            {700, CBaseView::kPageDown, 0, 760},
                        });
    // At the bottom the last row's end meets the client's bottom edge.
    EXPECT_EQ(view.ScrollPos() + 217, CWeekdayView::kTotalHeight);
}

TEST_F(WeekdayViewTest, ReloadKeepsTheCellAndForgetsTheItem) {
    const uint32_t id = AddEvent("Stand-up", At(10, 9, 0));
    Open();
    Click(view, Qt::LeftButton, QPoint(65 + 2 * 140 + 20, 20));
    ASSERT_EQ(view.GetSelectedEventId(), id);
    AddEvent("Review", At(10, 9, 15));
    // Reloading collects the items anew and the layout then gives them their rects. The new event
    // shares the cell, so an item remembered by its place there might no longer be the one
    // clicked.
    view.ReloadItems();
    view.LayoutItems();
    EXPECT_EQ(view.GetSelectedRow(), 18);
    EXPECT_EQ(view.GetSelectedColumn(), 2);
    EXPECT_FALSE(view.HasSelectedEvent());
    EXPECT_EQ(view.CellItems(18, 2).size(), 2u);
}

TEST_F(WeekdayViewTest, RemovingTheSelectedItem) {
    AddEvent("Stand-up", At(10, 9, 0));
    const uint32_t review = AddEvent("Review", At(10, 9, 15));
    Open();
    // Open selects a cell but no item in it, so there is nothing to remove yet.
    EXPECT_FALSE(view.RemoveSelectedItem());
    // 20 pixels into the column hits the left one of the two blocks, the stand-up.
    Click(view, Qt::LeftButton, QPoint(65 + 2 * 140 + 20, 20));
    EXPECT_TRUE(view.RemoveSelectedItem());
    ASSERT_EQ(view.CellItems(18, 2).size(), 1u);
    EXPECT_EQ(view.CellItems(18, 2)[0].eventId, review);
    EXPECT_EQ(view.CellItems(18, 2)[0].rect.right, 65 + 3 * 140 - 3);
    EXPECT_FALSE(view.HasSelectedEvent());
}

TEST_F(WeekdayViewTest, PaintsHeaderOverTheScrolledGrid) {
    const uint32_t id = AddEvent("Stand-up", At(10, 9, 0));
    Open();
    QImage shot = Paint(view);
    const QRgb face = ScreenColours(view).gutter.rgb();
    // A pixel above Monday's column, within the header's 17 pixels. The grid is scrolled by 360,
    // so rows painted over the header would show here.
    EXPECT_EQ(shot.pixel(65 + 3, 8), face);  // header stays on top
    EXPECT_EQ(shot.pixel(65 + 140 + 70, 17 + 30), ScreenColours(view).officeHours.rgb());  // Tuesday 09:30
    EXPECT_EQ(shot.pixel(65 + 2 * 140 + 134, 17 + 10),
              ScreenColours(view).block.rgb());  // the item's box, past its text
    EXPECT_EQ(shot.pixel(65 + 2, 17 + 100), ScreenColours(view).base.rgb());  // a column's strip

    // The same pixel as Tuesday 09:30 above: row 19 of column 1. Its change of colour is therefore
    // due to the selection alone.
    view.SelectCell(19, 1);
    shot = Paint(view);
    EXPECT_EQ(shot.pixel(65 + 140 + 70, 17 + 30), ScreenColours(view).selection.rgb());

    // The event is taken from the list without a reload of the view. The next painting must leave
    // it out all the same and show the cell's own colour where the box was.
    GetEventList().Remove(id);
    shot = Paint(view);
    EXPECT_EQ(shot.pixel(65 + 2 * 140 + 134, 17 + 10), ScreenColours(view).officeHours.rgb());
}

}  // namespace
