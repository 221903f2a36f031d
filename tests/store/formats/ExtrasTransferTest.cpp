// The events' extras through backup, restore, export and import files.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "BackupFile.h"
#include "EventIdentity.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ExportFile.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "RePattern.h"
#include "TestEnv.h"
#include "TransferFixtures.h"

namespace {

namespace fs = std::filesystem;

CEventExtras Rich(const std::string& uid) {
    CEventExtras x;
    x.uid = uid;
    x.created = 1700000000;
    x.lastModified = 1700000500;
    x.sequence = 3;
    x.location = "Town hall";
    x.allDay = true;
    x.sinceYear = 1990;
    x.moreReminders = {3600, 60};
    COccurrenceChange skipped;
    skipped.day = 46100;
    skipped.skipped = true;
    COccurrenceChange moved;
    moved.day = 46107;
    moved.start = COleDateTime(46108.5);
    moved.name = "later";
    x.changes = {skipped, moved};
    x.moreOccurrences = {COleDateTime(46120.25)};
    x.keptRule = "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU";
    x.keptICalendar = "X-KEPT:1\r\n";
    return x;
}

// A calendar of a one-time and a recurring event with extras and one added plainly.
void Fill(CEventTypeList& types, CEventList& events) {
    CEventType t;
    t.SetName("Kind");
    types.Add(t);
    CQvEvent once;
    once.SetName("once");
    once.SetStart(COleDateTime(2026, 3, 1, 10, 0, 0));
    once.SetExtras(Rich("once@test"));
    events.Add(once);
    CQvEvent weekly;
    weekly.SetName("weekly");
    weekly.SetStart(COleDateTime(2026, 3, 2, 10, 0, 0));
    weekly.GetRecurrence().SetStart(weekly.GetStart());
    weekly.GetRecurrence().SetPatternKind(kWeekly);
    weekly.SetExtras(Rich("weekly@test"));
    events.Add(weekly);
    CQvEvent plain;
    plain.SetName("plain");
    events.Add(plain);
}

// name -> extras of the events of the data folder, as a fresh load finds them.
std::map<std::string, CEventExtras> Saved() {
    CEventList list;
    list.LoadFile();
    std::map<std::string, CEventExtras> out;
    CEventList::Guard guard(list);
    for (CThreadSafeList<CQvEvent>* sublist :
         {static_cast<CThreadSafeList<CQvEvent>*>(&list.OneTime()), &list.Recurring()}) {
        auto cursor = sublist->GetCursor();
        while (const CQvEvent* e = cursor.Next()) {
            out.emplace(e->GetName() + (out.count(e->GetName()) ? " again" : ""),
                        e->GetExtras() ? *e->GetExtras() : CEventExtras());
        }
    }
    return out;
}

TEST(ExtrasTransfer, BackupAndRestoreCarryEveryExtra) {
    TempEnv env;
    const fs::path bak = env.Root() / "calendar.bak";
    std::string plainUid;
    {
        CEventTypeList types;
        CEventList events;
        Fill(types, events);
        plainUid = EventIdentity::UidOf(events.GetAt(CEventList::kOneTime, 1));
        ASSERT_TRUE(CBackupFile::Write(bak.string(), types, events).Ok());
    }
    // Restored over a calendar of other events with extras of their own.
    CEventTypeList types;
    CEventList events;
    CQvEvent other;
    other.SetName("other");
    other.EditExtras().location = "elsewhere";
    events.Add(other);
    ASSERT_TRUE(events.SaveFile());
    ASSERT_TRUE(CBackupFile::Restore(bak.string(), types, events).Ok());
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(saved.at("once") == Rich("once@test"));
    EXPECT_TRUE(saved.at("weekly") == Rich("weekly@test"));
    EXPECT_EQ(saved.at("plain").uid, plainUid);
    EXPECT_EQ(saved.at("plain").location, "");
}

// A backup the older program (or an earlier Orlenta) wrote has no extras: the restored events
// take none from the calendar they replace.
TEST(ExtrasTransfer, AnOlderBackupRestoresWithoutExtras) {
    TempEnv env;
    const fs::path bak = env.Root() / "older.bak";
    std::string bytes;
    {
        CEventTypeList types;
        CEventList events;
        fixture::FillCalendar(types, events);
        bytes = CBackupFile::ToBytes(types, events);
    }
    // Events without extras: no block, the bytes the older program writes.
    ASSERT_EQ(bytes.find("ORLENTA-EXTRAS"), std::string::npos);
    Spit(bak, bytes);
    CEventTypeList types;
    CEventList events;
    CQvEvent current = fixture::MakeEvent(fixture::kReview);
    current.EditExtras().location = "must not stay";
    events.Add(current);
    ASSERT_TRUE(events.SaveFile());
    ASSERT_TRUE(CBackupFile::Restore(bak.string(), types, events).Ok());
    for (const auto& [name, x] : Saved()) {
        EXPECT_EQ(x.location, "") << name;
        EXPECT_NE(x.uid, "") << name;  // given by the save, as the folder has a store
    }
}

TEST(ExtrasTransfer, ADamagedBlockOfExtrasIsDamageOfTheBackup) {
    TempEnv env;
    MessageCapture messages;
    const fs::path bak = env.Root() / "cut.bak";
    {
        CEventTypeList types;
        CEventList events;
        Fill(types, events);
        const std::string bytes = CBackupFile::ToBytes(types, events);
        Spit(bak, bytes.substr(0, bytes.size() - 5));
    }
    CEventTypeList types;
    CEventList events;
    CQvEvent kept;
    kept.SetName("kept");
    events.Add(kept);
    EXPECT_EQ(CBackupFile::Restore(bak.string(), types, events).outcome, CTransferResult::damaged);
    EXPECT_EQ(events.GetCount(), 1u);
    EXPECT_EQ(events.GetAt(CEventList::kOneTime, 0).GetName(), "kept");
}

// An export carries the extras into another calendar, UIDs and all; imported into the calendar
// it came from, its events are copies, each with a UID of its own.
TEST(ExtrasTransfer, ExportAndImportCarryTheExtrasAndKeepUidsUnique) {
    TempEnv env;
    const fs::path exp = env.Root() / "calendar.exp";
    CEventTypeList types;
    CEventList events;
    Fill(types, events);
    ASSERT_TRUE(CExportFile::Write(exp.string(), types, events).Ok());

    {
        CEventTypeList otherTypes;
        CEventList other;
        ASSERT_TRUE(CExportFile::Import(exp.string(), {}, otherTypes, other).Ok());
        const auto saved = Saved();
        ASSERT_EQ(saved.size(), 3u);
        EXPECT_TRUE(saved.at("once") == Rich("once@test"));
        EXPECT_TRUE(saved.at("weekly") == Rich("weekly@test"));
    }

    ASSERT_TRUE(CExportFile::Import(exp.string(), {}, types, events).Ok());
    EXPECT_EQ(events.GetCount(), 6u);
    std::set<std::string> uids;
    {
        CEventList::Guard guard(events);
        for (CThreadSafeList<CQvEvent>* sublist :
             {static_cast<CThreadSafeList<CQvEvent>*>(&events.OneTime()), &events.Recurring()}) {
            auto cursor = sublist->GetCursor();
            while (const CQvEvent* e = cursor.Next()) {
                ASSERT_NE(e->GetExtras(), nullptr);
                uids.insert(e->GetExtras()->uid);
                if (e->GetName() != "plain") {
                    EXPECT_EQ(e->GetExtras()->location, "Town hall");
                }
            }
        }
    }
    EXPECT_EQ(uids.size(), 6u);
}

}  // namespace
