// The event list: cell texts, icons and colours from the events, the row maps kept inverse by
// fill, append, remove and sort, the drawn rows and the printed table.

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <climits>
#include <memory>

#include "CalendarFixture.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "PrintCommands.h"
#include "calendar/printing/PrintRecorder.h"
#include "TypeIcons.h"

namespace {

// Joins a real model to a real list view. The model keeps only event ids by row; texts, icons and
// colours are looked up in the global event list when asked for. That is why tests add events
// first, then call Fill or AppendRow, and can remove an event behind the model's back.
class EventListTest : public CalendarTest {
protected:
    EventListTest() : list("EventListView", CEventListView::kAllEventsId) { list.SetModel(&model); }

    // The ids of the rows, in row order.
    std::vector<uint32_t> Rows() const {
        // An id starts at 0, which no row may hold, so a row without an event shows up as 0 in the
        // comparison.
        std::vector<uint32_t> ids;
        for (int row = 0; row < model.Count(); ++row) {
            uint32_t id = 0;
            EXPECT_TRUE(model.EventOfRow(row, id));
            ids.push_back(id);
        }
        return ids;
    }
    std::vector<QString> Column(int column) const {
        std::vector<QString> texts;
        for (int row = 0; row < model.Count(); ++row) texts.push_back(list.GetCellText(row, column));
        return texts;
    }
    // The two maps are inverse and cover rows 0..n-1; the list shows as many rows.
    void ExpectInverse() const {
        // Goes from row to id and back to the row. If one id stood in rows 0 and 2, the way back
        // could name only one of them and the check would fail for the other.
        ASSERT_EQ(model.rowCount(), model.Count());
        for (int row = 0; row < model.Count(); ++row) {
            uint32_t id = 0;
            ASSERT_TRUE(model.EventOfRow(row, id));
            int back = -1;
            ASSERT_TRUE(model.RowOfEvent(id, back));
            EXPECT_EQ(back, row);
        }
        // The row just past the end and row -1 must both be refused, also when the model is empty
        // and the loop above checks nothing.
        uint32_t id = 0;
        EXPECT_FALSE(model.EventOfRow(model.Count(), id));
        EXPECT_FALSE(model.EventOfRow(-1, id));
    }

    // The start is a day after the fixture's present time, 2027-03-10 12:00, and the type id is 0,
    // so whatever icon a row shows comes from the adjustment.
    static uint32_t AddWith(const std::string& name, const std::function<void(CQvEvent&)>& adjust) {
        return AddEvent(name, COleDateTime(2027, 3, 11, 10, 0, 0), 0, adjust);
    }

