#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SqlOnTheStore.h"
#include "EventList.h"
#include "EventReminders.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "QvEvent.h"
#include "RePattern.h"
#include "SideFile.h"
#include "SideStore.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

COleDateTime At(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }

CQvEvent OneTime(const std::string& name, const COleDateTime& start) {
    CQvEvent e;
    e.SetName(name);
    e.SetStart(start);
    return e;
}

CQvEvent Weekly(const std::string& name, const COleDateTime& start) {
    CQvEvent e = OneTime(name, start);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetPatternKind(kWeekly);
    static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern())->SetDays(0x7F);
    return e;
}

fs::path StorePath(const TempEnv& env) { return env.DataDir() / CSideStore::kFileName; }
fs::path EventsPath(const TempEnv& env) { return env.DataDir() / CEventList::kFileName; }

// The events of a freshly loaded list, by name.
std::vector<CQvEvent> Loaded() {
    CEventList list;
    list.LoadFile();
    std::vector<CQvEvent> out;
    for (CEventList::Sublist s : {CEventList::kOneTime, CEventList::kRecurring}) {
        const size_t n = s == CEventList::kOneTime ? list.OneTime().GetCount() : list.Recurring().GetCount();
        for (size_t i = 0; i < n; ++i) out.push_back(list.GetAt(s, static_cast<int>(i)));
    }
    return out;
}

const CQvEvent* Named(const std::vector<CQvEvent>& events, const std::string& name) {
    for (const CQvEvent& e : events) {
        if (e.GetName() == name) return &e;
    }
    return nullptr;
}

std::set<std::string> FolderFiles(const TempEnv& env) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(env.DataDir())) names.insert(entry.path().filename().string());
    return names;
}

struct ExtrasCase {
    const char* what;
    CEventExtras (*make)();
    bool recurring;
};

void PrintTo(const ExtrasCase& c, std::ostream* os) { *os << c.what; }

CEventExtras WithUid() {
    CEventExtras x;
    x.uid = "040000008200E00074C5B7101A82E008@example.com";
    x.created = 1700000000;
    x.lastModified = 1700000123;
    x.sequence = 7;
    return x;
}

CEventExtras Everything() {
    CEventExtras x = WithUid();
    x.location = "Café \"Zur Post\", Hauptstraße 1";
    x.allDay = true;
    x.sinceYear = 1961;
    x.moreReminders = {86400, 900, -300, 0};
    COccurrenceChange skipped;
    skipped.day = 46000;
    skipped.skipped = true;
    COccurrenceChange moved;
    moved.day = 46007;
    moved.start = COleDateTime(46008.375);
    moved.duration = 5400;
    moved.name = "moved";
    moved.note = "";
    moved.location = "Room 2";
    COccurrenceChange invalidStart;
    invalidStart.day = 46014;
    invalidStart.start = COleDateTime(0.0, COleDateTime::invalid);
    x.changes = {skipped, moved, invalidStart};
    x.moreOccurrences = {COleDateTime(46020.5), COleDateTime(46021.25)};
    x.keptRule = "FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=-1";
    x.keptICalendar = "ATTENDEE;CN=Ann:mailto:ann@example.com\r\nX-UNKNOWN;A=1:text\\, with comma\r\n";
    CReminderAnswer accepted;
    accepted.lead = 86400;
    accepted.accepted = COleDateTime(46008.375);
    CReminderAnswer snoozed;
    snoozed.lead = 900;
    snoozed.snoozedFor = COleDateTime(46015.375);
    snoozed.snoozeTime = COleDateTime(46015.3675);
    x.reminderAnswers = {accepted, snoozed};
    return x;
}

CEventExtras OnlyLocation() {
    CEventExtras x;
    x.uid = "u";
    x.location = std::string("nul\0inside", 10);
    return x;
}

class SideStoreFields : public ::testing::TestWithParam<ExtrasCase> {};

