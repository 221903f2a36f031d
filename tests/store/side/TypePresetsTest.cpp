// The event types' presets beside the type file: kept by type id in the side store, made only
// when some type has one, and brought into a store that an earlier version made.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "SqlOnTheStore.h"
#include "BackupFile.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FileBytes.h"
#include "FirstRun.h"
#include "MessageCapture.h"
#include "SideStore.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Checks that the presets of event types, a repeat pattern and an all-day flag, survive saving,
// loading, backup and schema changes, and that a new event takes them over. Presets go through
// CEventTypeList into the side store, while the type file stays free of them. The tests change
// types in one list, save, and then read through a newly loaded list or with straight SQL, so they
// see what is on disk. The last test needs no saved types and applies presets directly to events.
fs::path StorePath(const TempEnv& env) { return env.DataDir() / CSideStore::kFileName; }
fs::path TypesPath(const TempEnv& env) { return env.DataDir() / CEventTypeList::kFileName; }

uint32_t AddType(CEventTypeList& types, const std::string& name, const CTypePreset& preset) {
    CEventType t;
    t.SetName(name);
    t.SetPreset(preset);
    types.Add(t);
    return t.GetId();
}

// Loads a new list on each call, so unsaved changes do not show. An unknown name fails the test
// without stopping it, and the preset of an untouched CEventType is returned.
CTypePreset PresetOf(const std::string& name) {
    CEventTypeList types;
    types.LoadFile(false);
    CEventType t;
    EXPECT_TRUE(types.FindByName(name, t)) << name;
    return t.GetPreset();
}

}  // namespace

TEST(TypePresets, AreKeptByTypeIdBesideTheTypeFileWhoseBytesStayTheSame) {
    TempEnv env;
    std::string plainBytes;
    {
        CEventTypeList types;
        AddType(types, "Anniversary", {});
        AddType(types, "Jour fixe", {});
        AddType(types, "Holiday", {});
        ASSERT_TRUE(types.SaveFile());
        // Taken while no type has a preset, to be compared with the file after two types have got
        // one.
        plainBytes = Slurp(TypesPath(env));
        // No preset anywhere: no store for them.
        EXPECT_FALSE(fs::exists(StorePath(env)));
    }
    {
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile(false));
        CEventType t;
        ASSERT_TRUE(types.FindByName("Anniversary", t));
        t.SetPreset({kYearly, true});
        // FindByName fills the local t, so a change to it reaches the list only through Modify
        // with the type's id.
        types.Modify(t.GetId(), t);
        ASSERT_TRUE(types.FindByName("Jour fixe", t));
        t.SetPreset({kWeekly, false});
        types.Modify(t.GetId(), t);
        ASSERT_TRUE(types.SaveFile());
    }
    EXPECT_EQ(Slurp(TypesPath(env)), plainBytes);
    // Holiday has no preset and gets no row, hence two rows for three types.
    EXPECT_EQ(Count(StorePath(env), "SELECT count(*) FROM type_presets"), 2);
    EXPECT_EQ(PresetOf("Anniversary"), (CTypePreset{kYearly, true}));
    EXPECT_EQ(PresetOf("Jour fixe"), (CTypePreset{kWeekly, false}));
    EXPECT_EQ(PresetOf("Holiday"), CTypePreset{});

    // A preset taken away, and a type removed, leave no row behind.
    {
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile(false));
        CEventType t;
        ASSERT_TRUE(types.FindByName("Anniversary", t));
        t.SetPreset({});
        types.Modify(t.GetId(), t);
        ASSERT_TRUE(types.FindByName("Jour fixe", t));
        types.Remove(t.GetId());
        ASSERT_TRUE(types.SaveFile());
    }
    // Count gives -1 when the query cannot run, so 0 also shows that the table is still there.
    EXPECT_EQ(Count(StorePath(env), "SELECT count(*) FROM type_presets"), 0);
    EXPECT_EQ(PresetOf("Anniversary"), CTypePreset{});
}