    // Declared before the list, so it is built first and destroyed last; the view never outlives
    // the model it was given.
    CEventListModel model;
    CEventListView list;
};

// Whole days, hours and minutes are split off in turn and units that come to zero are left out:
// 90061 seconds give "1 day,1 hour,1 min", 86700 give "1 day,5 min". Nothing is rounded up, unit
// names stay singular, days are the largest unit, and less than a minute or a negative length
// gives an empty text.
TEST(DurationText, DaysHoursAndMinutesWithSecondsLeftOut) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {90, "1 min"},
        {59, ""},
        {0, ""},
        {86400, "1 day"},
        {86400 + 3600 + 60 + 1, "1 day,1 hour,1 min"},
        {2 * 86400 + 3 * 3600, "2 day,3 hour"},
        {86400 + 5 * 60, "1 day,5 min"},
        {3600 + 60, "1 hour,1 min"},
        {7200 + 59, "2 hour"},
        {1800, "30 min"},
        {400 * 86400, "400 day"},
        {-3600, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CEventListView::DurationText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

TEST_F(EventListTest, ColumnsHaveTheirHeadersAndScreenAndPaperWidths) {
    using Fit = CReportListCtrl::Column::Fit;
    // Screen and paper widths are separate settings: Recurrence has 100 on the screen but 150 on
    // paper, while Time shrinks from 100 to 50.
    const struct {
        const char* header;
        int screen;  // until the list is first shown with rows
        int paper;
        Fit fit;
    } expected[] = {{"Name", 200, 200, Fit::Rest},
                    {"Time", 100, 50, Fit::Content},
                    {"Type", 80, 50, Fit::Narrowable},
                    {"Recurrence", 100, 150, Fit::Narrowable},
                    {"Duration", 50, 50, Fit::Content}};
    ASSERT_EQ(list.Columns().size(), 5u);
    ASSERT_EQ(list.horizontalHeader()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Columns()[i].header, QString::fromLatin1(expected[i].header));
        EXPECT_EQ(list.Columns()[i].paperWidth, expected[i].paper);
        EXPECT_EQ(list.Columns()[i].fit, expected[i].fit) << i;
        // The name takes what the others leave.
        if (expected[i].fit == Fit::Rest) {
            // A stretched section gets its width from the room left over, so its size is not
            // compared with the 200 in the table.
            EXPECT_EQ(list.horizontalHeader()->sectionResizeMode(i), QHeaderView::Stretch);
        } else {
            EXPECT_EQ(list.horizontalHeader()->sectionSize(i), expected[i].screen) << i;
        }
        EXPECT_EQ(model.headerData(i, Qt::Horizontal).toString(), QString::fromLatin1(expected[i].header));
    }
    EXPECT_EQ(list.horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(list.isVisible());  // the owner shows it
    EXPECT_EQ(list.ControlId(), 111);
}

TEST_F(EventListTest, CellsComeFromTheRowsEvent) {
    const uint32_t type = AddType("Meeting", 5, 0x0000FF);
    // The pattern is daily, whatever the variable is called, so an occurrence falls on today: the
    // start on March 1 at 09:30 is shown as 09:30 on March 10.
    const uint32_t weekly = AddEvent("Standup", COleDateTime(2027, 3, 1, 9, 30, 0), type, [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
        e.SetDuration(5400);
    });
    // Type id 999 was never added and 59 seconds are less than a minute, so both the type and the
    // duration cell have to stay empty.
    const uint32_t once =
        AddEvent("Dentist", COleDateTime(2027, 4, 2, 14, 5, 0), 999, [](CQvEvent& e) { e.SetDuration(59); });
    model.Fill();
    // The row is asked for, not assumed: Fill puts one-time events first, so the event added first
    // does not get row 0.
    int row = -1;
    ASSERT_TRUE(model.RowOfEvent(weekly, row));
    CQvEvent copy;
    ASSERT_TRUE(GetEventList().Lookup(weekly, copy));
    EXPECT_EQ(list.GetCellText(row, 0), QStringLiteral("Standup"));
    // The recurrence's occurrence for today (now is 2027-03-10 12:00).
    EXPECT_EQ(list.GetCellText(row, 1), QStringLiteral("09:30 - Mar 10,2027"));
    EXPECT_EQ(list.GetCellText(row, 2), QStringLiteral("Meeting"));
    // The expected text is taken from the stored event's own recurrence, which keeps this test
    // free of the exact wording.
    EXPECT_EQ(list.GetCellText(row, 3), QString::fromStdString(copy.GetRecurrence().GetDescription()));
    EXPECT_FALSE(list.GetCellText(row, 3).isEmpty());
    EXPECT_EQ(list.GetCellText(row, 4), QStringLiteral("1 hour,30 min"));
    // Column 5 is one past the last and gives an empty text.
    EXPECT_EQ(list.GetCellText(row, 5), QString());

    ASSERT_TRUE(model.RowOfEvent(once, row));
    EXPECT_EQ(list.GetCellText(row, 1), QStringLiteral("14:05 - Apr 02,2027"));
    EXPECT_EQ(list.GetCellText(row, 2), QString());  // its type does not exist
    EXPECT_EQ(list.GetCellText(row, 3), QString());
    EXPECT_EQ(list.GetCellText(row, 4), QString());
    // What the model hands the list's display requests is the same text.
    EXPECT_EQ(model.data(model.index(row, 0)).toString(), QStringLiteral("Dentist"));

    // A row whose event is gone shows nothing.
    GetEventList().Remove(once);
    // The event left the event list but its row is still in the model. The cells turn empty
    // without a new Fill because their text is looked up on each request.
    for (int column = 0; column < 5; ++column) EXPECT_EQ(list.GetCellText(row, column), QString());
}

TEST_F(EventListTest, ANameLongerThanTheDisplayBufferIsCutForDisplayRequestsOnly) {
    const std::string longName(400, 'x');
    // The emoji is one character but two UTF-16 units, so this name is exactly
    // kDisplayTextCapacity units long. A plain cut to capacity - 1 would keep the first half of
    // the pair.
    std::string pair =
        std::string(CReportListCtrl::kDisplayTextCapacity - 2, 'y') + "\xF0\x9F\x98\x80";  // an emoji last
    AddEvent(longName, COleDateTime(2027, 3, 11, 10, 0, 0));
    AddEvent(pair, COleDateTime(2027, 3, 11, 11, 0, 0));
    model.Fill();
    // The cut text is one unit shorter than the capacity. The 400 letters show the cut only as
    // long as the capacity stays at 400 or less.
    EXPECT_EQ(model.data(model.index(0, 0)).toString().size(), CReportListCtrl::kDisplayTextCapacity - 1);
    EXPECT_EQ(list.GetCellText(0, 0).size(), 400);  // drawing and printing take the whole name
    // A character outside the basic plane is not split in two.
    const QString cut = model.data(model.index(1, 0)).toString();
    // The half that would fit is dropped as well, which leaves the letters alone: capacity - 2
    // units.
    EXPECT_EQ(cut, QString(CReportListCtrl::kDisplayTextCapacity - 2, QLatin1Char('y')));
}

// Each case sets one state and names the three icons expected, where -1 means that the place stays
// empty.
TEST_F(EventListTest, RowIconsTellStateTypeAndRecurrence) {
    const uint32_t type = AddType("Call", 4);
    const struct {
        const char* name;
        std::function<void(CQvEvent&)> adjust;
        int status, typeIcon, extra;
    } cases[] = {
        {"active", [](CQvEvent&) {}, -1, -1, -1},
        {"disabled", [](CQvEvent& e) { e.SetEnabled(0); }, kStatusDisabled, -1, -1},
        {"disabled and accepted",
         [](CQvEvent& e) {
             // The event is both accepted and disabled; the disabled icon has to win over the
             // finished one.
             e.Accept();
             e.SetEnabled(0);
         },
         kStatusDisabled, -1, -1},
        {"accepted", [](CQvEvent& e) { e.Accept(); }, kStatusFinished, -1, -1},
        {"snoozed", [](CQvEvent& e) { e.Snooze(300); }, kStatusSnoozed, -1, -1},
        {"typed", [type](CQvEvent& e) { e.SetTypeId(type); }, -1, 4, -1},
        {"recurring", [](CQvEvent& e) { MakeDaily(e); }, -1, -1, kStatusRecurring},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the new event lands in row 0. The events of earlier cases
        // stay in the event list but have no row.
        model.Clear();
        const uint32_t id = AddWith(c.name, c.adjust);
        ASSERT_EQ(model.AppendRow(id), 0);
        // 9 is neither -1 nor an icon expected here, so an output that GetRowIcons leaves unset
        // makes the case fail.
        int status = 9, typeIcon = 9, extra = 9;
        list.GetRowIcons(0, status, typeIcon, extra);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(typeIcon, c.typeIcon) << c.name;
        EXPECT_EQ(extra, c.extra) << c.name;
    }
    // A row without an event, or whose event is gone, has no icons.
    const uint32_t gone = AddWith("gone", [](CQvEvent& e) { e.SetEnabled(0); });
    model.Clear();
    model.AppendRow(gone);
    GetEventList().Remove(gone);
    // Row 0 still holds the id of the removed event; row 1 is past the end.
    for (int row : {0, 1}) {
        int status = 9, typeIcon = 9, extra = 9;
        list.GetRowIcons(row, status, typeIcon, extra);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(typeIcon, -1);
        EXPECT_EQ(extra, -1);
    }
}

TEST_F(EventListTest, RowTextColourIsTheTypesWhiteWhenGoneBlackOtherwise) {
    const uint32_t type = AddType("Red", 0, 0x0000FF);  // RGB(255, 0, 0)
    const uint32_t typed = AddEvent("typed", COleDateTime(2027, 3, 11, 10, 0, 0), type);
    // No type has the id 12345, so the colour falls back to black.
    const uint32_t untyped = AddEvent("untyped", COleDateTime(2027, 3, 11, 10, 0, 0), 12345);
    const uint32_t gone = AddEvent("gone", COleDateTime(2027, 3, 11, 10, 0, 0), type);
    model.Fill();
    // Removed after Fill, so the row remains. It has to turn white even though its type, the red
    // one, still exists.
    GetEventList().Remove(gone);
    auto colour = [this](uint32_t id) {
        int row = -1;
        EXPECT_TRUE(model.RowOfEvent(id, row));
        return list.GetRowTextColor(row);
    };
    EXPECT_EQ(colour(typed), QColor(255, 0, 0));
    EXPECT_EQ(colour(untyped), QColor(Qt::black));
    EXPECT_EQ(colour(gone), QColor(Qt::white));
    EXPECT_EQ(list.GetRowTextColor(model.Count()), QColor(Qt::black));  // no event in the row
    // Row 0 is the typed event, the first one-time event added; the model has to hand the view the
    // same colour as GetRowTextColor gives.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
}

// The kinds are added in turn and the dates run against the expected order: o1 in May stays before
// o2 in February, and both come before r2 from 2026. Only the kind and then the order of adding
// explain the result.
TEST_F(EventListTest, FillTakesOneTimeEventsFirstThenRecurringEachInListOrder) {
    const uint32_t r1 = AddEvent("r1", COleDateTime(2027, 1, 1, 8, 0, 0), 0, MakeDaily);
    const uint32_t o1 = AddEvent("o1", COleDateTime(2027, 5, 1, 8, 0, 0));
    const uint32_t r2 = AddEvent("r2", COleDateTime(2026, 1, 1, 8, 0, 0), 0, MakeDaily);
    const uint32_t o2 = AddEvent("o2", COleDateTime(2027, 2, 1, 8, 0, 0));
    model.Fill();
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{o1, o2, r1, r2}));
    ExpectInverse();
    // A second fill starts afresh.
    model.Fill();
    // Four, not eight: Fill drops the old rows before it adds the events again.
    EXPECT_EQ(model.Count(), 4);
    model.Clear();
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.rowCount(), 0);
    ExpectInverse();
}

