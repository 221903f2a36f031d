#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Archive.h"
#include "EventFileScan.h"
#include "EventList.h"
#include "QvEvent.h"
#include "RePattern.h"
#include "TestEnv.h"

namespace {

CQvEvent Event(uint32_t id, const std::string& name, bool recurring) {
    CQvEvent e;
    e.SetId(id);
    e.SetName(name);
    e.SetNote("note of " + name + ", long enough to be kept outside the string");
    e.SetStart(COleDateTime(2027, 3, 1 + static_cast<int>(id % 20), 9, 30, 0));
    if (recurring) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kWeekly);
    }
    return e;
}

// An events file of two sublists holding these records, in the list's format.
std::string FileOf(const std::vector<CQvEvent>& oneTime, const std::vector<CQvEvent>& recurring) {
    CArchive ar;
    ar.WriteString("KAVROLE");
    ar.WriteWord(0x0100);
    for (const auto* sublist : {&oneTime, &recurring}) {
        ar.WriteDword(static_cast<uint32_t>(sublist->size()));
        ar.WriteDword(sublist == &oneTime ? CEventList::kOneTimeFirstId : CEventList::kRecurringFirstId);
        ar.WriteDword(sublist == &oneTime ? CEventList::kOneTimeIdLimit : CEventList::kRecurringIdLimit);
        for (CQvEvent e : *sublist) e.Serialize(ar);
    }
    return ar.Buffer();
}

struct Seen {
    uint32_t id;
    std::string name;
    CEventList::Sublist sublist;
    size_t offset;
};

// What a scan of these bytes gives: whether it took the file, and each record as it came.
bool Scan(const TempEnv& env, const std::string& bytes, std::vector<Seen>& seen, bool withText) {
    const std::string path = (env.DataDir() / "Evnt.est").string();
    std::ofstream(path, std::ios::binary) << bytes;
    CEventFileScan scan;
    if (!scan.Open(path)) return false;
    const auto take = [&](const CQvEvent& e, size_t offset, CEventList::Sublist sublist) {
        seen.push_back({e.GetId(), e.GetName(), sublist, offset});
    };
    const bool whole = withText ? scan.ForEachWithText(take) : scan.ForEach(take);
    // A record found again by its offset comes with its text.
    for (Seen& s : seen) EXPECT_EQ(scan.At(s.offset).GetId(), s.id);
    return whole;
}

}  // namespace

// The scan takes exactly the files the list would load whole and unchanged, and for those gives
// the records the list holds, in its order.
TEST(EventFileScan, TakesOnlyTheFilesTheListLoadsWholeAndUnchanged) {
    const std::vector<CQvEvent> oneTime = {Event(1, "a", false), Event(2, "b", false), Event(7, "c", false)};
    const std::vector<CQvEvent> recurring = {Event(CEventList::kRecurringFirstId, "r", true)};
    const std::string whole = FileOf(oneTime, recurring);
    struct Case {
        const char* what;
        std::string bytes;
        bool taken;
    } cases[] = {
        {"a file the program wrote", whole, true},
        {"no records", FileOf({}, {}), true},
        {"ids out of order but each once", FileOf({Event(9, "a", false), Event(3, "b", false)}, recurring), true},
        {"an event that kept its id when it became recurring",
         FileOf(oneTime, {Event(CEventList::kRecurringFirstId, "r", true), Event(4, "moved", true)}), true},
        {"one id twice in a sublist", FileOf({Event(3, "a", false), Event(3, "b", false)}, recurring), false},
        {"one id in both sublists", FileOf(oneTime, {Event(2, "again", true)}), false},
        {"cut short", whole.substr(0, whole.size() - 5), false},
        {"a byte after the last record", whole + "x", false},
        {"a foreign header", "XAVROLE" + whole.substr(7), false},
        {"only a header", whole.substr(0, 10), false},
    };
    for (const Case& c : cases) {
        TempEnv env;
        std::vector<Seen> seen;
        EXPECT_EQ(Scan(env, c.bytes, seen, true), c.taken) << c.what;
    }
}

TEST(EventFileScan, GivesTheRecordsInListOrderWithTheirTextsOnlyWhenAsked) {
    TempEnv env;
    const std::string bytes =
        FileOf({Event(1, "a", false), Event(5, "b", false)}, {Event(CEventList::kRecurringFirstId, "r", true)});
    std::vector<Seen> withText, withoutText;
    ASSERT_TRUE(Scan(env, bytes, withText, true));
    ASSERT_TRUE(Scan(env, bytes, withoutText, false));
    ASSERT_EQ(withText.size(), 3u);
    ASSERT_EQ(withoutText.size(), 3u);
    const char* names[] = {"a", "b", "r"};
    const CEventList::Sublist sublists[] = {CEventList::kOneTime, CEventList::kOneTime, CEventList::kRecurring};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(withText[i].name, names[i]);
        EXPECT_EQ(withoutText[i].name, "");
        EXPECT_EQ(withText[i].sublist, sublists[i]);
        EXPECT_EQ(withText[i].id, withoutText[i].id);
        EXPECT_EQ(withText[i].offset, withoutText[i].offset);
    }
    // The list's own load of the same file holds the same ids.
    CEventList list;
    ASSERT_TRUE(list.LoadFile(false));
    EXPECT_EQ(list.GetCount(), 3u);
    for (const Seen& s : withText) {
        CQvEvent e;
        ASSERT_TRUE(list.Lookup(s.id, e));
        EXPECT_EQ(e.GetName(), s.name);
    }
}

// Extras change what a record says (a skipped occurrence, a further reminder): once the calendar
// has a side store, the scan leaves it to the list's load, which reads both.
TEST(EventFileScan, LeavesACalendarWithASideStoreToTheListsLoad) {
    TempEnv env;
    const std::string path = (env.DataDir() / "Evnt.est").string();
    CEventList list;
    CQvEvent plain = Event(0, "plain", false);
    ASSERT_NE(list.Add(plain), nullptr);
    ASSERT_TRUE(list.SaveFile());
    EXPECT_TRUE(CEventFileScan().Open(path)) << "a calendar without extras";
    CQvEvent placed = Event(0, "placed", false);
    placed.EditExtras().location = "Berlin";
    ASSERT_NE(list.Add(placed), nullptr);
    ASSERT_TRUE(list.SaveFile());
    EXPECT_FALSE(CEventFileScan().Open(path)) << "a calendar with a side store";
}
