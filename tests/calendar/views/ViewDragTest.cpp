// Dragging items with the mouse in the Weekly and Monthly boxes and in the Week Day view's strip
// of long events: where the drop says the occurrence goes, the drop days shown while dragging,
// Escape, and clicks that stay clicks.
#include <QSignalSpy>

#include "DayBoxFixture.h"
#include "LongEventStrip.h"
#include "MonthlyView.h"
#include "WeekdayView.h"
#include "WeeklyView.h"

namespace {

// Seconds in a day, the unit of the begin and end values that eventMoved carries. A shift by whole
// days is written as a multiple of it, so a week is 7 * 86400 = 604800.
constexpr int64_t kDay = 86400;

// Presses at from, moves half way and on to to, and releases there.
void DragOn(QWidget* surface, QPoint from, QPoint to) {
    // The move at the halfway point gives the surface a step between press and target while the
    // button is down. The release is at the point of the last move, so drop and pointer agree.
    // Nothing is checked here: callers judge the drag by the signals it leaves.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(surface, (from + to) / 2);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
}

// One eventMoved signal unpacked: the event, the begin its occurrence had before the drag, and the
// span the drop asks for. MovesOf fills it by position, so the fields must stay in the order of
// the signal's arguments.
struct Moved {
    uint32_t id;
    int64_t begin, toBegin, toEnd;
};

// Gives the signals in the order they were sent and leaves the spy as it is. After a second drag
// the first one is therefore still at index 0 and the new one at index 1.
std::vector<Moved> MovesOf(const QSignalSpy& spy) {
    std::vector<Moved> moves;
    for (const QList<QVariant>& args : spy) {
        moves.push_back({args[0].toUInt(), args[1].toLongLong(), args[2].toLongLong(), args[3].toLongLong()});
    }
    return moves;
}

// Pixels of the colour within box.
int CountIn(const QImage& image, const CRect& box, QRgb colour) {
    // copy cuts the box out in image pixels. A part of the box beyond the image's edge comes out
    // as zero pixels, which an opaque colour does not match.
    return CountColour(image.copy(box.ToQRect()), colour);
}

class WeeklyDragTest : public DayBoxViewTest<CWeeklyView> {};
class MonthlyDragTest : public DayBoxViewTest<CMonthlyView> {};

TEST_F(WeeklyDragTest, AnItemDraggedToAnotherDayKeepsItsTimeAndTheDropDayIsShown) {
    // 700 x 480: Monday to Wednesday down the left half, Thursday to Sunday down the right.
    const uint32_t id = AddEvent("Dentist", Day(2027, 3, 8) + COleDateTimeSpan(0, 9, 30, 0), 0,
                                 [](CQvEvent& e) { e.SetDuration(3600); });
    Show(700, 480);
    // A copy from before the drag, so its begin and end are the old span that the signal is
    // compared with.
    const CEventLineItem item = view.DayItems(0)[0];
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    const QPoint from(100, (item.rect.top + item.rect.bottom) / 2);
    const QPoint thursday(450, 60);
    // The full alpha byte lets the value equal an opaque pixel of the painted image.
    const QRgb outline = ScreenColours(view).selection.rgb() | 0xFF000000;
    const CRect thursdayBox = CWeeklyView::DayBox(view.ClientRect(), 3);
    // No such pixel may be there before the drag, or the counts below would prove nothing about
    // it.
    EXPECT_EQ(CountIn(Paint(view), thursdayBox, outline), 0);

    // The steps of DragOn are written out because the painting has to be checked between the move
    // and the release.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view.viewport(), thursday);
    ASSERT_TRUE(view.Drag().moving);
    EXPECT_GT(CountIn(Paint(view), thursdayBox, outline), 100) << "the drop day is not shown";
    // Box 4 is Friday, next to the drop day, and must stay unmarked.
    EXPECT_EQ(CountIn(Paint(view), CWeeklyView::DayBox(view.ClientRect(), 4), outline), 0);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, thursday);
    const std::vector<Moved> moves = MovesOf(moved);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].id, id);
    EXPECT_EQ(moves[0].begin, item.begin);
    // Monday to Thursday is three boxes, so both ends shift by 3 * 86400 = 259200 seconds and
    // 09:30 stays 09:30. The height of the drop point within Thursday's box has no say in the
    // time.
    EXPECT_EQ(moves[0].toBegin, item.begin + 3 * kDay);
    EXPECT_EQ(moves[0].toEnd, item.end + 3 * kDay);
    EXPECT_FALSE(view.Drag().armed);
    EXPECT_EQ(CountIn(Paint(view), thursdayBox, outline), 0) << "the drop day is still shown";

    // Back to its own day, or out of every box and back: nothing to tell.
    DragOn(view.viewport(), from, from + QPoint(30, 0));
    // The pointer leaves the viewport and comes back to where it was pressed, so the drop is on
    // the item's own day.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view.viewport(), QPoint(-50, -50));
    QTest::mouseMove(view.viewport(), from);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The spy was not cleared, so the 1 is the drag to Thursday; neither of the two later drags
    // added a signal.
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(WeeklyDragTest, EscapeCancelsAndClicksStayClicks) {
    const uint32_t id = AddEvent("Dentist", Day(2027, 3, 8) + COleDateTimeSpan(0, 9, 30, 0));
    Show(700, 480);
    const CEventLineItem item = view.DayItems(0)[0];
    const QPoint from(100, (item.rect.top + item.rect.bottom) / 2);
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    QSignalSpy doubles(&view, &CBaseView::viewDoubleClicked);

    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view.viewport(), QPoint(450, 60));
    ASSERT_TRUE(view.Drag().moving);
    // Keys go to the view itself, while mouse events go to its viewport.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.Drag().armed);
    // The button is still down after Escape. Neither another move nor the release may bring the
    // cancelled drag back to life.
    QTest::mouseMove(view.viewport(), QPoint(450, 70));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 70));
    EXPECT_EQ(moved.count(), 0);

    // A click selects the item; a double click asks for it to open; neither moves it.
    Click(view, Qt::LeftButton, QPoint(450, 60));
    // The click on Thursday's empty box comes first, so the id checked next is owed to this click
    // and not to the press that began the cancelled drag.
    Click(view, Qt::LeftButton, from);
    EXPECT_EQ(view.GetSelectedEventId(), id);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The release ends the double click as a real mouse would; after it the count of moves can
    // tell that no drag came of it.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(view.GetSelectedEventId(), id);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(MonthlyDragTest, ABarDraggedFromAnyOfItsDaysMovesWholeAndItsDropDaysAreShown) {
    // 705 x 470: columns of 100, rows of 90 under the 17-pixel header, from Sunday 7 March. The
    // trip runs Monday 10:00 to Wednesday 10:00, a bar over Monday to Wednesday of the first row.
    const uint32_t trip = AddEvent("Trip", Day(2027, 3, 8) + COleDateTimeSpan(0, 10, 0, 0), 0,
                                   [](CQvEvent& e) { e.SetDuration(2 * 86400); });
    Show(705, 470);
    // Column 2 of the first row is Tuesday, the bar's middle day. Pressing there shows that the
    // bar does not jump to begin on the drop day: the shift is counted from the pressed day.
    const CEventLineItem tuesday = view.CellItems(0, 2)[0];
    ASSERT_EQ(tuesday.eventId, trip);
    ASSERT_TRUE(tuesday.bar);
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    const QPoint from(250, (tuesday.rect.top + tuesday.rect.bottom) / 2);
    // One row is 90 pixels, so the same column one row down is seven days later.
    const QPoint weekLater = from + QPoint(0, 90);
    const QRgb outline = ScreenColours(view).selection.rgb() | 0xFF000000;

    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view.viewport(), weekLater);
    ASSERT_TRUE(view.Drag().moving);
    // One painting serves the five counts. Columns 1 to 3 of the second row are Monday 15 to
    // Wednesday 17 March, the whole length of the bar; columns 0 and 4 on either side must stay
    // unmarked.
    const QImage dragging = Paint(view);
    for (int column = 1; column <= 3; ++column)
        EXPECT_GT(CountIn(dragging, CMonthlyView::CellRect(view.ClientRect(), 1, column), outline), 50) << column;
    EXPECT_EQ(CountIn(dragging, CMonthlyView::CellRect(view.ClientRect(), 1, 0), outline), 0);
    EXPECT_EQ(CountIn(dragging, CMonthlyView::CellRect(view.ClientRect(), 1, 4), outline), 0);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, weekLater);
    std::vector<Moved> moves = MovesOf(moved);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].id, trip);
    EXPECT_EQ(moves[0].begin, tuesday.begin);
    EXPECT_EQ(moves[0].toBegin, tuesday.begin + 7 * kDay);
    EXPECT_EQ(moves[0].toEnd, tuesday.end + 7 * kDay);

    // Its last day dropped on Saturday: three days on, the length kept.
    const CEventLineItem wednesday = view.CellItems(0, 3)[0];
    // x = 350 lies in column 3, Wednesday, and x = 650 in column 6, Saturday. The trip would then
    // run from Thursday 11 to Saturday 13 March, 10:00 to 10:00.
    DragOn(view.viewport(), QPoint(350, from.y()), QPoint(650, from.y()));
    moves = MovesOf(moved);
    // The spy still holds the move by a week, so this drag is the second entry.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].toBegin, wednesday.begin + 3 * kDay);
    EXPECT_EQ(moves[1].toEnd - moves[1].toBegin, 2 * kDay);
}