TEST_F(EventListTest, AppendAddsAtTheEndAndRefusesIdZero) {
    model.Fill();
    EXPECT_EQ(model.AppendRow(0), -1);
    // The return value is the event's row. Ids 7 and 3 belong to no event here, which AppendRow
    // does not mind.
    EXPECT_EQ(model.AppendRow(7), 0);
    EXPECT_EQ(model.AppendRow(3), 1);
    // An id that has its row keeps it, so that each row still has its own event.
    EXPECT_EQ(model.AppendRow(7), 0);
    EXPECT_EQ(model.Count(), 2);
    // 9 becomes row 2 and 11 becomes row 3; 3 already has row 1, 0 is refused, and the second 9
    // finds its row taken.
    model.AppendRows({9, 3, 0, 11, 9});
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{7, 3, 9, 11}));
    ExpectInverse();
}

TEST_F(EventListTest, RemovingRowThreeOfTenMovesTheLaterRowsUp) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(AddEvent("e" + std::to_string(i), COleDateTime(2027, 4, 1 + i, 9, 0, 0)));
    model.Fill();
    ASSERT_EQ(Rows(), ids);
    // The ids from rows 4 to 9 move to rows 3 to 8, so the map from id to row has to change for
    // six events, not just lose one entry.
    EXPECT_TRUE(model.RemoveEvent(ids[3]));
    std::vector<uint32_t> expected = ids;
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(model.Count(), 9);
    ExpectInverse();
    int row = -1;
    EXPECT_FALSE(model.RowOfEvent(ids[3], row));
    // Removing an id that has no row, or id 0, reports false and leaves the rows as they are.
    EXPECT_FALSE(model.RemoveEvent(ids[3]));
    EXPECT_FALSE(model.RemoveEvent(0));
    // First and last rows too.
    EXPECT_TRUE(model.RemoveEvent(ids[0]));
    // Two rows are gone by now, so ids[9] stands in row 7, the last of eight.
    EXPECT_TRUE(model.RemoveEvent(ids[9]));
    expected = {ids[1], ids[2], ids[4], ids[5], ids[6], ids[7], ids[8]};
    EXPECT_EQ(Rows(), expected);
    ExpectInverse();
}

