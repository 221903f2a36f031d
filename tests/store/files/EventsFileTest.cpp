/*
 * Checks the calendar file Evnt.est: the bytes CEventList writes, what it reads back from whole,
 * foreign, cut and garbled files, and how event ids stay unique. Helpers build events and file
 * bytes; a typical test puts such bytes into the data folder of a TempEnv, calls LoadFile and
 * looks at the sublists, the load report, the copy ending in .damaged and the captured messages.
 * The offsets used rest on one layout: a 10-byte header, then the one-time sublist, then the
 * recurring one. Each sublist starts with 12 bytes for its count, next id and id limit, followed
 * by its records.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "EventList.h"
#include "MessageCapture.h"
#include "QvEvent.h"
#include "RePattern.h"
#include "Strings.h"
#include "FileBytes.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

COleDateTime At(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }

// The note is derived from the name, so a test that knows the name can check both fields after a
// reload.
CQvEvent OneTime(const std::string& name, const COleDateTime& start) {
    CQvEvent e;
    e.SetName(name);
    e.SetNote("note of " + name);
    e.SetStart(start);
    return e;
}

// The pattern kind has to be set before the pattern is fetched, because the static_cast checks
// nothing and relies on a weekly pattern being there. 0x7F sets seven bits, one for each day of
// the week.
CQvEvent Weekly(const std::string& name, const COleDateTime& start) {
    CQvEvent e = OneTime(name, start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetPatternKind(kWeekly);
    static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern())->SetDays(0x7F);
    return e;
}

// Gives one record as it stands inside a sublist, so that tests can work out where records begin
// and end. It takes a copy, so the caller's event stays as it is.
std::string RecordBytes(CQvEvent e) {
    CArchive ar;
    e.Serialize(ar);
    return ar.TakeBuffer();
}

// Keeps the order of the sublist, so comparing the result with a list of ids checks their order
// too.
std::vector<uint32_t> Ids(CThreadSafeList<CQvEvent>& sublist) {
    std::vector<uint32_t> ids;
    auto cursor = sublist.GetCursor();
    while (const CQvEvent* e = cursor.Next()) ids.push_back(e->GetId());
    return ids;
}

// The string is stored as a length byte and its text, and the version as two bytes with the low
// one first. For KAVROLE that makes 1 + 7 + 2 = 10 bytes; a longer magic makes a longer header.
std::string Header(uint16_t version, const std::string& magic = "KAVROLE") {
    CArchive ar;
    ar.WriteString(magic);
    ar.WriteWord(version);
    return ar.TakeBuffer();
}

// A file holding one one-time event named "from file".
std::string FileWithOneEvent(uint16_t version, const std::string& magic = "KAVROLE") {
    CEventList list;
    CQvEvent e = OneTime("from file", At(2027, 5, 3, 9));
    list.Add(e);
    // SaveToBytes starts with a header of its own, 10 bytes long. Cutting it off puts a sound body
    // behind the header asked for, so a refusal can only be due to that header.
    return Header(version, magic) + list.SaveToBytes().substr(10);
}

TEST(EventsFile, EmptyCalendarIs34Bytes) {
    TempEnv env;
    CEventList list;
    ASSERT_TRUE(list.SaveFile());
    // The lengths are given because the literals hold zero bytes, at which a plain conversion
    // would stop. After the header come two sublists with the low byte of each number first: count
    // 0, next id 1, limit 0x80000000, and then count 0, next id 0x80000001, limit 0xFFFFFFFF. That
    // adds up to 10 + 12 + 12 = 34 bytes.
    const std::string expected = std::string("\x07KAVROLE\x00\x01", 10) +
                                 std::string("\0\0\0\0\x01\0\0\0\0\0\0\x80", 12) +
                                 std::string("\0\0\0\0\x01\0\0\x80\xFF\xFF\xFF\xFF", 12);
    EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est"), expected);
}

TEST(EventsFile, FirstStartShowsNotFoundOnceAndStartsEmpty) {
    TempEnv env;
    MessageCapture messages;
    // The first call loads the file, so the capture has to be in place before it. The call after
    // it must give the same list without a second message.
    CEventList& list = GetEventList();
    EXPECT_EQ(&GetEventList(), &list);
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], (env.DataDir() / "Evnt.est").string() + " was not found.");
    // The next save creates the file.
    EXPECT_TRUE(list.SaveFile());
    EXPECT_TRUE(fs::exists(env.DataDir() / "Evnt.est"));
    // Dropping the list makes the next call load afresh. The file exists by then, so the message
    // count stays at 1.
    DeleteEventList();
    EXPECT_EQ(GetEventList().GetCount(), 0u);
    EXPECT_EQ(messages.Count(), 1u);
    // The list is shared by the whole process and would otherwise outlive this test and its
    // folder.
    DeleteEventList();
}

// what is used both as the test's name and in its failure output, so it may hold only letters,
// digits and underscores, as gtest demands of parameter names.
struct HeaderCase {
    const char* what;
    uint16_t version;
    const char* magic;
    bool loads;
};

// gtest finds this by its name and the argument's type; without it a failure would show the struct
// as raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class EventsFileHeader : public ::testing::TestWithParam<HeaderCase> {};

// A foreign file, or one of a later format, is not read; it is kept aside before a save can
// replace it, and the user is told which file it was.
TEST_P(EventsFileHeader, WrongMagicOrVersionIsKeptAsideAndTold) {
    TempEnv env;
    MessageCapture messages;
    const HeaderCase& c = GetParam();
    const fs::path path = env.DataDir() / "Evnt.est";
    const std::string bytes = FileWithOneEvent(c.version, c.magic);
    Spit(path, bytes);
    CEventList list;
    // This event shows what a load does to a list already in use: a good load replaces it, a
    // refused one leaves it alone.
    CQvEvent before = OneTime("before", At(2027, 1, 1, 9));
    list.Add(before);
    EXPECT_EQ(list.LoadFile(), c.loads);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetName(), c.loads ? "from file" : "before");
    EXPECT_EQ(list.LastLoad().outcome, c.loads ? CLoadReport::whole : CLoadReport::refused);
    // Saving stays allowed even after a refusal, since the copy already holds the foreign bytes
    // that the save will overwrite.
    EXPECT_TRUE(list.CanSaveFile());
    const fs::path copy = env.DataDir() / "Evnt.est.damaged";
    if (c.loads) {
        EXPECT_EQ(messages.Count(), 0u);
        EXPECT_FALSE(fs::exists(copy));
        return;
    }
    EXPECT_EQ(Slurp(copy), bytes);
    EXPECT_EQ(list.LastLoad().damagedCopy, copy.string());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0],
              "Unexpected file format.\n" + path.string() + "\nA copy of it was kept as " + copy.string() + ".");
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(Slurp(copy), bytes);
}

// Of the versions tried only 0x0100 and 0x0000 load; 0x0101 differs just in its low byte and is
// refused all the same. The magic has to match in case and in full, so a longer one that merely
// begins with KAVROLE does not pass.
INSTANTIATE_TEST_SUITE_P(Headers, EventsFileHeader,
                         ::testing::Values(HeaderCase{"v0100", 0x0100, "KAVROLE", true},
                                           HeaderCase{"v0000", 0x0000, "KAVROLE", true},
                                           HeaderCase{"v0200", 0x0200, "KAVROLE", false},
                                           HeaderCase{"v0101", 0x0101, "KAVROLE", false},
                                           HeaderCase{"lowercase_magic", 0x0100, "kavrole", false},
                                           HeaderCase{"backup_magic", 0x0100, "KAVROLE[Backup]1000", false}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(EventsFile, FileShorterThanTheHeaderShowsTheArchiveErrorAndIsKeptAside) {
    TempEnv env;
    MessageCapture messages;
    const fs::path path = env.DataDir() / "Evnt.est";
    // Nine of ten bytes: the magic is complete but the version lacks its second byte. The load
    // thus runs into the end of the file before it has a version to judge, which is why another
    // message is expected than for a wrong format.
    Spit(path, Header(0x0100).substr(0, 9));
    CEventList list;
    EXPECT_FALSE(list.LoadFile());
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_ARCHIVE_END_OF_FILE, path.string()) + "\n" +
                                       Strings::Format(IDS_COPY_KEPT, path.string() + ".damaged"));
    EXPECT_EQ(Slurp(path.string() + ".damaged"), Header(0x0100).substr(0, 9));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers through these macros, while Clang is asked through __has_feature.
#define ORLENTA_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The question stands in an #if of its own because a preprocessor without __has_feature could not
// parse it on the #elif line.
#define ORLENTA_UNDER_SANITIZER 1
#endif
#endif

// A 2 GB file of another format is refused from its first bytes: the load runs with far less
// address space than reading it whole would take.
TEST(EventsFile, AHugeForeignFileIsRefusedFromItsHeader) {
#ifdef ORLENTA_UNDER_SANITIZER
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#else
    TempEnv env;
    const fs::path path = env.DataDir() / "Evnt.est";
    Spit(path, Header(0x0200));
    std::error_code ec;
    // The suffix matters: 2 << 30 does not fit an int. The result is 2147483648 bytes, four times
    // the 512 MB of address space the child gets below.
    fs::resize_file(path, 2ull << 30, ec);  // sparse: no disk space taken
    ASSERT_FALSE(ec) << ec.message();
    // The limit has to stay in a child, as an ordinary process cannot raise a hard limit again
    // once it has lowered it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MessageSink::SetHandler([](const std::string&, MessageSink::Icon) {});
        struct rlimit limit = {512u << 20, 512u << 20};
        // The exit status tells the outcomes apart: 3 when the limit could not be set, 1 when the
        // load ended in some other way, 0 for the refusal wanted. A child killed by a signal, as
        // after an uncaught bad_alloc, fails the WIFEXITED check instead.
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        CEventList list;
        const bool loaded = list.LoadFile(false);
        ::_exit(!loaded && list.LastLoad().outcome == CLoadReport::refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the load died, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST(EventsFile, SaveAndLoadKeepIdsCountersAndOrder) {
    TempEnv env;
    CEventList list;
    std::vector<CQvEvent> added;
    for (int i = 0; i < 5; ++i) {
        // Gives o0, w1, o2, w3, o4. The one-time starts run backwards, 10, 8 and 6 May, so the
        // order expected after the reload is that of adding and not that of the dates.
        CQvEvent e = i % 2 ? Weekly("w" + std::to_string(i), At(2027, 5, 3 + i, 9))
                           : OneTime("o" + std::to_string(i), At(2027, 5, 10 - i, 9));
        list.Add(e);
        // Copied only after Add, which writes the new id into the event it is given; the Remove
        // below needs that id.
        added.push_back(e);
    }
    // This is o2 with id 2, which leaves ids 1 and 3. The counter must still stand at 4 after the
    // reload, so a removed id is not handed out again.
    list.Remove(added[2].GetId());
    ASSERT_TRUE(list.SaveFile());

    CEventList loaded;
    ASSERT_TRUE(loaded.LoadFile());
    EXPECT_EQ(Ids(loaded.OneTime()), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(Ids(loaded.Recurring()), (std::vector<uint32_t>{0x80000001, 0x80000002}));
    EXPECT_EQ(loaded.OneTime().GetNextId(), 4u);
    EXPECT_EQ(loaded.OneTime().GetIdLimit(), 0x80000000u);
    EXPECT_EQ(loaded.Recurring().GetNextId(), 0x80000003u);
    EXPECT_EQ(loaded.Recurring().GetIdLimit(), 0xFFFFFFFFu);
    CQvEvent e;
    ASSERT_TRUE(loaded.Lookup(3, e));
    EXPECT_EQ(e.GetName(), "o4");
    EXPECT_EQ(e.GetNote(), "note of o4");
    EXPECT_EQ(e.GetStart(), At(2027, 5, 6, 9));
    EXPECT_EQ(loaded.SaveToBytes(), list.SaveToBytes());
}

TEST(EventsFile, SameDayOrderSurvivesAReload) {
    TempEnv env;
    CEventList list;
    // The hours are neither rising nor falling, so a result sorted by time in either direction
    // would fail.
    for (int hour : {20, 8, 14}) {
        CQvEvent e = OneTime("at " + std::to_string(hour), At(2027, 5, 3, hour));
        list.Add(e);
    }
    ASSERT_TRUE(list.SaveFile());
    CEventList loaded;
    ASSERT_TRUE(loaded.LoadFile());
    std::vector<CQvEvent*> found;
    // found points at events inside the list, so the guard is held for as long as the pointers are
    // used.
    CEventList::Guard guard(loaded);
    loaded.GetEventsOnDate(At(2027, 5, 3), found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->GetName(), "at 20");
    EXPECT_EQ(found[1]->GetName(), "at 8");
    EXPECT_EQ(found[2]->GetName(), "at 14");
}

TEST(EventsFile, FileCutInTheThirdOneTimeEventKeepsTwoAndNoRecurringAndIsKeptAside) {
    TempEnv env;
    MessageCapture messages;
    CEventList list;
    std::vector<CQvEvent> events;
    for (int i = 0; i < 3; ++i) {
        CQvEvent e = OneTime("o" + std::to_string(i), At(2027, 5, 3, 9 + i));
        list.Add(e);
        events.push_back(e);
    }
    CQvEvent w = Weekly("w", At(2027, 5, 3, 9));
    list.Add(w);
    const std::string whole = list.SaveToBytes();
    // The sum skips the header, the 12 bytes that open the one-time sublist and two whole records,
    // then goes halfway into the third. The recurring sublist lies behind the cut, so nothing of
    // it is left to read.
    const size_t cut =
        10 + 12 + RecordBytes(events[0]).size() + RecordBytes(events[1]).size() + RecordBytes(events[2]).size() / 2;
    const fs::path path = env.DataDir() / "Evnt.est";
    const std::string damaged = whole.substr(0, cut);
    Spit(path, damaged);

    CEventList loaded;
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(Ids(loaded.OneTime()), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(loaded.Recurring().GetCount(), 0u);
    std::vector<CQvEvent*> found;
    {
        CEventList::Guard guard(loaded);
        loaded.GetEventsOnDate(At(2027, 5, 3), found);
    }
    // The lookup by date must agree with the sublist: the half-read third event may not turn up on
    // its day.
    EXPECT_EQ(found.size(), 2u);

    // Kept aside before any save, and told once with the copy's path.
    const fs::path copy = env.DataDir() / "Evnt.est.damaged";
    EXPECT_EQ(Slurp(copy), damaged);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_FILE_DAMAGED, path.string(), copy.string()));

    // The save writes what was read; the copy stays as it was.
    ASSERT_TRUE(loaded.SaveFile());
    EXPECT_EQ(Slurp(copy), damaged);
    EXPECT_NE(Slurp(path), damaged);
    EXPECT_EQ(messages.Count(), 1u);
}

// Noise as a copy gone wrong leaves it: the same bytes every run.
std::string Noise(size_t size) {
    std::string bytes;
    uint32_t x = 20270503;
    for (size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which is well defined and so gives the same
        // numbers everywhere. The byte is taken from bit 16 up because the lowest bits of such a
        // generator repeat after a few steps.
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>(x >> 16);
    }
    return bytes;
}

TEST(EventsFile, BytesAfterTheLastRecordAreDamageThatIsKeptAsideAndTold) {
    // A single zero byte counts as much as 5000 bytes of noise: a file is whole only if it ends
    // with its last record.
    for (const std::string& extra : {std::string(1, '\0'), Noise(5000)}) {
        TempEnv env;
        MessageCapture messages;
        CEventList list;
        CQvEvent o = OneTime("o", At(2027, 5, 3, 9));
        CQvEvent w = Weekly("w", At(2027, 5, 3, 9));
        list.Add(o);
        list.Add(w);
        const std::string whole = list.SaveToBytes();
        const fs::path path = env.DataDir() / "Evnt.est";
        Spit(path, whole + extra);

        CEventList loaded;
        EXPECT_FALSE(loaded.LoadFile()) << extra.size() << " bytes after the records";
        // The outcome is partial although no record is missing, so that the extra bytes get their
        // copy before a save drops them.
        EXPECT_EQ(loaded.LastLoad().outcome, CLoadReport::partial);
        EXPECT_EQ(loaded.SaveToBytes(), whole) << "every record is read";
        const fs::path copy = env.DataDir() / "Evnt.est.damaged";
        EXPECT_EQ(Slurp(copy), whole + extra);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_FILE_DAMAGED, path.string(), copy.string()));

        // The save writes the records; the bytes after them live on in the copy.
        ASSERT_TRUE(loaded.SaveFile());
        EXPECT_EQ(Slurp(path), whole);
        EXPECT_EQ(Slurp(copy), whole + extra);
    }
}

TEST(EventsFile, DamageInTheRecurringSublistKeepsTheOneTimeEvents) {
    TempEnv env;
    MessageCapture messages;
    CEventList list;
    CQvEvent o = OneTime("o", At(2027, 5, 3, 9));
    CQvEvent w1 = Weekly("w1", At(2027, 5, 3, 9));
    CQvEvent w2 = Weekly("w2", At(2027, 5, 3, 9));
    list.Add(o);
    list.Add(w1);
    list.Add(w2);
    const std::string whole = list.SaveToBytes();
    // The last three bytes belong to w2, the final record in the file, so w1 before it is still
    // complete.
    Spit(env.DataDir() / "Evnt.est", whole.substr(0, whole.size() - 3));
    CEventList loaded;
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(loaded.OneTime().GetCount(), 1u);
    EXPECT_EQ(Ids(loaded.Recurring()), (std::vector<uint32_t>{0x80000001}));
    EXPECT_TRUE(fs::exists(env.DataDir() / "Evnt.est.damaged"));
    EXPECT_EQ(messages.Count(), 1u);
}

// A one-time sublist damaged in a record, followed by bytes that read as a recurring sublist with
// counters no add could use. Nothing after the damage is taken: no records, no counters.
TEST(EventsFile, DamageInTheOneTimeSublistTakesNothingAfterIt) {
    TempEnv env;
    MessageCapture messages;
    CEventList list;
    CQvEvent o = OneTime("o", At(2027, 5, 3, 9));
    list.Add(o);
    // The second one-time record breaks off at an unknown pattern class...
    std::string broken = RecordBytes(Weekly("broken", At(2027, 5, 3, 9)));
    // The class name is stored behind its length, 0x10 for 16 characters. The literal is split
    // because C is a hex digit, and the escape would otherwise swallow it.
    const size_t name = broken.find(
        "\x10"
        "CWeeklyRePattern");
    ASSERT_NE(name, std::string::npos);
    // Everything before the class name stays, then comes a well-formed name, 6 characters long,
    // that belongs to no known pattern. The reader thus fails on the class and not on the end of
    // the bytes.
    broken = broken.substr(0, name) +
             "\x06"
             "CBogus";
    // ... and what follows it is a well-formed recurring sublist.
    CThreadSafeList<CQvEvent> garbage(0xAAAAAAABu, 0x40E65A8Eu);
    CQvEvent w = Weekly("w", At(2027, 5, 3, 9));
    w.SetId(0x80000005u);
    // With false the event keeps the id set on the line before instead of drawing one from the
    // counter.
    garbage.Add(w, false);
    CArchive tail;
    ASSERT_TRUE(garbage.Store(tail));
    std::string bytes = list.SaveToBytes().substr(0, 10 + 12) + RecordBytes(o) + broken + tail.TakeBuffer();
    // Raising the count from 1 to 2 makes the reader go on to the broken record. The number is
    // stored low byte first, so changing this one byte is enough.
    bytes[10] = 2;  // the one-time count
    Spit(env.DataDir() / "Evnt.est", bytes);

    CEventList loaded;
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(loaded.LastLoad().outcome, CLoadReport::partial);
    EXPECT_EQ(Ids(loaded.OneTime()), (std::vector<uint32_t>{1}));
    EXPECT_EQ(loaded.Recurring().GetCount(), 0u);
    // The counters must still be the list's own. Those in the tail put the next id, 0xAAAAAAAB,
    // above the limit, 0x40E65A8E, which would leave no id to give.
    EXPECT_EQ(loaded.Recurring().GetNextId(), CEventList::kRecurringFirstId);
    EXPECT_EQ(loaded.Recurring().GetIdLimit(), CEventList::kRecurringIdLimit);

    // Recurring adds keep working, through a save and a reload.
    CQvEvent added = Weekly("added", At(2027, 6, 1, 9));
    ASSERT_NE(loaded.Add(added), nullptr);
    EXPECT_EQ(added.GetId(), CEventList::kRecurringFirstId);
    ASSERT_TRUE(loaded.SaveFile());
    CEventList again;
    ASSERT_TRUE(again.LoadFile());
    CQvEvent more = Weekly("more", At(2027, 6, 2, 9));
    ASSERT_NE(again.Add(more), nullptr);
    EXPECT_EQ(more.GetId(), CEventList::kRecurringFirstId + 1);
}

// A sublist as a file may hold it: its counters and the ids of its records (one-time records, or
// recurring ones when recurring).
struct StoredSublist {
    // Nothing here has to fit together: the cases below deliberately use ids that their counter
    // has not passed or that lie in the other sublist's range.
    uint32_t nextId, idLimit;
    std::vector<uint32_t> ids;
};

std::string FileOf(const StoredSublist& oneTime, const StoredSublist& recurring) {
    std::string bytes = Header(0x0100);
    // The one-time sublist has to come first, as in a saved file. Inside the loop the address of s
    // tells which kind of event to build.
    for (const StoredSublist* s : {&oneTime, &recurring}) {
        CThreadSafeList<CQvEvent> sublist(s->nextId, s->idLimit);
        for (uint32_t id : s->ids) {
            CQvEvent e = s == &oneTime ? OneTime("one-time " + std::to_string(id), At(2027, 5, 3, 9))
                                       : Weekly("recurring " + std::to_string(id), At(2027, 5, 3, 9));
            e.SetId(id);
            sublist.Add(e, false);
        }
        CArchive ar;
        sublist.Store(ar);
        bytes += ar.TakeBuffer();
    }
    return bytes;
}

// After a load no two events share an id, and no later add can make two share one: an id met in
// both sublists is treated as an id repeated within one (the later record gets a fresh id), and
// each sublist's counter passes the ids of its range that the other holds (events keep their id
// when they move between the sublists).
TEST(EventsFile, IdsAreUniqueAcrossBothSublistsAfterALoad) {
    const uint32_t r = CEventList::kRecurringFirstId;
    // In "one id in both sublists" both hold 7. The one-time event, read first, keeps it; the
    // recurring one takes the next free id, r + 3, and its counter moves on to r + 4. In the case
    // with id 9 among the recurring events, the one-time counter stands at 3 and must jump to 10,
    // or a later add would reach 9 a second time.
    struct Case {
        const char* what;
        StoredSublist oneTime, recurring;
        std::vector<uint32_t> oneTimeIds, recurringIds;  // after the load
        uint32_t oneTimeNext, recurringNext;
    } cases[] = {
        {"as saved", {3, 0x80000000, {1, 2}}, {r + 2, 0xFFFFFFFF, {r, r + 1}}, {1, 2}, {r, r + 1}, 3, r + 2},
        {"moved events keep their ids",
         {3, 0x80000000, {1, r}},
         {r + 2, 0xFFFFFFFF, {2, r + 1}},
         {1, r},
         {2, r + 1},
         3,
         r + 2},
        {"one id in both sublists",
         {8, 0x80000000, {7}},
         {r + 3, 0xFFFFFFFF, {7, r + 1}},
         {7},
         {r + 3, r + 1},
         8,
         r + 4},
        {"a recurring id in both",
         {3, 0x80000000, {1, r + 1}},
         {r + 3, 0xFFFFFFFF, {r + 1}},
         {1, r + 1},
         {r + 3},
         3,
         r + 4},
        {"a one-time id the one-time counter has not passed",
         {3, 0x80000000, {1}},
         {r + 1, 0xFFFFFFFF, {9, r}},
         {1},
         {9, r},
         10,
         r + 1},
        {"a recurring id the recurring counter has not passed",
         {3, 0x80000000, {1, r + 40}},
         {r + 2, 0xFFFFFFFF, {r}},
         {1, r + 40},
         {r},
         3,
         r + 41},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no file or copy from the case before can be met.
        TempEnv env;
        Spit(env.DataDir() / "Evnt.est", FileOf(c.oneTime, c.recurring));
        CEventList list;
        ASSERT_TRUE(list.LoadFile()) << c.what;
        EXPECT_EQ(Ids(list.OneTime()), c.oneTimeIds) << c.what;
        EXPECT_EQ(Ids(list.Recurring()), c.recurringIds) << c.what;
        EXPECT_EQ(list.OneTime().GetNextId(), c.oneTimeNext) << c.what;
        EXPECT_EQ(list.Recurring().GetNextId(), c.recurringNext) << c.what;
        // Every event is reached by its own id, and removing one leaves the other.
        for (const uint32_t id : c.oneTimeIds) EXPECT_EQ(list.Find(id), list.OneTime().Find(id)) << c.what;
        for (const uint32_t id : c.recurringIds) EXPECT_EQ(list.Recurring().Find(id) != nullptr, true) << c.what;
        CQvEvent once = OneTime("added", At(2027, 6, 1, 9)), again = Weekly("added", At(2027, 6, 1, 9));
        ASSERT_NE(list.Add(once), nullptr);
        ASSERT_NE(list.Add(again), nullptr);
        // The counters are tried out as well as read: the next add on each side must get exactly
        // the id the case names.
        EXPECT_EQ(once.GetId(), c.oneTimeNext) << c.what;
        EXPECT_EQ(again.GetId(), c.recurringNext) << c.what;
        // What the load made of the file saves and loads again unchanged.
        ASSERT_TRUE(list.SaveFile());
        CEventList reloaded;
        ASSERT_TRUE(reloaded.LoadFile()) << c.what;
        EXPECT_EQ(reloaded.SaveToBytes(), list.SaveToBytes()) << c.what;
    }
}

// What "not broken" means for a loaded list: every event is reached by its own id, no two share
// one, the date index files each one-time event under its day, an add takes a fresh id and is
// found by it and on its day, and the list saves what it holds and loads that back whole.
void ExpectSound(CEventList& list, const std::string& what) {
    // Held to the end, because cursors and bare pointers into the list are in use throughout. The
    // list's own methods are called meanwhile, so they have to work while the same thread holds a
    // guard.
    CEventList::Guard guard(list);
    std::set<uint32_t> ids;
    // The braces need one element type, hence the casts to the list type that both sublists share.
    for (CThreadSafeList<CQvEvent>* sublist : {static_cast<CThreadSafeList<CQvEvent>*>(&list.OneTime()),
                                               static_cast<CThreadSafeList<CQvEvent>*>(&list.Recurring())}) {
        auto cursor = sublist->GetCursor();
        while (CQvEvent* e = cursor.Next()) {
            // One set serves both sublists, so an id found once in each is reported just like one
            // repeated within a sublist.
            EXPECT_TRUE(ids.insert(e->GetId()).second) << what << ": id " << e->GetId() << " twice";
            EXPECT_EQ(list.Find(e->GetId()), e) << what;
        }
    }
    auto oneTime = list.OneTime().GetCursor();
    while (CQvEvent* e = oneTime.Next()) {
        std::vector<CQvEvent*> found;
        list.OneTime().GetOnDate(e->GetStart(), found);
        // Compares pointers and not names, so an equal-looking event filed under that day would
        // not do.
        EXPECT_NE(std::find(found.begin(), found.end(), e), found.end()) << what << ": not filed under its day";
    }

    CQvEvent extra = OneTime("extra", At(2027, 5, 3, 9));
    ASSERT_NE(list.Add(extra), nullptr) << what;
    EXPECT_EQ(ids.count(extra.GetId()), 0u) << what << ": the add took id " << extra.GetId() << ", already held";
    EXPECT_EQ(list.Find(extra.GetId())->GetName(), "extra") << what;
    std::vector<CQvEvent*> found;
    list.GetEventsOnDate(At(2027, 5, 3), found);
    EXPECT_NE(std::find(found.begin(), found.end(), list.Find(extra.GetId())), found.end()) << what;
    // Taking the extra event out again brings the list back to the events it was loaded with,
    // which the count and the save below rely on.
    EXPECT_TRUE(list.Remove(extra.GetId())) << what;
    EXPECT_EQ(list.GetCount(), ids.size()) << what;

    const std::string saved = list.SaveToBytes();
    // Stops here if the save gave no more than a header; with fewer than 10 bytes the subtraction
    // below would wrap round to a huge size.
    ASSERT_GT(saved.size(), 10u) << what;
    CEventList again;
    // Serialize reads the sublists without the file header, so the archive starts right behind it.
    CArchive ar(saved.data() + 10, saved.size() - 10);
    EXPECT_TRUE(again.Serialize(ar)) << what;
    // Reading must use up exactly what saving wrote; a byte left over would count as damage in a
    // file.
    EXPECT_EQ(ar.Remaining(), 0u) << what;
    EXPECT_EQ(again.SaveToBytes(), saved) << what;
}

TEST(EventsFile, GarbageAfterTheHeaderNeverBreaksTheList) {
    TempEnv env;
    MessageCapture messages;
    // Every cut and every flipped byte of a small calendar loads without harm, and a file that
    // did not load whole is kept aside and told.
    CEventList list;
    CQvEvent o = OneTime("o", At(2027, 5, 3, 9));
    CQvEvent w = Weekly("w", At(2027, 5, 3, 9));
    list.Add(o);
    list.Add(w);
    const std::string whole = list.SaveToBytes();
    std::vector<std::pair<std::string, std::string>> variants;
    // Starts behind the header, whose faults have tests of their own. Each position gives two
    // variants, and the first cut, at 10, leaves the header alone.
    for (size_t i = 10; i < whole.size(); ++i) {
        std::string flipped = whole;
        // XOR with a value other than zero changes the byte whatever it was, so no variant equals
        // the original.
        flipped[i] = static_cast<char>(flipped[i] ^ 0xA5);
        variants.emplace_back("byte " + std::to_string(i) + " flipped", flipped);
        variants.emplace_back("cut after " + std::to_string(i) + " bytes", whole.substr(0, i));
    }
    const fs::path path = env.DataDir() / "Evnt.est";
    const fs::path copy = env.DataDir() / "Evnt.est.damaged";
    for (const auto& [what, bytes] : variants) {
        Spit(path, bytes);
        // Clears away the copy and the message of the variant before, so that the checks below
        // speak only of this one.
        fs::remove(copy);
        messages.Clear();
        CEventList loaded;
        // Either result is allowed, since a flipped letter in a name, for instance, still reads as
        // a whole file. What is pinned is that the result agrees with the copy and the message:
        // both are there after a failure, neither after a success.
        if (loaded.LoadFile()) {
            EXPECT_FALSE(fs::exists(copy)) << what;
            EXPECT_EQ(messages.Count(), 0u) << what;
        } else {
            EXPECT_EQ(Slurp(copy), bytes) << what;
            EXPECT_EQ(messages.Count(), 1u) << what;
        }
        // Asked after failed loads too: whatever part of a damaged file was taken in has to be a
        // list that can be used and saved.
        ExpectSound(loaded, what);
    }
}

}  // namespace
