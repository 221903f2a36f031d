// What a sync pass did to the event list, taken back: every kind of change, newest first, and an
// event changed and then removed coming back as it was before both.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EventJournal.h"
#include "EventList.h"

namespace {

// Every event's note by name.
std::map<std::string, std::string> Notes(const CEventList& events) {
    std::map<std::string, std::string> notes;
    for (int s = 0; s < 2; ++s) {
        const auto sublist = static_cast<CEventList::Sublist>(s);
        const size_t n = s == 0 ? events.OneTime().GetCount() : events.Recurring().GetCount();
        for (size_t i = 0; i < n; ++i) {
            const CQvEvent e = events.GetAt(sublist, int(i));
            notes[e.GetName()] = e.GetNote();
        }
    }
    return notes;
}

uint32_t Add(CEventList& events, const std::string& name, int day) {
    CQvEvent e;
    e.SetName(name);
    e.SetNote(name + " as it was");
    e.SetStart(COleDateTime(2027, 3, day, 9, 0, 0));
    events.Add(e);
    return e.GetId();
}

void Change(CEventList& events, CEventJournal& journal, uint32_t id, const std::string& note) {
    CQvEvent before;
    ASSERT_TRUE(events.Lookup(id, before));
    CQvEvent after = before;
    after.SetNote(note);
    ASSERT_TRUE(events.Modify(id, after));
    journal.Modified(id, before);
}

void Drop(CEventList& events, CEventJournal& journal, uint32_t id) {
    CQvEvent before;
    ASSERT_TRUE(events.Lookup(id, before));
    ASSERT_TRUE(events.Remove(id));
    journal.Removed(before);
}

}  // namespace

TEST(EventJournal, RollBackLeavesTheListAsItWas) {
    CEventList events;
    const uint32_t kept = Add(events, "Kept", 1);
    const uint32_t changed = Add(events, "Changed", 2);
    const uint32_t removed = Add(events, "Removed", 3);
    const uint32_t both = Add(events, "Changed, then removed", 4);
    const auto before = Notes(events);

    CEventJournal journal;
    EXPECT_TRUE(journal.Empty());
    Change(events, journal, changed, "from the server");
    Drop(events, journal, removed);
    CQvEvent added;
    added.SetName("Added");
    added.SetStart(COleDateTime(2027, 3, 5, 9, 0, 0));
    ASSERT_NE(events.Add(added), nullptr);
    journal.Added(added.GetId());
    Change(events, journal, added.GetId(), "changed after it came");
    Change(events, journal, both, "from the server");
    Drop(events, journal, both);
    ASSERT_NE(Notes(events), before);

    journal.RollBack(events);
    EXPECT_EQ(Notes(events), before);
    EXPECT_TRUE(journal.Empty());
    CQvEvent e;
    EXPECT_TRUE(events.Lookup(kept, e));  // untouched events keep their ids
    EXPECT_TRUE(events.Lookup(changed, e));

    // Forgotten once taken back: a second roll-back changes nothing.
    journal.RollBack(events);
    EXPECT_EQ(Notes(events), before);
}
