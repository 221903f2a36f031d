// The Weekly view: the week planner's boxes, their lines, hit tests, keys and week stepping.

#include <QCursor>
#include <QSignalSpy>
#include <QWheelEvent>
#include <vector>

#include "DayBoxFixture.h"
#include "EventPainter.h"
#include "WeeklyView.h"

namespace {

// Monday 8 March 2027 starts the fixture's week; "now" is Wednesday 10 March at noon.
const COleDateTime kMonday = Day(2027, 3, 8);

class WeeklyViewTest : public DayBoxViewTest<CWeeklyView> {
protected:
    // A 700 x 480 client area: boxes 350 wide, rows of 160, Saturday and Sunday 80 high each.
    void Show(int w = 700, int h = 480) { DayBoxViewTest::Show(w, h); }

    void Reload() {
        view.ReloadItems();
        view.LayoutItems();
    }
};

TEST_F(WeeklyViewTest, SetDateFindsTheWeekFromMondayAndTheSelectedDay) {
    SetClientSize(view, 700, 480);
    struct Case {
        COleDateTime date;
        COleDateTime weekStart;
        int selectedDay;
    };
    const Case cases[] = {
        {COleDateTime(2027, 3, 10, 14, 30, 0), kMonday, 2},  // Wednesday afternoon
        {Day(2027, 3, 8), kMonday, 0},
        {Day(2027, 3, 13), kMonday, 5},  // Saturday: the week that began the Monday before
        {Day(2027, 3, 14), Day(2027, 3, 15), -1},  // Sunday: the next week, nothing selected
        {Day(2027, 1, 3), Day(2027, 1, 4), -1},  // a Sunday whose week starts in the new year's first days
    };
    for (const Case& c : cases) {
        QSignalSpy dateChanged(&view, &CBaseView::viewDateChanged);
        view.OnVScroll(CBaseView::kLineDown, 0);  // move the stepper off the middle first
        dateChanged.clear();
        view.SetDate(c.date);
        EXPECT_EQ(view.GetWeekStart(), c.weekStart) << c.date.Format("%F");
        EXPECT_EQ(view.GetSelectedDay(), c.selectedDay) << c.date.Format("%F");
        EXPECT_EQ(view.ScrollPos(), CWeeklyView::kScrollMiddle);
        EXPECT_EQ(dateChanged.count(), 0) << "SetDate tells the calendar window nothing";
    }
}

TEST_F(WeeklyViewTest, SelectedTimeTitleAndLabels) {
    Show();
    EXPECT_EQ(view.GetSelectedTime(), Day(2027, 3, 10));
    EXPECT_EQ(view.GetTitle(),
              CBaseView::FormatDateOnly(kMonday) + " - " + CBaseView::FormatDateOnly(Day(2027, 3, 14)));
    EXPECT_EQ(view.DayLabel(0), "Mon, Mar 08");
    EXPECT_EQ(view.DayLabel(6), "Sun, Mar 14");

    view.SetDate(Day(2027, 3, 14));  // a Sunday selects nothing: the time is now
    EXPECT_EQ(view.GetSelectedTime(), now);
}

TEST_F(WeeklyViewTest, DayBoxesFollowThePlannerLayout) {
    struct Case {
        CRect r;
        CRect boxes[7];
    };
    const Case cases[] = {
        {CRect(0, 0, 700, 480),
         {{0, 0, 350, 160},
          {0, 160, 350, 320},
          {0, 320, 350, 480},
          {350, 0, 700, 160},
          {350, 160, 700, 320},
          {350, 320, 700, 400},
          {350, 400, 700, 480}}},
        // Odd sizes: the right half is measured from the right edge, the pixels left over stay out.
        {CRect(0, 0, 701, 485),
         {{0, 0, 350, 161},
          {0, 161, 350, 322},
          {0, 322, 350, 483},
          {351, 0, 701, 161},
          {351, 161, 701, 322},
          {351, 322, 701, 403},
          {351, 403, 701, 483}}},
        // The printed page's content rectangle.
        {CRect(0, 0, 755, 500),
         {{0, 0, 377, 166},
          {0, 166, 377, 332},
          {0, 332, 377, 498},
          {378, 0, 755, 166},
          {378, 166, 755, 332},
          {378, 332, 755, 415},
          {378, 415, 755, 498}}},
    };
    for (const Case& c : cases) {
        for (int day = 0; day < 7; ++day) {
            EXPECT_EQ(CWeeklyView::DayBox(c.r, day), c.boxes[day]) << c.r.right << " day " << day;
        }
    }
}

TEST_F(WeeklyViewTest, ABoxShowsTheItemsThatFitAndEndsWithAMoreLineWhenSomeDoNot) {
    // Boxes of 160 pixels take (160 - 19) / 19 = 7 lines below their header, Saturday's and
    // Sunday's of 80 pixels 3.
    struct Case {
        int day;
        int events;
        int shown;  // items with a line
        int moreCount;  // 0: no "+N more" line
    };
    const Case cases[] = {
        {0, 9, 6, 3},  // Monday: six items, and the seventh line says "+3 more"
        {1, 7, 7, 0},  // Tuesday: exactly as many as the lines
        {5, 3, 3, 0},  // Saturday
        {6, 4, 2, 2},  // Sunday: one too many takes the last line and the one before
        {3, 1, 1, 0},
    };
    for (const Case& c : cases)
        AddMany(kMonday + COleDateTimeSpan(double(c.day)), c.events, "Day" + std::to_string(c.day));
    Show();
    const QStringList drawn = DrawnTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day);
        const CRect box = CWeeklyView::DayBox(view.ClientRect(), c.day);
        const auto& items = view.DayItems(c.day);
        ASSERT_EQ(items.size(), size_t(c.events));
        for (int i = 0; i < c.events; ++i) {
            const std::string name = "Day" + std::to_string(c.day) + " " + std::to_string(i);
            if (i < c.shown) {
                EXPECT_EQ(items[i].rect, CRect(box.left, box.top + 19 * (i + 1), box.right, box.top + 19 * (i + 2)))
                    << i;
                EXPECT_TRUE(DrewName(drawn, QString::fromStdString(name))) << name;
            } else {
                EXPECT_TRUE(items[i].rect.IsEmpty()) << i;
                EXPECT_FALSE(DrewName(drawn, QString::fromStdString(name))) << name;
            }
        }
        const CMoreLine& more = view.DayMoreLine(c.day);
        EXPECT_EQ(more.count, c.moreCount);
        if (c.moreCount == 0) {
            EXPECT_TRUE(more.rect.IsEmpty());
            continue;
        }
        // On the line after the last shown item, where one more item would have gone.
        EXPECT_EQ(more.rect, CRect(box.left, box.top + 19 * (c.shown + 1), box.right, box.top + 19 * (c.shown + 2)));
        EXPECT_FALSE(more.inLabel);
        EXPECT_EQ(drawn.count(QStringLiteral("+%1 more").arg(c.moreCount)), 1);
        // The line is no item: a click there hits the day and no item.
        int item = 0;
        EXPECT_EQ(view.HitTest(QPoint(box.left + 30, more.rect.top + 5), &item), c.day);
        EXPECT_EQ(item, -1);
    }

    // Growing the view gives room for more lines: Sunday's box of 100 pixels shows its four.
    SetClientSize(view, 700, 600);
    EXPECT_FALSE(view.DayItems(6)[3].rect.IsEmpty());
    EXPECT_EQ(view.DayMoreLine(6).count, 0);
    EXPECT_FALSE(DrawnTexts().contains(QStringLiteral("+2 more")));

    // Boxes too low for a single line below the header say it at the right of their header.
    SetClientSize(view, 700, 90);  // boxes of 30 pixels, Saturday's and Sunday's of 15
    for (int day : {0, 6}) {
        const CRect box = CWeeklyView::DayBox(view.ClientRect(), day);
        const CMoreLine& more = view.DayMoreLine(day);
        EXPECT_TRUE(more.inLabel) << day;
        EXPECT_EQ(more.count, day == 0 ? 9 : 4) << day;
        EXPECT_EQ(more.rect, CRect(box.left, box.top, box.right, std::min(box.top + 19, box.bottom))) << day;
    }
    const QStringList low = DrawnTexts();
    EXPECT_TRUE(low.contains(QStringLiteral("+9 more")));
    EXPECT_TRUE(low.contains(QStringLiteral("+4 more")));
}