TEST_F(MonthlyDragTest, EscapeCancelsAndClicksStayClicks) {
    const uint32_t id = AddEvent("Dentist", Day(2027, 3, 9) + COleDateTimeSpan(0, 9, 30, 0));
    Show(705, 470);
    const CEventLineItem item = view.CellItems(0, 2)[0];
    const QPoint from(250, (item.rect.top + item.rect.bottom) / 2);
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    QSignalSpy doubles(&view, &CBaseView::viewDoubleClicked);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // Two columns and two rows on: without Escape this would be 2 + 2 * 7 = 16 days, from the 9th
    // to the 25th.
    QTest::mouseMove(view.viewport(), from + QPoint(200, 180));
    ASSERT_TRUE(view.Drag().moving);
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(200, 180));
    EXPECT_EQ(moved.count(), 0);

    Click(view, Qt::LeftButton, from);
    EXPECT_EQ(view.GetSelectedEventId(), id);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(moved.count(), 0);
}

class WeekdayStripDragTest : public CalendarTest {
protected:
    // The clock stands in the week before the one shown, so no column is today's and no event is
    // past. The view, being a member, is already built when this runs; its date is set later, in
    // Open.
    WeekdayStripDragTest() { SetNow(COleDateTime(2027, 3, 1, 12, 0, 0)); }

