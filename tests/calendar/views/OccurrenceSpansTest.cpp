// The occurrences the views collect: a series' days, worked out from its row in the series
// table, are those the event itself says it occurs on, for every kind of pattern, around its
// start, its end, month ends and leap days; and the table follows the list's changes.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CalendarFixture.h"
#include "OccurrenceSpans.h"
#include "RePattern.h"
#include "SeriesTable.h"

namespace {

class OccurrenceSpansTest : public CalendarTest {
protected:
    static long DayOf(int y, int m, int d) { return COleDateTime::DayNumber(y, m, d); }

    // The first of the range's days that each occurrence of the event Collect finds covers.
    static std::set<long> CollectedDays(uint32_t id, long firstDay, int count) {
        std::set<long> days;
        for (const long day : StartDays(id, firstDay, count)) days.insert(std::max(firstDay, day));
        return days;
    }

    // The days the occurrences of the event that Collect finds start on, and their times.
    static std::set<long> StartDays(uint32_t id, long firstDay, int count, std::set<int64_t>* begins = nullptr) {
        std::vector<COccurrenceSpan> spans;
        OccurrenceSpans::Collect(firstDay, count, spans);
        std::set<long> days;
        for (const COccurrenceSpan& s : spans) {
            if (s.eventId != id) continue;
            EXPECT_TRUE(days.insert(s.FirstDay()).second) << "one occurrence a day";
            if (begins) begins->insert(s.begin);
        }
        return days;
    }

    // The same, day by day from the event itself: from lookBack days before the range, the days
    // of the occurrences that last into it.
    static std::set<long> AskedDays(uint32_t id, long firstDay, int count, int lookBack = 0) {
        CQvEvent e;
        EXPECT_TRUE(GetEventList().Lookup(id, e));
        std::set<long> days;
        for (long day = firstDay - lookBack; day < firstDay + count; ++day) {
            if (e.OccursOn(CPartedDateTime(COleDateTime::FromDayNumber(day, 0)))) days.insert(day);
        }
        return days;
    }

