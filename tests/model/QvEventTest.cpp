/*
 * Exercises the event from its defaults to its stored bytes. An event joins a start, a lead in
 * seconds before it, a reminder state and a recurrence; the tests move it through Accept, Snooze
 * and SetStart and then ask IsDue at chosen moments. Accept and Snooze read the time from Clock,
 * so a FixedClock has to be alive when they are called, while IsDue gets its moment as an
 * argument. Later tests compare records byte for byte and cut them short, and the last group
 * applies the defaults of types found through a registered source.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "EventType.h"
#include "ModelTestSupport.h"
#include "QvEvent.h"

namespace {

CQvEvent OneTime(const COleDateTime& start, int32_t remindBefore = 0) {
    CQvEvent e;
    e.SetStart(start);
    e.SetRemindBefore(remindBefore);
    return e;
}

// A series has a start and an end of its own beside the event's start, and a new event fills them
// from the current time. Setting them here moves the series into the test's own year. The end
// equals the start but has no effect until SetEndsOn(1) is called, so the series goes on.
CQvEvent DailyAt(const COleDateTime& start) {
    CQvEvent e = OneTime(start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetEnd(start);
    e.GetRecurrence().SetPatternKind(kDaily);
    return e;
}

struct DueCase {
    COleDateTime now;
    bool due;
};

void ExpectDue(const CQvEvent& e, std::initializer_list<DueCase> cases) {
    for (const auto& c : cases) EXPECT_EQ(e.IsDue(c.now), c.due) << Show(c.now);
}

// A type list stand-in with a few types by id.
class FakeTypes : public IEventTypeSource {
public:
    // Writes out on a hit only; a miss returns false and leaves the caller's object as it was.
    bool LookupType(uint32_t id, CEventType& out) override {
        const auto it = types.find(id);
        if (it == types.end()) return false;
        out = it->second;
        return true;
    }
    bool FindTypeByName(const std::string& name, CEventType& out) override {
        // Names are compared exactly, case included, which the test with "meeting" relies on. The
        // map is walked in id order, so the lowest id would win between equal names.
        for (const auto& t : types) {
            if (t.second.GetName() == name) {
                out = t.second;
                return true;
            }
        }
        return false;
    }
    std::map<uint32_t, CEventType> types;
};

// The source is registered as a plain function, which cannot carry an object, so this pointer
// leads it to the list of the running fixture. Outside such a test it is null.
FakeTypes* g_fake = nullptr;
IEventTypeSource* FakeProvider() { return g_fake; }

class EventTypes : public ::testing::Test {
protected:
    void SetUp() override {
        g_fake = &fake;
        SetEventTypeSource(&FakeProvider);
        CEventType meeting;
        meeting.SetId(7);
        meeting.SetName("Meeting");
        meeting.SetUseStart(1);
        meeting.SetStart(At(2024, 1, 2, 14, 0));
        meeting.SetDuration(5400);
        meeting.SetRemindBefore(600);
        meeting.SetSound("gong.wav");
        fake.types[7] = meeting;
        // This type is given neither a start nor a sound, so applying it has to keep the event's
        // start and yet clear its sound.
        CEventType birthday;
        birthday.SetId(9);
        birthday.SetName("Birthday");
        birthday.SetDuration(86400);
        birthday.SetRemindBefore(3600);
        fake.types[9] = birthday;
    }
    void TearDown() override {
        // The function is unregistered before the pointer is cleared, and both happen before the
        // fixture destroys the list they lead to.
        SetEventTypeSource(nullptr);
        g_fake = nullptr;
    }

    // An event whose defaults differ from every type's.
    static CQvEvent Plain() {
        CQvEvent e = OneTime(At(2024, 5, 10, 9, 0), 120);
        e.SetDuration(60);
        e.SetSound("bell.wav");
        e.SetTypeId(3);
        return e;
    }

    FakeTypes fake;
};

}  // namespace

TEST(Event, DefaultsStartAtTheNextWholeMinute) {
    // The next whole minute is strictly later than now: at exactly 10:59:00 the start is 11:00:00.
    // The New Year's Eve case carries from the minute through the hour, day and month into the
    // year.
    struct Case {
        COleDateTime now;
        std::string start;
    } cases[] = {
        {At(2024, 5, 10, 10, 59, 30), "2024-05-10 11:00:00"},
        {At(2023, 12, 31, 23, 59, 10), "2024-01-01 00:00:00"},
        {At(2024, 5, 10, 10, 59, 0), "2024-05-10 11:00:00"},
    };
    for (const auto& c : cases) {
        // The clock has to be fixed before the event is constructed, since the constructor reads
        // it.
        FixedClock clock(c.now);
        CQvEvent e;
        EXPECT_EQ(Show(e.GetStart()), c.start);
        EXPECT_EQ(e.GetRecurrence().GetStart(), e.GetStart());
        EXPECT_EQ(e.GetRecurrence().GetEnd(), e.GetStart());
    }
    // FixedClock ended with the loop, so this event starts by the system clock and its start is
    // not compared with anything.
    CQvEvent e;
    EXPECT_EQ(e.GetId(), 0u);
    EXPECT_EQ(e.GetTypeId(), 0u);
    EXPECT_EQ(e.GetState(), kActive);
    EXPECT_EQ(e.GetDuration(), 1800);
    EXPECT_EQ(e.GetRemindBefore(), 0);
    EXPECT_EQ(e.GetSnoozeTime(), COleDateTime());
    EXPECT_EQ(e.GetSnoozeInterval(), 0);
    EXPECT_EQ(e.GetEnabled(), 1);
    EXPECT_FALSE(e.IsPopupOpen());
    EXPECT_FALSE(e.IsRecurring());
    EXPECT_EQ(e.GetName() + e.GetNote() + e.GetSound(), "");
}

TEST(Event, RemindBeforeSeconds) {
    CQvEvent e;
    e.SetRemindBefore(86400 + 3600 + 60 + 1);
    EXPECT_EQ(e.GetRemindBeforeSpan(), COleDateTimeSpan(1L, 1, 1, 1));
    // The lead is held as a span in days, a double, and must come back as the same number of
    // seconds. 90061 seconds is about 1.04237 days; cutting off the fraction after multiplying
    // back by 86400 could lose a second, so the conversion has to round.
    for (int32_t s : {0, 1, 59, 900, 3599, 86399, 86400, 90061, 604800, 31536000, INT_MAX}) {
        e.SetRemindBefore(s);
        EXPECT_EQ(e.GetRemindBefore(), s);
    }
}

TEST(Event, DamagedRemindBeforeSpanDoesNotOverflow) {
    const std::string bytes = [] {
        CQvEvent e;
        CArchive ar;
        e.Serialize(ar);
        return ar.TakeBuffer();
    }();
    // The span sits before the start (12 bytes) and the type id (4 bytes) at the end.
    std::string damaged = bytes;
    // A stored span is a 4-byte status and an 8-byte double, so this one begins 28 bytes from the
    // end. Replacing exactly 12 bytes keeps the start and the type id in their places.
    const size_t spanAt = damaged.size() - 4 - 12 - 12;
    Bytes huge;
    huge.Date(0, 1e300);
    damaged.replace(spanAt, 12, huge.str());
    CQvEvent e;
    CArchive in(damaged.data(), damaged.size());
    e.Serialize(in);
    EXPECT_EQ(e.GetRemindBeforeSpan().m_span, 1e300);
    // 1e300 days in seconds fits no int32_t, and C++ leaves such a conversion undefined, so the
    // range has to be checked before the cast. INT_MIN is the answer expected here, while the span
    // keeps the value read from the record.
    EXPECT_EQ(e.GetRemindBefore(), INT_MIN);
}

TEST(Event, OneTimeDueFromReminderUntilAccepted) {
    CQvEvent e = OneTime(At(2024, 5, 10, 10, 0), 900);
    // 10:00 less 900 seconds puts the reminder at 09:45:00. Due means strictly after that moment,
    // so 09:45:00 itself is still false, and an event nobody accepts stays due three weeks later.
    ExpectDue(e, {
                     {At(2024, 5, 10, 9, 44, 59), false},
                     {At(2024, 5, 10, 9, 45, 0), false},
                     {At(2024, 5, 10, 9, 45, 1), true},
                     {At(2024, 5, 10, 18, 0), true},
                     {At(2024, 6, 1), true},
                 });
    FixedClock clock(At(2024, 5, 10, 9, 50));
    e.Accept();
    EXPECT_EQ(e.GetState(), kFinished);
    ExpectDue(e, {{At(2024, 5, 10, 9, 51), false}});
}

TEST(Event, AcceptedDailyEventRestsForTheDay) {
    CQvEvent e = DailyAt(At(2024, 5, 1, 10, 0));
    ExpectDue(e, {{At(2024, 5, 10, 9, 59), false}, {At(2024, 5, 10, 10, 1), true}});
    FixedClock clock(At(2024, 5, 10, 10, 5));
    e.Accept();
    // Accept does not finish a series. It stays active and records the moment of the Accept, which
    // keeps IsDue false for the rest of that day; the next day's 10:00 makes it due again.
    EXPECT_EQ(e.GetState(), kActive);
    EXPECT_EQ(e.GetRecurrence().GetLastAccepted(), At(2024, 5, 10, 10, 5));
    ExpectDue(e, {
                     {At(2024, 5, 10, 10, 6), false},
                     {At(2024, 5, 10, 23, 59), false},
                     {At(2024, 5, 11, 9, 59), false},
                     {At(2024, 5, 11, 10, 0, 1), true},
                 });
}

// An Accept answers the occurrence whose reminder it was given for, also when the lead reaches
// back over midnight and the Accept falls on a later day than the reminder time: on the
// occurrence's own day, or a day later than the reminder because the popup came back after a
// restart. Each series is accepted while due; it must stay quiet until its next reminder.
TEST(Event, AcceptAnswersTheComingOccurrenceWhicheverDayItFallsOn) {
    using SeriesSetup = void (*)(CReCurrence&);
    const SeriesSetup monthlyOn19 = [](CReCurrence& r) {
        r.SetPatternKind(kMonthly);
        static_cast<CMonthlyRePattern*>(r.GetPattern())->SetDayOfMonth(19);
    };
    // In the first three rows the occurrence is 19 December at 09:00 and its reminder 18 December
    // at 09:00. Whether the Accept comes at 10:00 on the 18th or at 08:00 or 20:00 on the 19th, it
    // answers that same occurrence, and the series is due again one second after 09:00 on 18
    // January.
    struct Case {
        const char* what;
        SeriesSetup setup;
        COleDateTime start;
        // The lead can move the reminder to an earlier day: 01:00 on the 19th less 7200 seconds is
        // 23:00 on the 18th, so an Accept at 00:30 already falls on the day after its reminder.
        int32_t remindBefore;
        COleDateTime acceptAt;
        COleDateTime dueAgain;  // the first moment of the next reminder
    } cases[] = {
        {"monthly, a day before, accepted the day before", monthlyOn19, At(2026, 11, 19, 9, 0), 86400,
         At(2026, 12, 18, 10, 0), At(2027, 1, 18, 9, 0, 1)},
        {"monthly, a day before, accepted on its day before it", monthlyOn19, At(2026, 11, 19, 9, 0), 86400,
         At(2026, 12, 19, 8, 0), At(2027, 1, 18, 9, 0, 1)},
        {"monthly, a day before, accepted on its day after it", monthlyOn19, At(2026, 11, 19, 9, 0), 86400,
         At(2026, 12, 19, 20, 0), At(2027, 1, 18, 9, 0, 1)},
        {"monthly, no lead", monthlyOn19, At(2026, 11, 19, 9, 0), 0, At(2026, 12, 19, 9, 30), At(2027, 1, 19, 9, 0, 1)},
        {"monthly, hours before, within its day", monthlyOn19, At(2026, 11, 19, 11, 0), 7200, At(2026, 12, 19, 10, 0),
         At(2027, 1, 19, 9, 0, 1)},
        {"monthly, hours before, over midnight", monthlyOn19, At(2026, 11, 19, 1, 0), 7200, At(2026, 12, 19, 0, 30),
         At(2027, 1, 18, 23, 0, 1)},
        {"monthly, three days before, accepted a day after the reminder", monthlyOn19, At(2026, 11, 19, 9, 0),
         3 * 86400, At(2026, 12, 17, 9, 0), At(2027, 1, 16, 9, 0, 1)},
        {"monthly on the third Saturday",
         [](CReCurrence& r) {
             r.SetPatternKind(kMonthly);
             auto* m = static_cast<CMonthlyRePattern*>(r.GetPattern());
             // Mode 0 picks the day by weekday, here the third Saturday, with 7 for Saturday. That
             // is 19 December 2026 and then 16 January 2027, so with a day's lead the next
             // reminder falls on the 15th.
             m->SetMode(0);
             m->SetOrdinal(3);
             m->SetWeekday(7);
         },
         At(2026, 11, 21, 9, 0), 86400, At(2026, 12, 19, 12, 0), At(2027, 1, 15, 9, 0, 1)},
        {"monthly on day 31, on the 30th of November",
         [](CReCurrence& r) {
             r.SetPatternKind(kMonthly);
             // Day 31 moves to the last day of a shorter month. November's occurrence is the 30th,
             // reminded on the 29th; December's is the 31st, reminded on the 30th.
             static_cast<CMonthlyRePattern*>(r.GetPattern())->SetDayOfMonth(31);
         },
         At(2026, 10, 31, 9, 0), 86400, At(2026, 11, 30, 8, 0), At(2026, 12, 30, 9, 0, 1)},
        {"every third day",
         [](CReCurrence& r) {
             r.SetPatternKind(kDaily);
             // Counting by threes from 1 December reaches the 19th and then the 22nd, whose
             // reminder is on the 21st.
             static_cast<CDailyRePattern*>(r.GetPattern())->SetInterval(3);
         },
         At(2026, 12, 1, 9, 0), 86400, At(2026, 12, 19, 12, 0), At(2026, 12, 21, 9, 0, 1)},
        // Every occurrence's reminder lies on the day before it, so the next one is due as soon
        // as its own day begins.
        {"every day, a day before", [](CReCurrence& r) { r.SetPatternKind(kDaily); }, At(2026, 12, 1, 9, 0), 86400,
         At(2026, 12, 19, 12, 0), At(2026, 12, 20, 0, 0, 0)},
        {"weekly on Saturday",
         [](CReCurrence& r) {
             r.SetPatternKind(kWeekly);
             // Bit 0 is Sunday, so bit 6 is Saturday. The Saturday after 19 December is the 26th,
             // and its reminder comes on the 25th.
             static_cast<CWeeklyRePattern*>(r.GetPattern())->SetDays(1 << 6);
         },
         At(2026, 11, 21, 9, 0), 86400, At(2026, 12, 19, 8, 0), At(2026, 12, 25, 9, 0, 1)},
        {"yearly on 19 December",
         [](CReCurrence& r) {
             r.SetPatternKind(kYearly);
             auto* y = static_cast<CYearlyRePattern*>(r.GetPattern());
             y->SetMonth(12);
             y->SetDayOfMonth(19);
         },
         At(2025, 12, 19, 9, 0), 86400, At(2026, 12, 19, 8, 0), At(2027, 12, 18, 9, 0, 1)},
    };
    const COleDateTimeSpan second(0L, 0, 0, 1);
    for (const auto& c : cases) {
        CQvEvent e = OneTime(c.start, c.remindBefore);
        e.GetRecurrence().SetStart(c.start);
        e.GetRecurrence().SetEnd(c.start);
        c.setup(e.GetRecurrence());
        FixedClock clock(c.acceptAt);
        // Without a reminder to answer, the quiet checks below would pass for the wrong reason, so
        // the case must be due first.
        ASSERT_TRUE(e.IsDue(c.acceptAt)) << c.what;
        e.Accept();
        // The quiet moments are the Accept itself, six seconds later, the end of that day and the
        // last second before the next reminder. For the daily series the last two coincide at
        // 23:59:59.
        for (const COleDateTime& quiet :
             {c.acceptAt, c.acceptAt + COleDateTimeSpan(0L, 0, 0, 6),
              c.acceptAt.DateOnly() + COleDateTimeSpan(0L, 23, 59, 59), c.dueAgain - second}) {
            EXPECT_FALSE(e.IsDue(quiet)) << c.what << ", at " << Show(quiet);
        }
        EXPECT_TRUE(e.IsDue(c.dueAgain)) << c.what << ", at " << Show(c.dueAgain);
    }
}

// The Accept counts from the day of the reminder on: one given ahead of that day, from the
// calendar window, leaves the reminder to come as usual.
TEST(Event, AcceptBeforeTheReminderDayLeavesTheReminderToCome) {
    CQvEvent e = OneTime(At(2026, 11, 19, 9, 0), 86400);
    e.GetRecurrence().SetStart(e.GetStart());
    e.GetRecurrence().SetPatternKind(kMonthly);
    static_cast<CMonthlyRePattern*>(e.GetRecurrence().GetPattern())->SetDayOfMonth(19);
    FixedClock clock(At(2026, 12, 10, 12, 0));
    e.Accept();
    ExpectDue(e, {{At(2026, 12, 18, 9, 0), false}, {At(2026, 12, 18, 9, 0, 1), true}, {At(2026, 12, 19, 12, 0), true}});
    // The day decides, not the hour: 07:00 on the 18th is two hours ahead of the reminder, and
    // this Accept still silences it for the 18th and the 19th.
    clock.Set(At(2026, 12, 18, 7, 0));
    e.Accept();  // on the reminder's day, before its time
    ExpectDue(e, {{At(2026, 12, 18, 9, 0, 1), false}, {At(2026, 12, 19, 12, 0), false}});
}

TEST(Event, SnoozedIsDueAfterSnoozeTimeWhateverItsOccurrence) {
    FixedClock clock(At(2024, 5, 10, 10, 10));
    CQvEvent e = OneTime(At(2025, 1, 1, 10, 0));
    // 10:10 plus 300 seconds is 10:15. While the event is snoozed, that time takes the place of
    // start minus lead, so it is due in May 2024 although it starts in January 2025.
    e.Snooze(300);
    EXPECT_EQ(e.GetState(), kSnoozed);
    EXPECT_EQ(e.GetSnoozeInterval(), 300);
    EXPECT_EQ(Show(e.GetSnoozeTime()), "2024-05-10 10:15:00");
    EXPECT_EQ(Show(e.GetReminderTime(At(2024, 5, 10))), "2024-05-10 10:15:00");
    ExpectDue(e, {{At(2024, 5, 10, 10, 14), false}, {At(2024, 5, 10, 10, 15, 1), true}});
}

TEST(Event, NeverDue) {
    const COleDateTime late = At(2024, 7, 1, 12, 0);
    CQvEvent disabled = OneTime(At(2024, 5, 10, 10, 0));
    disabled.SetEnabled(0);
    CQvEvent popup = OneTime(At(2024, 5, 10, 10, 0));
    popup.SetPopupOpen();
    CQvEvent ended = DailyAt(At(2024, 6, 1, 10, 0));
    ended.GetRecurrence().SetEndsOn(1);
    // The end day still belongs to the series: the check after the loop expects it due on 30 June
    // at 10:01, while 1 July is past it.
    ended.GetRecurrence().SetEnd(At(2024, 6, 30));
    // The day count is a real date, 10 May 2024, but its status is invalid, and the reminder time
    // worked out from it is then invalid too.
    CQvEvent noStart = OneTime(COleDateTime(45422.0, COleDateTime::invalid));
    CQvEvent noDays = DailyAt(At(2024, 6, 3, 10, 0));
    noDays.GetRecurrence().SetPatternKind(kWeekly);
    static_cast<CWeeklyRePattern*>(noDays.GetRecurrence().GetPattern())->SetDays(0);
    struct Case {
        const char* what;
        const CQvEvent* e;
    } cases[] = {
        {"disabled", &disabled},
        {"popup open", &popup},
        {"ended", &ended},
        {"invalid reminder time", &noStart},
        {"weekly without days", &noDays},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.e->IsDue(late)) << c.what;
        EXPECT_FALSE(c.e->IsDue(At(2024, 7, 1, 10, 1))) << c.what;
    }
    EXPECT_TRUE(ended.IsDue(At(2024, 6, 30, 10, 1)));
    // The open popup merely held the reminder back; once the flag is cleared, the same event is
    // due at the same moment.
    popup.ClearPopupOpen();
    EXPECT_TRUE(popup.IsDue(late));
}

// Series whose rule no day can satisfy, their fields as a file holds them: they are on no day and
// never remind, not even after an Accept (their next occurrence falls back to their start, which
// would make them due again at once). Every other rule does occur, out-of-range fields read as
// their defaults and days the month lacks falling on its last day.
TEST(Event, SeriesThatCanOccurOnNoDayIsNeverDue) {
    struct Case {
        const char* what;
        const char* pattern;
        // The pattern's numbers in stored order. Weekly has interval and day bits; monthly has
        // interval, day, ordinal, weekday and mode; yearly has month, day, ordinal, weekday and
        // mode. With a non-zero mode the day number counts. With mode 0 the weekday and ordinal
        // count instead, so a monthly rule with day 0 does occur there.
        std::vector<int32_t> fields;
        bool occurs;
    } cases[] = {
        {"weekly without days", "CWeeklyRePattern", {1, 0}, false},
        {"every third week without days", "CWeeklyRePattern", {3, 0}, false},
        {"weekly on Monday", "CWeeklyRePattern", {1, 2}, true},
        {"weekly, a day set beyond Saturday", "CWeeklyRePattern", {1, 128}, true},
        {"monthly on day 0", "CMonthlyRePattern", {1, 0, 1, 1, 1}, false},
        {"every 12 months on day 0", "CMonthlyRePattern", {12, 0, 3, 2, 1}, false},
        {"monthly on day 0, any non-zero mode", "CMonthlyRePattern", {1, 0, 1, 1, -7}, false},
        {"monthly on day 31", "CMonthlyRePattern", {1, 31, 1, 1, 1}, true},
        {"monthly on day 32", "CMonthlyRePattern", {1, 32, 1, 1, 1}, true},
        {"monthly by weekday, day 0", "CMonthlyRePattern", {1, 0, 5, 4, 0}, true},
        {"monthly by weekday, ordinal 0 and weekday 8", "CMonthlyRePattern", {2, 0, 0, 8, 0}, true},
        {"yearly on 30 February", "CYearlyRePattern", {2, 30, 1, 1, 1}, true},
        {"yearly on 31 April", "CYearlyRePattern", {4, 31, 1, 1, 1}, true},
        {"yearly on day 0 of month 13", "CYearlyRePattern", {13, 0, 1, 1, 1}, true},
        {"yearly on the last Sunday of December", "CYearlyRePattern", {12, 1, 5, 1, 0}, true},
        {"daily every 0 days", "CDailyRePattern", {0}, true},
    };
    const COleDateTime start = At(2024, 3, 4, 8, 0);
    FixedClock clock(At(2024, 6, 1, 12, 0));
    for (const auto& c : cases) {
        Bytes b;
        // The three dates are the end, the start and the last Accept, in that order. The closing 1
        // announces a pattern, whose class name follows; a recurrence without one has 0 in this
        // place and no name, as in the RecordBytes test.
        b.Int(1).Int(0).Int(1800).Date(0, start.m_dt).Date(0, start.m_dt).Date(0, 0.0).Int(1);
        b.Str(c.pattern).Int(1).Int(1);
        for (int32_t v : c.fields) b.Int(v);
        CQvEvent e = OneTime(start, 600);
        CArchive in(b.str().data(), b.str().size());
        e.GetRecurrence().Serialize(in);
        ASSERT_TRUE(e.IsRecurring()) << c.what;
        EXPECT_EQ(e.GetRecurrence().CanOccur(), c.occurs) << c.what;

        int daysOn = 0;
        // The range spans 25 months, so a yearly rule or one with a 12-month interval comes round
        // at least once. OccursOn adds 1 for each day it accepts.
        for (long day = COleDateTime::DayNumber(2024, 3, 1); day <= COleDateTime::DayNumber(2026, 3, 31); ++day) {
            daysOn += e.OccursOn(CPartedDateTime(COleDateTime(static_cast<double>(day))));
        }
        EXPECT_EQ(daysOn > 0, c.occurs) << c.what << ": on " << daysOn << " days";
        // The checks below hold for the impossible rules alone; for them not even the start day of
        // the series counts as an occurrence.
        if (c.occurs) continue;
        EXPECT_FALSE(e.OccursOn(CPartedDateTime(start))) << c.what;
        for (const COleDateTime& now : {At(2024, 3, 4, 8, 1), At(2024, 6, 1, 12, 0), At(2030, 1, 1)}) {
            EXPECT_FALSE(e.IsDue(now)) << c.what << " at " << Show(now);
        }
        e.Accept();
        EXPECT_FALSE(e.IsDue(At(2024, 6, 1, 12, 0, 6))) << c.what << " after Accept";
    }
}

TEST(Event, ReminderStateTable) {
    FixedClock clock(At(2024, 5, 10, 8, 0));
    const COleDateTime start = At(2024, 5, 10, 10, 0);
    CQvEvent e = OneTime(start);

    e.Snooze(60);
    EXPECT_EQ(e.GetState(), kSnoozed);
    // A snooze ends when the start changes. Day count and status are both compared, so the same
    // number with another status is a new start.
    e.SetStart(start);  // same start: still snoozed
    EXPECT_EQ(e.GetState(), kSnoozed);
    e.SetStart(COleDateTime(start.m_dt, COleDateTime::null));  // status differs
    EXPECT_EQ(e.GetState(), kActive);

    e.Snooze(60);
    e.SetStart(At(2024, 5, 10, 11, 0));
    EXPECT_EQ(e.GetState(), kActive);

    // Unaccept takes back a finished state and nothing else; an active or snoozed event stays as
    // it is.
    e.Unaccept();
    EXPECT_EQ(e.GetState(), kActive);
    e.Accept();
    EXPECT_EQ(e.GetState(), kFinished);
    // For a one-time event the state alone records the Accept, so the last accepted time stays at
    // its zero date.
    EXPECT_EQ(e.GetRecurrence().GetLastAccepted(), COleDateTime());
    e.SetStart(At(2024, 5, 10, 12, 0));  // only a snoozed event is woken by a new start
    EXPECT_EQ(e.GetState(), kFinished);
    e.Snooze(60);
    EXPECT_EQ(e.GetState(), kSnoozed);
    e.Unaccept();
    EXPECT_EQ(e.GetState(), kSnoozed);
    e.Accept();
    e.Unaccept();
    EXPECT_EQ(e.GetState(), kActive);

    CQvEvent r = DailyAt(start);
    r.Snooze(60);
    // A snoozed series goes back to active on Accept, where a one-time event would be finished,
    // and the time of the Accept goes into its recurrence.
    r.Accept();
    EXPECT_EQ(r.GetState(), kActive);
    EXPECT_EQ(r.GetRecurrence().GetLastAccepted(), At(2024, 5, 10, 8, 0));
}

TEST(Event, OccurrenceAndReminderTime) {
    CQvEvent once = OneTime(At(2024, 5, 10, 10, 0), 600);
    // A one-time event ignores the moment asked about, so August still gives 10 May. The daily one
    // below puts its own time on the day asked about: 23:00 on 1 August gives 10:00 that day, even
    // though it has passed.
    EXPECT_EQ(Show(once.GetOccurrence(At(2024, 8, 1))), "2024-05-10 10:00:00");
    EXPECT_EQ(Show(once.GetReminderTime(At(2024, 8, 1))), "2024-05-10 09:50:00");
    CQvEvent daily = DailyAt(At(2024, 5, 1, 10, 0));
    daily.SetRemindBefore(600);
    EXPECT_EQ(Show(daily.GetOccurrence(At(2024, 8, 1, 23, 0))), "2024-08-01 10:00:00");
    EXPECT_EQ(Show(daily.GetReminderTime(At(2024, 8, 1, 23, 0))), "2024-08-01 09:50:00");
}

TEST(Event, CopiesAreDeep) {
    CQvEvent e = DailyAt(At(2024, 5, 1, 10, 0));
    e.SetPopupOpen();
    CQvEvent copy(e);
    EXPECT_TRUE(copy.IsPopupOpen());
    // The pattern is reached through a pointer, and copying just the pointer would let this change
    // show up in e. The interval 4 has to stay in the copy while e keeps 1.
    static_cast<CDailyRePattern*>(copy.GetRecurrence().GetPattern())->SetInterval(4);
    EXPECT_EQ(static_cast<const CDailyRePattern*>(e.GetRecurrence().GetPattern())->GetInterval(), 1);
    CQvEvent assigned;
    assigned = copy;
    EXPECT_EQ(static_cast<const CDailyRePattern*>(assigned.GetRecurrence().GetPattern())->GetInterval(), 4);
}

TEST(Event, RecordBytes) {
    FixedClock clock(At(2024, 5, 10, 8, 0));
    CQvEvent e;
    e.SetId(0x01020304);
    e.SetTypeId(7);
    e.SetName("Call");
    e.SetNote("Bob");
    e.SetSound("a.wav");
    e.SetStart(COleDateTime(45422.5));
    e.SetDuration(900);
    e.SetEnabled(0);
    e.GetRecurrence().SetStart(COleDateTime(45422.5));
    e.GetRecurrence().SetEnd(COleDateTime(45423.0));
    // Snooze has to follow SetStart, since a changed start would put the event back to active.
    e.Snooze(120);  // snooze time 45422 + 8:02
    e.SetRemindBefore(3600);
    e.SetPopupOpen();  // never stored
    CArchive ar;
    e.Serialize(ar);
    // The lead is stored in days, so 3600 seconds becomes 1.0 / 24. The recurrence writes its own
    // 1800 although the event's duration is 900. The snooze time is taken from the event because
    // the doubles are compared bit for bit, and one computed here might differ in its last bit.
    const std::string expected = Bytes()
                                     .Int(1)
                                     .Int(0x01020304)
                                     .Int(kSnoozed)
                                     .Int(120)
                                     .Int(900)
                                     .Int(0)
                                     // recurrence
                                     .Int(1)
                                     .Int(0)
                                     .Int(1800)
                                     .Date(0, 45423.0)
                                     .Date(0, 45422.5)
                                     .Date(0, 0.0)
                                     .Int(0)
                                     // rest of the event
                                     .Str("Call")
                                     .Str("Bob")
                                     .Str("a.wav")
                                     .Date(0, e.GetSnoozeTime().m_dt)
                                     .Date(0, 1.0 / 24)
                                     .Date(0, 45422.5)
                                     .Int(7)
                                     .str();
    EXPECT_EQ(ar.Buffer(), expected);
    EXPECT_EQ(Show(e.GetSnoozeTime()), "2024-05-10 08:02:00");
}

TEST(Event, RoundTripClearsPopupOpen) {
    CQvEvent e = DailyAt(At(2024, 5, 1, 10, 0));
    e.SetId(42);
    // 300 characters do not fit a single length byte, so the name goes through the longer form of
    // a stored length.
    e.SetName(std::string(300, 'n'));
    e.SetNote("line 1\r\nline 2");
    e.SetRemindBefore(86461);
    e.GetRecurrence().SetEndsOn(1);
    e.SetPopupOpen();
    CArchive out;
    e.Serialize(out);

    CQvEvent back;
    // The flag is set on the target first, so finding it clear afterwards shows that reading
    // resets it.
    back.SetPopupOpen();
    CArchive in(out.Buffer().data(), out.Buffer().size());
    back.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(back.IsPopupOpen());
    EXPECT_EQ(back.GetId(), 42u);
    EXPECT_EQ(back.GetName(), e.GetName());
    EXPECT_EQ(back.GetNote(), e.GetNote());
    EXPECT_EQ(back.GetRemindBefore(), 86461);
    EXPECT_TRUE(back.IsRecurring());
    // Writing the event again also catches fields that have no check of their own above.
    CArchive again;
    back.Serialize(again);
    EXPECT_EQ(again.Buffer(), out.Buffer());
}

// The snooze and the last accept are kept only when set; every value a file may hold must still
// come back bit for bit, a -0.0 day count and a zero day with another status among them, and
// through a copy of the event too.
TEST(Event, RarelySetFieldsComeBackByteForByte) {
    const struct {
        const char* name;
        int32_t snoozeInterval;
        int32_t snoozeStatus;
        // -0.0 == 0.0 is true in C++, so a plain comparison with zero would take a negative zero
        // for an unset value and lose its sign bit. Comparing the written bytes shows the
        // difference.
        double snoozeDays;
        int32_t acceptedStatus;
        double acceptedDays;
    } cases[] = {
        {"never snoozed or accepted", 0, 0, 0.0, 0, 0.0},    {"snoozed and accepted", 300, 0, 45422.25, 0, 45421.5},
        {"negative zero days", 0, 0, -0.0, 0, -0.0},         {"zero days, other statuses", 0, 1, 0.0, 2, 0.0},
        {"an interval without a time", 600, 0, 0.0, 0, 0.0}, {"a time without an interval", 0, 0, 1.5, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = Bytes()
                                       .Int(1)
                                       .Int(9)
                                       .Int(kActive)
                                       .Int(c.snoozeInterval)
                                       .Int(900)
                                       .Int(1)
                                       .Int(1)
                                       .Int(0)
                                       .Int(1800)
                                       .Date(0, 45423.0)
                                       .Date(0, 45422.5)
                                       .Date(c.acceptedStatus, c.acceptedDays)
                                       .Int(0)
                                       .Str("Call")
                                       .Str("")
                                       .Str("")
                                       .Date(c.snoozeStatus, c.snoozeDays)
                                       .Date(0, 0.0)
                                       .Date(0, 45422.5)
                                       .Int(3)
                                       .str();
        CQvEvent e;
        CArchive in(record.data(), record.size());
        e.Serialize(in);
        EXPECT_EQ(e.GetSnoozeInterval(), c.snoozeInterval);
        CQvEvent copy(e);
        // The copy is written as well, because fields kept only when set need copying of their own
        // and could be dropped there unnoticed.
        for (CQvEvent* written : {&e, &copy}) {
            CArchive out;
            written->Serialize(out);
            EXPECT_EQ(out.Buffer(), record);
        }
    }
}

TEST(Event, CutShortRecordThrows) {
    CQvEvent e = DailyAt(At(2024, 5, 1, 10, 0));
    e.SetName("x");
    CArchive out;
    e.Serialize(out);
    const std::string& full = out.Buffer();
    // Each length from 0 to one byte short is tried, so cuts inside a number, a text and the
    // pattern's class name all occur. A fresh event is read each time, since a failed read may
    // leave one partly filled.
    for (size_t n = 0; n < full.size(); ++n) {
        CQvEvent back;
        CArchive in(full.data(), n);
        EXPECT_THROW(back.Serialize(in), CArchiveException) << n;
    }
}

TEST_F(EventTypes, ApplyTypeTakesItsDefaults) {
    CQvEvent e = Plain();
    FixedClock clock(At(2024, 5, 10, 8, 0));
    // The snooze gives the state check below something to undo: the type brings another start, and
    // a changed start ends a snooze.
    e.Snooze(60);
    e.ApplyType(7);
    EXPECT_EQ(e.GetTypeId(), 7u);
    EXPECT_EQ(Show(e.GetStart()), "2024-01-02 14:00:00");
    EXPECT_EQ(e.GetState(), kActive);  // through SetStart
    EXPECT_EQ(e.GetDuration(), 5400);
    EXPECT_EQ(e.GetRemindBefore(), 600);
    EXPECT_EQ(e.GetSound(), "gong.wav");
}

TEST_F(EventTypes, ApplyTypeWithoutUseStartKeepsTheStart) {
    CQvEvent e = Plain();
    e.ApplyType(9);
    EXPECT_EQ(e.GetTypeId(), 9u);
    EXPECT_EQ(Show(e.GetStart()), "2024-05-10 09:00:00");
    EXPECT_EQ(e.GetDuration(), 86400);
    EXPECT_EQ(e.GetRemindBefore(), 3600);
    // The type's empty sound replaces "bell.wav". UseStart guards the start alone, and the other
    // defaults are taken over even when empty.
    EXPECT_EQ(e.GetSound(), "");
}

TEST_F(EventTypes, UnknownTypeClearsOnlyTheTypeId) {
    // A type can be missed in three ways: an unknown id, a name in the wrong case, and no source
    // registered, where even the id 7 finds nothing. In each case the event keeps its own values
    // and loses just the type id.
    for (int how = 0; how < 3; ++how) {
        CQvEvent e = Plain();
        if (how == 0) e.ApplyType(99);
        if (how == 1) e.ApplyTypeByName("meeting");  // names match exactly
        if (how == 2) {
            SetEventTypeSource(nullptr);
            e.ApplyType(7);
        }
        EXPECT_EQ(e.GetTypeId(), 0u) << how;
        EXPECT_EQ(Show(e.GetStart()), "2024-05-10 09:00:00");
        EXPECT_EQ(e.GetDuration(), 60);
        EXPECT_EQ(e.GetRemindBefore(), 120);
        EXPECT_EQ(e.GetSound(), "bell.wav");
    }
}

TEST_F(EventTypes, ApplyTypeByNameUsesTheFoundTypesId) {
    CQvEvent e = Plain();
    // The caller passes a name, so the id 9 stored in the event has to come from the type that was
    // found.
    e.ApplyTypeByName("Birthday");
    EXPECT_EQ(e.GetTypeId(), 9u);
    EXPECT_EQ(e.GetDuration(), 86400);
}
