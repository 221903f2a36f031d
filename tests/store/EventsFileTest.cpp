#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

CQvEvent OneTime(const std::string& name, const COleDateTime& start) {
    CQvEvent e;
    e.SetName(name);
    e.SetNote("note of " + name);
    e.SetStart(start);
    return e;
}

CQvEvent Weekly(const std::string& name, const COleDateTime& start) {
    CQvEvent e = OneTime(name, start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetPatternKind(kWeekly);
    // The cast is unchecked and holds only because the pattern kind was set to weekly just before.
    // The mask 0x7F sets the seven low bits.
    static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern())->SetDays(0x7F);
    return e;
}

// Gives a record exactly as it stands inside a sublist, so its size can be used to compute where
// the next record begins.
std::string RecordBytes(CQvEvent e) {
    CArchive ar;
    e.Serialize(ar);
    return ar.TakeBuffer();
}

std::vector<uint32_t> Ids(CThreadSafeList<CQvEvent>& sublist) {
    std::vector<uint32_t> ids;
    auto cursor = sublist.GetCursor();
    while (const CQvEvent* e = cursor.Next()) ids.push_back(e->GetId());
    return ids;
}

// A length byte precedes the text, so the default header takes 1 + 7 + 2 = 10 bytes, with the low
// byte of the version first. Another magic may make it longer.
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
    // The first 10 bytes are the list's own header, replaced here by the requested one. The body
    // stays well formed, so the header alone decides whether the file loads.
    return Header(version, magic) + list.SaveToBytes().substr(10);
}

TEST(EventsFile, EmptyCalendarIs34Bytes) {
    TempEnv env;
    CEventList list;
    ASSERT_TRUE(list.SaveFile());
    // Header, then count, next id and limit of each sublist: 10 + 12 + 12 = 34 bytes. One-time ids
    // start at 1 with the limit 0x80000000, recurring ids at 0x80000001 with the limit 0xFFFFFFFF.
    // The explicit lengths keep the zero bytes of the literals.
    const std::string expected = std::string("\x07KAVROLE\x00\x01", 10) +
                                 std::string("\0\0\0\0\x01\0\0\0\0\0\0\x80", 12) +
                                 std::string("\0\0\0\0\x01\0\0\x80\xFF\xFF\xFF\xFF", 12);
    EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est"), expected);
}

TEST(EventsFile, FirstStartShowsNotFoundOnceAndStartsEmpty) {
    TempEnv env;
    MessageCapture messages;
    CEventList& list = GetEventList();
    // The second call returns the same list without loading again, which is why only one message
    // is counted below.
    EXPECT_EQ(&GetEventList(), &list);
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], (env.DataDir() / "Evnt.est").string() + " was not found.");
    // The next save creates the file.
    EXPECT_TRUE(list.SaveFile());
    EXPECT_TRUE(fs::exists(env.DataDir() / "Evnt.est"));
    // After the deletion the next call builds and loads a new list. The file exists by now, so the
    // message count stays at one.
    DeleteEventList();
    EXPECT_EQ(GetEventList().GetCount(), 0u);
    EXPECT_EQ(messages.Count(), 1u);
    DeleteEventList();
}

struct HeaderCase {
    const char* what;
    uint16_t version;
    const char* magic;
    bool loads;
};

// GoogleTest finds this function by its name and prints the case with it; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class EventsFileHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(EventsFileHeader, WrongMagicOrVersionIsIgnoredSilently) {
    TempEnv env;
    MessageCapture messages;
    const HeaderCase& c = GetParam();
    Spit(env.DataDir() / "Evnt.est", FileWithOneEvent(c.version, c.magic));
    CEventList list;
    CQvEvent before = OneTime("before", At(2027, 1, 1, 9));
    list.Add(before);
    EXPECT_EQ(list.LoadFile(), c.loads);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetName(), c.loads ? "from file" : "before");
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_FALSE(fs::exists(env.DataDir() / "Evnt.est.damaged"));
}

// Version 0x0000 loads as 0x0100 does, but 0x0101 is already too late a format. The magic must
// match in full and in letter case: the backup magic begins with the same seven letters and is
// still refused. The last argument turns each case's text into part of the test name, so the texts
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Headers, EventsFileHeader,
                         ::testing::Values(HeaderCase{"v0100", 0x0100, "KAVROLE", true},
                                           HeaderCase{"v0000", 0x0000, "KAVROLE", true},
                                           HeaderCase{"v0200", 0x0200, "KAVROLE", false},
                                           HeaderCase{"v0101", 0x0101, "KAVROLE", false},
                                           HeaderCase{"lowercase_magic", 0x0100, "kavrole", false},
                                           HeaderCase{"backup_magic", 0x0100, "KAVROLE[Backup]1000", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(EventsFile, FileShorterThanTheHeaderShowsTheArchiveError) {
    TempEnv env;
    MessageCapture messages;
    const fs::path path = env.DataDir() / "Evnt.est";
    Spit(path, Header(0x0100).substr(0, 9));
    CEventList list;
    EXPECT_FALSE(list.LoadFile());
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_ARCHIVE_END_OF_FILE, path.string()));
}

