/*
 * Writes a calendar's types and events to one backup file, restores it over another calendar, and
 * compares bytes, ids, counters, outcomes and messages. Expected files are assembled field by
 * field, so the format is checked against fixed bytes and not against the writer's own output. The
 * refusal tests share one pattern: take a snapshot of the lists and mostly of the data files too,
 * run the restore, then compare. A TempEnv has to exist before anything is saved, because the
 * lists save into its data folder, and a MessageCapture has to be in place before the call whose
 * messages are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BackupFile.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "TestEnv.h"
#include "TransferFixtures.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

// The list format of an empty sublist or type list: count 0, then the counters.
std::string EmptyList(uint32_t nextId, uint32_t idLimit) { return Bytes().Dword(0).Dword(nextId).Dword(idLimit); }

// The magic takes 20 bytes, a length byte and 19 characters, and each empty list takes 12. The
// three counter pairs differ: types count up from 1 with limit 0xFFFFFFFF, one-time events from 1
// with limit 0x80000000, and recurring events from 0x80000001, so the two sublists never share an
// id.
const std::string kEmptyBackup = Bytes()
                                     .Str("KAVROLE[Backup]1000")
                                     .Raw(EmptyList(1, 0xFFFFFFFFu))
                                     .Raw(EmptyList(1, 0x80000000u))
                                     .Raw(EmptyList(0x80000001u, 0xFFFFFFFFu));

// A backup of the fixture calendar: the type list, the one-time sublist (Review, Call), the
// recurring one (Ann), each with its counters.
std::string FixtureBackup() {
    using namespace fixture;
    // Each next-id counter is one past the last id in its list: 3 after types 1 and 2, 3 after the
    // two one-time events, 0x80000002 after the single recurring one. A fixture event added or
    // removed means changing both its count and its counter here.
    return Bytes()
        .Str("KAVROLE[Backup]1000")
        .Raw(TypeList(3, TypeRecord(kMeeting) + TypeRecord(kBirthday), 2))
        .Dword(2)
        .Dword(3)
        .Dword(0x80000000u)
        .Raw(EventRecord(kReview) + EventRecord(kCall))
        .Dword(1)
        .Dword(0x80000002u)
        .Dword(0xFFFFFFFFu)
        .Raw(EventRecord(kAnniversary));
}

// The data files as they stand, to see that a refused restore left them alone.
struct DataFiles {
    std::string events, types;
    // Compared through EXPECT_TRUE, since the struct has no printer; a failure therefore tells
    // that the files differ but not where.
    bool operator==(const DataFiles& o) const { return events == o.events && types == o.types; }
};

DataFiles ReadDataFiles(const TempEnv& env) {
    return {Slurp(env.DataDir() / "Evnt.est"), Slurp(env.DataDir() / "Type.qvt")};
}

// A calendar of one type and one event, saved.
struct Calendar {
    // The constructor saves both lists, so building one inside a loop also resets the data files
    // for that pass. The names occur in no backup used here, which makes a leftover or a lost
    // entry show up.
    CEventTypeList types;
    CEventList events;
    Calendar() {
        CEventType t;
        t.SetName("Current");
        types.Add(t);
        CQvEvent e;
        e.SetName("today's");
        events.Add(e);
        types.SaveFile();
        events.SaveFile();
    }
};

// Serialized bytes cover ids, counters and order as well as the entries, so an equal snapshot
// proves more than equal counts would.
std::string Snapshot(CEventTypeList& types, CEventList& events) {
    CArchive ar;
    types.Serialize(ar);
    return ar.TakeBuffer() + events.SaveToBytes();
}

TEST(BackupFile, EmptyCalendarIsTheMagicATypeListAndTwoEmptySublists) {
    TempEnv env;
    CEventTypeList types;
    CEventList events;
    const fs::path path = env.Root() / "empty.bak";
    const CTransferResult written = CBackupFile::Write(path, types, events);
    EXPECT_TRUE(written.Ok());
    EXPECT_EQ(written.events, 0u);
    EXPECT_EQ(Slurp(path), kEmptyBackup);

    // Restoring it over a calendar that holds something leaves nothing, in memory and on disk.
    Calendar current;
    MessageCapture messages;
    const CTransferResult restored = CBackupFile::Restore(path, current.types, current.events);
    EXPECT_TRUE(restored.Ok());
    EXPECT_EQ(restored.events, 0u);
    EXPECT_EQ(restored.types, 0u);
    EXPECT_EQ(current.events.GetCount(), 0u);
    EXPECT_EQ(current.types.GetCount(), 0u);
    // The counters go back to their starting values as well: the replaced calendar had already
    // used type id 1, yet the next id on disk is 1 again.
    EXPECT_EQ(Slurp(env.DataDir() / "Type.qvt"), EmptyList(1, 0xFFFFFFFFu));
    // 34 bytes are the 10-byte header and two empty sublists of 12 bytes each.
    EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est").size(), 34u);
    EXPECT_TRUE(messages.Texts().empty());
}

// Ties the backup to the two data files: a change in how either is saved changes the backup format
// too, and this comparison fails.
TEST(BackupFile, HoldsTheTypeFileAndTheEventsFileBodyByteForByte) {
    TempEnv env;
    CEventTypeList types;
    CEventList events;
    fixture::FillCalendar(types, events);
    const fs::path path = env.Root() / "calendar.bak";
    const CTransferResult written = CBackupFile::Write(path, types, events);
    EXPECT_TRUE(written.Ok());
    EXPECT_EQ(written.events, 3u);
    EXPECT_EQ(written.types, 2u);
    const std::string bytes = Slurp(path);
    EXPECT_EQ(bytes, FixtureBackup());

    ASSERT_TRUE(types.SaveFile());
    ASSERT_TRUE(events.SaveFile());
    // The first 10 bytes of the events file are its own header, an 8-byte counted string and a
    // 2-byte version word. The backup leaves them out because its magic stands in their place.
    EXPECT_EQ(bytes, Bytes().Str("KAVROLE[Backup]1000").str() + Slurp(env.DataDir() / "Type.qvt") +
                         Slurp(env.DataDir() / "Evnt.est").substr(10));
}

TEST(BackupFile, RestoreKeepsIdsCountersAndOrder) {
    TempEnv env;
    const fs::path path = env.Root() / "calendar.bak";
    Spit(path, FixtureBackup());
    Calendar current;
    const CTransferResult restored = CBackupFile::Restore(path, current.types, current.events);
    ASSERT_TRUE(restored.Ok());
    EXPECT_EQ(restored.events, 3u);
    EXPECT_EQ(restored.types, 2u);

    CEventTypeList expectedTypes;
    CEventList expectedEvents;
    fixture::FillCalendar(expectedTypes, expectedEvents);
    // The expected lists are filled in memory and never saved, so they cannot disturb the data
    // files that are checked further down.
    EXPECT_EQ(Snapshot(current.types, current.events), Snapshot(expectedTypes, expectedEvents));
    // Both counters come from the backup. Numbering on from the replaced calendar, or starting
    // afresh at 1, would hand out ids that restored events already have.
    EXPECT_EQ(current.events.OneTime().GetNextId(), 3u);
    EXPECT_EQ(current.events.Recurring().GetNextId(), 0x80000002u);
    // The restored calendar is what the data files now hold.
    EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est"), expectedEvents.SaveToBytes());
    CEventList reloaded;
    EXPECT_TRUE(reloaded.LoadFile());
    EXPECT_EQ(reloaded.GetCount(), 3u);
}

TEST(BackupFile, ABackupCutShortChangesNothing) {
    TempEnv env;
    const std::string whole = FixtureBackup();
    // 20 bytes of magic, 12 of count and counters, then two type records. Doubling Meeting's size
    // is right only while the Birthday record is equally long; oneTimeEnd builds on this sum.
    const size_t typesEnd = 20 + 12 + 2 * fixture::TypeRecord(fixture::kMeeting).size();
    const size_t oneTimeEnd =
        typesEnd + 12 + fixture::EventRecord(fixture::kReview).size() + fixture::EventRecord(fixture::kCall).size();
    // Cuts that fall exactly between two lists matter as much as those inside a record: everything
    // before them reads well, and a restore that replaced the types before reading the events
    // would be caught there.
    const struct {
        const char* where;
        size_t size;
    } cuts[] = {
        {"inside the magic", 7},
        {"just after the magic", 20},
        {"inside the type list", 20 + 12 + 30},
        {"just after the type list", typesEnd},
        {"in the middle of the second one-time event", oneTimeEnd - 20},
        {"just after the one-time sublist", oneTimeEnd},
        {"one byte short", whole.size() - 1},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.where);
        Calendar current;
        const std::string before = Snapshot(current.types, current.events);
        const DataFiles filesBefore = ReadDataFiles(env);
        const fs::path path = env.Root() / "cut.bak";
        Spit(path, whole.substr(0, cut.size));
        // A new capture for each cut keeps the count at one message per refused restore.
        MessageCapture messages;
        const CTransferResult restored = CBackupFile::Restore(path, current.types, current.events);
        EXPECT_EQ(restored.outcome, CTransferResult::damaged);
        EXPECT_EQ(Snapshot(current.types, current.events), before);
        EXPECT_TRUE(ReadDataFiles(env) == filesBefore);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Texts()[0],
                  "An unexpected end of file was encountered while reading " + path.string() + ".");
    }
}

// A different magic is reported as the wrong kind, while a file that ends inside the right magic,
// as in the cut at 7 bytes, counts as damaged. The text file starts with 'C', which as a length
// byte would mean 67 characters in an 18-byte file, and still has to give wrongKind.
TEST(BackupFile, RestoreRefusesWhatIsNoBackup) {
    TempEnv env;
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"an export file", fixture::ExportBytes()},
        {"a text file", "Christmas,1,12,25\n"},
        {"the events file", Bytes().Str("KAVROLE").Word(0x0100).Raw(EmptyList(1, 0x80000000u)).str()},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        Calendar current;
        const std::string before = Snapshot(current.types, current.events);
        const DataFiles filesBefore = ReadDataFiles(env);
        const fs::path path = env.Root() / "other.bak";
        Spit(path, f.bytes);
        MessageCapture messages;
        EXPECT_EQ(CBackupFile::Restore(path, current.types, current.events).outcome, CTransferResult::wrongKind);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid Backup File!"});
        EXPECT_EQ(Snapshot(current.types, current.events), before);
        EXPECT_TRUE(ReadDataFiles(env) == filesBefore);
    }
}

TEST(BackupFile, AMissingFileIsToldAndChangesNothing) {
    TempEnv env;
    Calendar current;
    const std::string before = Snapshot(current.types, current.events);
    MessageCapture messages;
    const fs::path path = env.Root() / "none.bak";
    EXPECT_EQ(CBackupFile::Restore(path, current.types, current.events).outcome, CTransferResult::unreadable);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{path.string() + " was not found."});
    EXPECT_EQ(Snapshot(current.types, current.events), before);
}

// The backup itself is good; the refusal comes from the state of the current events list. It has
// to come before either list changes, or memory and disk would disagree.
TEST(BackupFile, RestoreRefusesToReplaceADataFileThatMayNotBeSavedOver) {
    TempEnv env;
    // An events file damaged inside its one-time sublist, loaded without keeping a copy.
    const std::string damaged = Bytes().Str("KAVROLE").Word(0x0100).Dword(5).Dword(6).Dword(0x80000000u).str();
    Spit(env.DataDir() / "Evnt.est", damaged);
    CEventTypeList types;
    CEventList events;
    {
        // Swallows whatever the damaged load reports, so that the later count holds the restore's
        // message alone.
        MessageCapture quiet;
        events.LoadFile(false);
    }
    ASSERT_FALSE(events.CanSaveFile());
    const fs::path path = env.Root() / "calendar.bak";
    Spit(path, FixtureBackup());
    MessageCapture messages;
    EXPECT_EQ(CBackupFile::Restore(path, types, events).outcome, CTransferResult::notSaved);
    EXPECT_EQ(events.GetCount(), 0u);
    // The types could have been saved, but they are refused together with the events, so a restore
    // never takes half of a backup.
    EXPECT_EQ(types.GetCount(), 0u);
    EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est"), damaged);
    EXPECT_EQ(messages.Count(), 1u);
}

// A failed write shares the outcome unreadable with a failed read, so callers cannot tell the two
// apart by the outcome alone.
TEST(BackupFile, AFailedWriteIsToldAndReported) {
    TempEnv env;
    CEventTypeList types;
    CEventList events;
    MessageCapture messages;
    const fs::path path = env.Root() / "no such folder" / "x.bak";
    EXPECT_EQ(CBackupFile::Write(path, types, events).outcome, CTransferResult::unreadable);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
