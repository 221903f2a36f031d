// The Monthly view: five rolling weeks, their cells and lines, hit tests, keys and week stepping.

#include <QFontMetrics>
#include <QSignalSpy>
#include <QWheelEvent>
#include <vector>

#include "DayBoxFixture.h"
#include "EventPainter.h"
#include "MonthlyView.h"

namespace {

// Shifts a date by whole days, so week steps can be written as multiples of 7: Days(kFirst, -11 *
// 7) is the Sunday eleven weeks before the grid's usual start.
COleDateTime Days(const COleDateTime& d, int n) { return d + COleDateTimeSpan(static_cast<double>(n)); }

// The fixture's "now" is Wednesday 10 March 2027 at noon; its grid starts on Sunday 7 March.
const COleDateTime kFirst = Day(2027, 3, 7);

// Show hides the fixture's own Show to give the window a default size. The pixel coordinates and
// rectangles written out in the tests rest on that size, so changing the default means working
// them out again.
class MonthlyViewTest : public DayBoxViewTest<CMonthlyView> {
protected:
    // 705 x 470: columns of 100 (the last 105), rows of 90 (the last 93) under the 17-pixel header.
    void Show(int w = 705, int h = 470) { DayBoxViewTest::Show(w, h); }

    // The expectations are non-fatal, so a wrong row does not hide a wrong column. A failure is
    // reported at these lines and not at the caller's, which is why loops that call the helper
    // profit from a trace or a message of their own.
    void ExpectCell(int row, int column) {
        EXPECT_EQ(view.GetSelectedRow(), row);
        EXPECT_EQ(view.GetSelectedColumn(), column);
    }
};

// Each date lands in row 0, and its weekday gives the column, counted from Sunday as 0. Cell (0,
// 0) carries the month's name even when its day is not the first of a month.
TEST_F(MonthlyViewTest, SetDateStartsTheGridOnTheSundayOfTheWeek) {
    SetClientSize(view, 705, 470);
    struct Case {
        COleDateTime date;
        COleDateTime first;
        int column;
        QString label00;
    };
    const Case cases[] = {
        {Day(2027, 2, 28), Day(2027, 2, 28), 0, "February 28"},  // a Sunday: its own cell (0, 0)
        {Day(2027, 3, 13), Day(2027, 3, 7), 6, "March 07"},  // a Saturday: six days earlier
        {COleDateTime(2027, 3, 10, 18, 45, 0), Day(2027, 3, 7), 3, "March 07"},
        {Day(2028, 1, 1), Day(2027, 12, 26), 6, "December 26"},  // across the turn of the year
    };
    for (const Case& c : cases) {
        // Moves the bar off its middle first, so that finding it at kScrollMiddle afterwards shows
        // that SetDate put it back. The spy is made after this step and so counts SetDate's signal
        // alone.
        view.OnVScroll(CBaseView::kLineDown, 0);
        QSignalSpy dateChanged(&view, &CBaseView::viewDateChanged);
        view.SetDate(c.date);
        EXPECT_EQ(view.GetFirstDate(), c.first) << c.date.Format("%F");
        ExpectCell(0, c.column);
        EXPECT_EQ(view.GetSelectedDate(), c.date.DateOnly());
        EXPECT_EQ(view.CellLabel(0, 0), c.label00);
        EXPECT_EQ(view.ScrollPos(), CMonthlyView::kScrollMiddle);
        ASSERT_EQ(dateChanged.count(), 1);
        // The signal carries the day without its time: for 10 March at 18:45 it holds midnight of
        // 10 March.
        EXPECT_EQ(dateChanged.first().at(0).value<COleDateTime>(), c.date.DateOnly());
    }
    // The loop leaves the view on its last case. The title names the first and the last day of the
    // grid, 34 days apart: 26 December and 29 January.
    EXPECT_EQ(view.GetTitle(),
              CBaseView::FormatDateOnly(Day(2027, 12, 26)) + " - " + CBaseView::FormatDateOnly(Day(2028, 1, 29)));
}

// Both the label and the shade depend on the cell's own month, not on the month of the selected
// day. Cell (3, 4) is 3 * 7 + 4 = 25 days after 7 March, hence 1 April.
TEST_F(MonthlyViewTest, AMonthBeginningInTheGridIsNamedAndShadedFromItsFirstDay) {
    Show();
    // 7 March .. 10 April: 1 April is cell (3, 4), a Thursday.
    EXPECT_EQ(view.CellDate(3, 4), Day(2027, 4, 1));
    EXPECT_EQ(view.CellLabel(3, 4), "April 01");
    EXPECT_EQ(view.CellLabel(3, 3), "31");
    EXPECT_EQ(view.CellLabel(0, 1), "08");
    EXPECT_TRUE(view.IsShaded(3, 3));  // March, an odd month
    EXPECT_FALSE(view.IsShaded(3, 4));

    const QImage image = Paint(view);
    const QRgb grey = ScreenColours(view).shaded.rgb();
    // Below the label strip of each cell, away from text and grid lines.
    EXPECT_EQ(image.pixel(390, 17 + 270 + 80) | 0xFF000000, grey);
    EXPECT_EQ(image.pixel(410, 17 + 270 + 80) | 0xFF000000, qRgb(255, 255, 255));
    // The header's weekday names begin on Sunday.
    EXPECT_EQ(view.CellDate(0, 0).GetDayOfWeek(), 1);
}

// Widths and heights are whole quotients, and the last column and row reach to the rectangle's
// edge. For the page, 776 / 7 = 110 and (500 - 17) / 5 = 96, so cell (1, 1) starts at x = 10 + 110
// = 120 and y = 20 + 17 + 96 = 133.
TEST_F(MonthlyViewTest, CellsShareTheWidthAndHeightWithTheRestInTheLastOnes) {
    const CRect r(0, 0, 705, 470);
    struct Case {
        int row, column;
        CRect cell;
    };
    const Case cases[] = {
        {0, 0, {0, 17, 100, 107}},  {0, 6, {600, 17, 705, 107}},  {3, 2, {200, 287, 300, 377}},
        {4, 0, {0, 377, 100, 470}}, {4, 6, {600, 377, 705, 470}},
    };
    for (const Case& c : cases) EXPECT_EQ(CMonthlyView::CellRect(r, c.row, c.column), c.cell) << c.row << c.column;
    EXPECT_EQ(CMonthlyView::HeaderRect(r), CRect(0, 0, 705, 17));
    // The printed page's content rectangle, offset as a rectangle may be.
    EXPECT_EQ(CMonthlyView::CellRect(CRect(10, 20, 786, 520), 1, 1), CRect(120, 133, 230, 229));
}

// A cell's lines start under an 18-pixel label strip and are 18 pixels high each. When there are
// more events than lines, the last line is given up for the count of those left over; when they
// fit exactly, no line is given up.
TEST_F(MonthlyViewTest, ACellShowsTheLinesItsHeightHoldsAndEndsWithAMoreLineWhenItIsFull) {
    AddMany(Day(2027, 3, 16), 6, "Tuesday");  // cell (1, 2): 90 high, (90 - 18) / 18 = 4 lines
    AddMany(Day(2027, 4, 10), 6, "Saturday");  // cell (4, 6): 93 high, still 4
    AddMany(Day(2027, 3, 25), 4, "Thursday");  // cell (2, 4): exactly four
    Show();
    // All six items stay in the cell's list. Those without a line are told apart by an empty
    // rectangle, so code that walks the list must check for it.
    const auto& items = view.CellItems(1, 2);
    ASSERT_EQ(items.size(), 6u);
    // Three items, and the fourth line says how many more there are.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(items[k].rect, CRect(200, 125 + 18 * k, 300, 143 + 18 * k)) << k;
    for (int k = 3; k < 6; ++k) EXPECT_TRUE(items[k].rect.IsEmpty()) << k;
    EXPECT_EQ(view.CellMoreLine(1, 2).rect, CRect(200, 179, 300, 197));
    EXPECT_EQ(view.CellMoreLine(1, 2).count, 3);
    const auto& last = view.CellItems(4, 6);
    // The last row starts at y = 377, so its lines start at 395 and the third one at 431. The more
    // line ends at 467, and the 3 pixels below it are too few for another line.
    EXPECT_EQ(last[2].rect, CRect(600, 431, 705, 449));
    EXPECT_TRUE(last[3].rect.IsEmpty());
    EXPECT_EQ(view.CellMoreLine(4, 6).rect, CRect(600, 449, 705, 467));
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(view.CellItems(2, 4)[k].rect.IsEmpty()) << k;
    EXPECT_EQ(view.CellMoreLine(2, 4).count, 0);
    EXPECT_TRUE(view.CellMoreLine(2, 4).rect.IsEmpty());
    EXPECT_EQ(view.CellMoreLine(0, 0).count, 0);  // a cell without events

    const QStringList drawn = DrawnTexts();
    // Tuesday 16 March and Saturday 10 April each hide three of six events. The Thursday with four
    // events adds no such text.
    EXPECT_EQ(drawn.count(QStringLiteral("+3 more")), 2);
    // The names are numbered from 0, so "Tuesday 2" is the third and last one shown.
    EXPECT_TRUE(DrewName(drawn, QStringLiteral("Tuesday 2")));
    EXPECT_FALSE(DrewName(drawn, QStringLiteral("Tuesday 3")));
    EXPECT_TRUE(DrewName(drawn, QStringLiteral("Thursday 3")));

    // An item without a line is hit nowhere in its cell, and neither is the more line.
    for (int y = 107; y < 197; ++y) {
        for (int x = 200; x < 300; ++x) {
            int row, column, item;
            view.HitTest(QPoint(x, y), row, column, &item);
            // Row and column are checked as one number, 12 standing for row 1 and column 2. The
            // assertions are fatal, so a wrong layout stops at the first bad pixel instead of
            // reporting thousands.
            ASSERT_EQ(row * 10 + column, 12) << x << "," << y;
            // Above 125 lies the label strip and from 179 on the more line, and both give -1. In
            // between, the line number is the item's index: y = 143 gives (143 - 125) / 18 = 1.
            ASSERT_EQ(item, y < 125 || y >= 179 ? -1 : (y - 125) / 18) << x << "," << y;
        }
    }

    SetClientSize(view, 705, 560);  // rows of 108: 5 lines, four items and "+2 more"
    EXPECT_FALSE(view.CellItems(1, 2)[3].rect.IsEmpty());
    EXPECT_TRUE(view.CellItems(1, 2)[4].rect.IsEmpty());
    EXPECT_EQ(view.CellMoreLine(1, 2).count, 2);
    SetClientSize(view, 705, 700);  // rows of 136: 6 lines, every item
    EXPECT_FALSE(view.CellItems(1, 2)[5].rect.IsEmpty());
    EXPECT_EQ(view.CellMoreLine(1, 2).count, 0);
    EXPECT_FALSE(DrawnTexts().contains(QStringLiteral("+2 more")));

    // Cells too low for one line say it at the right of their label strip.
    SetClientSize(view, 705, 117);  // rows of 20
    // With rows of 20 pixels, (20 - 18) / 18 leaves no line at all, so none of the six events is
    // shown and the count covers them all. The rectangle is then the label strip itself, from y =
    // 17 + 20 = 37 to 55.
    EXPECT_TRUE(view.CellMoreLine(1, 2).inLabel);
    EXPECT_EQ(view.CellMoreLine(1, 2).count, 6);
    EXPECT_EQ(view.CellMoreLine(1, 2).rect, CRect(200, 37, 300, 55));
    // The Tuesday and the Saturday have six events each; the Thursday's text counts four and does
    // not match.
    EXPECT_EQ(DrawnTexts().count(QStringLiteral("+6 more")), 2);
}

// The number on the more line must come from all the day's events, even if the view keeps only
// some of them as items. The test therefore compares the count with 1200 and never the size of the
// item list.
TEST_F(MonthlyViewTest, ABusyDayShowsItsEarliestEventsAndCountsAllTheOthersWhateverTheCellsHeight) {
    // Filed latest first, so that the events shown are not the first ones found.
    const int count = 1200;
    for (int i = 0; i < count; ++i) {
        // Event i starts 1199 - i seconds after midnight, so "Busy 1199" is the earliest, at
        // 00:00:00, and "Busy 0" the latest, at 00:19:59.
        AddEvent("Busy " + std::to_string(i), Day(2027, 3, 16) + COleDateTimeSpan(0, 0, count - 1 - i, 0));
    }
    struct Case {
        int height;
        int shown;  // the items with a line; the line after them tells the rest
    };
    // Rows of 90: four lines. Rows of 10,836: 601 lines, more than a reload kept items for in the
    // lower window, so the resize reloads.
    const Case cases[] = {{470, 3}, {54197, 600}, {470, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        SetClientSize(view, 705, c.height);
        // The date is set only at the low height, so that the items are loaded for a window with
        // few lines. The tall case follows without it: there the resize alone has to bring in the
        // items that are now needed.
        if (c.height == 470) view.SetDate(Day(2027, 3, 10));
        EXPECT_EQ(view.CellMoreLine(1, 2).count, count - c.shown);
        const std::vector<CEventLineItem>& items = view.CellItems(1, 2);
        int shown = 0;
        for (const CEventLineItem& item : items) shown += !item.rect.IsEmpty();
        EXPECT_EQ(shown, c.shown);
        const QStringList drawn = DrawnTexts();
        EXPECT_TRUE(DrewName(drawn, QStringLiteral("Busy %1").arg(count - 1)));
        // With three lines for events, 1199, 1198 and 1197 are shown: count - shown is the last
        // with a line, and the next lower number, 1196, must not be drawn.
        EXPECT_TRUE(DrewName(drawn, QStringLiteral("Busy %1").arg(count - c.shown)));
        EXPECT_FALSE(DrewName(drawn, QStringLiteral("Busy %1").arg(count - c.shown - 1)));
        EXPECT_TRUE(drawn.contains(QStringLiteral("+%1 more").arg(count - c.shown)));
    }
}

// Sixteen events in four lines leave 16 - 3 = 13 for the more line at each width, since the height
// stays the same. The columns are 100, 60, 40 and 30 pixels wide, and where the full text does not
// fit, "+13" is drawn instead.
TEST_F(MonthlyViewTest, AMoreLineInANarrowCellKeepsItsNumberInTheCell) {
    AddMany(Day(2027, 3, 16), 16, "Tuesday");  // cell (1, 2)
    const QFontMetrics metrics(GetEventPainter().NormalFont());
    for (int width : {705, 420, 280, 210}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        SetClientSize(view, width, 470);
        view.SetDate(Day(2027, 3, 10));
        const CMoreLine& more = view.CellMoreLine(1, 2);
        ASSERT_EQ(more.count, 13);
        const QStringList drawn = DrawnTexts();
        const bool whole = DrewName(drawn, QStringLiteral("+13 more"));
        // Exactly one of the two forms may be drawn: neither would lose the count, and both would
        // write it twice.
        EXPECT_NE(whole, DrewName(drawn, QStringLiteral("+13")));
        // Only the widest and the narrowest case have a fixed answer. At the widths between them
        // the form depends on the font's metrics, so either one passes as long as it fits.
        if (width == 705) {
            EXPECT_TRUE(whole);
        } else if (width == 210) {
            EXPECT_FALSE(whole);
        }
        // Whatever is shown fits the cell, 3 pixels in like the day's label.
        const QString shown = whole ? QStringLiteral("+13 more") : QStringLiteral("+13");
        EXPECT_LE(metrics.horizontalAdvance(shown), more.rect.Width() - 3);
    }
}

TEST_F(MonthlyViewTest, ALeftClickOnAMoreLineAsksForItsDayInTheDailyView) {
    AddMany(Day(2027, 3, 16), 6, "Tuesday");
    Show();
    const CRect more = view.CellMoreLine(1, 2).rect;
    ASSERT_FALSE(more.IsEmpty());
    const QPoint onMore(more.left + 30, more.top + 9);
    // The right button selects the cell under the more line but asks for no day.
    EXPECT_TRUE(DaysAskedBy(Qt::RightButton, onMore).empty());
    ExpectCell(1, 2);
    // Moves the selection away again, so that finding cell (1, 2) selected below is the left
    // click's doing and not left over from the right click.
    view.SelectCell(0, 0);
    EXPECT_EQ(DaysAskedBy(Qt::LeftButton, onMore), std::vector<COleDateTime>{Day(2027, 3, 16)});
    ExpectCell(1, 2);
    EXPECT_FALSE(view.HasSelectedEvent());
    // In order: the line of the third item, the label strip of the same cell, an empty cell at the
    // height of the more line, and the header.
    for (QPoint elsewhere : {QPoint(more.left + 30, more.top - 5), QPoint(250, 110), QPoint(50, 180), QPoint(250, 5)}) {
        EXPECT_TRUE(DaysAskedBy(Qt::LeftButton, elsewhere).empty()) << elsewhere.x() << "," << elsewhere.y();
    }
}

// HitTest divides by the plain column width and row height, so the pixels left over count as
// column 7 or row 5, although CellRect gives them to the last cells. Callers must expect indices
// one past the grid, as well as -1 for all three values in the header.
TEST_F(MonthlyViewTest, HitTestsOfHeaderCellsAndTheStripsLeftOver) {
    const std::vector<uint32_t> ids = AddMany(Day(2027, 3, 7), 2, "Sunday");
    Show();
    struct Case {
        QPoint p;
        int row, column, item;
    };
    const Case cases[] = {
        {{50, 0}, -1, -1, -1},  {{50, 16}, -1, -1, -1}, {{50, 17}, 0, 0, -1},  {{50, 35}, 0, 0, 0},
        {{99, 52}, 0, 0, 0},    {{50, 53}, 0, 0, 1},    {{50, 71}, 0, 0, -1},  {{100, 40}, 0, 1, -1},
        {{699, 466}, 4, 6, -1}, {{700, 100}, 0, 7, -1}, {{50, 467}, 5, 0, -1}, {{704, 469}, 5, 7, -1},
    };
    for (const Case& c : cases) {
        // Starts from 9, which no case expects, so that a value HitTest failed to write would
        // show.
        int row = 9, column = 9, item = 9;
        view.HitTest(c.p, row, column, &item);
        EXPECT_EQ(row, c.row) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(column, c.column) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(item, c.item) << c.p.x() << "," << c.p.y();
    }
    ASSERT_EQ(ids.size(), 2u);
}

TEST_F(MonthlyViewTest, ClicksSelectACellAndItsItemButNotInTheHeaderOrTheStrips) {
    const std::vector<uint32_t> ids = AddMany(Day(2027, 3, 7), 2, "Sunday");
    Show();
    QSignalSpy dateChanged(&view, &CBaseView::viewDateChanged);
    // y = 55 lies in the second line of cell (0, 0), which runs from 53 to 71, so the second event
    // is the one selected.
    Click(view, Qt::LeftButton, QPoint(50, 55));
    ExpectCell(0, 0);
    EXPECT_EQ(view.GetSelectedEventId(), ids[1]);
    ASSERT_EQ(dateChanged.count(), 1);
    EXPECT_EQ(dateChanged.takeFirst().at(0).value<COleDateTime>(), kFirst);

    // The header, the strip right of column 6 and the strip under row 4. A click there drops the
    // selected event but keeps the cell, and since the date stays the same, no signal is sent.
    for (QPoint p : {QPoint(50, 5), QPoint(702, 200), QPoint(300, 468)}) {
        // Selects the event anew for each point, or there would be nothing left to drop after the
        // first. The signals of this click are cleared before the one under test.
        Click(view, Qt::LeftButton, QPoint(50, 55));
        ASSERT_TRUE(view.HasSelectedEvent());
        dateChanged.clear();
        Click(view, Qt::RightButton, p);
        ExpectCell(0, 0);
        EXPECT_FALSE(view.HasSelectedEvent()) << p.x() << "," << p.y();
        EXPECT_EQ(dateChanged.count(), 0);
    }

    // The right button selects a cell as the left one does: (650, 400) is column 6 and row (400 -
    // 17) / 90 = 4, 34 days after 7 March.
    Click(view, Qt::RightButton, QPoint(650, 400));
    ExpectCell(4, 6);
    EXPECT_EQ(view.GetSelectedDate(), Day(2027, 4, 10));
}

// A key that would leave the grid changes nothing: Left in column 0 does not go on to the Saturday
// of the row above, and Down in the last row does not bring in a new week.
TEST_F(MonthlyViewTest, ArrowKeysStopAtTheGridsEdges) {
    Show();
    struct Case {
        int row, column;
        Qt::Key key;
        int toRow, toColumn;
    };
    const Case cases[] = {
        {0, 0, Qt::Key_Left, 0, 0}, {0, 0, Qt::Key_Up, 0, 0},   {0, 6, Qt::Key_Right, 0, 6}, {4, 6, Qt::Key_Down, 4, 6},
        {4, 0, Qt::Key_Left, 4, 0}, {2, 3, Qt::Key_Left, 2, 2}, {2, 3, Qt::Key_Right, 2, 4}, {2, 3, Qt::Key_Up, 1, 3},
        {2, 3, Qt::Key_Down, 3, 3}, {0, 6, Qt::Key_Down, 1, 6},
    };
    for (const Case& c : cases) {
        view.SelectCell(c.row, c.column);
        Key(view, c.key);
        ExpectCell(c.toRow, c.toColumn);
        EXPECT_EQ(view.GetFirstDate(), kFirst) << "the arrows never scroll";
        EXPECT_EQ(view.GetSelectedDate(), view.CellDate(c.toRow, c.toColumn));
    }

    // The repeat count moves up and down as many rows, when the grid has them.
    QKeyEvent down3(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true, 3);
    view.SelectCell(1, 2);
    QCoreApplication::sendEvent(&view, &down3);
    ExpectCell(4, 2);
    // From row 1 three rows down is row 4, the last one. A second event of the same kind finds no
    // rows below and leaves the cell alone.
    QCoreApplication::sendEvent(&view, &down3);
    ExpectCell(4, 2);
}

// Stepping moves the dates under a selection that stays in its row and column, so the selected
// date moves by the same number of weeks. A page is the grid's five weeks, 35 days, and a line is
// one week.
TEST_F(MonthlyViewTest, PagesAndTheBarStepByWeeksWithTheCellInPlace) {
    AddMany(Day(2027, 3, 10), 1, "Wednesday");
    Show();
    view.SelectCell(2, 3);
    const COleDateTime selected = view.GetSelectedDate();
    QSignalSpy rangeChanged(&view, &CBaseView::viewRangeChanged);
    QSignalSpy dateChanged(&view, &CBaseView::viewDateChanged);

    Key(view, Qt::Key_PageDown);
    EXPECT_EQ(view.GetFirstDate(), Days(kFirst, 35));
    EXPECT_EQ(view.GetSelectedDate(), Days(selected, 35));
    ExpectCell(2, 3);
    EXPECT_EQ(view.ScrollPos(), 30);
    EXPECT_EQ(rangeChanged.count(), 1);
    ASSERT_EQ(dateChanged.count(), 1);
    EXPECT_EQ(dateChanged.first().at(0).value<COleDateTime>(), Days(selected, 35));
    // The event of 10 March was in cell (0, 3), which now stands for 14 April. The items have to
    // be loaded again for the new range, and once more on the way back.
    EXPECT_TRUE(view.CellItems(0, 3).empty());

    Key(view, Qt::Key_PageUp);
    EXPECT_EQ(view.GetFirstDate(), kFirst);
    ASSERT_EQ(view.CellItems(0, 3).size(), 1u);

    // Thirty lines down: the thumb stops at 51, the grid goes on.
    for (int i = 0; i < 30; ++i) view.OnVScroll(CBaseView::kLineDown, 0);
    EXPECT_EQ(view.ScrollPos(), CMonthlyView::kScrollMax);
    EXPECT_EQ(view.GetFirstDate(), Days(kFirst, 30 * 7));
    // The thumb moves the grid by its distance from where it stood, not to a fixed week: from 51
    // to 10 is 41 weeks back, and 30 - 41 = -11.
    view.OnVScroll(CBaseView::kThumbTrack, 10);
    EXPECT_EQ(view.ScrollPos(), 10);
    EXPECT_EQ(view.GetFirstDate(), Days(kFirst, -11 * 7));
    // The thumb goes from 10 to 5 to 0 and then stays, while the grid takes all three pages: -11 -
    // 15 = -26 weeks.
    for (int i = 0; i < 3; ++i) view.OnVScroll(CBaseView::kPageUp, 0);
    EXPECT_EQ(view.ScrollPos(), 0);
    EXPECT_EQ(view.GetFirstDate(), Days(kFirst, -26 * 7));
    EXPECT_EQ(view.GetSelectedDate(), view.CellDate(2, 3));

    rangeChanged.clear();
    // The codes that end a scroll move nothing, not even with a position of 0. Dragging was
    // already followed through kThumbTrack.
    view.OnVScroll(CBaseView::kEndScroll, 0);
    view.OnVScroll(CBaseView::kThumbPosition, 0);
    EXPECT_EQ(rangeChanged.count(), 0);

    // Returns the grid to 7 March, so that the one week the wheel adds can be seen. The event goes
    // to the viewport, where a scroll area receives its wheel events.
    view.SetDate(Day(2027, 3, 10));
    QWheelEvent down(QPointF(10, 40), view.viewport()->mapToGlobal(QPointF(10, 40)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &down);
    EXPECT_EQ(view.GetFirstDate(), Days(kFirst, 7));
}

// The time of day comes from the clock and the date from the selected cell. The seconds are
// dropped and one minute is added even on a full minute, so 23:59 passes into midnight of the day
// after the selected one.
TEST_F(MonthlyViewTest, SelectedTimeIsTheNextMinuteOfTheSelectedDay) {
    Show();
    view.SelectCell(1, 2);  // Tuesday 16 March
    struct Case {
        COleDateTime now;
        COleDateTime expected;
    };
    const Case cases[] = {
        {COleDateTime(2027, 3, 10, 14, 59, 30), COleDateTime(2027, 3, 16, 15, 0, 0)},
        {COleDateTime(2027, 3, 10, 23, 59, 0), COleDateTime(2027, 3, 17, 0, 0, 0)},
        {COleDateTime(2027, 3, 10, 8, 5, 0), COleDateTime(2027, 3, 16, 8, 6, 0)},
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(view.GetSelectedTime(), c.expected) << c.now.Format("%T");
    }
}

TEST_F(MonthlyViewTest, ReloadKeepsTheSelectedCell) {
    const std::vector<uint32_t> ids = AddMany(Day(2027, 3, 23), 1, "Tuesday");
    Show();
    // Row 2 starts at y = 17 + 180 = 197, and its first line at 215, so the click hits that line's
    // topmost pixel.
    Click(view, Qt::LeftButton, QPoint(250, 215));  // cell (2, 2), its first line
    ASSERT_EQ(view.GetSelectedEventId(), ids[0]);
    const uint32_t added = AddEvent("Added", Day(2027, 3, 23) + COleDateTimeSpan(0, 7, 0, 0));
    view.ReloadItems();
    view.LayoutItems();
    ExpectCell(2, 2);
    // Only the cell survives a reload, not the event. The new event now takes the line that was
    // selected, so a kept line number would point to a different event.
    EXPECT_FALSE(view.HasSelectedEvent());
    ASSERT_EQ(view.CellItems(2, 2).size(), 2u);
    EXPECT_EQ(view.CellItems(2, 2)[0].eventId, added);  // at 07:00, before the 09:00 one

    Click(view, Qt::LeftButton, QPoint(250, 215));
    EXPECT_EQ(view.GetSelectedEventId(), added);
    EXPECT_TRUE(view.RemoveSelectedItem());
    // The first removal leaves no event selected, so the second has nothing to remove and says so.
    EXPECT_FALSE(view.RemoveSelectedItem());
    ASSERT_EQ(view.CellItems(2, 2).size(), 1u);
    EXPECT_EQ(view.CellItems(2, 2)[0].eventId, ids[0]);
    EXPECT_EQ(view.CellItems(2, 2)[0].rect, CRect(200, 215, 300, 233));  // moved up to the first line
}

// Items refer to their events by id, so an event can be gone from the list while its item still
// has a line. Painting has to cope with that until the next reload.
TEST_F(MonthlyViewTest, AnItemWhoseEventWasDeletedDrawsNothing) {
    const uint32_t typeId = AddType("Blue text", 4, 0xFF0000);
    const uint32_t id = AddEvent("Vanishing", Day(2027, 3, 16) + COleDateTimeSpan(0, 9, 0, 0), typeId);
    Show();
    const QRect line = view.CellItems(1, 2)[0].rect.ToQRect();
    // The type's colour has blue in its high byte, so 0xFF0000 is compared with qRgb(0, 0, 255).
    // Finding blue here shows that the line does draw while the event exists.
    EXPECT_GT(CountColour(Paint(view).copy(line), qRgb(0, 0, 255)), 0);
    ASSERT_TRUE(GetEventList().Remove(id));
    view.viewport()->update();
    // Inside the grid lines: the line's top row is the label strip's rule, its left column a cell border.
    const QImage after = Paint(view).copy(line.adjusted(1, 1, 0, 0));
    // Each pixel must have the background of a March cell, so no remains of text or of an event's
    // box are let through.
    EXPECT_EQ(CountColour(after, ScreenColours(view).shaded.rgb()), after.width() * after.height());
}

// Printing lays the same items out for the page, where column 3 starts at x = 330 instead of 300.
// The screen rectangle is compared after each way of printing, because a paper layout left behind
// would break hit tests and painting.
TEST_F(MonthlyViewTest, PrintsWithoutHighlightsAndKeepsTheScreenLayout) {
    AddMany(Day(2027, 3, 10), 3, "Wednesday");
    AddMany(Day(2027, 3, 11), 6, "Thursday");
    Show();
    Click(view, Qt::LeftButton, QPoint(350, 37));
    ASSERT_TRUE(view.HasSelectedEvent());
    // Shows that the selection is visible on screen, without which its absence from the page would
    // prove nothing.
    EXPECT_GT(CountColour(Paint(view), ScreenColours(view).selection.rgb()), 0);
    const CRect screenRect = view.CellItems(0, 3)[0].rect;

    QImage page(1160, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(view.PrintPage(page));
    EXPECT_EQ(CountColour(page, ScreenColours(view).selection.rgb()), 0);
    EXPECT_EQ(view.CellItems(0, 3)[0].rect, screenRect);
    page.save(ShotPath("monthly-print.png"));
    // On paper, rows of (500 - 17) / 5 = 96 take four lines as on screen: three items and "+3 more".
    const QStringList printed = DrawnTexts(true);
    EXPECT_TRUE(DrewName(printed, QStringLiteral("+3 more")));
    EXPECT_TRUE(DrewName(printed, QStringLiteral("Thursday 2")));
    EXPECT_FALSE(DrewName(printed, QStringLiteral("Thursday 3")));
    EXPECT_EQ(view.CellItems(0, 3)[0].rect, screenRect);

    EXPECT_TRUE(PrintToPdf("monthly-print"));
    EXPECT_EQ(view.CellItems(0, 3)[0].rect, screenRect);

    QSize logical, device;
    CRect content;
    view.GetPrintMetrics(page, logical, device, content);
    EXPECT_EQ(content, CRect(0, 0, 776, 500));
}

// A crowded five weeks for a person to look at, on screen and on paper.
TEST_F(MonthlyViewTest, RendersBusyWeeks) {
    BusyCalendar::Fill();
    Show(900, 640);
    Click(view, Qt::LeftButton, QPoint(150, 60));  // Monday 8 March, its second line
    ASSERT_TRUE(view.HasSelectedEvent());
    for (int row = 0; row < CMonthlyView::kRows; ++row) {
        for (int column = 0; column < CMonthlyView::kColumns; ++column) {
            // Checks the items of each cell against the cell's own rectangle, less the label
            // strip, with a crowded calendar and a window size other than the default.
            ExpectLinesInside(view.CellItems(row, column), CMonthlyView::CellRect(view.ClientRect(), row, column),
                              CMonthlyView::kLabelHeight);
        }
    }
    EXPECT_TRUE(Paint(view).save(ShotPath("monthly-busy.png")));
    EXPECT_TRUE(PrintToPdf("monthly-busy"));
}

}  // namespace

namespace {

// Every Wednesday at 09:00 from 3 March 2027, the one of 17 March moved to Friday the 19th and
// renamed, the one of 24 March skipped; a birthday with the year it began.
TEST_F(MonthlyViewTest, ACellShowsAChangedOccurrenceWhereItWentUnderItsOwnNameAndABirthdayWithTheAge) {
    AddEvent("Choir", COleDateTime(2027, 3, 3, 9, 0, 0), 0, [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        // The kind must be set before GetPattern is called, because the cast below trusts the
        // pattern to be of the matching class.
        e.GetRecurrence().SetPatternKind(kWeekly);
        // Bit 0 is Sunday, so bit 3 is Wednesday.
        static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern())->SetDays(1 << 3);
        COccurrenceChange moved;
        // A change is found by the day the series would have occurred on, not by the day it was
        // moved to; the new day and time are in start.
        moved.day = static_cast<int32_t>(COleDateTime::DayNumber(2027, 3, 17));
        moved.start = COleDateTime(2027, 3, 19, 18, 0, 0);
        moved.name = "Concert";
        COccurrenceChange skipped;
        skipped.day = static_cast<int32_t>(COleDateTime::DayNumber(2027, 3, 24));
        skipped.skipped = true;
        e.EditExtras().changes = {moved, skipped};
    });
    AddEvent("Mum", COleDateTime(1962, 3, 12, 0, 0, 0), 0, [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kYearly);
        auto* yearly = static_cast<CYearlyRePattern*>(e.GetRecurrence().GetPattern());
        yearly->SetMonth(3);
        yearly->SetDayOfMonth(12);
        // The age is the shown year less this one: 2027 - 1962 = 65, drawn in brackets after the
        // name.
        e.EditExtras().sinceYear = 1962;
        e.EditExtras().allDay = true;
    });
    Show();
    // The grid from Sunday 7 March: Wednesdays in column 3, Fridays in 5.
    EXPECT_EQ(view.CellItems(0, 3).size(), 1u);
    EXPECT_TRUE(view.CellItems(1, 3).empty()) << "moved away";
    EXPECT_EQ(view.CellItems(1, 5).size(), 1u);
    EXPECT_TRUE(view.CellItems(2, 3).empty()) << "skipped";
    EXPECT_EQ(view.CellItems(3, 3).size(), 1u);
    const QStringList drawn = DrawnTexts();
    EXPECT_TRUE(drawn.contains(QStringLiteral("Concert"))) << drawn.join(", ").toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("Mum (65)"))) << drawn.join(", ").toStdString();
    // 10 and 31 March and 7 April.
    int choirs = 0;
    // Compares only the end of each text, which allows for something drawn before the name. The
    // moved occurrence is drawn as "Concert" and is not counted.
    for (const QString& text : drawn) choirs += text.endsWith(QStringLiteral("Choir")) ? 1 : 0;
    EXPECT_EQ(choirs, 3) << drawn.join(", ").toStdString();
    Paint(view).save(ShotPath("monthly-changed-occurrences.png"));
}

}  // namespace