TEST_P(SideStoreFields, EveryFieldSurvivesASaveAndALoad) {
    TempEnv env;
    const ExtrasCase& c = GetParam();
    {
        CEventList list;
        CQvEvent e = c.recurring ? Weekly("with extras", At(2026, 1, 5, 9)) : OneTime("with extras", At(2026, 1, 5, 9));
        e.SetExtras(c.make());
        ASSERT_NE(list.Add(e), nullptr);
        CQvEvent other = OneTime("plain", At(2026, 2, 1));
        list.Add(other);
        ASSERT_TRUE(list.SaveFile());
    }
    const std::vector<CQvEvent> events = Loaded();
    ASSERT_EQ(events.size(), 2u);
    const CQvEvent* e = Named(events, "with extras");
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->GetExtras(), nullptr);
    EXPECT_TRUE(*e->GetExtras() == c.make());
    // Statuses are not part of the extras' equality; they are kept all the same.
    if (!e->GetExtras()->changes.empty() && e->GetExtras()->changes.size() > 2) {
        EXPECT_EQ(e->GetExtras()->changes[2].start->m_status, COleDateTime::invalid);
    }
    // An event added without an identity got one that lasts.
    const CQvEvent* plain = Named(events, "plain");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->GetExtras(), nullptr);
    EXPECT_NE(plain->GetExtras()->uid, "");
    EXPECT_EQ(Loaded().size(), 2u);
    EXPECT_EQ(Named(Loaded(), "plain")->GetExtras()->uid, plain->GetExtras()->uid);
}

INSTANTIATE_TEST_SUITE_P(Cases, SideStoreFields,
                         ::testing::Values(ExtrasCase{"identity only", &WithUid, false},
                                           ExtrasCase{"every field, one-time", &Everything, false},
                                           ExtrasCase{"every field, recurring", &Everything, true},
                                           ExtrasCase{"bytes of every kind", &OnlyLocation, false}));

TEST(SideStore, NewEventsGetDistinctUidsWithTheCalendarsKey) {
    TempEnv env;
    std::string key;
    {
        // The store is made by the first event with extras.
        CEventList list;
        CQvEvent placed = OneTime("placed", At(2026, 1, 1));
        placed.EditExtras().location = "here";
        list.Add(placed);
        ASSERT_TRUE(list.SaveFile());
    }
    {
        CEventList list;
        list.LoadFile();
        for (int i = 0; i < 3; ++i) {
            CQvEvent e = OneTime("e" + std::to_string(i), At(2026, 1, 2 + i));
            list.Add(e);
        }
        ASSERT_TRUE(list.SaveFile());
        key = list.CalendarKey();
    }
    ASSERT_EQ(key.size(), 16u);
    std::set<std::string> uids;
    for (const CQvEvent& e : Loaded()) {
        if (e.GetName() == "placed") continue;
        const std::string& uid = e.GetExtras()->uid;
        uids.insert(uid);
        EXPECT_NE(uid.find("-" + key + "@orlenta"), std::string::npos) << uid;
        EXPECT_GT(e.GetExtras()->created, 0);
    }
    EXPECT_EQ(uids.size(), 3u);
    // The key is the folder's: a later list of the same folder has it too.
    CEventList again;
    again.LoadFile();
    EXPECT_EQ(again.CalendarKey(), key);
}

// A folder whose events carry nothing beyond the events file (the older program's, or one whose
// events are only read, answered, edited and added) keeps no store, and its events file is
// written exactly as the older program writes it.
TEST(SideStore, FolderWithoutStoreStaysAsItWas) {
    TempEnv env;
    std::string bytes;
    {
        CEventList maker;
        CQvEvent a = OneTime("a", At(2026, 3, 1, 9));
        CQvEvent b = Weekly("b", At(2026, 3, 2, 10));
        maker.Add(a);
        maker.Add(b);
        bytes = maker.SaveToBytes();
    }
    Spit(EventsPath(env), bytes);
    const std::set<std::string> before = FolderFiles(env);
    CEventList list;
    ASSERT_TRUE(list.LoadFile());
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(Slurp(EventsPath(env)), bytes);
    {
        CEventList::Guard guard(list);
        list.Find(list.GetAt(CEventList::kOneTime, 0).GetId())->Snooze(300);
        CQvEvent edited = list.GetAt(CEventList::kRecurring, 0);
        edited.SetName("b, renamed");
        list.Modify(edited.GetId(), edited);
    }
    CQvEvent added = OneTime("c", At(2026, 3, 4, 8));
    list.Add(added);
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(Slurp(EventsPath(env)), list.SaveToBytes());
    EXPECT_EQ(FolderFiles(env), before);
    EXPECT_FALSE(fs::exists(StorePath(env)));
}