// Names compare by their bytes, not as a dictionary would: digits, capitals, underscore, small
// letters, then the accented word, whose UTF-8 starts with 0xC3. "10" comes before "9" because the
// character 1 is less than 9.
TEST_F(EventListTest, SortingByNameIsByteOrderAscendingEveryTime) {
    for (const char* name : {"banana", "Cherry", "apple", "Apple", "_under", "Zed", "\xC3\xA9t\xC3\xA9", "10", "9"}) {
        AddEvent(name, COleDateTime(2027, 4, 1, 9, 0, 0));
    }
    model.Fill();
    const std::vector<QString> ascending = {
        "10", "9", "Apple", "Cherry", "Zed", "_under", "apple", "banana", QString::fromUtf8("\xC3\xA9t\xC3\xA9")};
    // Clicking the header twice leaves it ascending both times.
    for (int click = 0; click < 2; ++click) {
        // The second call must not turn the order round, as a header click does in many other
        // lists.
        model.SortByColumn(0);
        EXPECT_EQ(Column(0), ascending) << click;
        ExpectInverse();
    }
}

TEST_F(EventListTest, SortingByTimeFollowsTheNextReminderNotTheShownOccurrence) {
    // Shown at 10:00 but reminding at 08:00 (two hours before).
    const uint32_t early = AddEvent("late occurrence", COleDateTime(2027, 3, 11, 10, 0, 0), 0,
                                    [](CQvEvent& e) { e.SetRemindBefore(7200); });
    const uint32_t plain = AddEvent("plain", COleDateTime(2027, 3, 11, 9, 0, 0));
    // Snoozed until a time before both.
    const uint32_t snoozed =
        AddEvent("snoozed", COleDateTime(2027, 3, 12, 9, 0, 0), 0, [](CQvEvent& e) { e.Snooze(60); });
    const uint32_t tonight = AddEvent("daily at 23:00", COleDateTime(2027, 1, 1, 23, 0, 0), 0, MakeDaily);
    model.Fill();
    model.SortByColumn(1);
    // The snooze ends first, then comes 23:00 tonight, then the reminder at 08:00 tomorrow (10:00
    // less 7200 seconds), then 09:00. Sorted by the times shown, "plain" would stand before "late
    // occurrence" and the snoozed event, shown for March 12, would come last.
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{snoozed, tonight, early, plain}));
    EXPECT_EQ(list.GetCellText(2, 1), QStringLiteral("10:00 - Mar 11,2027"));
    EXPECT_EQ(list.GetCellText(1, 1), QStringLiteral("23:00 - Mar 10,2027"));
    ExpectInverse();
}

