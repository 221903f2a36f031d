/*
 * Imports a folder holding an older product's type file and events file, both built byte by byte,
 * and checks the lists in memory, the saved data files and the messages told. The fixture writes a
 * good pair of files before each test; a test that needs a bad pair overwrites or removes them
 * before it calls Import. Types come in under a starred name with ids of this calendar, and the
 * events' type ids are changed to match. A failed import must leave both lists as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EventList.h"
#include "EventTypeList.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "OlderProductFiles.h"
#include "TestEnv.h"
#include "TransferFixtures.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

// The older product's type file: count, its next id, the records.
std::string TypeFile() {
    // The next id is 3 because the two records hold ids 1 and 2.
    return Bytes()
        .Dword(2)
        .Dword(3)
        .Raw(fixture::TypeRecord(fixture::kMeeting) + fixture::TypeRecord(fixture::kBirthday))
        .str();
}

// Its events file: the magic, a header of values this program reads past (filled with bytes
// that would be misread if they were not skipped), the count, an unused value and the records.
std::string EventsFile(const std::string& magic = "TESSIVO") {
    // The count stands after 535 bytes: 8 for the magic with its length byte, 2, 4, 4, 505 of
    // filler, then 8 and 4 for the two strings. A reader that skips one byte too few or too many
    // gets a wrong count.
    return Bytes()
        .Str(magic)
        .Word(0x0203)
        .Dword(0xDEADBEEF)
        .Dword(7)
        .Raw(std::string(505, '\x7F'))
        .Str("Tessivo")
        .Str("2.3")
        .Dword(3)
        .Dword(0x12345678)
        .Raw(fixture::EventRecord(fixture::kReview) + fixture::EventRecord(fixture::kCall) +
             fixture::EventRecord(fixture::kAnniversary))
        .str();
}

// The order of the members matters: folder is built from env, so env must be declared first.
struct OlderProductTest : ::testing::Test {
    TempEnv env;
    fs::path folder = env.Root() / "Tessivo 2.3";
    CEventTypeList types;
    CEventList events;

    void SetUp() override {
        fs::create_directories(folder);
        Spit(folder / "evty.qvt", TypeFile());
        Spit(folder / "evnt.qve", EventsFile());
    }
    // Adds to the fixture's own lists, so a second call in one test works on what the first one
    // left.
    CTransferResult Import() { return COlderProductFiles::Import(folder.string(), types, events); }

    std::vector<std::string> TypeNames() {
        std::vector<std::string> names;
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) names.push_back(t->GetName());
        return names;
    }
};

TEST_F(OlderProductTest, TypesAreAddedStarredAndEventsKeepTheirOwnTimes) {
    CEventType alarm;
    alarm.SetName("Alarm");
    // Alarm takes the first id, so the file's type ids 1 and 2 cannot be kept: Meeting becomes 2
    // and Birthday 3. Review, which refers to type 1 in the file, must therefore end up with 2,
    // and Call and Ann with 3.
    types.Add(alarm);
    MessageCapture messages;
    const CTransferResult result = Import();
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.events, 3u);
    EXPECT_EQ(result.types, 2u);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"Alarm", "Meeting*", "Birthday*"}));

    ASSERT_EQ(events.OneTime().GetCount(), 2u);
    ASSERT_EQ(events.Recurring().GetCount(), 1u);
    const CQvEvent review = events.GetAt(CEventList::kOneTime, 0);
    EXPECT_EQ(review.GetName(), "Review");
    EXPECT_EQ(review.GetTypeId(), 2u);
    EXPECT_EQ(review.GetStart().m_dt, fixture::kReview.start);
    // The event's own values, not those of its type Meeting, which has 3600 seconds, a reminder of
    // 900 and bell.wav. The record holds the reminder as 0.25 days, which is 21600 seconds.
    EXPECT_EQ(review.GetDuration(), 2700);
    EXPECT_EQ(review.GetRemindBefore(), 21600);
    EXPECT_EQ(review.GetSound(), "chime.wav");
    EXPECT_EQ(events.GetAt(CEventList::kOneTime, 1).GetTypeId(), 3u);
    const CQvEvent ann = events.GetAt(CEventList::kRecurring, 0);
    EXPECT_EQ(ann.GetName(), "Ann");
    EXPECT_EQ(ann.GetTypeId(), 3u);
    EXPECT_EQ(ann.GetNote(), "flowers");

    CEventTypeList savedTypes;
    CEventList savedEvents;
    ASSERT_TRUE(savedTypes.LoadFile());
    ASSERT_TRUE(savedEvents.LoadFile());
    // Alarm is counted too: the import saves the whole type list, not just what it added.
    EXPECT_EQ(savedTypes.GetCount(), 3u);
    EXPECT_EQ(savedEvents.SaveToBytes(), events.SaveToBytes());
}

TEST_F(OlderProductTest, ImportingTheSameFolderTwiceAddsTheEventsTwiceAndTheTypesOnce) {
    MessageCapture messages;
    ASSERT_TRUE(Import().Ok());
    const CTransferResult second = Import();
    ASSERT_TRUE(second.Ok());
    EXPECT_EQ(second.types, 0u);
    EXPECT_EQ(second.events, 3u);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"Meeting*", "Birthday*"}));
    EXPECT_EQ(events.GetCount(), 6u);
    // Events are appended, so index 2 is the second run's Review, after the first run's Review and
    // Call. It must refer to the Meeting* already there, as the second Ann does to Birthday*.
    EXPECT_EQ(events.GetAt(CEventList::kOneTime, 2).GetTypeId(), events.GetAt(CEventList::kOneTime, 0).GetTypeId());
    EXPECT_EQ(events.GetAt(CEventList::kRecurring, 1).GetTypeId(), 2u);
}

TEST_F(OlderProductTest, AnEventsFileWithoutTheMagicIsRefusedBeforeAnythingIsAdded) {
    // The wrong magic is as long as the right one, so nothing else in the file moves. The type
    // file stays good, so an import that added types before checking the events file would fail
    // the counts below.
    Spit(folder / "evnt.qve", EventsFile("TESSIVA"));
    MessageCapture messages;
    EXPECT_EQ(Import().outcome, CTransferResult::wrongKind);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid Tessivo 2.3 File."});
    EXPECT_EQ(types.GetCount(), 0u);
    EXPECT_EQ(events.GetCount(), 0u);
    EXPECT_FALSE(fs::exists(env.DataDir() / "Type.qvt"));
    EXPECT_FALSE(fs::exists(env.DataDir() / "Evnt.est"));
}

TEST_F(OlderProductTest, AMissingOrShortFileIsToldAndAddsNothing) {
    const std::string typePath = (folder / "evty.qvt").string();
    const std::string eventsPath = (folder / "evnt.qve").string();
    // The cuts are made from whole files. Five bytes off the type file take the last record's icon
    // and one byte of its id; 300 bytes of the events file end inside the filler; one byte less
    // leaves the last type id with three of its four bytes.
    const std::string typeFile = TypeFile(), eventsFile = EventsFile();
    const struct {
        const char* what;
        std::string types, events;  // "-" for no file
        std::string message;
    } cases[] = {
        {"no type file", "-", eventsFile, typePath + " was not found."},
        {"no events file", typeFile, "-", eventsPath + " was not found."},
        {"a type file cut short", typeFile.substr(0, typeFile.size() - 5), eventsFile,
         "An unexpected end of file was encountered while reading " + typePath + "."},
        {"an events file cut in its header", typeFile, eventsFile.substr(0, 300),
         "An unexpected end of file was encountered while reading " + eventsPath + "."},
        {"an events file cut in its last record", typeFile, eventsFile.substr(0, eventsFile.size() - 1),
         "An unexpected end of file was encountered while reading " + eventsPath + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that the case before did not write is no error; it just returns false.
        fs::remove(folder / "evty.qvt");
        fs::remove(folder / "evnt.qve");
        if (c.types != "-") Spit(folder / "evty.qvt", c.types);
        if (c.events != "-") Spit(folder / "evnt.qve", c.events);
        // A new capture for each case, so that the comparison sees one case's message alone.
        MessageCapture messages;
        EXPECT_NE(Import().outcome, CTransferResult::done);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // The cases share the lists, so these stay 0 only if no case adds anything. Where just the
        // events file is bad, this also shows that types already read are held back until both
        // files are read.
        EXPECT_EQ(types.GetCount(), 0u);
        EXPECT_EQ(events.GetCount(), 0u);
        EXPECT_FALSE(fs::exists(env.DataDir() / "Type.qvt"));
    }
}

}  // namespace