// The events file and the store are written one after the other; a crash between them must
// leave every event once, with the extras of the record the events file holds.
TEST(SideStore, CrashBetweenTheTwoWritesKeepsEachRecordsExtras) {
    TempEnv env;
    const std::string events = EventsPath(env).string();
    {
        CEventList list;
        CQvEvent e = OneTime("old name", At(2026, 4, 1, 9));
        e.EditExtras().location = "old place";
        list.Add(e);
        ASSERT_TRUE(list.SaveFile());
    }

    // The user renames the event and changes its place; the save dies after the store's write.
    CEventList list;
    ASSERT_TRUE(list.LoadFile());
    CSideFile side;
    {
        CEventList::Guard guard(list);
        side.Load(events, list, true);
    }
    CQvEvent e = list.GetAt(CEventList::kOneTime, 0);
    e.SetName("new name");
    e.EditExtras().location = "new place";
    list.Modify(e.GetId(), e);
    {
        CEventList::Guard guard(list);
        ASSERT_TRUE(side.BeforeSave(events, list));
    }
    // Before the events file was replaced: the old record, its old place.
    std::vector<CQvEvent> loaded = Loaded();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].GetName(), "old name");
    EXPECT_EQ(loaded[0].GetExtras()->location, "old place");
    // After it was replaced, before the old rows were dropped: the new record, its new place.
    Spit(events, list.SaveToBytes());
    loaded = Loaded();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].GetName(), "new name");
    EXPECT_EQ(loaded[0].GetExtras()->location, "new place");
    EXPECT_EQ(Count(StorePath(env), "SELECT count(*) FROM event_extras"), 2);
    // The next save drops the row that belongs to no record.
    CEventList next;
    next.LoadFile();
    ASSERT_TRUE(next.SaveFile());
    EXPECT_EQ(Count(StorePath(env), "SELECT count(*) FROM event_extras"), 1);
}

// The older program, or a restore, may give an event's id to another event: the row of the
// first must not dress up the second.
TEST(SideStore, RowOfAnotherRecordWithTheSameIdIsDropped) {
    TempEnv env;
    uint32_t id = 0;
    {
        CEventList list;
        CQvEvent e = OneTime("dentist", At(2026, 5, 1, 9));
        e.EditExtras().location = "Dr. Who's";
        list.Add(e);
        id = e.GetId();
        ASSERT_TRUE(list.SaveFile());
    }
    {
        // The same id, another event, written as the older program writes (no store involved).
        CEventList other;
        CQvEvent e = OneTime("football", At(2026, 5, 2, 18));
        other.Add(e);
        ASSERT_EQ(e.GetId(), id);
        Spit(EventsPath(env), other.SaveToBytes());
    }
    const std::vector<CQvEvent> loaded = Loaded();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].GetName(), "football");
    EXPECT_EQ(loaded[0].GetExtras(), nullptr);
}

// Answering a reminder (here in the older program, which knows nothing of the store) changes
// the record's state only: the event keeps its extras.
TEST(SideStore, ReminderStateChangesKeepTheExtras) {
    TempEnv env;
    {
        CEventList list;
        CQvEvent e = Weekly("standup", At(2026, 5, 4, 9));
        e.EditExtras().location = "kitchen";
        list.Add(e);
        ASSERT_TRUE(list.SaveFile());
    }
    {
        CEventList older;
        older.LoadFile();
        CEventList::Guard guard(older);
        CQvEvent* e = older.Find(older.GetAt(CEventList::kRecurring, 0).GetId());
        e->Accept();
        e->Snooze(600);
        e->SetEnabled(0);
        Spit(EventsPath(env), older.SaveToBytes());
    }
    const std::vector<CQvEvent> loaded = Loaded();
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_NE(loaded[0].GetExtras(), nullptr);
    EXPECT_EQ(loaded[0].GetExtras()->location, "kitchen");
}