TEST_F(WeeklyViewTest, ALeftClickOnAMoreLineAsksForItsDayInTheDailyView) {
    AddMany(Day(2027, 3, 13), 5, "Saturday");  // three lines: two items and "+3 more"
    AddMany(kMonday, 1, "Monday");
    Show();
    const CRect more = view.DayMoreLine(5).rect;
    ASSERT_FALSE(more.IsEmpty());
    const QPoint onMore(more.left + 40, more.top + 9);

    // Right on the line, only a left click follows it; both select the day.
    EXPECT_TRUE(DaysAskedBy(Qt::RightButton, onMore).empty());
    EXPECT_EQ(view.GetSelectedDay(), 5);
    view.SelectDay(0);
    EXPECT_EQ(DaysAskedBy(Qt::LeftButton, onMore), std::vector<COleDateTime>{Day(2027, 3, 13)});
    EXPECT_EQ(view.GetSelectedDay(), 5);
    EXPECT_FALSE(view.HasSelectedEvent());

    // Anywhere else a click only selects.
    for (QPoint elsewhere : {QPoint(more.left + 40, more.top - 5), QPoint(30, 25), QPoint(30, 100), QPoint(400, 5)}) {
        EXPECT_TRUE(DaysAskedBy(Qt::LeftButton, elsewhere).empty()) << elsewhere.x() << "," << elsewhere.y();
    }

    // The pointer shows the line can be clicked.
    QTest::mouseMove(view.viewport(), onMore);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(view.viewport(), QPoint(30, 25));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WeeklyViewTest, ReloadPutsEachOccurrenceOnEveryDayItCoversInTimeOrder) {
    const uint32_t before = AddEvent("Sunday before", Day(2027, 3, 7) + COleDateTimeSpan(0, 10, 0, 0));
    const uint32_t mon = AddEvent("Mon", kMonday + COleDateTimeSpan(0, 23, 45, 0), 0, [](CQvEvent& e) {
        e.SetDuration(30 * 3600);  // to Wednesday 05:45
    });
    const uint32_t sun = AddEvent("Sun", Day(2027, 3, 14) + COleDateTimeSpan(0, 8, 0, 0));
    const uint32_t daily = AddEvent("Daily", Day(2027, 3, 1) + COleDateTimeSpan(0, 7, 0, 0), 0, [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    });
    const uint32_t late = AddEvent("Late", Day(2027, 3, 14) + COleDateTimeSpan(0, 6, 0, 0));
    Show();
    ASSERT_NE(daily, 0u);
    (void)before;
    auto ids = [&](int day) {
        std::vector<uint32_t> out;
        for (const CEventLineItem& item : view.DayItems(day)) out.push_back(item.eventId);
        return out;
    };
    // The long event first on each of its days, as a bar, with its time only where it begins.
    for (int day = 0; day < 3; ++day) {
        EXPECT_EQ(ids(day), (std::vector<uint32_t>{mon, daily})) << day;
        EXPECT_TRUE(view.DayItems(day)[0].bar) << day;
        EXPECT_EQ(view.DayItems(day)[0].time == CEventItem::Time::Start, day == 0) << day;
    }
    EXPECT_EQ(ids(3), (std::vector<uint32_t>{daily}));
    // Filed later but earlier in the day: time order, not the list's.
    EXPECT_EQ(ids(6), (std::vector<uint32_t>{late, daily, sun}));
    const QStringList drawn = DrawnTexts();
    EXPECT_TRUE(drawn.contains(CEventPainter::TimeText(view.DayItems(6)[0].begin) + QStringLiteral(" Late")));
}