TEST(TypePresets, ABirthdayTypeIsYearlyAndAllDayWithoutAStoreUntilThatIsChanged) {
    TempEnv env;
    // The first run's types, and the same in a type file the older program wrote.
    ASSERT_TRUE(IsFirstRun());
    ASSERT_TRUE(WriteFirstRunFiles());
    EXPECT_FALSE(fs::exists(StorePath(env)));
    // No store exists at this point, so this preset is the built-in one and not a stored row.
    EXPECT_EQ(PresetOf("Birthday"), (CTypePreset{kYearly, true}));
    for (const char* other : {"Alarm", "Appointment", "Holiday", "Meeting", "Payment"}) {
        EXPECT_EQ(PresetOf(other), CTypePreset{}) << other;
    }

    // Taken away, it stays away; renamed, the type keeps it.
    {
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile(false));
        CEventType t;
        ASSERT_TRUE(types.FindByName("Birthday", t));
        // Clearing a built-in preset has to leave a trace in the store. With nothing stored, the
        // next load would give Birthday its yearly, all-day preset again.
        t.SetPreset({});
        types.Modify(t.GetId(), t);
        ASSERT_TRUE(types.FindByName("Holiday", t));
        t.SetName("Birthday of the King");
        t.SetPreset({kYearly, true});
        types.Modify(t.GetId(), t);
        ASSERT_TRUE(types.SaveFile());
    }
    EXPECT_EQ(PresetOf("Birthday"), CTypePreset{});
    EXPECT_EQ(PresetOf("Birthday of the King"), (CTypePreset{kYearly, true}));
}

TEST(TypePresets, ARestoredBackupsTypesTakeTheirBuiltInPresets) {
    TempEnv env;
    ASSERT_TRUE(WriteFirstRunFiles());
    const std::string backup = (env.DataDir() / "calendar.bak").string();
    {
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile(false));
        CEventList events;
        ASSERT_TRUE(events.LoadFile());
        ASSERT_TRUE(CBackupFile::Write(backup, types, events).Ok());
        // Restores into the same two lists the backup was written from. PresetOf below then loads
        // the types from disk, not from these lists.
        ASSERT_TRUE(CBackupFile::Restore(backup, types, events).Ok());
    }
    EXPECT_EQ(PresetOf("Birthday"), (CTypePreset{kYearly, true}));
    // A preset equal to the built-in one needs no row, so the restore makes no store either.
    EXPECT_FALSE(fs::exists(StorePath(env)));
}

TEST(TypePresets, AStoreOfTheEarlierSchemaIsBroughtUpToDateWithItsRowsKept) {
    TempEnv env;
    // An event's extras make the store; then it is turned back into what the version before the
    // presets left: their table gone, its schema number one lower.
    {
        CEventList events;
        CQvEvent e;
        e.SetName("Dentist");
        e.SetStart(COleDateTime(2027, 3, 11, 10, 0, 0));
        e.EditExtras().location = "Room 4";
        events.Add(e);
        ASSERT_TRUE(events.SaveFile());
    }
    // The events' save made a store of the current schema. The accounts' position column has to go
    // along with the presets' table, so that the tables fit the number 3 they are given.
    const std::string earlier =
        "ALTER TABLE sync_account DROP COLUMN position; DROP TABLE type_presets;"
        " PRAGMA user_version=3;";
    Sql(StorePath(env), earlier.c_str());
    {
        CEventTypeList types;
        // A type without a preset gives the save nothing to store, so this save leaves the schema
        // at 3, as the check further down shows.
        AddType(types, "Plain", {});
        ASSERT_TRUE(types.SaveFile());
    }
    // Read only, the earlier store gives no presets and stays as it was.
    EXPECT_EQ(PresetOf("Plain"), CTypePreset{});
    EXPECT_EQ(Count(StorePath(env), "PRAGMA user_version"), 3);

    {
        MessageCapture messages;
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile(false));
        // The first real preset is what makes the save write to the store and raise its schema.
        AddType(types, "Anniversary", {kYearly, true});
        ASSERT_TRUE(types.SaveFile());
        // The upgrade happens silently, without a message to the user.
        EXPECT_EQ(messages.Count(), 0u);
    }
    EXPECT_EQ(Count(StorePath(env), "PRAGMA user_version"), CSideStore::SchemaVersion());
    EXPECT_EQ(PresetOf("Anniversary"), (CTypePreset{kYearly, true}));
    CEventList events;
    ASSERT_TRUE(events.LoadFile());
    // The event's extras were stored before the upgrade, so finding them here shows that its row
    // was kept. The null check must come first because the next line dereferences the pointer.
    ASSERT_NE(events.GetAt(CEventList::kOneTime, 0).GetExtras(), nullptr);
    EXPECT_EQ(events.GetAt(CEventList::kOneTime, 0).GetExtras()->location, "Room 4");
}