// How a reminder was answered is this computer's own: no change of the event for the calendars
// it is exchanged with, yet kept beside the events file.
TEST(SideStore, AnsweringAFurtherReminderKeepsTheEventsIdentity) {
    TempEnv env;
    uint32_t id = 0;
    {
        CEventList list;
        CQvEvent e = OneTime("call", At(2026, 5, 4, 9));
        e.SetRemindBefore(86400);
        e.EditExtras().moreReminders = {900};
        ASSERT_NE(list.Add(e), nullptr);
        id = e.GetId();
        ASSERT_TRUE(list.SaveFile());
    }
    const CQvEvent saved = *Named(Loaded(), "call");
    const CEventExtras before = *saved.GetExtras();
    {
        CEventList list;
        list.LoadFile();
        CQvEvent e;
        ASSERT_TRUE(list.Lookup(id, e));
        EventReminders::Accept(e, 1, At(2026, 5, 4, 9));
        ASSERT_EQ(e.GetState(), kActive);
        list.Modify(id, e);
        ASSERT_TRUE(list.SaveFile());
    }
    const CQvEvent answered = *Named(Loaded(), "call");
    ASSERT_NE(answered.GetExtras(), nullptr);
    EXPECT_EQ(answered.GetExtras()->sequence, before.sequence);
    EXPECT_EQ(answered.GetExtras()->lastModified, before.lastModified);
    ASSERT_EQ(answered.GetExtras()->reminderAnswers.size(), 1u);
    EXPECT_EQ(answered.GetExtras()->reminderAnswers[0].lead, 900);
    EXPECT_FALSE(EventReminders::IsDue(answered, 1, At(2026, 5, 4, 8, 50)));
    EXPECT_TRUE(EventReminders::IsDue(answered, 0, At(2026, 5, 4, 8, 50)));
}

// A store made before the reminder answers had a column is read as it is by a reader, and
// brought up to date by the next save without losing a thing.
TEST(SideStore, StoreFromBeforeTheAnswersIsReadAndKept) {
    TempEnv env;
    {
        CEventList list;
        CQvEvent e = Weekly("standup", At(2026, 5, 4, 9));
        e.EditExtras().location = "kitchen";
        list.Add(e);
        ASSERT_TRUE(list.SaveFile());
    }
    Sql(StorePath(env),
        "ALTER TABLE sync_account DROP COLUMN position; DROP TABLE type_presets;"
        " ALTER TABLE event_extras DROP COLUMN reminder_answers; PRAGMA user_version=2;");
    const CQvEvent read = *Named(Loaded(), "standup");
    ASSERT_NE(read.GetExtras(), nullptr);
    EXPECT_EQ(read.GetExtras()->location, "kitchen");
    {
        CEventList list;
        list.LoadFile();
        ASSERT_TRUE(list.SaveFile());
    }
    EXPECT_EQ(Count(StorePath(env), "PRAGMA user_version"), CSideStore::SchemaVersion());
    EXPECT_EQ(Named(Loaded(), "standup")->GetExtras()->location, "kitchen");
}

TEST(SideStore, StoreIsSqliteInWalModeWithTheSchemaVersion) {
    TempEnv env;
    CEventList list;
    CQvEvent e = OneTime("x", At(2026, 1, 1));
    e.EditExtras().location = "here";
    list.Add(e);
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(Count(StorePath(env), "PRAGMA user_version"), CSideStore::SchemaVersion());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath(env).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// A store a later version made is neither read as ours nor written; the events still are.
TEST(SideStore, LaterSchemaIsLeftAlone) {
    TempEnv env;
    {
        CEventList list;
        CQvEvent e = OneTime("x", At(2026, 1, 1));
        e.EditExtras().location = "here";
        list.Add(e);
        ASSERT_TRUE(list.SaveFile());
    }
    Sql(StorePath(env), "PRAGMA user_version=999");
    MessageCapture messages;
    CEventList list;
    ASSERT_TRUE(list.LoadFile());
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetExtras(), nullptr);
    CQvEvent e = OneTime("y", At(2026, 1, 2));
    list.Add(e);
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(Count(StorePath(env), "SELECT count(*) FROM event_extras"), 1);
    EXPECT_EQ(Count(StorePath(env), "PRAGMA user_version"), 999);
}