TEST_F(WeeklyViewTest, HitTestFindsTheBoxAndTheItemUnderAPoint) {
    const std::vector<uint32_t> tuesday = AddMany(Day(2027, 3, 9), 2, "Tuesday");
    AddMany(Day(2027, 3, 14), 1, "Sunday");
    SetClientSize(view, 701, 480);  // an odd width leaves column 350 in no box
    view.SetDate(Day(2027, 3, 10));
    struct Case {
        QPoint p;
        int day, item;
    };
    const Case cases[] = {
        {{0, 0}, 0, -1},     {{349, 159}, 0, -1}, {{350, 10}, -1, -1}, {{351, 10}, 3, -1},  {{10, 160}, 1, -1},
        {{10, 178}, 1, -1},  {{10, 179}, 1, 0},   {{349, 197}, 1, 0},  {{10, 198}, 1, 1},   {{10, 217}, 1, -1},
        {{400, 399}, 5, -1}, {{400, 400}, 6, -1}, {{400, 419}, 6, 0},  {{700, 479}, 6, -1}, {{10, 479}, 2, -1},
    };
    for (const Case& c : cases) {
        int item = 7;
        EXPECT_EQ(view.HitTest(c.p, &item), c.day) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(item, c.item) << c.p.x() << "," << c.p.y();
    }
    ASSERT_EQ(tuesday.size(), 2u);
}