TEST_F(EventListTest, SortingByTypeTakesAMissingTypeAsUndefined) {
    const uint32_t alpha = AddType("Alpha", 0);
    const uint32_t zulu = AddType("Zulu", 0);
    const uint32_t lower = AddType("aardvark", 0);
    const uint32_t z = AddEvent("z", COleDateTime(2027, 4, 1, 9, 0, 0), zulu);
    // Type id 4242 does not exist.
    const uint32_t none = AddEvent("none", COleDateTime(2027, 4, 1, 9, 0, 0), 4242);
    const uint32_t a = AddEvent("a", COleDateTime(2027, 4, 1, 9, 0, 0), alpha);
    const uint32_t l = AddEvent("l", COleDateTime(2027, 4, 1, 9, 0, 0), lower);
    model.Fill();
    model.SortByColumn(2);
    // In byte order "Alpha" < "Undefined" < "Zulu" < "aardvark", so the event without a type lands
    // in the middle, not at an end as an empty text would.
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{a, none, z, l}));
    EXPECT_EQ(list.GetCellText(1, 2), QString());  // shown empty, sorted as "Undefined"
}

TEST_F(EventListTest, SortingByRecurrenceAndDuration) {
    const uint32_t once =
        AddEvent("once", COleDateTime(2027, 4, 1, 9, 0, 0), 0, [](CQvEvent& e) { e.SetDuration(INT_MAX); });
    const uint32_t daily = AddEvent("daily", COleDateTime(2027, 4, 1, 9, 0, 0), 0, [](CQvEvent& e) {
        MakeDaily(e);
        // With INT_MIN here and 60 below, a comparison by subtraction would need 2147483708, more
        // than the 2147483647 an int can hold, and the sign would come out wrong.
        e.SetDuration(INT_MIN);
    });
    const uint32_t weekly = AddEvent("weekly", COleDateTime(2027, 4, 1, 9, 0, 0), 0, [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kWeekly);
        e.SetDuration(60);
    });
    model.Fill();
    model.SortByColumn(3);
    // No recurrence has an empty description; "Daily" before "Weekly on Sunday".
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{once, daily, weekly}));
    // Extreme durations order as numbers (their difference would not fit 32 bits).
    model.SortByColumn(4);
    EXPECT_EQ(Rows(), (std::vector<uint32_t>{daily, weekly, once}));
    ExpectInverse();
}

// The removed events have the names and dates that would otherwise come early, "0 gone" even the
// first of both, so their place at the end can't come from their old values. Each sort starts from
// the order the previous column left.
TEST_F(EventListTest, RowsWhoseEventIsGoneSortAfterAllOthersInEveryColumn) {
    const uint32_t b = AddEvent("b", COleDateTime(2027, 4, 2, 9, 0, 0));
    const uint32_t gone1 = AddEvent("a gone", COleDateTime(2027, 4, 1, 9, 0, 0));
    const uint32_t a = AddEvent("a", COleDateTime(2027, 4, 3, 9, 0, 0));
    const uint32_t gone2 = AddEvent("0 gone", COleDateTime(2027, 3, 1, 9, 0, 0));
    model.Fill();
    GetEventList().Remove(gone1);
    GetEventList().Remove(gone2);
    for (int column = 0; column < 5; ++column) {
        model.SortByColumn(column);
        const std::vector<uint32_t> rows = Rows();
        ASSERT_EQ(rows.size(), 4u);
        // The order of the two removed events between themselves is left open.
        EXPECT_TRUE((rows[2] == gone1 && rows[3] == gone2) || (rows[2] == gone2 && rows[3] == gone1)) << column;
        EXPECT_TRUE(rows[0] == a || rows[0] == b) << column;
        ExpectInverse();
    }
    model.SortByColumn(0);
    EXPECT_EQ(Rows()[0], a);
}

// The selection belongs to the row number, not to the event: "c" is selected before the sort, and
// afterwards row 0 is still selected but holds "a".
TEST_F(EventListTest, SortingKeepsTheSelectionOnTheSameRowNumbers) {
    for (const char* name : {"c", "a", "b"}) AddEvent(name, COleDateTime(2027, 4, 1, 9, 0, 0));
    model.Fill();
    list.selectRow(0);
    ASSERT_EQ(list.SelectedRows(), std::vector<int>{0});
    model.SortByColumn(0);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(list.GetCellText(0, 0), QStringLiteral("a"));
}

