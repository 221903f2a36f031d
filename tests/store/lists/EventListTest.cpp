/*
 * Checks how the event list splits its events between a one-time and a recurring sublist, and what
 * that means for ids, day lookups and changes. The tests build events with OneTime and Daily, hand
 * them to a fresh list and mostly read a day back through NamesOn. Add writes the new id into the
 * event passed to it, so later calls can take the id from the test's own copy. Modify may move an
 * event from one sublist to the other, and several tests then look into the sublists directly to
 * see where it went.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventList.h"
#include "MessageCapture.h"
#include "QvEvent.h"
#include "RePattern.h"
#include "Strings.h"

namespace {

COleDateTime At(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }

CQvEvent OneTime(const std::string& name, const COleDateTime& start) {
    CQvEvent e;
    e.SetName(name);
    e.SetStart(start);
    return e;
}

// The recurrence has a start of its own, set here to the event's. The pattern kind is what sends
// the event to the recurring sublist.
CQvEvent Daily(const std::string& name, const COleDateTime& start) {
    CQvEvent e = OneTime(name, start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetPatternKind(kDaily);
    return e;
}

// The lookup gives pointers to the list's own events, so the guard is held until their names are
// copied out.
std::vector<std::string> NamesOn(CEventList& list, const COleDateTime& day) {
    std::vector<CQvEvent*> found;
    CEventList::Guard guard(list);
    list.GetEventsOnDate(day, found);
    std::vector<std::string> names;
    for (const CQvEvent* e : found) names.push_back(e->GetName());
    return names;
}

using Names = std::vector<std::string>;

TEST(EventList, FirstIdsOfBothSublists) {
    CEventList list;
    CQvEvent once = OneTime("once", At(2027, 5, 3, 9));
    CQvEvent daily = Daily("daily", At(2027, 5, 3, 9));
    ASSERT_NE(list.Add(once), nullptr);
    ASSERT_NE(list.Add(daily), nullptr);
    EXPECT_EQ(once.GetId(), 1u);
    // The two sublists count in separate ranges: one-time ids begin at 1, recurring ids at
    // 0x80000001.
    EXPECT_EQ(daily.GetId(), 0x80000001u);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.OneTime().GetCount(), 1u);
    EXPECT_EQ(list.Recurring().GetCount(), 1u);
}

TEST(EventList, AddReplacesAnIdOfTheEventsOwn) {
    CEventList list;
    CQvEvent e = OneTime("mine", At(2027, 5, 3, 9));
    e.SetId(4242);
    CQvEvent* stored = list.Add(e);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(e.GetId(), 1u);
    EXPECT_EQ(stored->GetId(), 1u);
    // The id set beforehand is lost in both the caller's event and the stored one; 4242 leads
    // nowhere.
    EXPECT_EQ(list.Find(4242), nullptr);
}

TEST(EventList, OneTimeBecomingRecurringKeepsItsIdAndLeavesTheDateIndex) {
    CEventList list;
    CQvEvent e = OneTime("e", At(2027, 5, 3, 9));
    list.Add(e);
    const uint32_t id = e.GetId();
    CQvEvent changed = Daily("e", At(2026, 1, 1, 9));  // recurs, and its start lies on another day
    ASSERT_TRUE(list.Modify(id, changed));
    ASSERT_NE(list.Find(id), nullptr);
    EXPECT_EQ(list.Find(id)->GetId(), id);
    EXPECT_EQ(list.OneTime().GetCount(), 0u);
    EXPECT_EQ(list.Recurring().GetCount(), 1u);
    // The id is still 1, below the recurring range. So an event's id does not tell which sublist
    // holds it now.
    EXPECT_NE(list.Recurring().Find(id), nullptr);
    std::vector<CQvEvent*> filed;
    // The one-time sublist is asked directly, for the new start day and the old one. The list-wide
    // lookup would also return the daily event and so hide an entry left behind in the date index.
    list.OneTime().GetOnDate(At(2026, 1, 1), filed);
    list.OneTime().GetOnDate(At(2027, 5, 3), filed);
    EXPECT_TRUE(filed.empty());
    EXPECT_EQ(NamesOn(list, At(2027, 5, 3)), Names{"e"});  // every day, as a daily event
}

// The event keeps its id 0x80000001 in the one-time sublist, far above the ids which that sublist
// gives out itself.
TEST(EventList, RecurringBecomingOneTimeIsFiledUnderItsDay) {
    CEventList list;
    CQvEvent e = Daily("e", At(2027, 5, 3, 9));
    list.Add(e);
    const uint32_t id = e.GetId();
    CQvEvent changed = OneTime("e", At(2027, 5, 10, 8));
    ASSERT_TRUE(list.Modify(id, changed));
    EXPECT_EQ(list.Recurring().GetCount(), 0u);
    ASSERT_NE(list.OneTime().Find(id), nullptr);
    EXPECT_EQ(NamesOn(list, At(2027, 5, 10)), Names{"e"});
    EXPECT_TRUE(NamesOn(list, At(2027, 5, 11)).empty());
    // The one-time counter is untouched by the move.
    EXPECT_EQ(list.OneTime().GetNextId(), 1u);
}

TEST(EventList, ModifyWithTheStoredEventItselfMovesIt) {
    CEventList list;
    CQvEvent e = OneTime("e", At(2027, 5, 3, 9));
    list.Add(e);
    // The guard covers the use of the stored pointer, and Modify takes the same lock again. The
    // argument is the very record that the move takes out of the one-time sublist, so its content
    // has to outlive that removal; the name is checked at the end for this reason.
    CEventList::Guard guard(list);
    CQvEvent* stored = list.Find(e.GetId());
    stored->GetRecurrence().SetPatternKind(kDaily);  // only to build the argument; stored is replaced
    ASSERT_TRUE(list.Modify(e.GetId(), *stored));
    ASSERT_NE(list.Recurring().Find(e.GetId()), nullptr);
    EXPECT_EQ(list.Recurring().Find(e.GetId())->GetName(), "e");
}

TEST(EventList, MovingTheStartToAnotherDayMovesItsEntry) {
    CEventList list;
    CQvEvent e = OneTime("moved", At(2027, 5, 3, 10));
    list.Add(e);
    e.SetStart(At(2027, 5, 4, 10));
    ASSERT_TRUE(list.Modify(e.GetId(), e));
    EXPECT_TRUE(NamesOn(list, At(2027, 5, 3)).empty());
    EXPECT_EQ(NamesOn(list, At(2027, 5, 4)), Names{"moved"});
    // Only the day of the asked time counts: 23:59 finds the event that starts at 10:00.
    EXPECT_EQ(NamesOn(list, At(2027, 5, 4, 23, 59)), Names{"moved"});
}

TEST(EventList, SameDayEventsComeBackInTheOrderAdded) {
    CEventList list;
    for (const char* name : {"late", "early", "noon"}) {
        // The first letter picks the hour: late 22, early 6, noon 12. The order added thus differs
        // from the order by time, and a list sorted by start would fail here.
        CQvEvent e = OneTime(name, At(2027, 5, 3, name[0] == 'l' ? 22 : name[0] == 'e' ? 6 : 12));
        list.Add(e);
    }
    CQvEvent other = OneTime("other day", At(2027, 5, 2, 12));
    list.Add(other);
    EXPECT_EQ(NamesOn(list, At(2027, 5, 3)), (Names{"late", "early", "noon"}));
    // A change on the same day keeps the place; a move away and back goes to the end.
    CQvEvent late;
    // Ids follow the order added, so 1 is "late" and 2 is "early".
    ASSERT_TRUE(list.Lookup(1, late));
    late.SetName("late, renamed");
    list.Modify(1, late);
    EXPECT_EQ(NamesOn(list, At(2027, 5, 3)), (Names{"late, renamed", "early", "noon"}));
    CQvEvent early;
    ASSERT_TRUE(list.Lookup(2, early));
    early.SetStart(At(2027, 5, 4, 6));
    list.Modify(2, early);
    early.SetStart(At(2027, 5, 3, 6));
    list.Modify(2, early);
    EXPECT_EQ(NamesOn(list, At(2027, 5, 3)), (Names{"late, renamed", "noon", "early"}));
}

TEST(EventList, ARecurringEventEndingOn30JuneIsNotOnTheDaysAfter) {
    CEventList list;
    CQvEvent e = Daily("until June", At(2027, 6, 1, 9));
    e.GetRecurrence().SetEndsOn(1);
    // The end is midnight at the start of 30 June, before that day's occurrence at 9:00, yet the
    // day still has the event. The end works as a whole day, itself included.
    e.GetRecurrence().SetEnd(At(2027, 6, 30));
    list.Add(e);
    EXPECT_EQ(NamesOn(list, At(2027, 6, 29)), Names{"until June"});
    EXPECT_EQ(NamesOn(list, At(2027, 6, 30)), Names{"until June"});
    EXPECT_TRUE(NamesOn(list, At(2027, 7, 1)).empty());
    EXPECT_TRUE(NamesOn(list, At(2028, 1, 1)).empty());
}

TEST(EventList, OneTimeEventsComeBeforeRecurringOnes) {
    CEventList list;
    CQvEvent daily = Daily("daily", At(2027, 1, 1, 7));
    CQvEvent once = OneTime("once", At(2027, 5, 3, 23));
    // The daily event is added first and has the earlier hour, 7 against 23, so neither of these
    // can explain why "once" comes first.
    list.Add(daily);
    list.Add(once);
    EXPECT_EQ(NamesOn(list, At(2027, 5, 3)), (Names{"once", "daily"}));
    EXPECT_EQ(NamesOn(list, At(2027, 5, 4)), Names{"daily"});
}

TEST(EventList, RemoveLookupFindAndRemoveAll) {
    CEventList list;
    CQvEvent a = OneTime("a", At(2027, 5, 3, 9));
    CQvEvent b = Daily("b", At(2027, 5, 3, 9));
    list.Add(a);
    list.Add(b);
    CQvEvent out;
    EXPECT_TRUE(list.Lookup(b.GetId(), out));
    EXPECT_EQ(out.GetName(), "b");
    // No event has the id 77: each operation reports this by returning false.
    EXPECT_FALSE(list.Lookup(77, out));
    EXPECT_FALSE(list.Modify(77, a));
    EXPECT_FALSE(list.Remove(77));
    EXPECT_TRUE(list.Remove(a.GetId()));
    EXPECT_TRUE(NamesOn(list, At(2027, 5, 3)) == Names{"b"});
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(NamesOn(list, At(2027, 5, 3)).empty());
    // RemoveAll empties the list but does not turn back the counter. The daily event had
    // 0x80000001, so the next one gets 0x80000002.
    EXPECT_EQ(list.Recurring().GetNextId(), 0x80000002u);
}

TEST(EventList, GetAtOfEachSublistAndTheDefaultEvent) {
    CEventList list;
    CQvEvent a = OneTime("a", At(2027, 5, 3, 9));
    CQvEvent b = Daily("b", At(2027, 5, 3, 9));
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetName(), "a");
    EXPECT_EQ(list.GetAt(CEventList::kRecurring, 0).GetName(), "b");
    // Index 1 is one past the only one-time event. The result is a default event, known by its id
    // 0.
    const CQvEvent past = list.GetAt(CEventList::kOneTime, 1);
    EXPECT_EQ(past.GetId(), 0u);
    EXPECT_EQ(past.GetName(), "");
}

TEST(EventList, ExhaustedOneTimeIdsRefuseTheAddWithTheMessage) {
    MessageCapture messages;
    CEventList list;
    // A file whose one-time counter has reached its limit.
    CArchive ar;
    // Each turn writes one empty sublist: a count of 0, the next id and the id limit. The first
    // has both at 0x80000000, so no id is left; the second starts at 0x80000001 and has room up to
    // 0xFFFFFFFF.
    for (uint32_t next : {0x80000000u, 0x80000001u}) {
        ar.WriteInt(0);
        ar.WriteDword(next);
        ar.WriteDword(next == 0x80000000u ? 0x80000000u : 0xFFFFFFFFu);
    }
    CArchive in(ar.Buffer().data(), ar.Buffer().size());
    ASSERT_TRUE(list.Serialize(in));
    CQvEvent e = OneTime("refused", At(2027, 5, 3, 9));
    EXPECT_EQ(list.Add(e), nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], Strings::Load(IDS_CANNOT_ADD));
    // Each sublist has its own limit, so a full one-time range does not stop recurring events.
    CQvEvent r = Daily("recurring still fine", At(2027, 5, 3, 9));
    EXPECT_NE(list.Add(r), nullptr);
}

}  // namespace