TEST_F(WeeklyViewTest, ClicksSelectTheDayAndItem) {
    const std::vector<uint32_t> tuesday = AddMany(Day(2027, 3, 9), 2, "Tuesday");
    Show();
    QSignalSpy dateChanged(&view, &CBaseView::viewDateChanged);

    Click(view, Qt::LeftButton, QPoint(20, 200));  // Tuesday's second line
    EXPECT_EQ(view.GetSelectedDay(), 1);
    EXPECT_TRUE(view.HasSelectedEvent());
    EXPECT_EQ(view.GetSelectedEventId(), tuesday[1]);
    ASSERT_EQ(dateChanged.count(), 1);
    EXPECT_EQ(dateChanged.takeFirst().at(0).value<COleDateTime>(), Day(2027, 3, 9));

    // A right press selects like a left one.
    Click(view, Qt::RightButton, QPoint(500, 30));  // Thursday, below its header: no item
    EXPECT_EQ(view.GetSelectedDay(), 3);
    EXPECT_FALSE(view.HasSelectedEvent());
    EXPECT_EQ(view.GetSelectedEventId(), 0u);

    Click(view, Qt::LeftButton, QPoint(20, 181));
    ASSERT_EQ(view.GetSelectedEventId(), tuesday[0]);
    view.ClearSelectedItem();
    EXPECT_FALSE(view.HasSelectedEvent());
    EXPECT_EQ(view.GetSelectedDay(), 1);
}