    static uint32_t AddSeries(const COleDateTime& start, int32_t duration,
                              const std::function<void(CReCurrence&)>& make) {
        CQvEvent e;
        e.SetName("Series");
        e.SetStart(start);
        e.SetDuration(duration);
        e.GetRecurrence().SetStart(start);
        e.GetRecurrence().SetDuration(duration);
        make(e.GetRecurrence());
        return GetEventList().Add(e) ? e.GetId() : 0;
    }
};

template <class Pattern>
Pattern& PatternOf(CReCurrence& r, int kind) {
    r.SetPatternKind(kind);
    return *static_cast<Pattern*>(r.GetPattern());
}

TEST_F(OccurrenceSpansTest, ASeriesOccursOnTheDaysTheEventSaysForEveryPattern) {
    using Make = std::function<void(CReCurrence&)>;
    struct Case {
        const char* what;
        Make make;
    };
    const auto daily = [](int n) {
        return Make([n](CReCurrence& r) { PatternOf<CDailyRePattern>(r, kDaily).SetInterval(n); });
    };
    const auto weekly = [](int n, int days) {
        return Make([n, days](CReCurrence& r) {
            auto& w = PatternOf<CWeeklyRePattern>(r, kWeekly);
            w.SetInterval(n);
            w.SetDays(days);
        });
    };
    const auto monthDay = [](int n, int day) {
        return Make([n, day](CReCurrence& r) {
            auto& m = PatternOf<CMonthlyRePattern>(r, kMonthly);
            m.SetInterval(n);
            m.SetDayOfMonth(day);
            m.SetMode(1);
        });
    };
    const auto monthWeekday = [](int n, int ordinal, int weekday) {
        return Make([n, ordinal, weekday](CReCurrence& r) {
            auto& m = PatternOf<CMonthlyRePattern>(r, kMonthly);
            m.SetInterval(n);
            m.SetOrdinal(ordinal);
            m.SetWeekday(weekday);
            m.SetMode(0);
        });
    };
    const auto yearDay = [](int month, int day) {
        return Make([month, day](CReCurrence& r) {
            auto& y = PatternOf<CYearlyRePattern>(r, kYearly);
            y.SetMonth(month);
            y.SetDayOfMonth(day);
            y.SetMode(1);
        });
    };
    const auto yearWeekday = [](int month, int ordinal, int weekday) {
        return Make([month, ordinal, weekday](CReCurrence& r) {
            auto& y = PatternOf<CYearlyRePattern>(r, kYearly);
            y.SetMonth(month);
            y.SetOrdinal(ordinal);
            y.SetWeekday(weekday);
            y.SetMode(0);
        });
    };
    const Case patterns[] = {
        {"every day", daily(1)},
        {"every 3 days", daily(3)},
        {"every 400 days", daily(400)},
        {"weekly Sun Mon Fri", weekly(1, 0x23)},
        {"every 2 weeks Wed", weekly(2, 0x08)},
        {"every 3 weeks Sat", weekly(3, 0x40)},
        {"weekly, no day", weekly(1, 0)},
        {"monthly 1st", monthDay(1, 1)},
        {"monthly 31st", monthDay(1, 31)},
        {"every 2 months 30th", monthDay(2, 30)},
        {"every 5 months 29th", monthDay(5, 29)},
        {"every 12 months 15th", monthDay(12, 15)},
        {"monthly day 0", monthDay(1, 0)},
        {"monthly first Sunday", monthWeekday(1, 1, 1)},
        {"every 2 months fourth Tuesday", monthWeekday(2, 4, 3)},
        {"monthly last Saturday", monthWeekday(1, 5, 7)},
        {"every 3 months last Monday", monthWeekday(3, 5, 2)},
        {"yearly 29 February", yearDay(2, 29)},
        {"yearly 31 April", yearDay(4, 31)},
        {"yearly 1 January", yearDay(1, 1)},
        {"yearly last Friday of October", yearWeekday(10, 5, 6)},
        {"yearly second Thursday of March", yearWeekday(3, 2, 5)},
    };
    struct Start {
        COleDateTime at;
        int32_t duration;
    };
    const Start starts[] = {
        {COleDateTime(2027, 3, 10, 9, 30, 0), 1800},
        {COleDateTime(2024, 1, 31, 0, 0, 0), 0},  // a month's end, midnight, without length
        {COleDateTime(2024, 2, 29, 23, 0, 0), 3600},  // a leap day, ending at midnight
        {COleDateTime(2026, 12, 27, 18, 15, 0), 600},
        {COleDateTime(2025, 10, 31, 23, 0, 0), 7200},  // into the next day
        {COleDateTime(2025, 6, 30, 20, 0, 0), 30 * 3600},  // into the day after next
    };
    // The ends: none, a day with a time of day, a midnight, and one before the start.
    const double ends[] = {0.0, 100.6, 430.0, -20.0};
    // Ranges as the views ask: a day, a working week, a week, six weeks, and longer; from before
    // the start, across it, and well after.
    const int counts[] = {1, 5, 7, 42, 400};
    const int offsets[] = {-45, -3, 0, 1, 27, 95, 380};
    for (const Case& p : patterns) {
        for (const Start& s : starts) {
            for (const double end : ends) {
                GetEventList().RemoveAll();
                const uint32_t id = AddSeries(s.at, s.duration, [&](CReCurrence& r) {
                    p.make(r);
                    if (end != 0.0) {
                        r.SetEndsOn(1);
                        r.SetEnd(s.at + COleDateTimeSpan(end));
                    }
                });
                ASSERT_NE(id, 0u);
                const long startDay = CPartedDateTime(s.at).DayNumber();
                for (const int count : counts) {
                    for (const int offset : offsets) {
                        const long first = startDay + offset;
                        std::set<int64_t> begins;
                        const int64_t lasts = CPartedDateTime(s.at).SecondOfDay() + int64_t(s.duration);
                        const int lookBack =
                            static_cast<int>((std::max<int64_t>(lasts, 1) - 1) / COccurrenceSpan::kDay);
                        const std::set<long> collected = StartDays(id, first, count, &begins);
                        EXPECT_EQ(collected, AskedDays(id, first, count, lookBack))
                            << p.what << " from " << s.at.Format("%Y-%m-%d %H:%M") << " end " << end << ", " << count
                            << " days from offset " << offset;
                        // Each at the series' time of day.
                        for (const int64_t b : begins) {
                            EXPECT_EQ(b % COccurrenceSpan::kDay, CPartedDateTime(s.at).SecondOfDay()) << p.what;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(OccurrenceSpansTest, TheSeriesTableFollowsAddsChangesAndRemovals) {
    const long first = DayOf(2027, 3, 8);
    const COleDateTime start(2027, 3, 1, 10, 0, 0);
    const auto everyDays = [](int n) {
        return [n](CReCurrence& r) { PatternOf<CDailyRePattern>(r, kDaily).SetInterval(n); };
    };
    const uint32_t a = AddSeries(start, 1800, everyDays(1));
    EXPECT_EQ(CollectedDays(a, first, 7).size(), 7u);

    // A change of pattern, of time of day and of length.
    CQvEvent e;
    ASSERT_TRUE(GetEventList().Lookup(a, e));
    PatternOf<CDailyRePattern>(e.GetRecurrence(), kDaily).SetInterval(7);
    e.GetRecurrence().SetStart(COleDateTime(2027, 3, 1, 15, 0, 0));
    e.SetDuration(600);
    ASSERT_TRUE(GetEventList().Modify(a, e));
    std::vector<COccurrenceSpan> spans;
    OccurrenceSpans::Collect(first, 7, spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].eventId, a);
    EXPECT_EQ(spans[0].begin, int64_t(first) * COccurrenceSpan::kDay + 15 * 3600);
    EXPECT_EQ(spans[0].end - spans[0].begin, 600);

    // Another series beside it, then the first one gone.
    const uint32_t b = AddSeries(start, 1800, everyDays(2));
    EXPECT_EQ(CollectedDays(b, first, 7), AskedDays(b, first, 7));
    EXPECT_EQ(CollectedDays(a, first, 7).size(), 1u);
    ASSERT_TRUE(GetEventList().Remove(a));
    EXPECT_TRUE(CollectedDays(a, first, 7).empty());
    EXPECT_EQ(CollectedDays(b, first, 7).size(), 3u);  // 9, 11 and 13 March

    // An occurrence skipped through the event's extras, stored in place, is skipped in the view.
    {
        CEventList::Guard guard(GetEventList());
        CQvEvent* stored = GetEventList().Find(b);
        ASSERT_NE(stored, nullptr);
        COccurrenceChange skip;
        skip.day = static_cast<int32_t>(first + 1);
        skip.skipped = true;
        stored->EditExtras().changes.push_back(skip);
        GetEventList().MarkChanged();
    }
    EXPECT_EQ(CollectedDays(b, first, 7), AskedDays(b, first, 7));
    EXPECT_EQ(CollectedDays(b, first, 7).size(), 2u);

    GetEventList().RemoveAll();
    EXPECT_TRUE(CollectedDays(b, first, 7).empty());
}

}  // namespace

namespace {

TEST_F(OccurrenceSpansTest, AOneTimeEventFromEarlierDaysShowsOnTheDaysItLastsInto) {
    const long first = DayOf(2027, 3, 10);
    const COleDateTime earlier(2027, 3, 6, 10, 0, 0);
    const uint32_t shortOne = AddEvent("Short", earlier, 0, [](CQvEvent& e) { e.SetDuration(3600); });
    const uint32_t allDay = AddEvent("Holiday", earlier, 0, [](CQvEvent& e) {
        e.SetDuration(4 * 86400);
        e.EditExtras().allDay = true;
    });
    EXPECT_TRUE(CollectedDays(shortOne, first, 1).empty());
    EXPECT_EQ(CollectedDays(allDay, first, 1), std::set<long>{first});

    // Lengthened on its own day: it now lasts past midnight of the range's first day.
    CQvEvent e;
    ASSERT_TRUE(GetEventList().Lookup(shortOne, e));
    e.SetDuration(4 * 86400);
    ASSERT_TRUE(GetEventList().Modify(shortOne, e));
    EXPECT_EQ(CollectedDays(shortOne, first, 1), std::set<long>{first});
    EXPECT_EQ(CollectedDays(shortOne, first + 1, 1), std::set<long>{});

    // Moved further back, out of the range's reach.
    e.SetStart(COleDateTime(2027, 3, 1, 10, 0, 0));
    ASSERT_TRUE(GetEventList().Modify(shortOne, e));
    EXPECT_TRUE(CollectedDays(shortOne, first, 1).empty());
}

// An occurrence moved onto a day its series also occurs on is collected beside that day's own,
// over a few days (each day asked) and over a month (the series asked for its days at once).
TEST_F(OccurrenceSpansTest, AnOccurrenceMovedOntoADayOfItsSeriesShowsBesideThatDaysOwn) {
    const uint32_t id = AddSeries(COleDateTime(2027, 3, 1, 8, 0, 0), 1800,
                                  [](CReCurrence& r) { PatternOf<CDailyRePattern>(r, kDaily).SetInterval(1); });
    ASSERT_NE(id, 0u);
    CQvEvent e;
    ASSERT_TRUE(GetEventList().Lookup(id, e));
    COccurrenceChange moved;
    moved.day = static_cast<int32_t>(DayOf(2027, 3, 4));
    moved.start = COleDateTime(2027, 3, 5, 10, 0, 0);
    e.EditExtras().changes = {moved};
    ASSERT_TRUE(GetEventList().Modify(id, e));

    const int64_t day5 = int64_t(DayOf(2027, 3, 5)) * COccurrenceSpan::kDay;
    for (const int count : {4, 40}) {
        std::vector<COccurrenceSpan> spans;
        OccurrenceSpans::Collect(DayOf(2027, 3, 3), count, spans);
        std::vector<int64_t> onThe5th;
        bool onThe4th = false;
        for (const COccurrenceSpan& span : spans) {
            if (span.eventId != id) continue;
            if (span.FirstDay() == DayOf(2027, 3, 5)) onThe5th.push_back(span.begin - day5);
            if (span.FirstDay() == DayOf(2027, 3, 4)) onThe4th = true;
        }
        std::sort(onThe5th.begin(), onThe5th.end());
        EXPECT_EQ(onThe5th, (std::vector<int64_t>{8 * 3600, 10 * 3600})) << count << " days";
        EXPECT_FALSE(onThe4th) << count << " days";
    }
}

}  // namespace
