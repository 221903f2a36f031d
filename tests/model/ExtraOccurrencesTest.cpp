/*
 * Checks where a repeating event falls once single occurrences are skipped, moved, added or given
 * their own fields, and when a kept rule replaces its pattern. Weekly and Yearly build the series,
 * Skip and Move build changes, and each test puts these into the event through EditExtras. Listed
 * then asks day by day and Walked jumps from one occurrence to the next. The two routes must give
 * the same list, except where one day holds two occurrences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeptRule.h"
#include "ModelTestSupport.h"
#include "QvEvent.h"

namespace {

CQvEvent Weekly(const COleDateTime& start, int32_t days, int32_t remindBefore = 0) {
    // Holds the clock still while the event is made, so nothing it takes from the current time
    // varies between runs.
    FixedClock clock(At(2020, 1, 1));
    CQvEvent e;
    e.SetStart(start);
    e.SetRemindBefore(remindBefore);
    CReCurrence& rec = e.GetRecurrence();
    rec.SetStart(start);
    rec.SetEnd(start);
    // Has to come before the cast below: GetPattern gives a weekly pattern only once the kind is
    // set, and static_cast does not check.
    rec.SetPatternKind(kWeekly);
    static_cast<CWeeklyRePattern*>(rec.GetPattern())->SetDays(days);
    return e;
}

// Sets no mode, so the tests count on a new yearly pattern going by month and day of the month
// rather than by weekday.
CQvEvent Yearly(const COleDateTime& start, int month, int day) {
    FixedClock clock(At(2020, 1, 1));
    CQvEvent e;
    e.SetStart(start);
    CReCurrence& rec = e.GetRecurrence();
    rec.SetStart(start);
    rec.SetEnd(start);
    rec.SetPatternKind(kYearly);
    auto* y = static_cast<CYearlyRePattern*>(rec.GetPattern());
    y->SetMonth(month);
    y->SetDayOfMonth(day);
    return e;
}

// Counts days from 1899-12-30, the form a change's day is kept in; 2027-03-01 is 46447.
long Day(int y, int m, int d) { return COleDateTime::DayNumber(y, m, d); }

// A change is found by the day its occurrence would fall on without it; the time of day plays no
// part.
COccurrenceChange Skip(long day) {
    COccurrenceChange c;
    c.day = static_cast<int32_t>(day);
    c.skipped = true;
    return c;
}

// The day stays the one the series gave, and only the start says where the occurrence goes. Name,
// note, location and duration are left unset, so the series' own still show.
COccurrenceChange Move(long day, const COleDateTime& to) {
    COccurrenceChange c;
    c.day = static_cast<int32_t>(day);
    c.start = to;
    return c;
}

// Every occurrence over the days from first as the views and the agenda find them: the day's
// test, then the occurrence for that day.
std::vector<std::string> Listed(const CQvEvent& e, const COleDateTime& first, int days) {
    std::vector<std::string> out;
    for (int i = 0; i < days; ++i) {
        const CPartedDateTime day(first + COleDateTimeSpan(double(i)));
        if (!e.OccursOn(day)) continue;
        std::vector<CPartedDateTime> starts;
        e.OccurrencesOn(day, starts);
        // The yes-or-no test and the list must agree: a day that passed OccursOn may not come back
        // empty.
        EXPECT_FALSE(starts.empty()) << Show(day.Value());
        if (!starts.empty()) {
            // GetOccurrence gives one start per day, which must be the earliest in the list.
            EXPECT_EQ(starts.front().Value(), e.GetOccurrence(day.Value())) << Show(day.Value());
        }
        for (const CPartedDateTime& t : starts) out.push_back(Show(t.Value()));
    }
    return out;
}

// The same by walking from occurrence to occurrence, as the next reminder is found.
std::vector<std::string> Walked(const CQvEvent& e, const COleDateTime& first, const COleDateTime& last) {
    std::vector<std::string> out;
    COleDateTime from = first;
    // Bounds the walk, so an occurrence that failed to move forward would end as a wrong list and
    // not as an endless loop.
    for (int guard = 0; guard < 100; ++guard) {
        const COleDateTime t = e.GetOccurrence(from);
        if (!t.IsValid() || t > last) break;
        out.push_back(Show(t));
        // Goes on from the next midnight, so a second occurrence on the same day is passed over.
        from = t.DateOnly() + COleDateTimeSpan(1.0);
    }
    return out;
}

// Mondays and Thursdays at 09:00 from Monday 2027-03-01.
constexpr int32_t kMonThu = (1 << 1) | (1 << 4);

struct ChangeCase {
    const char* what;
    std::vector<COccurrenceChange> changes;
    std::vector<COleDateTime> added;
    std::vector<std::string> expected;
    // Two occurrences on one day: the walk from day to day, as the next reminder is found, sees
    // the first of them only.
    bool twoOnADay = false;
};

TEST(ExtraOccurrences, SkippedMovedAndAddedOccurrencesShowWhereTheyFallAndNowhereElse) {
    const COleDateTime start = At(2027, 3, 1, 9, 0, 0);
    // When Thursday the 4th moves to the 8th at 07:30, the 4th drops out and the 8th holds two
    // starts, earliest first. A skip also removes an added date, as both go by the day.
    const std::vector<ChangeCase> cases = {
        {"none", {}, {}, {"2027-03-01 09:00:00", "2027-03-04 09:00:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00"}},
        {"the first skipped",
         {Skip(Day(2027, 3, 1))},
         {},
         {"2027-03-04 09:00:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00"}},
        {"two skipped",
         {Skip(Day(2027, 3, 4)), Skip(Day(2027, 3, 8))},
         {},
         {"2027-03-01 09:00:00", "2027-03-11 09:00:00"}},
        {"moved to another day",
         {Move(Day(2027, 3, 4), At(2027, 3, 6, 14, 30, 0))},
         {},
         {"2027-03-01 09:00:00", "2027-03-06 14:30:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00"}},
        {"moved later the same day",
         {Move(Day(2027, 3, 8), At(2027, 3, 8, 17, 0, 0))},
         {},
         {"2027-03-01 09:00:00", "2027-03-04 09:00:00", "2027-03-08 17:00:00", "2027-03-11 09:00:00"}},
        {"moved before the window's first occurrence",
         {Move(Day(2027, 3, 1), At(2027, 2, 27, 9, 0, 0))},
         {},
         {"2027-02-27 09:00:00", "2027-03-04 09:00:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00"}},
        {"an added date",
         {},
         {At(2027, 3, 10, 12, 0, 0)},
         {"2027-03-01 09:00:00", "2027-03-04 09:00:00", "2027-03-08 09:00:00", "2027-03-10 12:00:00",
          "2027-03-11 09:00:00"}},
        {"an added date skipped",
         {Skip(Day(2027, 3, 10))},
         {At(2027, 3, 10, 12, 0, 0)},
         {"2027-03-01 09:00:00", "2027-03-04 09:00:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00"}},
        {"moved onto a day the series also occurs on",
         {Move(Day(2027, 3, 4), At(2027, 3, 8, 7, 30, 0))},
         {},
         {"2027-03-01 09:00:00", "2027-03-08 07:30:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00"},
         true},
        {"an added date on a day of the series",
         {},
         {At(2027, 3, 11, 18, 0, 0)},
         {"2027-03-01 09:00:00", "2027-03-04 09:00:00", "2027-03-08 09:00:00", "2027-03-11 09:00:00",
          "2027-03-11 18:00:00"},
         true},
    };
    for (const ChangeCase& c : cases) {
        CQvEvent e = Weekly(start, kMonThu);
        e.EditExtras().changes = c.changes;
        e.EditExtras().moreOccurrences = c.added;
        // Sixteen days from 25 February reach 12 March, the walk's limit too. The early start
        // leaves room for the occurrence moved back to 27 February.
        EXPECT_EQ(Listed(e, At(2027, 2, 25), 16), c.expected) << c.what;
        if (!c.twoOnADay) {
            EXPECT_EQ(Walked(e, At(2027, 2, 25), At(2027, 3, 12)), c.expected) << c.what;
        }
    }
}

TEST(ExtraOccurrences, TheSeriesEndBoundsItsOwnOccurrencesButNotAddedOnes) {
    CQvEvent e = Weekly(At(2027, 3, 1, 9, 0, 0), kMonThu);
    e.GetRecurrence().SetEndsOn(1);
    // The 8th is within the series but skipped, and the 11th lies past the end, so the pattern
    // gives only the 1st and the 4th. The added 20th is not held to that end.
    e.GetRecurrence().SetEnd(At(2027, 3, 8));
    e.EditExtras().changes = {Skip(Day(2027, 3, 8))};
    e.EditExtras().moreOccurrences = {At(2027, 3, 20, 10, 0, 0)};
    const std::vector<std::string> expected = {"2027-03-01 09:00:00", "2027-03-04 09:00:00", "2027-03-20 10:00:00"};
    EXPECT_EQ(Listed(e, At(2027, 2, 25), 40), expected);
    EXPECT_EQ(Walked(e, At(2027, 2, 25), At(2027, 4, 30)), expected);
    // Past the last of them there is none: no reminder for ever after.
    EXPECT_FALSE(e.GetOccurrence(At(2027, 3, 21)).IsValid());
    EXPECT_FALSE(e.IsDue(At(2027, 5, 1, 12, 0, 0)));
    // With no time set ahead, a reminder falls due at the start itself, here one second earlier.
    EXPECT_TRUE(e.IsDue(At(2027, 3, 20, 10, 0, 1)));
}

TEST(ExtraOccurrences, TheNextReminderPassesOverASkippedOccurrenceAndFollowsAMovedOne) {
    // Reminded an hour ahead.
    CQvEvent e = Weekly(At(2027, 3, 1, 9, 0, 0), kMonThu, 3600);
    struct DueCase {
        COleDateTime now;
        bool due;
    };
    // Before any change both are due: 09:00 less the hour is 08:00, one second before the times
    // asked.
    const DueCase before[] = {{At(2027, 3, 4, 8, 0, 1), true}, {At(2027, 3, 8, 8, 0, 1), true}};
    for (const DueCase& c : before) EXPECT_EQ(e.IsDue(c.now), c.due) << Show(c.now);
    e.EditExtras().changes = {Skip(Day(2027, 3, 4)), Move(Day(2027, 3, 8), At(2027, 3, 9, 15, 0, 0))};
    // The skipped 4th stays quiet all day and the 8th no longer rings. The move to the 9th at
    // 15:00 brings its reminder to 14:00, so 13:59 is too early, and the 11th follows the series
    // again.
    const DueCase after[] = {
        {At(2027, 3, 4, 8, 0, 1), false},   {At(2027, 3, 4, 23, 0, 0), false}, {At(2027, 3, 8, 8, 0, 1), false},
        {At(2027, 3, 9, 13, 59, 0), false}, {At(2027, 3, 9, 14, 0, 1), true},  {At(2027, 3, 11, 8, 0, 1), true},
    };
    for (const DueCase& c : after) EXPECT_EQ(e.IsDue(c.now), c.due) << Show(c.now);
}

TEST(ExtraOccurrences, AChangedOccurrenceShowsItsOwnFieldsAndTheOthersTheSeries) {
    CQvEvent e = Weekly(At(2027, 3, 1, 9, 0, 0), kMonThu);
    e.SetName("Standup");
    e.SetNote("room 4");
    e.GetRecurrence().SetDuration(900);
    e.EditExtras().location = "Office";
    COccurrenceChange moved = Move(Day(2027, 3, 4), At(2027, 3, 5, 10, 0, 0));
    moved.name = "Standup (moved)";
    moved.duration = 1800;
    // Has no start, so the occurrence stays on the 8th at 09:00 and only its location and note
    // differ.
    COccurrenceChange inPlace;
    inPlace.day = static_cast<int32_t>(Day(2027, 3, 8));
    inPlace.location = "Garden";
    inPlace.note = "bring a coat";
    e.EditExtras().changes = {moved, inPlace};
    // The occurrence is given where it ends up: the moved one is asked for at 10:00 on the 5th,
    // not on the 4th that its change names.
    struct Shown {
        COleDateTime occurrence;
        std::string name, note, location;
        int32_t duration;
    };
    const Shown cases[] = {
        {At(2027, 3, 1, 9, 0, 0), "Standup", "room 4", "Office", 900},
        {At(2027, 3, 5, 10, 0, 0), "Standup (moved)", "room 4", "Office", 1800},
        {At(2027, 3, 8, 9, 0, 0), "Standup", "bring a coat", "Garden", 900},
    };
    for (const Shown& c : cases) {
        EXPECT_EQ(e.GetNameOn(c.occurrence), c.name) << Show(c.occurrence);
        EXPECT_EQ(e.GetNoteOn(c.occurrence), c.note) << Show(c.occurrence);
        EXPECT_EQ(e.GetLocationOn(c.occurrence), c.location) << Show(c.occurrence);
        EXPECT_EQ(e.GetDurationOn(c.occurrence), c.duration) << Show(c.occurrence);
    }
}

TEST(ExtraOccurrences, ABirthdayShowsTheAgeReachedAndALeapDayFallsOnTheLastOfFebruary) {
    struct AgeCase {
        const char* what;
        COleDateTime start;
        int month, day, since;
        COleDateTime from;
        std::string occurrence, name;
    };
    // The count is the occurrence's year less the given year, so asking one day after the birthday
    // moves on to 2028 and 66. A count of zero adds nothing to the name.
    const AgeCase cases[] = {
        {"a birthday", At(1962, 5, 14, 0, 0, 0), 5, 14, 1962, At(2027, 1, 1), "2027-05-14 00:00:00", "Mum (65)"},
        {"on the day itself", At(1962, 5, 14, 0, 0, 0), 5, 14, 1962, At(2027, 5, 14), "2027-05-14 00:00:00",
         "Mum (65)"},
        {"the day after", At(1962, 5, 14, 0, 0, 0), 5, 14, 1962, At(2027, 5, 15), "2028-05-14 00:00:00", "Mum (66)"},
        {"in its first year no count", At(2027, 5, 14, 0, 0, 0), 5, 14, 2027, At(2027, 1, 1), "2027-05-14 00:00:00",
         "Mum"},
        {"a leap day in a leap year", At(2000, 2, 29, 0, 0, 0), 2, 29, 2000, At(2028, 1, 1), "2028-02-29 00:00:00",
         "Mum (28)"},
        {"a leap day in another year", At(2000, 2, 29, 0, 0, 0), 2, 29, 2000, At(2027, 1, 1), "2027-02-28 00:00:00",
         "Mum (27)"},
    };
    for (const AgeCase& c : cases) {
        CQvEvent e = Yearly(c.start, c.month, c.day);
        e.SetName("Mum");
        e.EditExtras().sinceYear = c.since;
        const COleDateTime t = e.GetOccurrence(c.from);
        EXPECT_EQ(Show(t), c.occurrence) << c.what;
        EXPECT_EQ(e.GetNameOn(t), c.name) << c.what;
    }
    // Not a yearly event: no age, whatever the year given.
    CQvEvent weekly = Weekly(At(2027, 3, 1, 9, 0, 0), kMonThu);
    weekly.SetName("Club");
    weekly.EditExtras().sinceYear = 2000;
    EXPECT_EQ(weekly.GetNameOn(At(2027, 3, 1, 9, 0, 0)), "Club");
}

COleDateTime EveryThirdDay(const std::string& rule, const COleDateTime& start, const COleDateTime& from) {
    // A stand-in for the iCalendar side: "every third day", whatever the text says.
    if (rule.empty()) return COleDateTime(0.0, COleDateTime::invalid);
    // Steps by threes from the start's day to the first midnight not before the asked time: a
    // start on the 1st asked from the 5th goes 1, 4, 7. The start's time of day is added
    // afterwards.
    long d = static_cast<long>(start.DateOnly().m_dt);
    while (d < from.m_dt) d += 3;
    return COleDateTime(double(d) + (start.m_dt - start.DateOnly().m_dt));
}

TEST(ExtraOccurrences, AKeptRuleDecidesTheOccurrencesInsteadOfThePattern) {
    SetKeptRuleSource(EveryThirdDay);
    CQvEvent e = Weekly(At(2027, 3, 1, 9, 0, 0), kMonThu);
    e.EditExtras().keptRule = "FREQ=DAILY;INTERVAL=3";
    e.EditExtras().changes = {Skip(Day(2027, 3, 4))};
    // The rule gives the 1st, 4th, 7th and 10th, and the skip takes out the 4th. The weekly
    // pattern would have given the 8th and 11th, so its days must not appear.
    const std::vector<std::string> expected = {"2027-03-01 09:00:00", "2027-03-07 09:00:00", "2027-03-10 09:00:00"};
    EXPECT_EQ(Listed(e, At(2027, 3, 1), 12), expected);
    EXPECT_EQ(Walked(e, At(2027, 3, 1), At(2027, 3, 12)), expected);
    // The source is shared by the whole program, so leaving it set would reach later tests. Failed
    // EXPECT checks do not return, so this is still run after them.
    SetKeptRuleSource(nullptr);
}

TEST(ExtraOccurrences, ExtrasThatDoNotChangeWhereAnEventOccursLeaveItsOccurrencesAlone) {
    CQvEvent plain = Weekly(At(2027, 3, 1, 9, 0, 0), kMonThu);
    CQvEvent carried = plain;
    carried.EditExtras().location = "Office";
    carried.EditExtras().uid = "abc@example.com";
    carried.EditExtras().moreReminders = {86400};
    // The 120 days run to 31 May, enough for many weeks of the series.
    EXPECT_EQ(Listed(carried, At(2027, 2, 1), 120), Listed(plain, At(2027, 2, 1), 120));
    // A one-time event's occurrence is its start, changes or not.
    CQvEvent once;
    once.SetStart(At(2027, 3, 2, 8, 0, 0));
    // The same skip would remove an occurrence of a series, but here there is no series to take it
    // from.
    once.EditExtras().changes = {Skip(Day(2027, 3, 2))};
    EXPECT_EQ(Show(once.GetOccurrence(At(2027, 3, 1))), "2027-03-02 08:00:00");
}

}  // namespace