TEST_F(EventListTest, RowsAreDrawnWithIconsTextAndSelection) {
    const uint32_t type = AddType("Blue", 2, 0xFF0000);  // RGB(0, 0, 255)
    AddEvent("A blue recurring event", COleDateTime(2027, 3, 1, 9, 0, 0), type, [](CQvEvent& e) {
        MakeDaily(e);
        // Disabled, typed and recurring at once, so all three icon places of the row are filled.
        e.SetEnabled(0);
    });
    // 26 hours give "1 day,2 hour", so the selected row has text in its duration cell for the last
    // check below.
    AddEvent("Plain", COleDateTime(2027, 3, 11, 15, 0, 0), 0, [](CQvEvent& e) { e.SetDuration(3600 * 26); });
    model.Fill();  // the one-time event first, then the recurring one
    list.resize(560, 120);
    list.show();
    list.selectRow(0);
    // Lets the show and the layout that follows from it take effect before the cells are drawn and
    // measured.
    QCoreApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.save(ShotPath(QStringLiteral("EventList-rows.png")));
    // The names count the events in the order they were added, not the rows: row0 is the blue
    // event in model row 1, row1Duration is a cell of model row 0, the selected one.
    const QRect row0 = list.visualRect(model.index(1, 0));
    const QRect row1Duration = list.visualRect(model.index(0, 4));
    auto countColour = [&image](const QRect& box, auto test) {
        int n = 0;
        // The bounds are inclusive because bottom() and right() of a QRect are its last pixels,
        // not one past them.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        }
        return n;
    };
    // The three icons fill the first 51 pixels of the name cell; the text starts after them.
    const QRect icons(row0.left(), row0.top(), 50, 16);
    // This row is not selected, so its background is white and any other colour comes from the
    // icons. The limits here and below are loose because smoothed edges mix colours.
    EXPECT_GT(countColour(icons, [](const QColor& c) { return c != QColor(Qt::white); }), 60);
    const QRect text(row0.left() + 54, row0.top(), row0.width() - 54, row0.height());
    EXPECT_GT(countColour(text, [](const QColor& c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }),
              10);
    // The selected row is filled with the highlight colour and written in white.
    const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
    // One pixel is taken off each side to keep the cell's border out of the count.
    const QRect cell = row1Duration.adjusted(1, 1, -1, -1);
    EXPECT_GT(countColour(cell, [&](const QColor& c) { return c == highlight; }), cell.width() * cell.height() / 2);
    EXPECT_GT(countColour(cell, [](const QColor& c) { return c.lightness() > 200; }), 5);
}

TEST_F(EventListTest, CellTextsTooLongForTheirColumnEndInAnEllipsis) {
    const QString longName = QStringLiteral("Dentist with Dr. Bartholomew Featherstonehaugh-Smythe about the teeth");
    AddEvent(longName.toStdString(), COleDateTime(2026, 12, 21, 11, 0, 0));
    model.Fill();
    const QString time = QStringLiteral("11:00 - Dec 21,2026");
    ASSERT_EQ(list.GetCellText(0, CEventListView::kTime), time);
    struct Case {
        int column;
        double room;  // the room the cell leaves its text, in parts of the text's width
    };
    const Case cases[] = {
        {CEventListView::kName, 0.5},
        {CEventListView::kName, 1.5},
        {CEventListView::kTime, 0.6},
        {CEventListView::kTime, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " room " << c.room);
        // Far wider than any cell tested, so the cell's rectangle alone decides whether the text
        // is cut.
        CPrintRecorder device(40000, 1000);
        // Measured for the recorder, not the screen, because the text is drawn there and widths
        // can differ between devices.
        const QFontMetrics metrics(list.font(), &device);
        const QString whole = c.column == CEventListView::kName ? longName : time;
        // The name's text starts after the icons, 51 + 3 pixels in; the others' 3 pixels in.
        const int indent = c.column == CEventListView::kName ? 54 : 3;
        // The room follows from the measured text, so the cases hold with any font: 0.5 leaves
        // half of what the whole text needs, 1.5 leaves half as much again.
        const int room = static_cast<int>(metrics.horizontalAdvance(whole) * c.room);
        {
            // The inner block ends the painter before the recorded texts are read.
            QPainter painter(&device);
            list.DrawItem(painter, QRect(0, 0, indent + room, 200), 0, c.column, false);
        }
        ASSERT_EQ(device.texts.size(), 1u);
        const QString drawn = device.texts.front().text;
        if (c.room > 1) {
            EXPECT_EQ(drawn, whole);
            continue;
        }
        // 0x2026 is the ellipsis as a single character, so chopped(1) below takes off all of it
        // and leaves what must be the start of the whole text.
        ASSERT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
        EXPECT_TRUE(whole.startsWith(drawn.chopped(1))) << drawn.toStdString();
        // More than the ellipsis has to remain: at least three characters of the text itself.
        EXPECT_GT(drawn.size(), 3);
        EXPECT_LE(metrics.horizontalAdvance(drawn), room);
    }
}