TEST_F(WeeklyViewTest, ArrowKeysMoveThroughThePlannerWithoutWrapping) {
    Show();
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    const Case cases[] = {
        {-1, Qt::Key_Right, 2}, {-1, Qt::Key_Down, 0}, {-1, Qt::Key_Up, -1},  {-1, Qt::Key_Left, -1},
        {0, Qt::Key_Up, 0},     {0, Qt::Key_Down, 1},  {2, Qt::Key_Down, 3},  {3, Qt::Key_Up, 2},
        {6, Qt::Key_Down, 6},   {0, Qt::Key_Right, 3}, {1, Qt::Key_Right, 4}, {2, Qt::Key_Right, 5},
        {3, Qt::Key_Right, 3},  {6, Qt::Key_Right, 6}, {0, Qt::Key_Left, 0},  {2, Qt::Key_Left, 2},
        {3, Qt::Key_Left, 0},   {4, Qt::Key_Left, 1},  {5, Qt::Key_Left, 2},  {6, Qt::Key_Left, 2},
    };
    for (const Case& c : cases) {
        view.SetDate(Day(2027, 3, 7));  // a Sunday: the next week, no day selected
        view.SelectDay(c.from);
        ASSERT_EQ(view.GetSelectedDay(), c.from);
        Key(view, c.key);
        EXPECT_EQ(view.GetSelectedDay(), c.to) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(WeeklyViewTest, EveryKeyButAModifierOrAnArrowForgetsTheSelectedItem) {
    AddMany(kMonday, 1, "Monday");
    Show();
    Click(view, Qt::LeftButton, QPoint(20, 25));
    ASSERT_TRUE(view.HasSelectedEvent());
    // Ctrl and Shift begin the calendar window's shortcuts for the selected event.
    Key(view, Qt::Key_Control);
    Key(view, Qt::Key_Shift);
    EXPECT_TRUE(view.HasSelectedEvent());
    Key(view, Qt::Key_A);
    EXPECT_FALSE(view.HasSelectedEvent());
    EXPECT_EQ(view.GetSelectedDay(), 0);

    Click(view, Qt::LeftButton, QPoint(20, 25));
    Key(view, Qt::Key_Up);  // no day above Monday: the day and its item stay
    EXPECT_EQ(view.GetSelectedDay(), 0);
    EXPECT_TRUE(view.HasSelectedEvent());
}

TEST_F(WeeklyViewTest, StepsWeeksPastTheEndsOfTheScrollBar) {
    AddMany(kMonday, 1, "Monday");
    Show();
    Click(view, Qt::LeftButton, QPoint(520, 180));  // Friday
    ASSERT_EQ(view.GetSelectedDay(), 4);
    QSignalSpy rangeChanged(&view, &CBaseView::viewRangeChanged);
    QSignalSpy dateChanged(&view, &CBaseView::viewDateChanged);

    for (int i = 0; i < 30; ++i) view.OnVScroll(CBaseView::kLineDown, 0);
    EXPECT_EQ(view.ScrollPos(), CWeeklyView::kScrollMax);  // the thumb stops at 51
    EXPECT_EQ(view.GetWeekStart(), kMonday + COleDateTimeSpan(30.0 * 7));
    EXPECT_EQ(rangeChanged.count(), 30);
    ASSERT_EQ(dateChanged.count(), 30);
    EXPECT_EQ(dateChanged.last().at(0).value<COleDateTime>(), kMonday + COleDateTimeSpan(30.0 * 7 + 4));
    EXPECT_EQ(view.GetSelectedDay(), 4);  // the same weekday of each new week
    EXPECT_TRUE(view.DayItems(0).empty());  // reloaded for the new week

    // Pages step one week too; the thumb's distance is the number of weeks.
    view.OnVScroll(CBaseView::kPageUp, 0);
    EXPECT_EQ(view.ScrollPos(), 50);
    EXPECT_EQ(view.GetWeekStart(), kMonday + COleDateTimeSpan(29.0 * 7));
    view.OnVScroll(CBaseView::kThumbTrack, 0);
    EXPECT_EQ(view.ScrollPos(), 0);
    EXPECT_EQ(view.GetWeekStart(), kMonday + COleDateTimeSpan(-21.0 * 7));
    view.OnVScroll(CBaseView::kLineUp, 0);  // at the top the week still moves
    EXPECT_EQ(view.ScrollPos(), 0);
    EXPECT_EQ(view.GetWeekStart(), kMonday + COleDateTimeSpan(-22.0 * 7));

    // Requests that change nothing say nothing.
    rangeChanged.clear();
    for (auto r : {CBaseView::kEndScroll, CBaseView::kTop, CBaseView::kBottom}) view.OnVScroll(r, 40);
    view.OnVScroll(CBaseView::kThumbPosition, 0);
    EXPECT_EQ(rangeChanged.count(), 0);

    // Keys and the wheel step like the bar.
    view.SetDate(Day(2027, 3, 10));
    Key(view, Qt::Key_PageDown);
    EXPECT_EQ(view.GetWeekStart(), Day(2027, 3, 15));
    QWheelEvent up(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 360),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &up);  // one week back, whatever the delta
    EXPECT_EQ(view.GetWeekStart(), kMonday);
    QWheelEvent down(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -15),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &down);
    EXPECT_EQ(view.GetWeekStart(), Day(2027, 3, 15));
}

