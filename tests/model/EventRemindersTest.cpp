#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventReminders.h"
#include "ModelTestSupport.h"
#include "QvEvent.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kQuarter = 15 * 60;

// A one-time event on 2027-03-10 at 09:00, reminded a day and a quarter of an hour before.
CQvEvent Appointment(int32_t first = kDay, std::vector<int32_t> more = {kQuarter}) {
    CQvEvent e;
    e.SetId(7);
    e.SetStart(At(2027, 3, 10, 9, 0, 0));
    e.SetRemindBefore(first);
    if (!more.empty()) e.EditExtras().moreReminders = std::move(more);
    return e;
}

// Every day at 09:00 from 2027-03-01, reminded a quarter of an hour and a day before.
CQvEvent Daily() {
    CQvEvent e;
    e.SetId(8);
    const COleDateTime start = At(2027, 3, 1, 9, 0, 0);
    e.SetStart(start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetPatternKind(kDaily);
    e.SetRemindBefore(kQuarter);
    e.EditExtras().moreReminders = {kDay};
    return e;
}

// The reminders due at now as "index@occurrence".
std::vector<std::string> DueAt(const CQvEvent& e, const COleDateTime& now) {
    std::vector<CDueReminder> due;
    EventReminders::Due(e, now, due);
    std::vector<std::string> shown;
    for (const CDueReminder& r : due) shown.push_back(std::to_string(r.index) + "@" + Show(r.occurrence));
    return shown;
}

std::string NextOf(const CQvEvent& e, const COleDateTime& from) {
    const auto next = EventReminders::Next(e, from);
    return next ? std::to_string(next->index) + " at " + Show(next->time) : "none";
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(EventRemindersTest, LeadsStartWithTheRecordsOwn) {
    struct Case {
        int32_t first;
        std::vector<int32_t> more;
        std::vector<int32_t> leads;
    };
    const Case cases[] = {
        {kQuarter, {}, {kQuarter}},
        {kDay, {kQuarter}, {kDay, kQuarter}},
        {0, {kDay, 2 * kDay, 60}, {0, kDay, 2 * kDay, 60}},
    };
    for (const Case& c : cases) {
        const CQvEvent e = Appointment(c.first, c.more);
        EXPECT_EQ(EventReminders::Leads(e), c.leads) << c.first;
        EXPECT_EQ(EventReminders::Count(e), static_cast<int>(c.leads.size()));
    }
    // More leads than popup flags: the rest never ring.
    const CQvEvent many = Appointment(kDay, std::vector<int32_t>(40, 60));
    EXPECT_EQ(EventReminders::Count(many), EventReminders::kMaxReminders);
}

TEST(EventRemindersTest, EachLeadFallsDueAtItsOwnTime) {
    const CQvEvent e = Appointment();
    struct Case {
        COleDateTime now;
        Strings due;
        std::string next;
    };
    const Case cases[] = {
        {At(2027, 3, 9, 8, 0, 0), {}, "0 at 2027-03-09 09:00:00"},
        {At(2027, 3, 9, 9, 0, 1), {"0@2027-03-10 09:00:00"}, "0 at 2027-03-09 09:00:00"},
        {At(2027, 3, 10, 8, 44, 0), {"0@2027-03-10 09:00:00"}, "0 at 2027-03-09 09:00:00"},
        {At(2027, 3, 10, 8, 45, 1), {"0@2027-03-10 09:00:00", "1@2027-03-10 09:00:00"}, "0 at 2027-03-09 09:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DueAt(e, c.now), c.due) << Show(c.now);
        EXPECT_EQ(NextOf(e, c.now), c.next) << Show(c.now);
    }
}

TEST(EventRemindersTest, AcceptingOneOfTwoLeavesTheOtherToRing) {
    FixedClock clock(At(2027, 3, 9, 9, 5, 0));
    CQvEvent e = Appointment();
    // The day-ahead one answered: the event goes on to its quarter-hour reminder.
    EventReminders::Accept(e, 0, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(e.GetState(), kActive);
    EXPECT_EQ(DueAt(e, At(2027, 3, 9, 9, 6, 0)), Strings{});
    EXPECT_EQ(NextOf(e, At(2027, 3, 9, 9, 6, 0)), "1 at 2027-03-10 08:45:00");
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 46, 0)), Strings{"1@2027-03-10 09:00:00"});
    // The last one answered finishes the event as Accept always did.
    EventReminders::Accept(e, 1, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(e.GetState(), kFinished);
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 47, 0)), Strings{});
    EXPECT_EQ(NextOf(e, At(2027, 3, 10, 8, 47, 0)), "none");
    // Nothing is kept beside the record for a finished event.
    EXPECT_TRUE(e.GetExtras()->reminderAnswers.empty());

    // In the other order: both up at once, the further one answered first.
    CQvEvent f = Appointment();
    EventReminders::Accept(f, 1, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(f.GetState(), kActive);
    EXPECT_EQ(DueAt(f, At(2027, 3, 10, 8, 50, 0)), Strings{"0@2027-03-10 09:00:00"});
    EventReminders::Accept(f, 0, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(f.GetState(), kFinished);

    // Without further reminders Accept is the record's.
    CQvEvent g = Appointment(kDay, {});
    EventReminders::Accept(g, 0, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(g.GetState(), kFinished);
    EXPECT_EQ(g.GetExtras(), nullptr);
}

TEST(EventRemindersTest, AnEventAcceptedAndTakenBackRingsEachReminderAgain) {
    FixedClock clock(At(2027, 3, 9, 9, 5, 0));
    CQvEvent e = Appointment();
    EventReminders::Accept(e, 0, At(2027, 3, 10, 9, 0, 0));  // the day-ahead one answered
    e.Accept();  // then the whole event, in the editor
    e.Unaccept();  // and taken back there
    EXPECT_EQ(e.GetState(), kActive);
    EXPECT_EQ(DueAt(e, At(2027, 3, 9, 9, 6, 0)), Strings{"0@2027-03-10 09:00:00"});
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 46, 0)), (Strings{"0@2027-03-10 09:00:00", "1@2027-03-10 09:00:00"}));
}