// --- Printing ---

class EventListPrintTest : public EventListTest {
protected:
    // A device on which a page has exactly rowsPerPage rows.
    std::unique_ptr<CPrintRecorder> DeviceFor(int rowsPerPage) {
        // The row height is known only after OnBeginPrinting, so a first device is laid out just
        // to read it. The device returned gets the rows asked for, one row height and 80 units for
        // the rest of the page, and half a row to spare, so that rounding neither adds nor loses a
        // row. The probe differs in height only, so the row height must not depend on that.
        CPrintInfo info;
        CPrintRecorder probe(CReportListCtrl::kPageWidth, 800);
        list.OnBeginPrinting(probe, info);
        const int rowHeight = list.PrintRowHeight();
        list.OnEndPrinting(info);
        auto device = std::make_unique<CPrintRecorder>(CReportListCtrl::kPageWidth,
                                                       (rowsPerPage + 1) * rowHeight + 80 + rowHeight / 2);
        return device;
    }
    // The target only points to the fixture's list, which has to live as long as the print job.
    CPrintTarget Target() {
        CPrintTarget target;
        target.list = &list;
        return target;
    }
};

TEST_F(EventListPrintTest, AnEmptyListPrintsNoPage) {
    model.Fill();
    CPrintRecorder device(2000, 3000);
    // Without rows the job returns 0 pages and never opens the device, so no blank sheet comes
    // out.
    EXPECT_EQ(PrintJob::Run(Target(), device, device.NewPage()), 0);
    EXPECT_EQ(device.opened, 0);
    EXPECT_TRUE(device.texts.empty());

    const QString pdf = ShotPath(QStringLiteral("EventList-empty.pdf"));
    // A file left by an earlier run would make the check at the end fail.
    QFile::remove(pdf);
    {
        QPdfWriter writer(pdf);
        EXPECT_EQ(PrintJob::Run(Target(), writer), 0);
    }
    // Looked for after the writer is gone, so that a file written only on closing would be found
    // too.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(EventListPrintTest, EightyOneEventsAtFortyRowsAPagePrintThreeNumberedPages) {
    // 81 is two full pages of 40 and one row more, the smallest count that needs a third page.
    for (int i = 0; i < 81; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Event %02d", i);
        AddEvent(name, COleDateTime(2027, 4, 1, 9, 0, 0));
    }
    model.Fill();
    auto device = DeviceFor(40);
    EXPECT_EQ(PrintJob::Run(Target(), *device, device->NewPage()), 3);
    EXPECT_EQ(device->opened, 1);
    EXPECT_EQ(device->page, 3);
    CPrintInfo info;
    // The job has finished its own printing by now, so the layout is set up again to read the row
    // count, page count and height. They are read before OnEndPrinting ends it.
    list.OnBeginPrinting(*device, info);
    EXPECT_EQ(list.PrintRowsPerPage(), 40);
    EXPECT_EQ(info.maxPage, 3);
    const int h = list.PrintPageHeight();
    list.OnEndPrinting(info);

    for (int page = 1; page <= 3; ++page) {
        const QString footer = QStringLiteral("%1/3").arg(page);
        ASSERT_TRUE(device->HasText(page, footer)) << page;
        EXPECT_TRUE(device->HasText(page, QStringLiteral("Events List")));
        EXPECT_TRUE(device->HasText(page, QStringLiteral("Recurrence")));
        for (const auto& t : device->TextsOnPage(page)) {
            if (t.text != footer) continue;
            // At the bottom right: below the footer rule, ending 2 units before the table's edge.
            EXPECT_GT(t.baseline.y(), h - CReportListCtrl::kFooterHeight);
            EXPECT_LT(t.baseline.y(), h);
            EXPECT_GT(t.baseline.x(), 450);
            EXPECT_LT(t.baseline.x(), CReportListCtrl::kTableRight - 2);
        }
    }
    // Rows 0..39, 40..79 and 80 alone.
    EXPECT_TRUE(device->HasText(1, QStringLiteral("Event 00")));
    EXPECT_TRUE(device->HasText(1, QStringLiteral("Event 39")));
    EXPECT_FALSE(device->HasText(1, QStringLiteral("Event 40")));
    EXPECT_TRUE(device->HasText(2, QStringLiteral("Event 40")));
    EXPECT_TRUE(device->HasText(2, QStringLiteral("Event 79")));
    EXPECT_TRUE(device->HasText(3, QStringLiteral("Event 80")));
    EXPECT_FALSE(device->HasText(3, QStringLiteral("Event 79")));
}