TEST_F(WeeklyViewTest, ReloadKeepsTheSelectedDayAndForgetsTheItem) {
    AddMany(Day(2027, 3, 11), 1, "Thursday");
    Show();
    Click(view, Qt::LeftButton, QPoint(400, 25));
    ASSERT_TRUE(view.HasSelectedEvent());
    const uint32_t added = AddEvent("Added", Day(2027, 3, 11) + COleDateTimeSpan(0, 8, 0, 0));
    Reload();
    EXPECT_EQ(view.GetSelectedDay(), 3);
    EXPECT_FALSE(view.HasSelectedEvent());
    ASSERT_EQ(view.DayItems(3).size(), 2u);
    EXPECT_EQ(view.DayItems(3)[0].eventId, added);  // at 08:00, before the 09:00 one
    EXPECT_EQ(view.DayItems(3)[0].rect, CRect(350, 19, 700, 38));
}

TEST_F(WeeklyViewTest, RemovingTheSelectedItemLaysTheDayOutAgain) {
    const std::vector<uint32_t> ids = AddMany(Day(2027, 3, 12), 3, "Friday");
    Show();
    EXPECT_FALSE(view.RemoveSelectedItem());  // a day but no item
    Click(view, Qt::LeftButton, QPoint(400, 180));
    ASSERT_EQ(view.GetSelectedEventId(), ids[0]);
    EXPECT_TRUE(view.RemoveSelectedItem());
    EXPECT_FALSE(view.HasSelectedEvent());
    ASSERT_EQ(view.DayItems(4).size(), 2u);
    EXPECT_EQ(view.DayItems(4)[0].eventId, ids[1]);
    EXPECT_EQ(view.DayItems(4)[0].rect, CRect(350, 179, 700, 198));
}

TEST_F(WeeklyViewTest, AnItemWhoseEventWasDeletedDrawsNothing) {
    SetNow(Day(2027, 3, 1));  // the event is to come: not dimmed
    const uint32_t typeId = AddType("Red", 3, 0x0000FF);
    const uint32_t id = AddEvent("Vanishing", Day(2027, 3, 9) + COleDateTimeSpan(0, 9, 0, 0), typeId);
    Show();
    const QRect line = view.DayItems(1)[0].rect.ToQRect();
    const QImage withEvent = Paint(view).copy(line);
    EXPECT_GT(CountColour(withEvent, qRgb(255, 0, 0)), 0) << "the name in its type's colour";

    ASSERT_TRUE(GetEventList().Remove(id));
    view.viewport()->update();
    // Only the box's background is left where the line was (its top row is the header's rule).
    const QImage after = Paint(view).copy(line.adjusted(0, 1, 0, 0));
    EXPECT_EQ(CountColour(after, view.palette().color(QPalette::Base).rgb()), after.width() * after.height());

    // Its id is no longer there to be found when selected.
    Click(view, Qt::LeftButton, QPoint(20, 185));
    EXPECT_EQ(view.GetSelectedEventId(), id);
    CQvEvent e;
    EXPECT_FALSE(GetEventList().Lookup(view.GetSelectedEventId(), e));
}