TEST(EventRemindersTest, SnoozingOneOfTwoLeavesTheOtherAlone) {
    FixedClock clock(At(2027, 3, 10, 8, 46, 0));
    CQvEvent e = Appointment();
    EventReminders::Snooze(e, 1, At(2027, 3, 10, 9, 0, 0), 300);
    EXPECT_EQ(e.GetState(), kActive);  // the record's own reminder is not snoozed
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 47, 0)), Strings{"0@2027-03-10 09:00:00"});
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 51, 1)), (Strings{"0@2027-03-10 09:00:00", "1@2027-03-10 09:00:00"}));

    CQvEvent f = Appointment();
    EventReminders::Snooze(f, 0, At(2027, 3, 10, 9, 0, 0), 600);
    EXPECT_EQ(f.GetState(), kSnoozed);
    EXPECT_EQ(DueAt(f, At(2027, 3, 10, 8, 47, 0)), Strings{"1@2027-03-10 09:00:00"});
    EXPECT_EQ(DueAt(f, At(2027, 3, 10, 8, 56, 1)), (Strings{"0@2027-03-10 09:00:00", "1@2027-03-10 09:00:00"}));
    // Accepting the snoozed one while the other is left ends its snooze, not the event.
    EventReminders::Accept(f, 0, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(f.GetState(), kActive);
    EXPECT_EQ(DueAt(f, At(2027, 3, 10, 8, 57, 0)), Strings{"1@2027-03-10 09:00:00"});
}

TEST(EventRemindersTest, AnOpenPopupHoldsBackOnlyItsOwnReminder) {
    CQvEvent e = Appointment();
    const COleDateTime now = At(2027, 3, 10, 8, 50, 0);
    e.SetPopupOpen(1);
    EXPECT_TRUE(e.IsDue(now));
    EXPECT_EQ(DueAt(e, now), Strings{"0@2027-03-10 09:00:00"});
    e.SetPopupOpen(0);
    EXPECT_FALSE(e.IsDue(now));
    EXPECT_EQ(DueAt(e, now), Strings{});
    e.ClearPopupOpen(1);
    EXPECT_EQ(DueAt(e, now), Strings{"1@2027-03-10 09:00:00"});
}

TEST(EventRemindersTest, ASeriesRingsEachLeadForEveryOccurrence) {
    FixedClock clock(At(2027, 3, 9, 9, 5, 0));
    CQvEvent e = Daily();
    // On the 9th after 09:00: the day-ahead reminder of the 10th rang, and the 9th's own
    // quarter-hour one too (not answered yet).
    EXPECT_EQ(DueAt(e, At(2027, 3, 9, 9, 5, 0)), (Strings{"0@2027-03-09 09:00:00", "1@2027-03-09 09:00:00"}));
    EventReminders::Accept(e, 1, At(2027, 3, 9, 9, 0, 0));
    EventReminders::Accept(e, 0, At(2027, 3, 9, 9, 0, 0));
    EXPECT_EQ(e.GetState(), kActive);
    // The 9th answered: the day-ahead reminder of the 10th is next and already due.
    EXPECT_EQ(DueAt(e, At(2027, 3, 9, 9, 6, 0)), Strings{"1@2027-03-10 09:00:00"});
    clock.Set(At(2027, 3, 9, 9, 7, 0));
    EventReminders::Accept(e, 1, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 0, 0)), Strings{});
    EXPECT_EQ(NextOf(e, At(2027, 3, 10, 8, 0, 0)), "0 at 2027-03-10 08:45:00");
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 46, 0)), Strings{"0@2027-03-10 09:00:00"});
    // Its last reminder answered, the series waits for the 11th, whose day-ahead one rings on the 10th.
    clock.Set(At(2027, 3, 10, 8, 47, 0));
    EventReminders::Accept(e, 0, At(2027, 3, 10, 9, 0, 0));
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 8, 48, 0)), Strings{});
    EXPECT_EQ(DueAt(e, At(2027, 3, 10, 9, 0, 1)), Strings{"1@2027-03-11 09:00:00"});
}

TEST(EventRemindersTest, ADisabledOrFinishedEventRingsNoFurtherReminder) {
    CQvEvent e = Appointment();
    const COleDateTime now = At(2027, 3, 10, 8, 50, 0);
    e.SetEnabled(0);
    EXPECT_EQ(DueAt(e, now), Strings{});
    e.SetEnabled(1);
    e.Accept();  // the calendar window's Accept answers the whole event
    EXPECT_EQ(DueAt(e, now), Strings{});
    e.Unaccept();
    EXPECT_EQ(DueAt(e, now), (Strings{"0@2027-03-10 09:00:00", "1@2027-03-10 09:00:00"}));
}