TEST_F(EventListPrintTest, ThePrintedTableFollowsThePaperColumns) {
    const uint32_t type = AddType("Birthday", 1);
    AddEvent("Anna", COleDateTime(2027, 3, 20, 8, 0, 0), type, [](CQvEvent& e) { e.SetDuration(3600); });
    model.Fill();
    // Four times the page's size in both directions, yet the positions below are expected in plain
    // page units: the printout is scaled to the device, and the layout does not change with its
    // resolution.
    CPrintRecorder device(CReportListCtrl::kPageWidth * 4, 800 * 4);
    ASSERT_EQ(PrintJob::Run(Target(), device, device.NewPage()), 1);
    // Header texts 2 units right of each column's left edge: 40, 240, 290, 340, 490.
    const int lefts[] = {40, 240, 290, 340, 490};
    const char* headers[] = {"Name", "Time", "Type", "Recurrence", "Duration"};
    for (int i = 0; i < 5; ++i) {
        bool found = false;
        for (const auto& t : device.texts) {
            if (t.text != QString::fromLatin1(headers[i])) continue;
            found = true;
            EXPECT_NEAR(t.baseline.x(), lefts[i] + 2, 0.01) << headers[i];
            EXPECT_EQ(t.font.pixelSize(), CReportListCtrl::kSmallPrintFont);
        }
        EXPECT_TRUE(found) << headers[i];
    }
    for (const char* cell : {"Anna", "Birthday", "1 hour"})
        EXPECT_TRUE(device.HasText(1, QString::fromLatin1(cell))) << cell;
    // Vertical rules at every column's right edge run through the row band.
    int rules = 0;
    for (const auto& l : device.lines) {
        // A vertical line has the same x at both ends. The one looked for is the right edge of the
        // last column, 490 + 50 = 540.
        if (l.line.x1() == l.line.x2() && l.line.x1() == 540) ++rules;
    }
    EXPECT_GE(rules, 1);
    // The title is in the large font.
    for (const auto& t : device.texts) {
        if (t.text == QStringLiteral("Events List")) {
            EXPECT_EQ(t.font.pixelSize(), CReportListCtrl::kLargePrintFont);
        }
    }
}

TEST_F(EventListPrintTest, TheListPrintsToPdf) {
    const uint32_t birthday = AddType("Birthday", 1, 0x008000);
    const uint32_t meeting = AddType("Meeting", 5);
    for (int i = 0; i < 60; ++i) {
        // The index varies the rows: odd ones are birthdays, every seventh from 0 on repeats
        // daily, which makes nine, and lengths run from none to 72806 seconds, or "20 hour,13
        // min".
        AddEvent("Event number " + std::to_string(i), COleDateTime(2027, 3, 1 + i % 28, 8 + i % 10, 0, 0),
                 i % 2 ? birthday : meeting, [i](CQvEvent& e) {
                     e.SetDuration(i * 1234);
                     if (i % 7 == 0) MakeDaily(e);
                 });
    }
    model.Fill();
    const QString pdf = ShotPath(QStringLiteral("EventList-print.pdf"));
    QFile::remove(pdf);
    {
        QPdfWriter writer(pdf);
        // Resolution and paper size are set before the job runs, since the division into pages is
        // worked out from the device; on A4 the 60 rows take two pages.
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_EQ(PrintJob::Run(Target(), writer), 2);
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file starts with these five bytes.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    file.close();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                              ShotPath(QStringLiteral("EventList-print"))});
    // Covers a tool that is not installed, takes more than 30 seconds or reports an error. The
    // test is then skipped, but the checks of the PDF above have already been made.
    if (!render.waitForFinished(30000) || render.exitCode() != 0) GTEST_SKIP() << "pdftoppm did not run";
    // pdftoppm adds the page number to the name it is given; with fewer than ten pages that is a
    // single digit.
    const QImage page1(ShotPath(QStringLiteral("EventList-print-1.png")));
    ASSERT_FALSE(page1.isNull());
    // The grey column header band is on the page.
    int grey = 0;
    // The header band stands near the top, so the upper quarter of the page is enough. At 60 dots
    // per inch an A4 page is about 496 pixels wide, so a band even one pixel high and a quarter of
    // the page wide would pass the limit of 100.
    for (int y = 0; y < page1.height() / 4; ++y) {
        for (int x = 0; x < page1.width(); ++x) grey += QColor(page1.pixel(x, y)) == QColor(192, 192, 192) ? 1 : 0;
    }
    EXPECT_GT(grey, 100);
}

}  // namespace
