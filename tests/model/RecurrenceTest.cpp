/*
 * Checks repeating calendar series: which days occur, what the next occurrence is, how a pattern
 * reads as a sentence, and how a series is stored and loaded. Many tests build a CReCurrence,
 * choose its pattern kind, adjust the pattern through a typed accessor and compare dates as the
 * text that Show gives. The kind must be set before an accessor is used, because the accessors
 * cast without checking. Faster searches are compared with plain day-by-day loops written here,
 * and stored records are compared byte by byte with hand-built ones. Each test creates its own
 * series, so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <vector>

#include "ModelTestSupport.h"
#include "ReCurrence.h"
#include "RePattern.h"

namespace {

// One question to a series and its answer as text, so that a result outside the calendar can be
// expected as "invalid" just like a date.
struct NextCase {
    COleDateTime from;
    std::string expected;
};

// The cases run against one series without changing it, so their order does not matter. EXPECT
// rather than ASSERT lets the remaining cases run after a mismatch.
void ExpectNext(const CReCurrence& r, const std::vector<NextCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(Show(r.NextOccurrence(c.from)), c.expected) << "from " << Show(c.from);
    }
}

// The end is set equal to the start, but the ends-on setting stays at its default of 0, so this
// end does not cap the series. The pattern starts with its default fields, such as interval 1,
// until a test changes them.
CReCurrence Series(int kind, const COleDateTime& start) {
    CReCurrence r;
    r.SetStart(start);
    r.SetEnd(start);
    r.SetPatternKind(kind);
    return r;
}

// These casts are unchecked: each accessor may be used only while the series holds a pattern of
// that kind, since a wrong one is undefined behaviour. Fetch the reference again after
// SetPatternKind or RemovePattern, because the pattern object is then a different one or gone.
CDailyRePattern& Daily(CReCurrence& r) { return *static_cast<CDailyRePattern*>(r.GetPattern()); }
CWeeklyRePattern& Weekly(CReCurrence& r) { return *static_cast<CWeeklyRePattern*>(r.GetPattern()); }
CMonthlyRePattern& Monthly(CReCurrence& r) { return *static_cast<CMonthlyRePattern*>(r.GetPattern()); }
CYearlyRePattern& Yearly(CReCurrence& r) { return *static_cast<CYearlyRePattern*>(r.GetPattern()); }

// Day sets use one bit per weekday with Sunday at bit 0, while SetWeekday counts from Sunday as 1.
// Monday is therefore mask 2 here but weekday 2 there, and Friday is mask 32 but weekday 6.
constexpr int kMonday = 1 << 1;
constexpr int kFriday = 1 << 5;

// The day-by-day search the fast daily and weekly searches must agree with.
COleDateTime WalkedNext(const CRePattern& p, int64_t searchDays, const COleDateTime& start, const COleDateTime& from) {
    // The time of day is dropped first, so a question late in the evening can still be answered
    // with that same day.
    COleDateTime c = from.DateOnly();
    // On or before the start's day, the search begins at the start itself and keeps its time;
    // after that day the candidates are at midnight. The fast searches must match in this too,
    // since the comparison includes the time.
    if (c < start) c = start;
    if (p.IsOccurrence(c, start)) return c;
    // The bound is inclusive and the first day has already been tested, so searchDays + 1 days are
    // examined. One full cycle is enough: n days for a daily pattern, 7 * n for a weekly one.
    for (int64_t i = 1; i <= searchDays; ++i) {
        const COleDateTime candidate = c + COleDateTimeSpan(static_cast<double>(i));
        if (p.IsOccurrence(candidate, start)) return candidate;
    }
    // A pattern that never occurs, such as a weekly one with no days, answers with the start
    // instead of an invalid date.
    return start;
}

// A default-constructed archive is one that stores. Returning a std::string by value hands over
// the bytes before the local archive goes away.
std::string Stored(CRePattern& p) {
    CArchive ar;
    p.Serialize(ar);
    return ar.Buffer();
}

}  // namespace

// The phase is counted in whole days from the start's day: 1, 4 and 7 March occur. 27 February is
// exactly three days earlier, so it fits the interval, yet it must be refused for lying before the
// start.
TEST(DailyPattern, EveryThirdDay) {
    CReCurrence r = Series(kDaily, At(2024, 3, 1, 9, 30));
    Daily(r).SetInterval(3);
    const CRePattern& p = *r.GetPattern();
    EXPECT_TRUE(p.IsOccurrence(At(2024, 3, 1), r.GetStart()));
    EXPECT_FALSE(p.IsOccurrence(At(2024, 3, 2), r.GetStart()));
    EXPECT_TRUE(p.IsOccurrence(At(2024, 3, 7, 23, 0), r.GetStart()));
    EXPECT_FALSE(p.IsOccurrence(At(2024, 2, 27), r.GetStart()));
    ExpectNext(r, {
                      {At(2024, 3, 2, 23, 0), "2024-03-04 09:30:00"},
                      {At(2024, 3, 4, 23, 0), "2024-03-04 09:30:00"},  // only the day counts
                      {At(2024, 3, 5), "2024-03-07 09:30:00"},
                      {At(2024, 2, 1), "2024-03-01 09:30:00"},  // before the start: the start
                  });
}

// With interval 2 the second week of each cycle is the active one. Weeks begin 4, 11, 18 and 25
// March, so the Mondays that count are the 11th and the 25th, and the start itself is not an
// occurrence.
TEST(WeeklyPattern, EveryOtherWeekOnMondayStartingOnAMonday) {
    CReCurrence r = Series(kWeekly, At(2024, 3, 4, 8, 0));  // a Monday
    Weekly(r).SetInterval(2);
    Weekly(r).SetDays(kMonday);
    const CRePattern& p = *r.GetPattern();
    const COleDateTime& s = r.GetStart();
    EXPECT_FALSE(p.IsOccurrence(At(2024, 3, 4), s));  // the first week of a cycle is idle
    EXPECT_TRUE(p.IsOccurrence(At(2024, 3, 11), s));
    EXPECT_FALSE(p.IsOccurrence(At(2024, 3, 18), s));
    EXPECT_TRUE(p.IsOccurrence(At(2024, 3, 25), s));
    EXPECT_FALSE(p.IsOccurrence(At(2024, 3, 12), s));  // right week, wrong day
    // The question on the 12th has just missed its Monday and must skip the idle week of the 18th.
    // The last answer, 08:00 on the 25th, is earlier than the 20:00 asked about, because only the
    // day is compared.
    ExpectNext(r, {
                      {At(2024, 3, 4), "2024-03-11 08:00:00"},
                      {At(2024, 3, 12), "2024-03-25 08:00:00"},
                      {At(2024, 3, 25, 20, 0), "2024-03-25 08:00:00"},
                  });

    // With interval 1 the first week of a cycle is also its last, so the start's own Monday now
    // counts.
    Weekly(r).SetInterval(1);
    EXPECT_TRUE(r.GetPattern()->IsOccurrence(At(2024, 3, 4), s));
    ExpectNext(r, {{At(2024, 3, 5), "2024-03-11 08:00:00"}});
}

// NextOccurrence returns the start even though IsOccurrence denies it, and even for a question
// long after it. An answer alone therefore does not prove that the day occurs.
TEST(WeeklyPattern, EmptyDaySetNeverOccursAndFallsBackToStart) {
    CReCurrence r = Series(kWeekly, At(2024, 3, 4, 8, 0));
    Weekly(r).SetDays(0);
    for (int d = 4; d <= 20; ++d) EXPECT_FALSE(r.GetPattern()->IsOccurrence(At(2024, 3, d), r.GetStart()));
    ExpectNext(r, {{At(2024, 3, 9), "2024-03-04 08:00:00"}, {At(2025, 1, 1), "2024-03-04 08:00:00"}});
}

TEST(WeeklyPattern, FastSearchAgreesWithDayByDayWalk) {
    // The last start lies before 30 December 1899, day zero of OLE dates. Serial numbers are
    // negative there and the time fraction counts away from zero: noon on 27 December is -3.5, so
    // ordinary arithmetic across zero would go wrong.
    const COleDateTime starts[] = {At(2024, 3, 4, 8, 0), At(2024, 2, 28, 23, 59, 59), At(1899, 12, 27, 12, 0)};
    // The sets include the empty one, single days, all seven, 0x41 for Sunday and Saturday at both
    // ends of the mask, and 0x54 for Tuesday, Thursday and Saturday.
    const int daySets[] = {0, 1, kMonday, kMonday | kFriday, 0x41, 0x54, 127};
    for (const auto& start : starts) {
        for (int n = 1; n <= 4; ++n) {
            for (int days : daySets) {
                CWeeklyRePattern p;
                p.SetInterval(n);
                p.SetDays(days);
                // Offsets run from three days before the start, through a whole cycle of 7 * n
                // days, and well into the next, so the wrap from one cycle to another is covered.
                for (int offset = -3; offset < 7 * n + 12; ++offset) {
                    const COleDateTime from = start.DateOnly() + COleDateTimeSpan(static_cast<double>(offset));
                    // ASSERT stops at the first mismatch; otherwise one broken rule could report
                    // hundreds of combinations.
                    ASSERT_EQ(Show(p.NextOccurrence(start, from)), Show(WalkedNext(p, 7 * n, start, from)))
                        << "n " << n << " days " << days << " start " << Show(start) << " from " << Show(from);
                }
            }
        }
    }
}

// The start is two days before a leap day, so the steps cross 29 February. Offsets up to 3 * n + 4
// pass through three full cycles for each interval.
TEST(DailyPattern, FastSearchAgreesWithDayByDayWalk) {
    const COleDateTime start = At(2024, 2, 27, 18, 45);
    for (int n = 1; n <= 9; ++n) {
        CDailyRePattern p;
        p.SetInterval(n);
        for (int offset = -3; offset < 3 * n + 5; ++offset) {
            const COleDateTime from = start.DateOnly() + COleDateTimeSpan(static_cast<double>(offset));
            ASSERT_EQ(Show(p.NextOccurrence(start, from)), Show(WalkedNext(p, n, start, from)))
                << "n " << n << " from " << Show(from);
        }
    }
}

// Very long intervals have to be computed, since stepping through the days would take far too
// long, and the products must not overflow.
TEST(Recurrence, HugeIntervalsAnswerWithoutWalking) {
    const COleDateTime start = At(2000, 1, 1, 7, 0);  // a Saturday
    const long startDay = COleDateTime::DayNumber(2000, 1, 1);

    CReCurrence r = Series(kDaily, start);
    Daily(r).SetInterval(1000000);
    // The expected date is built from the day number plus the start's seven hours, which avoids
    // working out a far-off calendar date by hand.
    EXPECT_EQ(Show(r.NextOccurrence(At(2000, 1, 2))),
              Show(COleDateTime(static_cast<double>(startDay + 1000000)) + COleDateTimeSpan(0L, 7, 0, 0)));
    Daily(r).SetInterval(INT_MAX);
    EXPECT_EQ(Show(r.NextOccurrence(At(2000, 1, 2))), "invalid");  // beyond the year 9999
    // A question before the start is answered by the start, so even an interval that leads past
    // the calendar still gives a valid date here.
    EXPECT_EQ(Show(r.NextOccurrence(At(1999, 1, 2))), "2000-01-01 07:00:00");

    r.SetPatternKind(kWeekly);
    Weekly(r).SetDays(kMonday);
    Weekly(r).SetInterval(100000);
    // The last week of the first 100000-week cycle; its Monday is day 699995.
    EXPECT_EQ(Show(r.NextOccurrence(At(2000, 1, 2))), "3916-07-10 07:00:00");
    // 99999 idle weeks make 699993 days from the Saturday start, and Monday is two days further:
    // 699995. This also shows that weeks are counted from the start's own weekday, not from a
    // calendar Sunday.
    EXPECT_EQ(COleDateTime::DayNumber(3916, 7, 10) - startDay, 699995);
    Weekly(r).SetInterval(INT_MAX);  // seven times this does not fit 32 bits
    EXPECT_EQ(Show(r.NextOccurrence(At(2000, 1, 2))), "invalid");
    // 3 January 2000 is a Monday two days after the start, but it falls in the idle first week of
    // the cycle.
    EXPECT_FALSE(r.GetPattern()->IsOccurrence(At(2000, 1, 3), start));
}

// The shortening applies to each month separately and does not stick: after 29 February the series
// returns to 31 March.
TEST(MonthlyPattern, DayThirtyOneFallsOnShorterMonthsLastDay) {
    CReCurrence r = Series(kMonthly, At(2024, 1, 31, 12, 0));
    Monthly(r).SetDayOfMonth(31);
    ExpectNext(r, {
                      {At(2024, 1, 1), "2024-01-31 12:00:00"},
                      {At(2024, 2, 1), "2024-02-29 12:00:00"},
                      {At(2024, 3, 1), "2024-03-31 12:00:00"},
                      {At(2024, 4, 1), "2024-04-30 12:00:00"},
                      {At(2024, 12, 31), "2024-12-31 12:00:00"},
                  });
    CReCurrence plain = Series(kMonthly, At(2023, 1, 31, 12, 0));
    Monthly(plain).SetDayOfMonth(31);
    ExpectNext(plain, {{At(2023, 2, 1), "2023-02-28 12:00:00"}});

    // Unlike weekly cycles, monthly ones are active in their first month. Interval 2 from January
    // gives January, March and May, so a question on 1 February skips February entirely.
    Monthly(r).SetInterval(2);
    ExpectNext(r, {{At(2024, 2, 1), "2024-03-31 12:00:00"}, {At(2024, 4, 1), "2024-05-31 12:00:00"}});
}

TEST(MonthlyPattern, LastWednesdayOfAMonthEndingOnTuesday) {
    // December 2024 has 31 days and its 31st is a Tuesday.
    CReCurrence r = Series(kMonthly, At(2024, 12, 1, 9, 0));
    CMonthlyRePattern& p = Monthly(r);
    // Mode 0 selects ordinal plus weekday; the default, 1, selects the day of the month. Ordinal 5
    // means the last such weekday, not the fifth.
    p.SetMode(0);
    p.SetOrdinal(5);
    p.SetWeekday(4);
    // December 2024 has only four Wednesdays: 4, 11, 18 and 25. Counting back from Tuesday the
    // 31st has to wrap round the week by six days, which gives 25.
    EXPECT_EQ(RePatternText::NthWeekday(2024, 12, 5, 4), 25);
    EXPECT_TRUE(p.IsOccurrence(At(2024, 12, 25), r.GetStart()));
    EXPECT_FALSE(p.IsOccurrence(At(2024, 12, 18), r.GetStart()));
    ExpectNext(r, {{At(2024, 12, 1), "2024-12-25 09:00:00"}, {At(2024, 12, 26), "2025-01-29 09:00:00"}});
}

// The nth weekday lies in days 7 * (n - 1) + 1 to 7 * n. A month that begins on a Sunday is the
// edge case: its first Sunday is the 1st, so its second must be the 8th, not the 15th.
TEST(MonthlyPattern, SecondSundayIsTheSundayOfDaysEightToFourteen) {
    CReCurrence r = Series(kMonthly, At(2024, 1, 1, 10, 0));
    Monthly(r).SetMode(0);
    Monthly(r).SetOrdinal(2);
    Monthly(r).SetWeekday(1);
    ExpectNext(r, {
                      {At(2024, 1, 1), "2024-01-14 10:00:00"},
                      {At(2024, 3, 1), "2024-03-10 10:00:00"},
                      {At(2024, 3, 15), "2024-04-14 10:00:00"},
                      {At(2024, 9, 1), "2024-09-08 10:00:00"},  // 1 September 2024 is a Sunday
                  });
    // 2025 reaches both limits: June begins on a Sunday and gives 8, September begins on a Monday
    // and gives 14.
    for (int month = 1; month <= 12; ++month) {
        const int dd = RePatternText::NthWeekday(2025, month, 2, 1);
        EXPECT_GE(dd, 8);
        EXPECT_LE(dd, 14);
        EXPECT_EQ(At(2025, month, dd).GetDayOfWeek(), 1);
    }
}

// The day after the date must move on to the next year, while a question late on the date itself
// still gets that day.
TEST(YearlyPattern, DateModeAskedTheDayAfter) {
    CReCurrence r = Series(kYearly, At(2024, 1, 1, 6, 30));
    Yearly(r).SetMonth(3);
    Yearly(r).SetDayOfMonth(10);
    ExpectNext(r, {
                      {At(2024, 3, 11), "2025-03-10 06:30:00"},
                      {At(2024, 3, 10, 22, 0), "2024-03-10 06:30:00"},
                      {At(2024, 1, 5), "2024-03-10 06:30:00"},
                  });
}

TEST(YearlyPattern, WeekdayMode) {
    CReCurrence r = Series(kYearly, At(2024, 1, 1, 6, 30));
    CYearlyRePattern& p = Yearly(r);
    p.SetMode(0);
    p.SetMonth(5);
    p.SetOrdinal(5);
    p.SetWeekday(2);  // last Monday of May
    // May 2024 has Mondays on 6, 13, 20 and 27, so ordinal 5 picks the fourth. One day after it
    // the search goes to 2025, where the last Monday is the 26th.
    ExpectNext(r, {{At(2024, 1, 1), "2024-05-27 06:30:00"}, {At(2024, 5, 28), "2025-05-26 06:30:00"}});
    EXPECT_TRUE(p.IsOccurrence(At(2024, 5, 27), r.GetStart()));
    EXPECT_FALSE(p.IsOccurrence(At(2024, 5, 20), r.GetStart()));
}

// The month's length is taken anew for each year: day 29 asked on 1 March 2023 lands on 29
// February 2024, although 2023 itself would have used the 28th.
TEST(YearlyPattern, DayTheMonthLacksFallsOnItsLastDay) {
    struct Case {
        int day;
        COleDateTime from;
        std::string expected;
    } cases[] = {
        {30, At(2023, 1, 1), "2023-02-28 06:30:00"},  {30, At(2024, 1, 1), "2024-02-29 06:30:00"},
        {29, At(2023, 2, 1), "2023-02-28 06:30:00"},  {29, At(2023, 3, 1), "2024-02-29 06:30:00"},
        {31, At(2024, 2, 29), "2024-02-29 06:30:00"},
    };
    for (const auto& c : cases) {
        CReCurrence r = Series(kYearly, At(2020, 1, 1, 6, 30));
        Yearly(r).SetMonth(2);
        Yearly(r).SetDayOfMonth(c.day);
        EXPECT_EQ(Show(r.NextOccurrence(c.from)), c.expected) << c.day << " from " << Show(c.from);
    }
    CYearlyRePattern p;
    p.SetMonth(2);
    p.SetDayOfMonth(30);
    EXPECT_TRUE(p.IsOccurrence(At(2023, 2, 28), At(2020, 1, 1)));
    // In a leap year the 28th is no longer the last day, so day 30 must move to the 29th alone and
    // not match both.
    EXPECT_FALSE(p.IsOccurrence(At(2024, 2, 28), At(2020, 1, 1)));
    EXPECT_TRUE(p.IsOccurrence(At(2024, 2, 29), At(2020, 1, 1)));
}

// A question after the end date gets the end date with the start's time, though 30 June is not a
// day of this pattern. A question before it is searched without a cap, so the answer, here 1 July,
// can lie beyond the end.
TEST(Recurrence, EndsOnCapsLaterDaysButNotTheSearch) {
    CReCurrence r = Series(kDaily, At(2024, 6, 1, 10, 0));
    Daily(r).SetInterval(3);  // ... 28 June, 1 July
    r.SetEndsOn(1);
    r.SetEnd(At(2024, 6, 30));
    ExpectNext(r, {
                      {At(2024, 7, 1), "2024-06-30 10:00:00"},
                      {At(2024, 8, 15), "2024-06-30 10:00:00"},
                      {At(2024, 6, 29), "2024-07-01 10:00:00"},
                  });
}

// With no pattern the end comes back with its own time, 11:00, not the start's 10:00, even when
// the question is later than the end.
TEST(Recurrence, WithoutPatternTheNextOccurrenceIsTheEnd) {
    CReCurrence r;
    r.SetStart(At(2024, 6, 1, 10, 0));
    r.SetEnd(At(2024, 6, 9, 11, 0));
    EXPECT_EQ(Show(r.NextOccurrence(At(2024, 7, 1))), "2024-06-09 11:00:00");
    EXPECT_EQ(r.GetPatternKind(), kNoPattern);
    EXPECT_EQ(r.GetDescription(), "");
}

TEST(Recurrence, DefaultsAndOwnership) {
    // The clock must be fixed before the series is constructed, because the default start is
    // derived from the current time. 10:59:30 becomes 11:00:00, so the rounding has to carry into
    // the hour.
    FixedClock clock(At(2024, 5, 10, 10, 59, 30));
    CReCurrence r;
    EXPECT_EQ(Show(r.GetStart()), "2024-05-10 11:00:00");
    EXPECT_EQ(r.GetEnd(), r.GetStart());
    EXPECT_EQ(r.GetEndsOn(), 0);
    EXPECT_EQ(r.GetDuration(), 1800);
    EXPECT_EQ(r.GetLastAccepted(), COleDateTime());
    EXPECT_FALSE(r.HasPattern());

    r.SetPatternKind(kDaily);
    Daily(r).SetInterval(5);
    // Copying and assigning must each duplicate the pattern. If the pointer were shared, setting 9
    // in the copy would also change the 5 in the original.
    CReCurrence copy(r);
    Daily(copy).SetInterval(9);
    EXPECT_EQ(Daily(r).GetInterval(), 5);
    CReCurrence assigned;
    assigned = copy;
    EXPECT_EQ(Daily(assigned).GetInterval(), 9);
    EXPECT_NE(assigned.GetPattern(), copy.GetPattern());

    // The last accepted date belongs to the pattern's life: removing the pattern resets it to a
    // default date.
    r.SetLastAccepted(At(2024, 5, 10, 12, 0));
    r.RemovePattern();
    EXPECT_FALSE(r.HasPattern());
    EXPECT_EQ(r.GetLastAccepted(), COleDateTime());
}

// A value outside the limits is ignored, not moved to the nearest limit: a monthly interval of 13
// leaves 1, not 12.
TEST(Patterns, SettersKeepOldValueOutsideLimits) {
    CDailyRePattern d;
    d.SetInterval(0);
    EXPECT_EQ(d.GetInterval(), 1);
    CWeeklyRePattern w;
    w.SetDays(128);
    w.SetDays(-1);
    w.SetInterval(-2);
    EXPECT_EQ(w.GetDays(), 1);
    EXPECT_EQ(w.GetInterval(), 1);
    CMonthlyRePattern m;
    m.SetInterval(13);
    m.SetDayOfMonth(32);
    m.SetOrdinal(6);
    m.SetWeekday(0);
    EXPECT_EQ(m.GetInterval(), 1);
    EXPECT_EQ(m.GetDayOfMonth(), 1);
    EXPECT_EQ(m.GetOrdinal(), 1);
    EXPECT_EQ(m.GetWeekday(), 1);
    // Zero is within the limits for a monthly day, unlike a yearly one, where the lowest day
    // accepted is 1.
    m.SetDayOfMonth(0);
    EXPECT_EQ(m.GetDayOfMonth(), 0);
    CYearlyRePattern y;
    y.SetMonth(0);
    y.SetDayOfMonth(32);
    y.SetOrdinal(0);
    y.SetWeekday(8);
    EXPECT_EQ(y.GetMonth(), 1);
    EXPECT_EQ(y.GetDayOfMonth(), 1);
    EXPECT_EQ(y.GetOrdinal(), 1);
    EXPECT_EQ(y.GetWeekday(), 1);
}

// The pattern is built as its concrete type so that its setters can be reached, then ownership
// moves to the caller as a base pointer.
std::unique_ptr<CRePattern> DailyEvery(int n) {
    auto p = std::make_unique<CDailyRePattern>();
    p->SetInterval(n);
    return p;
}

std::unique_ptr<CRePattern> WeeklyOn(int days, int n = 1) {
    auto p = std::make_unique<CWeeklyRePattern>();
    p->SetInterval(n);
    p->SetDays(days);
    return p;
}

// The mode is left at its default, which goes by day of the month.
std::unique_ptr<CRePattern> MonthlyOnDay(int day, int n = 1) {
    auto p = std::make_unique<CMonthlyRePattern>();
    p->SetInterval(n);
    p->SetDayOfMonth(day);
    return p;
}

std::unique_ptr<CRePattern> MonthlyOnWeekday(int ordinal, int weekday, int n = 1) {
    auto p = std::make_unique<CMonthlyRePattern>();
    p->SetMode(0);
    p->SetInterval(n);
    p->SetOrdinal(ordinal);
    p->SetWeekday(weekday);
    return p;
}

std::unique_ptr<CRePattern> YearlyOnDate(int month, int day) {
    auto p = std::make_unique<CYearlyRePattern>();
    p->SetMonth(month);
    p->SetDayOfMonth(day);
    return p;
}

// The month comes last here but first in YearlyOnDate. All the arguments are plain ints, so
// swapped ones would compile and be caught at best by a failing comparison.
std::unique_ptr<CRePattern> YearlyOnWeekday(int ordinal, int weekday, int month) {
    auto p = std::make_unique<CYearlyRePattern>();
    p->SetMode(0);
    p->SetOrdinal(ordinal);
    p->SetWeekday(weekday);
    p->SetMonth(month);
    return p;
}

TEST(Patterns, SummariesReadAsSentences) {
    constexpr int kSunday = 1 << 0, kWednesday = 1 << 3, kSaturday = 1 << 6;
    // The unique_ptr makes this type move-only, which is why the cases sit in a plain array: a
    // std::vector built from a braced list would have to copy them.
    struct Case {
        std::unique_ptr<CRePattern> p;
        const char* text;
    };
    // The awkward cases are 11, 12 and 13, which take "th" despite ending in 1, 2 and 3, and the
    // empty day set, whose sentence stays the same whatever the interval.
    Case cases[] = {
        {DailyEvery(1), "Daily"},
        {DailyEvery(3), "Every 3 days"},
        {WeeklyOn(kMonday), "Weekly on Monday"},
        {WeeklyOn(kMonday | kWednesday), "Weekly on Monday and Wednesday"},
        {WeeklyOn(kMonday | kWednesday | kFriday), "Weekly on Monday, Wednesday and Friday"},
        {WeeklyOn(kSunday | kSaturday), "Weekly on Sunday and Saturday"},
        {WeeklyOn(kMonday, 2), "Every 2 weeks on Monday"},
        {WeeklyOn(127), "Weekly on Sunday, Monday, Tuesday, Wednesday, Thursday, Friday and Saturday"},
        {WeeklyOn(0), "Never: weekly on no day"},
        {WeeklyOn(0, 3), "Never: weekly on no day"},
        {MonthlyOnDay(1), "Monthly on the 1st"},
        {MonthlyOnDay(2), "Monthly on the 2nd"},
        {MonthlyOnDay(3), "Monthly on the 3rd"},
        {MonthlyOnDay(4), "Monthly on the 4th"},
        {MonthlyOnDay(11), "Monthly on the 11th"},
        {MonthlyOnDay(12), "Monthly on the 12th"},
        {MonthlyOnDay(13), "Monthly on the 13th"},
        {MonthlyOnDay(21), "Monthly on the 21st"},
        {MonthlyOnDay(22), "Monthly on the 22nd"},
        {MonthlyOnDay(23), "Monthly on the 23rd"},
        {MonthlyOnDay(31), "Monthly on the 31st"},
        {MonthlyOnDay(15, 3), "Every 3 months on the 15th"},
        {MonthlyOnWeekday(5, 6), "Monthly on the last Friday"},
        {MonthlyOnWeekday(1, 2), "Monthly on the first Monday"},
        {MonthlyOnWeekday(4, 5, 2), "Every 2 months on the fourth Thursday"},
        {YearlyOnDate(12, 28), "Yearly on December 28"},
        {YearlyOnDate(3, 10), "Yearly on March 10"},
        {YearlyOnWeekday(5, 2, 5), "Yearly on the last Monday of May"},
        {YearlyOnWeekday(4, 5, 11), "Yearly on the fourth Thursday of November"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.p->GetDescription(), c.text);

    EXPECT_EQ(RePatternText::OrdinalWord(4), "Fouth");
    // Ordinals on either side of 1 to 5 yield an empty word instead of reading outside the list.
    EXPECT_EQ(RePatternText::OrdinalWord(0), "");
    EXPECT_EQ(RePatternText::OrdinalWord(6), "");

    CReCurrence r;
    r.SetPatternKind(kDaily);
    EXPECT_EQ(r.GetDescription(), "Daily");
}

// Nearly all fields get distinct values, so two fields stored in the wrong order would change the
// bytes. The order of the setter calls differs from the stored order and has no effect on it.
TEST(Patterns, RecordsAreVersionsThenFields) {
    CMonthlyRePattern m;
    m.SetInterval(3);
    m.SetDayOfMonth(15);
    m.SetOrdinal(2);
    m.SetWeekday(6);
    m.SetMode(0);
    CYearlyRePattern y;
    y.SetMonth(11);
    y.SetDayOfMonth(5);
    y.SetOrdinal(4);
    y.SetWeekday(3);
    CWeeklyRePattern w;
    w.SetInterval(2);
    w.SetDays(0x22);
    CDailyRePattern d;
    d.SetInterval(7);
    // The length of 12 is needed because the text holds zero bytes, at which a plain C string
    // would end. It spells out three 32-bit integers, low byte first: 1, 1 and 7.
    EXPECT_EQ(Stored(d), std::string("\1\0\0\0\1\0\0\0\7\0\0\0", 12));
    EXPECT_EQ(Stored(w), Bytes().Int(1).Int(1).Int(2).Int(0x22).str());
    // The day of the month is stored even though mode 0 does not use it, so switching the mode
    // after loading finds the old value.
    EXPECT_EQ(Stored(m), Bytes().Int(1).Int(1).Int(3).Int(15).Int(2).Int(6).Int(0).str());
    EXPECT_EQ(Stored(y), Bytes().Int(1).Int(1).Int(11).Int(5).Int(4).Int(3).Int(1).str());
}

TEST(Recurrence, RecordBytes) {
    CReCurrence r;
    // Fractions such as .25 and .5 are exact in binary, so the stored doubles can be compared byte
    // for byte. 45352.25 is 6:00 on 1 March 2024.
    r.SetStart(COleDateTime(45352.25));
    r.SetEnd(COleDateTime(45473.0));
    r.SetEndsOn(1);
    r.SetDuration(3600);
    // A null date still carries its number: the record holds status 2 followed by 45400.5, and
    // both must be kept.
    r.SetLastAccepted(COleDateTime(45400.5, COleDateTime::null));
    r.SetPatternKind(kDaily);
    Daily(r).SetInterval(3);
    CArchive ar;
    r.Serialize(ar);
    // The series comes first: version, ends-on, duration, end before start, last accepted date,
    // then a flag for a pattern. Only when that flag is 1 do the class name and the pattern's own
    // record follow.
    const std::string expected = Bytes()
                                     .Int(1)
                                     .Int(1)
                                     .Int(3600)
                                     .Date(0, 45473.0)
                                     .Date(0, 45352.25)
                                     .Date(2, 45400.5)
                                     .Int(1)
                                     .Str("CDailyRePattern")
                                     .Int(1)
                                     .Int(1)
                                     .Int(3)
                                     .str();
    EXPECT_EQ(ar.Buffer(), expected);

    // Without a pattern the record stops at the flag 0, and the last accepted date has become a
    // default one, while the end and duration stay as they were.
    r.RemovePattern();
    CArchive plain;
    r.Serialize(plain);
    EXPECT_EQ(plain.Buffer(),
              Bytes().Int(1).Int(1).Int(3600).Date(0, 45473.0).Date(0, 45352.25).Date(0, 0.0).Int(0).str());
}

// Storing, loading and storing again must give identical bytes, which compares every stored field
// without a getter for each. Unusual but permitted values, such as a negative duration and monthly
// day 0, are included.
TEST(Recurrence, RoundTripEveryKind) {
    for (int kind = kDaily; kind <= kYearly; ++kind) {
        CReCurrence r = Series(kind, At(2024, 2, 3, 4, 5, 6));
        r.SetEndsOn(1);
        r.SetEnd(At(2025, 1, 1));
        r.SetDuration(-5);
        r.SetLastAccepted(At(2024, 3, 3, 3, 3, 3));
        switch (kind) {
            case kDaily:
                Daily(r).SetInterval(365);
                break;
            case kWeekly:
                Weekly(r).SetInterval(51);
                Weekly(r).SetDays(0x7E);
                break;
            case kMonthly:
                Monthly(r).SetInterval(12);
                Monthly(r).SetDayOfMonth(0);
                Monthly(r).SetMode(0);
                break;
            case kYearly:
                Yearly(r).SetMonth(12);
                Yearly(r).SetOrdinal(5);
                Yearly(r).SetWeekday(7);
                break;
        }
        CArchive out;
        r.Serialize(out);
        CReCurrence back;
        back.SetPatternKind(kYearly);  // loading replaces whatever pattern was there
        CArchive in(out.Buffer().data(), out.Buffer().size());
        back.Serialize(in);
        // Nothing may be left over, or the loader would have read fewer fields than were stored.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(back.GetPatternKind(), kind);
        CArchive again;
        back.Serialize(again);
        EXPECT_EQ(again.Buffer(), out.Buffer()) << kind;
    }
}

TEST(Recurrence, CutShortRecordThrows) {
    CReCurrence r = Series(kMonthly, At(2024, 2, 3, 4, 5, 6));
    CArchive out;
    r.Serialize(out);
    const std::string& full = out.Buffer();
    // Each proper prefix is tried, from no bytes to all but the last, so a cut inside any field
    // must throw. The full length is left out because it loads.
    for (size_t n = 0; n < full.size(); ++n) {
        CReCurrence back;
        CArchive in(full.data(), n);
        EXPECT_THROW(back.Serialize(in), CArchiveException) << n;
    }
}

TEST(Recurrence, UnknownPatternClassIsBadFormat) {
    // Apart from the class name this is a complete daily record, so the failure can come only from
    // the name and not from missing data.
    const std::string bytes = Bytes()
                                  .Int(1)
                                  .Int(0)
                                  .Int(1800)
                                  .Date(0, 45473.0)
                                  .Date(0, 45473.0)
                                  .Date(0, 0.0)
                                  .Int(1)
                                  .Str("CHourlyRePattern")
                                  .Int(1)
                                  .Int(1)
                                  .Int(3)
                                  .str();
    CReCurrence r;
    CArchive in(bytes.data(), bytes.size());
    try {
        r.Serialize(in);
        // FAIL leaves the test by returning, not by throwing, so the handler below cannot swallow
        // it.
        FAIL() << "loaded an unknown pattern class";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::badFormat);
    }
}

// Loading applies the setters' limits field by field: a bad value leaves that field's default and
// the reading goes on. A monthly record of 13, 32, 0, 8, 7 loads as 1, 1, 1, 1, 7, because the
// mode has no limits.
TEST(Recurrence, StoredFieldsOutsideLimitsKeepDefaults) {
    const Bytes head = Bytes().Int(1).Int(0).Int(1800).Date(0, 45473.0).Date(0, 45473.0).Date(0, 0.0).Int(1);
    struct Case {
        std::string name;
        std::vector<int32_t> fields;
        std::vector<int32_t> loaded;
    } cases[] = {
        {"CDailyRePattern", {0}, {1}},
        {"CDailyRePattern", {INT_MIN}, {1}},
        {"CWeeklyRePattern", {-1, 128}, {1, 1}},
        {"CWeeklyRePattern", {INT_MAX, 0}, {INT_MAX, 0}},
        {"CMonthlyRePattern", {13, 32, 0, 8, 7}, {1, 1, 1, 1, 7}},
        {"CMonthlyRePattern", {0, -1, 6, 0, 0}, {1, 1, 1, 1, 0}},
        {"CYearlyRePattern", {13, 0, 6, 0, 0}, {1, 1, 1, 1, 0}},
        {"CYearlyRePattern", {2, 30, 5, 7, 1}, {2, 30, 5, 7, 1}},
    };
    for (const auto& c : cases) {
        // Each case appends to its own copy, so the shared head stays ready for the next one.
        Bytes b = head;
        b.Str(c.name).Int(1).Int(1);
        for (int32_t v : c.fields) b.Int(v);
        CReCurrence r;
        CArchive in(b.str().data(), b.str().size());
        r.Serialize(in);
        // If no cast below matches, this stays empty and the comparison fails, so a pattern of the
        // wrong class cannot pass.
        std::vector<int32_t> got;
        if (auto* d = dynamic_cast<CDailyRePattern*>(r.GetPattern())) got = {d->GetInterval()};
        if (auto* w = dynamic_cast<CWeeklyRePattern*>(r.GetPattern())) got = {w->GetInterval(), w->GetDays()};
        if (auto* m = dynamic_cast<CMonthlyRePattern*>(r.GetPattern())) {
            got = {m->GetInterval(), m->GetDayOfMonth(), m->GetOrdinal(), m->GetWeekday(), m->GetMode()};
        }
        if (auto* y = dynamic_cast<CYearlyRePattern*>(r.GetPattern())) {
            got = {y->GetMonth(), y->GetDayOfMonth(), y->GetOrdinal(), y->GetWeekday(), y->GetMode()};
        }
        EXPECT_EQ(got, c.loaded) << c.name;
    }
}

// The occurrences of a span found by leaping from one occurrence to the next must be the days
// that the day-by-day test finds, for every kind and mode, with and without an end, from spans
// before, around and long after the start.
TEST(Recurrence, OccurrenceDaysOfASpanAreTheDaysThatOccurOneByOne) {
    // The fixed seed makes a failing round repeatable with the same standard library; the
    // distribution's results may differ between libraries. Adding or removing a pick changes the
    // values of all later rounds.
    std::mt19937 rng(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // The starts cover month ends, a leap day, the last second of a year, and dates on and before
    // OLE day zero.
    const COleDateTime starts[] = {At(2024, 1, 31, 9, 30),  At(2024, 2, 29, 0, 0),  At(2023, 12, 31, 23, 59, 59),
                                   At(1899, 12, 30, 12, 0), At(1899, 12, 27, 8, 0), At(2027, 3, 1, 18, 0)};
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        const COleDateTime start = starts[round % 6];
        // The remainder serves directly as the kind, so the four kinds must be numbered 0 to 3.
        // Otherwise an accessor below would cast to the wrong class.
        CReCurrence r = Series(round % 4, start);
        switch (round % 4) {
            case kDaily:
                Daily(r).SetInterval(pick(1, 40));
                break;
            case kWeekly:
                Weekly(r).SetInterval(pick(1, 5));
                Weekly(r).SetDays(pick(0, 127));
                break;
            case kMonthly:
                Monthly(r).SetInterval(pick(1, 12));
                Monthly(r).SetMode(pick(0, 1));
                Monthly(r).SetDayOfMonth(pick(0, 31));
                Monthly(r).SetOrdinal(pick(1, 5));
                Monthly(r).SetWeekday(pick(1, 7));
                break;
            default:
                Yearly(r).SetMonth(pick(1, 12));
                Yearly(r).SetMode(pick(0, 1));
                Yearly(r).SetDayOfMonth(pick(1, 31));
                Yearly(r).SetOrdinal(pick(1, 5));
                Yearly(r).SetWeekday(pick(1, 7));
                break;
        }
        // About one round in three has an end, which may fall up to ten days before the start.
        if (pick(0, 2) == 0) {
            r.SetEndsOn(1);
            r.SetEnd(start.DateOnly() + COleDateTimeSpan(static_cast<double>(pick(-10, 900))));
        }
        const COleDateTime first = start.DateOnly() + COleDateTimeSpan(static_cast<double>(pick(-60, 1500)));
        const int count = pick(1, 400);
        std::vector<int> oneByOne;
        for (int i = 0; i < count; ++i) {
            // Days are recorded as offsets from the first day, starting at 0, which is the form
            // OccurrenceDays reports.
            if (r.OccursOn(CPartedDateTime(first + COleDateTimeSpan(static_cast<double>(i))))) oneByOne.push_back(i);
        }
        std::vector<int> leaped;
        r.OccurrenceDays(CPartedDateTime(first), count, leaped);
        // Comparing whole vectors also checks the order and rules out duplicates, not merely that
        // the same days were found.
        ASSERT_EQ(leaped, oneByOne) << "round " << round << " kind " << r.GetPatternKind() << " start " << Show(start)
                                    << " first " << Show(first) << " count " << count;
        checked += static_cast<int>(oneByOne.size());
    }
    // Two empty lists are equal as well, so without this total the test could pass while finding
    // nothing.
    EXPECT_GT(checked, 10000);  // the spans do hold occurrences
}
