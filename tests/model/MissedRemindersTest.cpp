#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MissedReminders.h"
#include "ModelTestSupport.h"
#include "QvEvent.h"

namespace {

// 2027-03-08 is a Monday.
CQvEvent Repeating(uint32_t id, int kind, const COleDateTime& start,
                   const std::function<void(CQvEvent&)>& adjust = nullptr) {
    // The event and its recurrence keep separate starts, so both are set. The pattern kind comes
    // before the cast, which relies on a weekly pattern being there. Days are bits with Sunday as
    // bit 0: a Monday start has GetDayOfWeek() 2, giving 1 << 1 = 2. The adjustment runs last so
    // that it can override any of this.
    CQvEvent e;
    e.SetId(id);
    e.SetStart(start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetPatternKind(kind);
    if (kind == kWeekly) {
        auto* weekly = static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern());
        weekly->SetDays(1 << (start.GetDayOfWeek() - 1));
    }
    if (adjust) adjust(e);
    return e;
}

// One line per event that missed something: its id, how many it missed and the last of them.
std::vector<std::string> Missed(const std::vector<CQvEvent>& events, const COleDateTime& lastSeen,
                                const COleDateTime& now) {
    std::vector<CMissedReminder> missed;
    const COleDateTime since = MissedReminders::LookBackStart(lastSeen, now);
    for (const CQvEvent& e : events) {
        CMissedReminder m;
        if (MissedReminders::Count(e, since, now, m)) missed.push_back(m);
    }
    MissedReminders::SortNewestFirst(missed);
    std::vector<std::string> shown;
    for (const CMissedReminder& m : missed) {
        shown.push_back(std::to_string(m.eventId) + " x" + std::to_string(m.count) + " " + Show(m.last));
    }
    return shown;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(MissedRemindersTest, WeeklyOccurrenceWhileAwayIsListedOnceAtTheNextStart) {
    const CQvEvent meeting = Repeating(1, kWeekly, At(2027, 1, 4, 10, 0, 0));
    // Off from Sunday evening to Tuesday morning: Monday's meeting reminded while away.
    const COleDateTime tuesday = At(2027, 3, 9, 8, 0, 0);
    EXPECT_EQ(Missed({meeting}, At(2027, 3, 7, 20, 0, 0), tuesday), (Strings{"1 x1 2027-03-08 10:00:00"}));
    // The start that listed it saved its moment as last seen: the next start lists nothing.
    EXPECT_TRUE(Missed({meeting}, tuesday, At(2027, 3, 9, 9, 0, 0)).empty());
    // Nor does a start a week later list it again; only the following Monday.
    EXPECT_EQ(Missed({meeting}, tuesday, At(2027, 3, 16, 9, 0, 0)), (Strings{"1 x1 2027-03-15 10:00:00"}));
}

TEST(MissedRemindersTest, WhatIsNotListed) {
    const COleDateTime lastSeen = At(2027, 3, 7, 20, 0, 0);
    const COleDateTime now = At(2027, 3, 9, 12, 0, 0);
    const COleDateTime monday = At(2027, 1, 4, 10, 0, 0);
    const struct {
        const char* what;
        CQvEvent event;
    } cases[] = {
        {"accepted on the day it reminded",
         Repeating(1, kWeekly, monday,
                   [](CQvEvent& e) { e.GetRecurrence().SetLastAccepted(At(2027, 3, 8, 10, 5, 0)); })},
        {"accepted on its day before it reminded",
         Repeating(2, kWeekly, monday,
                   [](CQvEvent& e) { e.GetRecurrence().SetLastAccepted(At(2027, 3, 8, 7, 0, 0)); })},
        {"disabled", Repeating(3, kWeekly, monday, [](CQvEvent& e) { e.SetEnabled(0); })},
        {"one-time, left to its due test",
         [] {
             CQvEvent e;
             e.SetId(4);
             e.SetStart(At(2027, 3, 8, 10, 0, 0));
             return e;
         }()},
        {"ended before it", Repeating(5, kWeekly, monday,
                                      [](CQvEvent& e) {
                                          e.GetRecurrence().SetEndsOn(1);
                                          e.GetRecurrence().SetEnd(At(2027, 3, 7, 0, 0, 0));
                                      })},
        {"today's occurrence, left to its due test", Repeating(6, kDaily, At(2027, 3, 9, 9, 0, 0))},
        {"reminded before last seen", Repeating(7, kWeekly, At(2027, 1, 3, 19, 0, 0))},
        {"a week without days",
         Repeating(8, kWeekly, monday,
                   [](CQvEvent& e) { static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern())->SetDays(0); })},
        {"starts later", Repeating(9, kDaily, At(2027, 4, 1, 10, 0, 0))},
    };
    for (const auto& c : cases) EXPECT_TRUE(Missed({c.event}, lastSeen, now).empty()) << c.what;
}

TEST(MissedRemindersTest, ReminderTimeCountsWithItsLead) {
    const COleDateTime lastSeen = At(2027, 3, 7, 20, 0, 0);
    const COleDateTime now = At(2027, 3, 10, 8, 0, 0);
    // Reminded on Monday 10:00 for Tuesday's occurrence: missed.
    const CQvEvent early =
        Repeating(1, kWeekly, At(2027, 1, 5, 10, 0, 0), [](CQvEvent& e) { e.SetRemindBefore(86400); });
    // Reminded on Sunday 10:00, before last seen, for Monday's occurrence: seen then.
    const CQvEvent seen =
        Repeating(2, kWeekly, At(2027, 1, 4, 10, 0, 0), [](CQvEvent& e) { e.SetRemindBefore(86400); });
    // Reminded on Tuesday for today's (Wednesday's) occurrence: the due test's.
    const CQvEvent today =
        Repeating(3, kWeekly, At(2027, 1, 6, 10, 0, 0), [](CQvEvent& e) { e.SetRemindBefore(86400); });
    EXPECT_EQ(Missed({early, seen, today}, lastSeen, now), (Strings{"1 x1 2027-03-09 10:00:00"}));
}

TEST(MissedRemindersTest, AJumpAcrossMidnightListsWhatFellInBetweenNewestFirst) {
    const COleDateTime before = At(2027, 3, 10, 22, 30, 0);
    const COleDateTime after = At(2027, 3, 11, 1, 30, 0);  // three hours later
    const std::vector<CQvEvent> events = {
        Repeating(1, kDaily, At(2027, 1, 1, 22, 0, 0)),  // before the jump: already seen
        Repeating(2, kDaily, At(2027, 1, 1, 23, 0, 0)),  // in between
        Repeating(3, kDaily, At(2027, 1, 1, 23, 45, 0)),  // in between, later
        Repeating(4, kDaily, At(2027, 1, 1, 1, 0, 0)),  // today's: the pass that follows pops it up
    };
    EXPECT_EQ(Missed(events, before, after), (Strings{"3 x1 2027-03-10 23:45:00", "2 x1 2027-03-10 23:00:00"}));
}

TEST(MissedRemindersTest, LooksBackAtMost366Days) {
    const COleDateTime now = At(2027, 3, 10, 12, 0, 0);
    const CQvEvent daily = Repeating(1, kDaily, At(2020, 1, 1, 11, 0, 0));
    for (const COleDateTime& lastSeen : {At(2025, 3, 10, 12, 0, 0), COleDateTime(0.0, COleDateTime::invalid)}) {
        // Yesterday back to the day 366 days before today, whose 11:00 lies before the limit:
        // one line for them all.
        EXPECT_EQ(Missed({daily}, lastSeen, now), (Strings{"1 x365 2027-03-09 11:00:00"}));
    }
    // The first of them is the day after the limit's.
    EXPECT_EQ(Missed({daily}, At(2026, 3, 9, 12, 0, 0), At(2026, 3, 11, 0, 0, 0)),
              (Strings{"1 x1 2026-03-10 11:00:00"}));
    EXPECT_EQ(Show(MissedReminders::LookBackStart(At(2025, 3, 10, 12, 0, 0), now)), "2026-03-09 12:00:00");
    EXPECT_EQ(Show(MissedReminders::LookBackStart(At(2027, 3, 1, 12, 0, 0), now)), "2027-03-01 12:00:00");
}

TEST(MissedRemindersTest, CountsOfSeveralSpansAddUpAndKeepTheLatest) {
    const CQvEvent daily = Repeating(7, kDaily, At(2027, 1, 1, 9, 0, 0), [](CQvEvent& e) { e.SetName("Pills"); });
    CMissedReminder m;
    ASSERT_TRUE(MissedReminders::Count(daily, At(2027, 3, 5, 12, 0, 0), At(2027, 3, 8, 12, 0, 0),
                                       m));  // the 6th and 7th
    ASSERT_TRUE(MissedReminders::Count(daily, At(2027, 3, 1, 12, 0, 0), At(2027, 3, 3, 12, 0, 0), m));  // the 2nd
    EXPECT_FALSE(MissedReminders::Count(daily, At(2027, 3, 3, 12, 0, 0), At(2027, 3, 4, 8, 0, 0), m));
    EXPECT_EQ(m.eventId, 7u);
    EXPECT_EQ(m.name, "Pills");
    EXPECT_EQ(m.count, 3);
    // Each span's own last day is its due test's; the later span's last stays the latest.
    EXPECT_EQ(Show(m.last), "2027-03-07 09:00:00");
}

TEST(MissedRemindersTest, UncoveredLeavesOutWhatEarlierLookBacksSaw) {
    const auto span = [](int fromDay, int toDay) {
        return CUnseenSpan{At(2027, 3, fromDay, 0, 0, 0), At(2027, 3, toDay, 0, 0, 0)};
    };
    const auto shown = [](const std::vector<CUnseenSpan>& spans) {
        std::string text;
        for (const CUnseenSpan& s : spans)
            text += std::to_string(s.since.GetDay()) + "-" + std::to_string(s.now.GetDay()) + " ";
        return text;
    };
    const struct {
        std::vector<CUnseenSpan> covered;
        CUnseenSpan span;
        const char* left;
    } cases[] = {
        {{}, span(1, 5), "1-5 "},
        {{span(1, 5)}, span(5, 9), "5-9 "},  // only touching
        {{span(1, 5)}, span(3, 9), "5-9 "},  // the clock set back, then forward past it
        {{span(3, 5)}, span(1, 9), "1-3 5-9 "},
        {{span(1, 9)}, span(3, 5), ""},
        {{span(1, 3), span(5, 7)}, span(2, 8), "3-5 7-8 "},
        {{span(5, 7), span(1, 3)}, span(2, 8), "3-5 7-8 "},  // earliest first whatever the order
        {{}, span(5, 5), ""},  // nothing unseen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(MissedReminders::Uncovered(c.covered, c.span)), c.left)
            << shown(c.covered) << "/ " << shown({c.span});
    }
}

TEST(MissedRemindersTest, ASkippedOccurrenceIsNotMissedAndAMovedOneIsMissedAtItsNewTime) {
    // Daily at 10:00; away from Sunday evening to Thursday morning.
    const auto skipTuesdayMoveWednesday = [](CQvEvent& e) {
        COccurrenceChange skip;
        skip.day = static_cast<int32_t>(COleDateTime::DayNumber(2027, 3, 9));
        skip.skipped = true;
        COccurrenceChange move;
        move.day = static_cast<int32_t>(COleDateTime::DayNumber(2027, 3, 10));
        move.start = At(2027, 3, 10, 16, 30, 0);
        e.EditExtras().changes = {skip, move};
    };
    const CQvEvent plain = Repeating(1, kDaily, At(2027, 1, 4, 10, 0, 0));
    const CQvEvent changed = Repeating(2, kDaily, At(2027, 1, 4, 10, 0, 0), skipTuesdayMoveWednesday);
    const COleDateTime sunday = At(2027, 3, 7, 20, 0, 0), thursday = At(2027, 3, 11, 8, 0, 0);
    EXPECT_EQ(Missed({plain}, sunday, thursday), (Strings{"1 x3 2027-03-10 10:00:00"}));
    EXPECT_EQ(Missed({changed}, sunday, thursday), (Strings{"2 x2 2027-03-10 16:30:00"}));
}

TEST(MissedRemindersTest, EachLeadOfAnOccurrenceCountsOnce) {
    // Monday's meeting at 10:00 reminds at its start and a day ahead; away from Saturday evening
    // to Tuesday morning.
    const COleDateTime saturday = At(2027, 3, 6, 20, 0, 0), tuesday = At(2027, 3, 9, 8, 0, 0);
    struct Case {
        const char* what;
        std::function<void(CQvEvent&)> adjust;
        Strings missed;
    };
    const Case cases[] = {
        {"one lead", nullptr, {"1 x1 2027-03-08 10:00:00"}},
        {"two leads", [](CQvEvent& e) { e.EditExtras().moreReminders = {86400}; }, {"1 x2 2027-03-08 10:00:00"}},
        {"the day-ahead one answered",
         [](CQvEvent& e) {
             e.EditExtras().moreReminders = {86400};
             CReminderAnswer a;
             a.lead = 86400;
             a.accepted = At(2027, 3, 8, 10, 0, 0);
             e.EditExtras().reminderAnswers = {a};
         },
         {"1 x1 2027-03-08 10:00:00"}},
        // Sunday's day-ahead reminder was seen before Saturday's end: only Monday's own counts.
        {"a lead before the look back",
         [](CQvEvent& e) { e.EditExtras().moreReminders = {2 * 86400}; },
         {"1 x1 2027-03-08 10:00:00"}},
    };
    for (const Case& c : cases) {
        const CQvEvent meeting = Repeating(1, kWeekly, At(2027, 1, 4, 10, 0, 0), c.adjust);
        EXPECT_EQ(Missed({meeting}, saturday, tuesday), c.missed) << c.what;
    }
}
