/*
 * Exercises a lockable list that finds its records by id, using a small record type as the
 * element. Records go in through Add, which either hands out the next counter value or keeps the
 * id given, and come back by id, by position, through a cursor or as stored bytes. The stored form
 * is a 12-byte header (count, next id, id limit) followed by the records in list order, so
 * comparing those bytes compares contents, order and counters at once. The load tests take such a
 * stream, whole, cut short, patched or written by hand, and read it into a list that in some tests
 * already holds other records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Archive.h"
#include "MessageCapture.h"
#include "Strings.h"
#include "ThreadSafeList.h"

namespace {

// A small record in the shape the container expects: version, id, name, value.
struct Record {
    uint32_t id = 0;
    // A value no test passes as a name, so a default-constructed record can be told from one that
    // was stored.
    std::string name = "default";
    int32_t value = 0;

    uint32_t GetId() const { return id; }
    void SetId(uint32_t v) { id = v; }
    // Both branches must name the fields in the same order, since the stream carries no tags. The
    // cut test counts on the sizes written here: 4 bytes each for version, id and value, and 1
    // length byte before a short name, so "one" makes a 16-byte record.
    void Serialize(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteInt(1);
            ar.WriteDword(id);
            ar.WriteString(name);
            ar.WriteInt(value);
        } else {
            // The version is read only to move past it; skipping this would make the id come out
            // as 1.
            ar.ReadInt();
            id = ar.ReadDword();
            name = ar.ReadString();
            value = ar.ReadInt();
        }
    }
};

using List = CThreadSafeList<Record>;

Record Named(const std::string& name, uint32_t id = 0) {
    Record r;
    r.name = name;
    r.id = id;
    return r;
}

std::vector<std::string> Names(List& list) {
    std::vector<std::string> names;
    auto cursor = list.GetCursor();
    while (const Record* r = cursor.Next()) names.push_back(r->name);
    return names;
}

std::string Stored(List& list) {
    CArchive ar;
    // A failed store is recorded as a test failure but doesn't stop the caller, which goes on with
    // whatever bytes were written.
    EXPECT_TRUE(list.Store(ar));
    return ar.TakeBuffer();
}

TEST(ThreadSafeList, AddAssignsIdsFromTheCounterAndWritesThemBack) {
    List list(7, 100);
    Record a = Named("a", 55);  // an id of its own is replaced
    Record b = Named("b");
    ASSERT_NE(list.Add(a, true), nullptr);
    ASSERT_NE(list.Add(b, true), nullptr);
    EXPECT_EQ(a.id, 7u);
    EXPECT_EQ(b.id, 8u);
    EXPECT_EQ(list.GetNextId(), 9u);
    Record out;
    ASSERT_TRUE(list.Lookup(7, out));
    EXPECT_EQ(out.name, "a");
    EXPECT_FALSE(list.Lookup(55, out));
}

TEST(ThreadSafeList, AddWithoutAssigningKeepsTheIdAndRefusesOneInUse) {
    List list(1, 100);
    Record a = Named("a", 40);
    ASSERT_NE(list.Add(a, false), nullptr);
    EXPECT_EQ(list.GetNextId(), 1u);
    ASSERT_NE(list.Find(40), nullptr);
    Record again = Named("again", 40);
    EXPECT_EQ(list.Add(again, false), nullptr);
    EXPECT_EQ(list.GetCount(), 1u);
}

// The kept record holds 2 while the counter still stands at 1. The first add takes 1, the second
// finds 2 in use and moves on to 3.
TEST(ThreadSafeList, AddSkipsCounterValuesAlreadyInUse) {
    List list(1, 100);
    Record kept = Named("kept", 2);
    list.Add(kept, false);
    Record a = Named("a"), b = Named("b");
    list.Add(a, true);
    list.Add(b, true);
    EXPECT_EQ(a.id, 1u);
    EXPECT_EQ(b.id, 3u);
}

TEST(ThreadSafeList, ExhaustedCounterRefusesEveryAddWithTheMessage) {
    MessageCapture messages;
    // The limit itself is never handed out: with a counter of 5 and a limit of 6 there is room for
    // id 5 alone, and the next add is refused.
    List list(5, 6);
    Record first = Named("first");
    ASSERT_NE(list.Add(first, true), nullptr);
    // The bytes taken before the refused adds are compared afterwards, which shows that a refusal
    // neither inserts a record nor moves the counter.
    const std::string before = Stored(list);
    for (int i = 0; i < 2; ++i) {
        Record r = Named("refused");
        EXPECT_EQ(list.Add(r, true), nullptr);
        EXPECT_EQ(r.id, 0u);
    }
    EXPECT_EQ(Stored(list), before);
    // One message for each refused add, not one for the whole list.
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Texts()[0], Strings::Load(IDS_CANNOT_ADD));
    EXPECT_EQ(messages.Texts()[0], "Can not add an event!\n\nPlease use Purge command!");
}

TEST(ThreadSafeList, ModifyOverwritesAndKeepsTheStoredId) {
    List list(1, 100);
    Record a = Named("a");
    list.Add(a, true);
    // The id 99 in the new contents must lose to the stored id 1; otherwise the record would no
    // longer match the id it is found by.
    Record changed = Named("changed", 99);
    changed.value = 5;
    ASSERT_TRUE(list.Modify(1, changed));
    Record out;
    ASSERT_TRUE(list.Lookup(1, out));
    EXPECT_EQ(out.id, 1u);
    EXPECT_EQ(out.name, "changed");
    EXPECT_EQ(out.value, 5);
    EXPECT_FALSE(list.Lookup(99, out));
    EXPECT_FALSE(list.Modify(2, changed));
}

// The argument is a reference to the very element being overwritten, so a Modify that cleared the
// target before copying would lose the name.
TEST(ThreadSafeList, ModifyWithTheStoredElementItself) {
    List list(1, 100);
    Record a = Named("a");
    list.Add(a, true);
    Record* stored = list.Find(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(list.Modify(1, *stored));
    EXPECT_EQ(list.Find(1)->name, "a");
}

TEST(ThreadSafeList, RemovedIdsAreNotReused) {
    List list(1, 100);
    Record a = Named("a"), b = Named("b");
    list.Add(a, true);
    ASSERT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(1));
    list.Add(b, true);
    EXPECT_EQ(b.id, 2u);
    EXPECT_EQ(list.Find(1), nullptr);
}

// The counter goes on from 4 after three adds, so ids of removed records don't come back when the
// list is emptied.
TEST(ThreadSafeList, RemoveAllKeepsCounterAndLimit) {
    List list(1, 100);
    for (int i = 0; i < 3; ++i) {
        Record r = Named("r");
        list.Add(r, true);
    }
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Find(2), nullptr);
    EXPECT_EQ(list.GetNextId(), 4u);
    EXPECT_EQ(list.GetIdLimit(), 100u);
}

TEST(ThreadSafeList, GetAtFollowsListOrderAndGivesTheDefaultOutOfRange) {
    List list(1, 100);
    for (const char* name : {"x", "y", "z"}) {
        Record r = Named(name);
        list.Add(r, true);
    }
    list.Remove(1);
    EXPECT_EQ(list.GetAt(0).name, "y");
    EXPECT_EQ(list.GetAt(1).name, "z");
    // After the removal two records are left at 0 and 1, so 2 is the first index past the end.
    for (int index : {-1, 2, 1000}) {
        const Record r = list.GetAt(index);
        EXPECT_EQ(r.id, 0u) << index;
        EXPECT_EQ(r.name, "default") << index;
    }
}

// Callers may hold the pointer Add returns. Thousands of later adds and the removal of a neighbour
// must neither move the first record nor change it.
TEST(ThreadSafeList, PointersStayValidAcrossOtherAddsAndRemoves) {
    List list(1, 100000);
    Record first = Named("first");
    Record* stored = list.Add(first, true);
    for (int i = 0; i < 5000; ++i) {
        Record r = Named("r" + std::to_string(i));
        list.Add(r, true);
    }
    list.Remove(2);
    EXPECT_EQ(list.Find(1), stored);
    EXPECT_EQ(stored->name, "first");
}

TEST(ThreadSafeList, CursorWalksInInsertionOrderAndMayRemoveWhatItReturned) {
    List list(1, 100);
    for (const char* name : {"c", "a", "b"}) {
        Record r = Named(name);
        list.Add(r, true);
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "a", "b"}));
    {
        auto cursor = list.GetCursor();
        while (Record* r = cursor.Next()) {
            // The pointer is dead once its record is removed, so the loop doesn't touch it again
            // before the next call. The walk must still reach "b" after "a" is gone.
            if (r->name == "a") list.Remove(r->id);
        }
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "b"}));
}

TEST(ThreadSafeList, CursorHoldsTheLockForItsWholeLife) {
    List list(1, 100);
    // Starts as true so that the check for false below passes only if the other thread really ran
    // and was refused.
    std::atomic<bool> otherGotLock{true};
    {
        auto cursor = list.GetCursor();
        // The attempt needs a thread of its own: the lock is re-entrant, so a try from the thread
        // that holds the cursor would succeed. Joining before the check also keeps the cursor
        // alive during the whole attempt.
        std::thread other([&] {
            std::unique_lock<List> lock(list, std::try_to_lock);
            otherGotLock = lock.owns_lock();
        });
        other.join();
        EXPECT_FALSE(otherGotLock);
        // Re-entrant: the holder may still use every operation.
        Record r = Named("inside");
        EXPECT_NE(list.Add(r, true), nullptr);
        EXPECT_EQ(list.GetCount(), 1u);
    }
    // The cursor's scope has ended here, so the same attempt must now get the lock.
    std::thread after([&] {
        std::unique_lock<List> lock(list, std::try_to_lock);
        otherGotLock = lock.owns_lock();
    });
    after.join();
    EXPECT_TRUE(otherGotLock);
}

TEST(ThreadSafeList, EmptyListIsTwelveBytes) {
    List list(1, 0xFFFFFFFF);
    const std::string bytes = Stored(list);
    // The explicit length is needed because the bytes contain zeros, which would end a plain C
    // string at once. They read as count 0, next id 1 and limit 0xFFFFFFFF, low byte first.
    EXPECT_EQ(bytes, std::string("\0\0\0\0\1\0\0\0\xFF\xFF\xFF\xFF", 12));
}

TEST(ThreadSafeList, StoreAndLoadKeepIdsCountersAndOrder) {
    List list(10, 500);
    for (const char* name : {"p", "q", "r", "s"}) {
        Record r = Named(name);
        list.Add(r, true);
    }
    // Leaves a gap, so the load has to keep the ids 10, 12 and 13 as stored instead of numbering
    // the records afresh.
    list.Remove(11);
    const std::string bytes = Stored(list);

    // Counters of its own that the stream's replace; what it held goes.
    List loaded(10, 500);
    for (int i = 0; i < 8; ++i) {
        Record stale = Named("stale");
        loaded.Add(stale, true);
    }
    CArchive ar(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded.Load(ar));
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"p", "r", "s"}));
    EXPECT_EQ(loaded.GetAt(0).id, 10u);
    EXPECT_EQ(loaded.GetAt(1).id, 12u);
    EXPECT_EQ(loaded.GetAt(2).id, 13u);
    EXPECT_EQ(loaded.GetNextId(), 14u);
    EXPECT_EQ(loaded.GetIdLimit(), 500u);
    // The eight stale records had ids 10 to 17. An id of 17 that could still be found would mean
    // the old contents, or their index, outlived the load.
    EXPECT_EQ(loaded.Find(17), nullptr);
    EXPECT_EQ(Stored(loaded), bytes);
}

// Where the stream ends, and how many records survive.
struct CutCase {
    const char* what;
    // SIZE_MAX means that the test works out the cut itself from the record size.
    size_t keep;  // bytes kept of the stored list of three records
    size_t records;  // records the load keeps
    bool countersRead;  // next id and limit come from the stream
};

// Googletest finds this overload by the argument's type and prints the case by its words instead
// of dumping its raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.what; }

class ThreadSafeListCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ThreadSafeListCut, LoadKeepsWhatWasReadAndReportsFalse) {
    MessageCapture messages;
    List source(1, 100);
    for (const char* name : {"one", "two", "three"}) {
        Record r = Named(name);
        source.Add(r, true);
    }
    const std::string bytes = Stored(source);
    const size_t recordSize = 4 + 4 + 1 + 3 + 4;  // "one" and "two" are 3 bytes
    const CutCase& c = GetParam();
    // For the last case this is 12 + 2 * 16 + 6 = 50 of 62 bytes: the header, two whole records,
    // then the third one's version and half of its id.
    const size_t keep = c.keep == SIZE_MAX ? 12 + 2 * recordSize + 6 : c.keep;
    // Guards the test itself: a cut at or past the end would leave the stream whole, and the load
    // would rightly succeed.
    ASSERT_LT(keep, bytes.size());

    // Its counter (50) differs from the stream's (4); a cut before the counters keeps it.
    List loaded(1, 100);
    for (int i = 0; i < 49; ++i) {
        Record r = Named("earlier");
        loaded.Add(r, true);
    }
    CArchive ar(bytes.data(), keep);
    EXPECT_FALSE(loaded.Load(ar));
    EXPECT_EQ(loaded.GetCount(), c.records);
    if (c.records >= 2) {
        EXPECT_EQ(Names(loaded), (std::vector<std::string>{"one", "two"}));
    }
    EXPECT_EQ(loaded.GetNextId(), c.countersRead ? 4u : 50u);
    // A short stream is reported through the return value alone, with no message raised by the
    // list.
    EXPECT_EQ(messages.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ThreadSafeListCut,
                         ::testing::Values(CutCase{"empty", 0, 0, false}, CutCase{"in the header", 7, 0, false},
                                           CutCase{"after the header", 12, 0, true},
                                           CutCase{"in the third record", SIZE_MAX, 2, true}),
                         [](const auto& test) {
                             std::string n = test.param.what;
                             // Googletest allows no spaces in the names of parameterised tests, so
                             // "in the header" becomes "in_the_header".
                             for (char& ch : n) ch = ch == ' ' ? '_' : ch;
                             return n;
                         });

TEST(ThreadSafeList, LoadGivesARepeatedIdAFreshOne) {
    List source(1, 100);
    Record a = Named("a", 3), b = Named("b", 3);
    source.Add(a, false);
    CArchive ar;
    ASSERT_TRUE(source.Store(ar));
    // Append a second record with id 3 by hand and patch the count to 2.
    std::string bytes = ar.TakeBuffer();
    CArchive extra;
    b.Serialize(extra);
    bytes += extra.Buffer();
    // The count comes first in the stream with its low byte leading, so changing this one byte
    // turns 1 into 2.
    bytes[0] = 2;

    List loaded(1, 100);
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded.GetAt(0).id, 3u);
    EXPECT_EQ(loaded.GetAt(1).id, 1u);  // the stream's next id was 1
    EXPECT_EQ(loaded.Find(1)->name, "b");
    // The first record keeps 3 and the second gets 1. The counter must end past the highest id in
    // use, not just past the one it handed out.
    EXPECT_EQ(loaded.GetNextId(), 4u);  // past the 3 in use
}

// Counters read from a stream are kept within the container's range and past the ids of that
// range that the records carry; any other value would refuse every add or repeat an id.
TEST(ThreadSafeList, LoadKeepsCountersWithinTheRangeAndPastIdsInUse) {
    struct Case {
        const char* what;
        uint32_t nextId, idLimit;
        std::vector<uint32_t> ids;
        uint32_t loadedNext, loadedLimit;
    } cases[] = {
        {"as stored", 8, 100, {3, 5}, 8, 100},
        {"a lower limit of the range", 8, 40, {3, 5}, 8, 40},
        {"used up", 100, 100, {3}, 100, 100},
        {"next id below an id in use", 2, 100, {3, 5}, 6, 100},
        {"next id above the limit", 0xAAAAAAAB, 0x40E65A8E, {3, 5}, 6, 100},
        {"limit beyond the range", 8, 0xFFFFFFFF, {3}, 8, 100},
        {"limit below the ids in use", 8, 20, {30}, 31, 100},
        {"limit at the first id", 1, 1, {}, 1, 100},
        {"zero counters", 0, 0, {}, 1, 100},
        {"ids outside the range do not count", 7, 100, {0, 500}, 7, 100},
    };
    for (const auto& c : cases) {
        // The source takes its counters as given, even impossible ones, which is how a stream with
        // such values is made. The range that counts is that of the loading list, 1 up to 100.
        List source(c.nextId, c.idLimit);
        for (uint32_t id : c.ids) {
            Record r = Named("r", id);
            // Adding without assigning leaves the source's counters alone, so the stream holds
            // exactly those of the case. With limit 20 and id 30, for example, the load goes back
            // to limit 100 and sets the next id to 31.
            source.Add(r, false);
        }
        const std::string bytes = Stored(source);
        List loaded(1, 100);
        CArchive ar(bytes.data(), bytes.size());
        ASSERT_TRUE(loaded.Load(ar)) << c.what;
        EXPECT_EQ(loaded.GetNextId(), c.loadedNext) << c.what;
        EXPECT_EQ(loaded.GetIdLimit(), c.loadedLimit) << c.what;
        EXPECT_EQ(loaded.GetCount(), c.ids.size()) << c.what;
        Record added = Named("added");
        // In the "used up" case next id and limit are both 100, so the add must fail; in the
        // others it must succeed with the expected next id.
        const bool room = c.loadedNext < c.loadedLimit;
        MessageCapture messages;
        EXPECT_EQ(loaded.Add(added, true) != nullptr, room) << c.what;
        if (room) {
            EXPECT_EQ(added.id, c.loadedNext) << c.what;
        }
    }
}

TEST(ThreadSafeList, LoadOfAHugeCountMeetsTheEndQuietly) {
    // The header claims 0x7FFFFFFF records, with next id 1 and limit 100, but no record follows.
    // The load must stop at the end of the bytes and not rely on the count.
    const std::string bytes("\xFF\xFF\xFF\x7F\1\0\0\0\x64\0\0\0", 12);
    List loaded(1, 100);
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_FALSE(loaded.Load(ar));
    EXPECT_EQ(loaded.GetCount(), 0u);
}

// What the id copy hands out is the cursor's order of ids after every kind of change, a load
// with a repeated id among them.
TEST(ThreadSafeList, IdsComeInListOrderAfterAddsRemovalsAndLoads) {
    const auto cursorIds = [](List& list) {
        std::vector<uint32_t> ids;
        auto cursor = list.GetCursor();
        while (const Record* r = cursor.Next()) ids.push_back(r->id);
        return ids;
    };
    const auto copiedIds = [](const List& list) {
        // The 77 is a marker: a copy that replaced the vector's contents instead of appending
        // would lose its own first id when the marker is erased, and the comparison would fail.
        std::vector<uint32_t> ids{77};  // appended to what is there
        list.AppendIds(ids);
        ids.erase(ids.begin());
        return ids;
    };
    List list(1, 100);
    const auto same = [&](const char* after) { EXPECT_EQ(copiedIds(list), cursorIds(list)) << after; };
    same("nothing");
    for (const char* name : {"a", "b", "c", "d"}) {
        Record r = Named(name);
        list.Add(r);
    }
    same("adds");
    // The adds gave out 1 to 4, so this takes "b" from the middle and leaves 1, 3, 4; the next add
    // appends 5.
    ASSERT_TRUE(list.Remove(2));
    same("a removal");
    Record e = Named("e");
    list.Add(e);
    same("an add after a removal");
    ASSERT_TRUE(list.Modify(1, Named("a2")));
    same("a change");

    Record x = Named("x", 9), y = Named("y", 9);
    List source(1, 100);
    source.Add(x, false);
    CArchive ar;
    ASSERT_TRUE(source.Store(ar));
    std::string bytes = ar.TakeBuffer();
    CArchive extra;
    y.Serialize(extra);
    bytes += extra.Buffer();
    bytes[0] = 2;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(list.Load(in));
    same("a load");
    // Both stored records carry 9. The first keeps it and the second gets 1, the next id in the
    // stream, so list order and numeric order differ here.
    EXPECT_EQ(copiedIds(list), (std::vector<uint32_t>{9, 1}));
    list.RemoveAll();
    same("emptied");
    Record z = Named("z");
    list.Add(z);
    same("an add after emptying");
}

// The change count moves with every change and never comes back, not even in another list.
TEST(ThreadSafeList, TheChangeCountMovesWithEveryChange) {
    List list(1, 100);
    List other(1, 100);
    // Holds every count seen so far, so a value that returns after several changes is caught, not
    // only one equal to the last.
    std::vector<uint64_t> seen{list.ChangeCount()};
    const auto moved = [&](const char* after) {
        const uint64_t now = list.ChangeCount();
        for (const uint64_t before : seen) EXPECT_NE(now, before) << after;
        seen.push_back(now);
    };
    Record a = Named("a");
    list.Add(a);
    moved("an add");
    // This writes an id back into the same record, but both lists start at 1, so it still names
    // the record in the first list for the calls below.
    other.Add(a);
    // Each list has had exactly one add, so counts kept separately from the same start would be
    // equal here.
    EXPECT_NE(other.ChangeCount(), list.ChangeCount());
    ASSERT_TRUE(list.Modify(a.id, Named("b")));
    moved("a change");
    // Covers edits made straight through a pointer into the list, which the list can't notice by
    // itself.
    list.MarkChanged();
    moved("a change in place");
    CArchive ar;
    ASSERT_TRUE(list.Store(ar));
    const uint64_t stored = list.ChangeCount();
    EXPECT_EQ(stored, seen.back()) << "storing changes nothing";
    CArchive in(ar.Buffer().data(), ar.Buffer().size());
    ASSERT_TRUE(list.Load(in));
    moved("a load");
    ASSERT_TRUE(list.Remove(a.id));
    moved("a removal");
    list.RemoveAll();
    moved("emptied");
}

}  // namespace