TEST(TypePresets, ALaterVersionsStoreIsNeitherReadNorWritten) {
    TempEnv env;
    {
        CEventTypeList types;
        AddType(types, "Anniversary", {kYearly, true});
        ASSERT_TRUE(types.SaveFile());
    }
    Sql(StorePath(env), "PRAGMA user_version=999");
    // The row is still in the file, but a store with a higher schema number is not read, so the
    // type appears to have no preset.
    EXPECT_EQ(PresetOf("Anniversary"), CTypePreset{});
    {
        MessageCapture messages;
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile(false));
        AddType(types, "Meeting", {kWeekly, false});
        // Saving the types still succeeds, and without a message, though Meeting's preset does not
        // go into the store.
        ASSERT_TRUE(types.SaveFile());
        EXPECT_EQ(messages.Count(), 0u);
    }
    // The one row is Anniversary's from before the number was raised; a written Meeting would make
    // it two.
    EXPECT_EQ(Count(StorePath(env), "SELECT count(*) FROM type_presets"), 1);
}

TEST(TypePresets, ANewEventOfATypeStartsAsItPresets) {
    // One preset and what an event starting at 15:40 should become under it. Durations are in
    // seconds, so 5400 is an hour and a half.
    struct Case {
        const char* name;
        CTypePreset preset;
        COleDateTime start;
        int32_t duration;
        std::string summary;  // the repeat as the editor names it; empty for none
    };
    // Thursday, 23 December 2027, 15:40.
    const COleDateTime start(2027, 12, 23, 15, 40, 0);
    // All-day cases move the start back to midnight and round the duration up to whole days: 5400
    // + 86400 = 91800 seconds become 2 * 86400 = 172800. The others keep 15:40 and 5400.
    const Case cases[] = {
        {"nothing preset", {}, start, 5400, ""},
        {"all day", {kNoPattern, true}, COleDateTime(2027, 12, 23, 0, 0, 0), 2 * 86400, ""},
        {"daily", {kDaily, false}, start, 5400, "Daily"},
        {"weekly on its weekday", {kWeekly, false}, start, 5400, "Weekly on Thursday"},
        {"monthly on its day", {kMonthly, false}, start, 5400, "Monthly on the 23rd"},
        {"a birthday", {kYearly, true}, COleDateTime(2027, 12, 23, 0, 0, 0), 2 * 86400, "Yearly on December 23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempEnv env;
        CEventType type;
        type.SetName("Kind");
        type.SetDuration(5400 + 86400);  // longer than a day: all day gives it two
        type.SetPreset(c.preset);
        CEventType plain = type;
        plain.SetDuration(5400);
        CQvEvent event;
        event.SetStart(start);
        // Only all-day cases take the long duration, which shows the rounding; the rest take 5400
        // and must keep it. The defaults come before the preset because its all-day step works on
        // the duration they set.
        event.TakeTypeDefaults(c.preset.allDay ? type : plain);
        event.TakeTypePreset(c.preset);
        EXPECT_EQ(event.GetStart(), c.start);
        EXPECT_EQ(event.GetDuration(), c.duration);
        EXPECT_EQ(event.IsAllDay(), c.preset.allDay);
        // An empty summary also means that the event must not repeat, so all day alone leaves it a
        // one-time event.
        EXPECT_EQ(event.IsRecurring(), !c.summary.empty());
        if (event.IsRecurring()) {
            EXPECT_EQ(event.GetRecurrence().GetDescription(), c.summary);
            // The recurrence holds a start and duration of its own, which must follow the event's.
            // For the birthday both have midnight and 172800 seconds, not the 15:40 the event
            // began with.
            EXPECT_EQ(event.GetRecurrence().GetStart(), c.start);
            EXPECT_EQ(event.GetRecurrence().GetDuration(), c.duration);
            // The series falls on the day it was made on.
            EXPECT_EQ(event.GetOccurrence(c.start), c.start);
        }
    }
}