    // Columns of 140 pixels from x = 65, the week of Monday 8 March.
    void Open() {
        SetClientSize(view, 768, 400);
        view.SetDate(COleDateTime(2027, 3, 10, 9, 0, 0));
    }
    // Found by its type among the view's children, which the view owns; null if there is none,
    // hence the assertion before the first use.
    CLongEventStrip* Strip() { return view.findChild<CLongEventStrip*>(); }
    const CEventItem& StripItem(uint32_t id) {
        for (const CEventItem& item : view.StripItems()) {
            if (item.eventId == id) return item;
        }
        // ADD_FAILURE notes the failure and goes on, so something must still be returned. Being
        // static, the empty item outlives the call and the reference stays valid.
        static const CEventItem none;
        ADD_FAILURE() << "no bar for " << id;
        return none;
    }

    CWeekdayView view{services};
};

TEST_F(WeekdayStripDragTest, ABarMovesToOtherDaysAndItsRightEdgeChangesHowManyDaysItCovers) {
    const uint32_t course = AddEvent("Course", COleDateTime(2027, 3, 9, 0, 0, 0), 0,
                                     [](CQvEvent& e) { e.SetDuration(2 * 86400); });  // Tuesday, Wednesday
    const uint32_t fair = AddEvent("Fair", COleDateTime(2027, 3, 11, 0, 0, 0), 0,
                                   [](CQvEvent& e) { e.EditExtras().allDay = true; });  // Thursday
    const uint32_t trip = AddEvent("Trip", COleDateTime(2027, 3, 11, 8, 0, 0), 0,
                                   [](CQvEvent& e) { e.SetDuration(4 * 86400); });  // on past Friday
    Open();
    ASSERT_NE(Strip(), nullptr);
    ASSERT_TRUE(Strip()->isVisible());
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    struct Case {
        const char* what;
        uint32_t id;
        bool edge;  // pressed on the bar's right end rather than its middle
        int columns;  // dragged across
        // Seconds added to the old begin and end. Equal shifts mean a move, a shift of the end
        // alone a change of length.
        int64_t beginShift, endShift;  // 0, 0: nothing to tell
    };
    // The course covers Tuesday and Wednesday, so one column more makes it end with Thursday and
    // one less leaves it Tuesday. The fair has one day and cannot lose it: its span stays the same
    // and no signal is due. The trip's real end lies beyond Friday, so the end of its bar is no
    // edge to stretch and the whole trip shifts.
    const Case cases[] = {
        {"moved two days on", course, false, 2, 2 * kDay, 2 * kDay},
        {"stretched by a day", course, true, 1, 0, kDay},
        {"shrunk by a day", course, true, -1, 0, -kDay},
        {"an all-day event stretched", fair, true, 1, 0, kDay},
        {"an all-day event never shorter than its day", fair, true, -2, 0, 0},
        {"an all-day event moved back", fair, false, -3, -3 * kDay, -3 * kDay},
        {"a bar cut off at Friday moves by its right end", trip, true, -1, -kDay, -kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh bars and a cleared spy keep one case from leaning on the one before.
        view.ReloadItems();
        view.LayoutItems();
        moved.clear();
        const CEventItem item = StripItem(c.id);
        ASSERT_FALSE(item.rect.IsEmpty());
        const int y = (item.rect.top + item.rect.bottom) / 2;
        // Two pixels inside the right end count as the edge. The course's bar runs from x = 211 to
        // 483: its middle, 347, is in Wednesday's column, and 2 * 140 more is 627, in Friday's.
        const QPoint from(c.edge ? item.rect.right - 2 : (item.rect.left + item.rect.right) / 2, y);
        QTest::mousePress(Strip(), Qt::LeftButton, Qt::NoModifier, from);
        // The press alone selects the bar, before any move.
        EXPECT_EQ(view.GetSelectedStripItem() >= 0, true);
        QTest::mouseMove(Strip(), from + QPoint(c.columns * 70, 0));
        QTest::mouseMove(Strip(), from + QPoint(c.columns * 140, 0));
        EXPECT_TRUE(view.Drag().moving);
        // Checked while the button is down. The trip shows the closed hand even at its right end,
        // because there it is moved and not resized.
        EXPECT_EQ(Strip()->cursor().shape(), c.edge && c.id != trip ? Qt::SizeHorCursor : Qt::ClosedHandCursor);
        QTest::mouseRelease(Strip(), Qt::LeftButton, Qt::NoModifier, from + QPoint(c.columns * 140, 0));
        const std::vector<Moved> moves = MovesOf(moved);
        if (c.beginShift == 0 && c.endShift == 0) {
            EXPECT_TRUE(moves.empty());
            continue;
        }
        // An ASSERT leaves the test, so a wrong count here also skips the remaining cases;
        // moves[0] must not be read without it.
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].id, c.id);
        EXPECT_EQ(moves[0].begin, item.begin);
        EXPECT_EQ(moves[0].toBegin, item.begin + c.beginShift);
        EXPECT_EQ(moves[0].toEnd, item.end + c.endShift);
    }
}