// Saves that change nothing of an event write nothing for it.
TEST(SideStore, UnchangedRowsAreNotWrittenAgain) {
    TempEnv env;
    CEventList list;
    for (int i = 0; i < 5; ++i) {
        CQvEvent e = OneTime("e" + std::to_string(i), At(2026, 1, 1 + i));
        e.EditExtras().sinceYear = 1990 + i;
        list.Add(e);
    }
    ASSERT_TRUE(list.SaveFile());
    Sql(StorePath(env),
        "CREATE TABLE writes(n INTEGER); INSERT INTO writes VALUES(0);"
        "CREATE TRIGGER counted AFTER INSERT ON event_extras BEGIN UPDATE writes SET n=n+1; END;");
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(Count(StorePath(env), "SELECT n FROM writes"), 0);
    {
        CEventList::Guard guard(list);
        CQvEvent* e = list.Find(list.GetAt(CEventList::kOneTime, 2).GetId());
        e->EditExtras().location = "moved";
    }
    ASSERT_TRUE(list.SaveFile());
    EXPECT_EQ(Count(StorePath(env), "SELECT n FROM writes"), 1);
}

}  // namespace

namespace {

// A store large enough to be read in parts side by side, with events whose rows lie at the
// edges of the parts and on both sides of the one-time/recurring split of the ids, some with
// changed occurrences (read by a query of their own per part).
TEST(SideStore, LargeStoreReadInPartsGivesEveryEventItsOwnExtras) {
    TempEnv env;
    constexpr int kOneTime = 40000;
    constexpr int kRecurring = 60;
    {
        CEventList list;
        for (int i = 0; i < kOneTime + kRecurring; ++i) {
            CQvEvent e = i < kOneTime ? OneTime("E" + std::to_string(i), At(2026, 1, 1) + COleDateTimeSpan(i % 400))
                                      : Weekly("E" + std::to_string(i), At(2026, 1, 5, 9));
            CEventExtras& x = e.EditExtras();
            x.location = "L" + std::to_string(i);
            if (i % 7 == 0) {
                COccurrenceChange c;
                c.day = 46000 + i % 50;
                c.name = "changed " + std::to_string(i);
                x.changes.push_back(c);
            }
            ASSERT_NE(list.Add(e), nullptr);
        }
        ASSERT_TRUE(list.SaveFile());
    }
    CEventList list;
    ASSERT_TRUE(list.LoadFile());
    ASSERT_EQ(list.GetCount(), static_cast<size_t>(kOneTime + kRecurring));
    int seen = 0;
    const auto check = [&seen](const CQvEvent& e) {
        ++seen;
        const int i = std::stoi(e.GetName().substr(1));
        ASSERT_NE(e.GetExtras(), nullptr) << e.GetName();
        EXPECT_EQ(e.GetExtras()->location, "L" + std::to_string(i)) << e.GetName();
        ASSERT_EQ(e.GetExtras()->changes.size(), i % 7 == 0 ? 1u : 0u) << e.GetName();
        if (i % 7 == 0) {
            EXPECT_EQ(e.GetExtras()->changes[0].name, "changed " + std::to_string(i));
        }
    };
    auto oneTime = list.OneTime().GetCursor();
    while (const CQvEvent* e = oneTime.Next()) {
        check(*e);
        if (HasFatalFailure()) return;
    }
    auto recurring = list.Recurring().GetCursor();
    while (const CQvEvent* e = recurring.Next()) {
        check(*e);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(seen, kOneTime + kRecurring);
}

}  // namespace