TEST(EventsFile, SaveAndLoadKeepIdsCountersAndOrder) {
    TempEnv env;
    CEventList list;
    std::vector<CQvEvent> added;
    for (int i = 0; i < 5; ++i) {
        // Even numbers give one-time events and odd ones weekly events, so o0, o2 and o4 get the
        // ids 1, 2 and 3, and w1 and w3 get 0x80000001 and 0x80000002. The one-time events start
        // on 10, 8 and 6 May, against the order of their ids, so sorting by date during a save or
        // load would show.
        CQvEvent e = i % 2 ? Weekly("w" + std::to_string(i), At(2027, 5, 3 + i, 9))
                           : OneTime("o" + std::to_string(i), At(2027, 5, 10 - i, 9));
        list.Add(e);
        added.push_back(e);
    }
    // This is o2 with id 2. Its removal leaves a gap, and the reloaded list must neither close it
    // nor lower the counter from 4.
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
    // Equal bytes cover every stored field of every event as well as the counters, beyond the few
    // values checked above.
    EXPECT_EQ(loaded.SaveToBytes(), list.SaveToBytes());
}

TEST(EventsFile, SameDayOrderSurvivesAReload) {
    TempEnv env;
    CEventList list;
    // The hours are out of order on purpose: a day's events come back in the order they were
    // added, not by time.
    for (int hour : {20, 8, 14}) {
        CQvEvent e = OneTime("at " + std::to_string(hour), At(2027, 5, 3, hour));
        list.Add(e);
    }
    ASSERT_TRUE(list.SaveFile());
    CEventList loaded;
    ASSERT_TRUE(loaded.LoadFile());
    std::vector<CQvEvent*> found;
    // The query returns pointers to events owned by the list, so the guard must stay in place
    // until the last of them has been read.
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
    // The cut comes after the header (10), the one-time counters (12), two whole records and half
    // of the third. The count still says 3, so the load runs out of bytes inside the third record
    // and never gets to the weekly event.
    const size_t cut = 10 + 12 + RecordBytes(events[0]).size() + RecordBytes(events[1]).size() +
                       RecordBytes(events[2]).size() / 2;
    const fs::path path = env.DataDir() / "Evnt.est";
    const std::string damaged = whole.substr(0, cut);
    Spit(path, damaged);

    CEventList loaded;
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(Ids(loaded.OneTime()), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(loaded.Recurring().GetCount(), 0u);
    std::vector<CQvEvent*> found;
    {
        // The guard covers just the query. Afterwards only the number of results is used, not the
        // pointers.
        CEventList::Guard guard(loaded);
        loaded.GetEventsOnDate(At(2027, 5, 3), found);
    }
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
    // The last three bytes belong to w2, so the whole one-time sublist and w1 remain readable.
    Spit(env.DataDir() / "Evnt.est", whole.substr(0, whole.size() - 3));
    CEventList loaded;
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(loaded.OneTime().GetCount(), 1u);
    EXPECT_EQ(Ids(loaded.Recurring()), (std::vector<uint32_t>{0x80000001}));
    EXPECT_TRUE(fs::exists(env.DataDir() / "Evnt.est.damaged"));
    EXPECT_EQ(messages.Count(), 1u);
}

TEST(EventsFile, GarbageAfterTheHeaderNeverBreaksTheList) {
    TempEnv env;
    MessageCapture messages;
    // Every cut and every flipped byte of a small calendar loads without harm.
    CEventList list;
    CQvEvent o = OneTime("o", At(2027, 5, 3, 9));
    CQvEvent w = Weekly("w", At(2027, 5, 3, 9));
    list.Add(o);
    list.Add(w);
    const std::string whole = list.SaveToBytes();
    // The loop starts behind the header, since a changed header would only get the file refused.
    // XOR with a value other than zero changes every byte it is applied to.
    for (size_t i = 10; i < whole.size(); ++i) {
        std::string bytes = whole;
        bytes[i] = static_cast<char>(bytes[i] ^ 0xA5);
        Spit(env.DataDir() / "Evnt.est", bytes);
        // The copy left by the round before is removed, so every load starts from the same
        // directory.
        fs::remove(env.DataDir() / "Evnt.est.damaged");
        CEventList loaded;
        // The result is left unchecked because a changed byte, in a note for example, may still
        // give a file that reads whole. What counts is that the list can be queried and changed
        // afterwards.
        loaded.LoadFile();
        CEventList::Guard guard(loaded);
        std::vector<CQvEvent*> found;
        loaded.GetEventsOnDate(At(2027, 5, 3), found);
        CQvEvent extra = OneTime("extra", At(2027, 5, 3, 9));
        // This thread still holds the guard here, so Add and Remove must not block on it.
        loaded.Add(extra);
        loaded.Remove(extra.GetId());
    }
}

}  // namespace