TEST_F(WeekdayStripDragTest, EscapeCancelsADragInTheStripAndInTheRows) {
    AddEvent("Course", COleDateTime(2027, 3, 9, 0, 0, 0), 0, [](CQvEvent& e) { e.SetDuration(2 * 86400); });
    const uint32_t standUp = AddEvent("Stand-up", COleDateTime(2027, 3, 10, 9, 0, 0));
    Open();
    QSignalSpy moved(&view, &CBaseView::eventMoved);
    const CEventItem bar = view.StripItems()[0];
    const QPoint from((bar.rect.left + bar.rect.right) / 2, 10);
    QTest::mousePress(Strip(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Strip(), from + QPoint(140, 0));
    ASSERT_TRUE(view.Drag().moving);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.Drag().armed);
    // The cursor is back to the arrow on Escape already, with the button still down.
    EXPECT_EQ(Strip()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(Strip(), Qt::LeftButton, Qt::NoModifier, from + QPoint(140, 0));

    // A block of the rows: scrolled to 09:00, Wednesday's column.
    ASSERT_EQ(view.CellItems(18, 2).size(), 1u);
    ASSERT_EQ(view.CellItems(18, 2)[0].eventId, standUp);
    // Past the 65-pixel gutter and two columns, and 5 pixels below the 17-pixel header, which at
    // this scroll position is the top of the 09:00 row.
    const QPoint block(65 + 2 * 140 + 40, 17 + 5);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, block);
    // One column and 40 pixels are a day and an hour, at 20 pixels for each half hour: without
    // Escape the drop would be Thursday 10:00.
    QTest::mouseMove(view.viewport(), block + QPoint(140, 40));
    ASSERT_TRUE(view.Drag().moving);
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, block + QPoint(140, 40));
    EXPECT_EQ(moved.count(), 0);
}

}  // namespace