TEST_F(WeeklyViewTest, PrintsOnePageWithoutSelectionOrIconsAndKeepsTheScreenLayout) {
    AddMany(Day(2027, 3, 13), 6, "Saturday");
    Show();
    Click(view, Qt::LeftButton, QPoint(400, 340));  // Saturday and its first item
    ASSERT_TRUE(view.HasSelectedEvent());
    const CRect screenRect = view.DayItems(5)[0].rect;
    const QImage onScreen = Paint(view);
    EXPECT_GT(CountColour(onScreen, ScreenColours(view).selection.rgb()), 0);

    QImage page(1160, 800, QImage::Format_RGB32);  // the page's own proportions: 1 unit = 2 pixels
    page.fill(Qt::white);
    ASSERT_TRUE(view.PrintPage(page));
    EXPECT_EQ(CountColour(page, ScreenColours(view).selection.rgb()), 0) << "no highlight in print";
    EXPECT_EQ(view.DayItems(5)[0].rect, screenRect);
    EXPECT_TRUE(view.HasSelectedEvent());
    // On paper the Saturday box (332..415 of 500) has (83 - 19) / 19 = 3 lines: two items and
    // "+4 more", which tells the reader without a link to follow.
    page.save(ShotPath("weekly-print.png"));
    const QStringList printed = DrawnTexts(true);
    EXPECT_TRUE(DrewName(printed, QStringLiteral("+4 more")));
    EXPECT_TRUE(DrewName(printed, QStringLiteral("Saturday 1")));
    EXPECT_FALSE(DrewName(printed, QStringLiteral("Saturday 2")));
    EXPECT_EQ(view.DayItems(5)[0].rect, screenRect);

    EXPECT_TRUE(PrintToPdf("weekly-print"));
    EXPECT_EQ(view.DayItems(5)[0].rect, screenRect);

    QSize logical, device;
    CRect content;
    view.GetPrintMetrics(page, logical, device, content);
    EXPECT_EQ(logical, QSize(841, 580));
    EXPECT_EQ(content, CRect(0, 0, 776, 500));
}

TEST_F(WeeklyViewTest, APrintoutListsEachDayInTimeOrderWithTimesAndLongEventsOnEveryDay) {
    const uint32_t late = AddEvent("Late", Day(2027, 3, 9) + COleDateTimeSpan(0, 15, 0, 0));
    AddEvent("Early", Day(2027, 3, 9) + COleDateTimeSpan(0, 8, 0, 0));
    AddEvent("Trip", Day(2027, 3, 9) + COleDateTimeSpan(0, 10, 0, 0), 0,
             [](CQvEvent& e) { e.SetDuration(2 * 86400); });  // to Thursday 10:00
    Show();
    const QStringList printed = DrawnTexts(true);
    const int64_t lateBegin = view.DayItems(1)[2].begin;
    ASSERT_EQ(view.DayItems(1)[2].eventId, late);
    const QString early = CEventPainter::TimeText(lateBegin - 7 * 3600) + QStringLiteral(" Early");
    const QString later = CEventPainter::TimeText(lateBegin) + QStringLiteral(" Late");
    const QString trip = CEventPainter::TimeText(lateBegin - 5 * 3600) + QStringLiteral(" Trip");
    ASSERT_TRUE(printed.contains(early)) << printed.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(printed.contains(later));
    ASSERT_TRUE(printed.contains(trip));
    // Tuesday: the trip first, then by time; Wednesday and Thursday show the trip without a time.
    EXPECT_LT(printed.indexOf(trip), printed.indexOf(early));
    EXPECT_LT(printed.indexOf(early), printed.indexOf(later));
    EXPECT_EQ(printed.count(QStringLiteral("Trip")), 2);
}

// A crowded week for a person to look at, on screen and on paper; each shown line stays in its box.
TEST_F(WeeklyViewTest, RendersABusyWeek) {
    BusyCalendar::Fill();
    Show(800, 600);
    Click(view, Qt::LeftButton, QPoint(30, 30));  // Monday's first event
    ASSERT_TRUE(view.HasSelectedEvent());
    for (int day = 0; day < 7; ++day) {
        ExpectLinesInside(view.DayItems(day), CWeeklyView::DayBox(view.ClientRect(), day), CWeeklyView::kLineHeight);
    }
    EXPECT_TRUE(Paint(view).save(ShotPath("weekly-busy.png")));
    EXPECT_TRUE(PrintToPdf("weekly-busy"));
}

}  // namespace
