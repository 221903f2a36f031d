/*
 * Exports a calendar, reads the file back and imports it into other calendars, checking which
 * types are added, reused or refused and which type id each imported event ends up with. Unlike a
 * restore, an import adds to what is there: events get new ids, and their type ids are translated
 * from the file's numbering to the current list's. The fixture puts a hand-made export at path
 * before each test, and Import reads that path, so a test that needs other content overwrites the
 * file first. Type matching, on which reuse depends, is checked by itself at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EventList.h"
#include "EventTypeList.h"
#include "ExportFile.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "TestEnv.h"
#include "TransferFixtures.h"
#include "TypeMapping.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

// Takes the event by value, so a const event can be passed and the caller's copy stays untouched
// by Serialize. Comparing the bytes covers each stored field at once.
std::string RecordBytes(CQvEvent e) {
    CArchive ar;
    e.Serialize(ar);
    return ar.TakeBuffer();
}

// Id and name together are what the mapping tests need: the id shows the order of adding, the name
// whether a star was appended.
struct TypeSeen {
    uint32_t id;
    std::string name;
    bool operator==(const TypeSeen& o) const { return id == o.id && name == o.name; }
};

// Lets a failed comparison print a type as 2:Meeting* instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const TypeSeen& t) { return os << t.id << ':' << t.name; }

std::vector<TypeSeen> TypesOf(CEventTypeList& types) {
    std::vector<TypeSeen> seen;
    auto cursor = types.GetCursor();
    while (const CEventType* t = cursor.Next()) seen.push_back({t->GetId(), t->GetName()});
    return seen;
}

// Every event in list order: the one-time sublist, then the recurring one.
std::vector<CQvEvent> EventsOf(CEventList& events) {
    std::vector<CQvEvent> all;
    // A braced range needs one element type, so the one-time sublist's address is cast to the base
    // pointer that the recurring one already gives. The tests index into the result and depend on
    // this order.
    for (CThreadSafeList<CQvEvent>* sublist :
         {static_cast<CThreadSafeList<CQvEvent>*>(&events.OneTime()), &events.Recurring()}) {
        auto cursor = sublist->GetCursor();
        while (const CQvEvent* e = cursor.Next()) all.push_back(*e);
    }
    return all;
}

std::string Snapshot(CEventTypeList& types, CEventList& events) {
    CArchive ar;
    types.Serialize(ar);
    return ar.TakeBuffer() + events.SaveToBytes();
}

// The export of a calendar built by fill, written through the (byte-checked) writer.
template <typename Fill>
std::string ExportOf(Fill&& fill) {
    // The lists are local and never saved, so building the file leaves the data folder and the
    // fixture's own lists alone.
    CEventTypeList types;
    CEventList events;
    fill(types, events);
    return CExportFile::ToBytes(types, events);
}

// Members are initialized in the order they are declared: env comes first because path is made
// from its root, and the lists must not save before the temporary folders exist.
struct ExportTest : ::testing::Test {
    TempEnv env;
    CEventTypeList types;
    CEventList events;
    fs::path path = env.Root() / "calendar.exp";

    void SetUp() override { Spit(path, fixture::ExportBytes()); }

    CTransferResult Import(bool withEvents = true, bool withTypes = true) {
        CExportFile::ImportOptions options;
        options.events = withEvents;
        options.types = withTypes;
        return CExportFile::Import(path, options, types, events);
    }

    // ASSERT_NE works only in a function that returns void, and on failure it leaves this helper,
    // not the test that called it.
    void AddType(CEventType t) { ASSERT_NE(types.Add(t), nullptr); }
};

// This comparison with fixed bytes is what allows ExportOf to use the writer for building input in
// later tests.
TEST_F(ExportTest, WrittenBytesAreTheHandMadeFixture) {
    fixture::FillCalendar(types, events);
    const fs::path out = env.Root() / "out.exp";
    const CTransferResult written = CExportFile::Write(out, types, events);
    EXPECT_TRUE(written.Ok());
    EXPECT_EQ(written.events, 3u);
    EXPECT_EQ(written.types, 2u);
    EXPECT_EQ(Slurp(out), fixture::ExportBytes());
}

TEST_F(ExportTest, ReadTakesEveryRecordOfTheFixture) {
    CExportFile::Contents contents;
    // Read only parses into contents and touches no calendar, so the types still carry the file's
    // own ids, here 1 and 2.
    ASSERT_EQ(CExportFile::Read(path, contents), CTransferResult::done);
    ASSERT_EQ(contents.types.size(), 2u);
    EXPECT_TRUE(contents.types[0].IsEqual(fixture::MakeType(fixture::kMeeting)));
    EXPECT_EQ(contents.types[1].GetId(), 2u);
    ASSERT_EQ(contents.oneTime.size(), 2u);
    ASSERT_EQ(contents.recurring.size(), 1u);
    EXPECT_EQ(RecordBytes(contents.oneTime[0]), fixture::EventRecord(fixture::kReview));
    EXPECT_EQ(RecordBytes(contents.oneTime[1]), fixture::EventRecord(fixture::kCall));
    EXPECT_EQ(RecordBytes(contents.recurring[0]), fixture::EventRecord(fixture::kAnniversary));
}

// The file's type ids 1 and 2 become 2 and 3, so Review moves from 1 to 2 and Call from 2 to 3.
// Each event must be translated exactly once: a second pass over the same mapping would take
// Review on from 2 to 3 and make it a Birthday.
TEST_F(ExportTest, ImportAddsStarredTypesAndEventsThatKeepTheirOwnTimes) {
    // The current calendar's ids 1 overlap the file's: the file's type 1 is not this Alarm.
    CEventType alarm;
    alarm.SetName("Alarm");
    AddType(alarm);
    CQvEvent mine;
    mine.SetName("mine");
    events.Add(mine);

    MessageCapture messages;
    const CTransferResult result = Import();
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.events, 3u);
    EXPECT_EQ(result.types, 2u);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(TypesOf(types), (std::vector<TypeSeen>{{1, "Alarm"}, {2, "Meeting*"}, {3, "Birthday*"}}));

    const std::vector<CQvEvent> all = EventsOf(events);
    ASSERT_EQ(all.size(), 4u);
    const CQvEvent& review = all[1];
    // The new id follows "mine", which holds 1. Ann is the first recurring event and so gets
    // 0x80000001 from the other sublist's counter.
    EXPECT_EQ(review.GetId(), 2u);
    EXPECT_EQ(review.GetName(), "Review");
    EXPECT_EQ(review.GetTypeId(), 2u);
    // Meeting's defaults (start 06:00, 3600 s, 900 s, "bell.wav") do not replace the event's own.
    EXPECT_EQ(review.GetStart().m_dt, fixture::kReview.start);
    EXPECT_EQ(review.GetDuration(), 2700);
    EXPECT_EQ(review.GetRemindBefore(), 21600);
    EXPECT_EQ(review.GetSound(), "chime.wav");
    EXPECT_EQ(all[2].GetName(), "Call");
    EXPECT_EQ(all[2].GetTypeId(), 3u);
    EXPECT_EQ(all[2].GetDuration(), 600);
    EXPECT_EQ(all[3].GetId(), 0x80000001u);
    EXPECT_EQ(all[3].GetTypeId(), 3u);
    EXPECT_TRUE(all[3].IsRecurring());

    // Both data files were written.
    CEventTypeList savedTypes;
    CEventList savedEvents;
    ASSERT_TRUE(savedTypes.LoadFile());
    ASSERT_TRUE(savedEvents.LoadFile());
    EXPECT_EQ(TypesOf(savedTypes), TypesOf(types));
    EXPECT_EQ(savedEvents.SaveToBytes(), events.SaveToBytes());
}

TEST_F(ExportTest, ImportingTheSameFileTwiceAddsTheEventsTwiceAndTheTypesOnce) {
    const struct {
        const char* boxes;
        bool withTypes;
        std::vector<TypeSeen> types;
    } cases[] = {
        {"both boxes", true, {{1, "Meeting*"}, {2, "Birthday*"}}},
        {"events only", false, {{1, "Meeting"}, {2, "Birthday"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        CEventTypeList fresh;
        CEventList freshEvents;
        MessageCapture messages;
        // The second import meets the types left by the first. With both boxes these are starred
        // and with events only they are plain; both forms match the file's types, so nothing is
        // added. Events are not compared at all and are added again.
        const CTransferResult first = CExportFile::Import(path, {true, c.withTypes}, fresh, freshEvents);
        const CTransferResult second = CExportFile::Import(path, {true, c.withTypes}, fresh, freshEvents);
        EXPECT_TRUE(first.Ok() && second.Ok());
        EXPECT_EQ(first.types, 2u);
        EXPECT_EQ(second.types, 0u);
        EXPECT_EQ(second.events, 3u);
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_EQ(TypesOf(fresh), c.types);
        const std::vector<CQvEvent> all = EventsOf(freshEvents);
        ASSERT_EQ(all.size(), 6u);
        // One-time: Review, Call, Review, Call; recurring: Ann twice, each under a new id.
        EXPECT_EQ(all[2].GetName(), "Review");
        EXPECT_EQ(all[2].GetId(), 3u);
        EXPECT_EQ(all[2].GetTypeId(), all[0].GetTypeId());
        EXPECT_EQ(all[5].GetId(), 0x80000002u);
        EXPECT_EQ(all[5].GetTypeId(), all[4].GetTypeId());
    }
}

// The current Meeting (id 1) has another text colour, so the file's Meeting is added as "Meeting*"
// with id 3, the star avoiding a clash of names. Birthday equals the current id 2 and is reused.
// Review therefore maps to 3 and Call to 2, and one added type is reported.
TEST_F(ExportTest, ATypeThatDiffersOnlyInColourIsAddedStarredAndAnEqualOneIsReused) {
    CEventType meeting = fixture::MakeType(fixture::kMeeting);
    meeting.SetTextColor(0x00FF00);
    AddType(meeting);
    AddType(fixture::MakeType(fixture::kBirthday));
    MessageCapture messages;
    const CTransferResult result = Import();
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.types, 1u);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(TypesOf(types), (std::vector<TypeSeen>{{1, "Meeting"}, {2, "Birthday"}, {3, "Meeting*"}}));
    const std::vector<CQvEvent> all = EventsOf(events);
    EXPECT_EQ(all[0].GetTypeId(), 3u);
    EXPECT_EQ(all[1].GetTypeId(), 2u);
}

TEST_F(ExportTest, WithoutTheTypesBoxOnlyTheTypesTheEventsUseAreAddedUnderTheirOwnNames) {
    // The list numbers types as they are added, but the fixture events keep the type ids 1 and 2
    // they were made with. Putting Unused first shifts the meaning of those ids, so the test can
    // tell used types from merely listed ones.
    Spit(path, ExportOf([](CEventTypeList& t, CEventList& e) {
             CEventType unused;
             unused.SetName("Unused");
             t.Add(unused);  // id 1, used by no event
             fixture::FillCalendar(t, e);  // Meeting 2, Birthday 3; the events name 1 and 2
         }));
    MessageCapture messages;
    const CTransferResult result = Import(true, false);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.types, 2u);
    EXPECT_TRUE(messages.Texts().empty());
    // The events name the file's ids 1 (Unused) and 2 (Meeting); Birthday is used by none.
    EXPECT_EQ(TypesOf(types), (std::vector<TypeSeen>{{1, "Unused"}, {2, "Meeting"}}));
    const std::vector<CQvEvent> all = EventsOf(events);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].GetTypeId(), 1u);
    // The first event of the type gets the new id, like the ones that follow.
    EXPECT_EQ(all[1].GetTypeId(), 2u);
    EXPECT_EQ(all[2].GetTypeId(), 2u);
}

// Both fixture types are used by some event, so with the events box alone the count is still 2.
// With neither box the import does nothing and still succeeds.
TEST_F(ExportTest, TheBoxesDecideWhatIsAdded) {
    const struct {
        bool withEvents, withTypes;
        size_t events, types;
    } cases[] = {
        {false, true, 0, 2},
        {false, false, 0, 0},
        {true, true, 3, 2},
        {true, false, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "events " << c.withEvents << ", types " << c.withTypes);
        CEventTypeList t;
        CEventList e;
        const CTransferResult result = CExportFile::Import(path, {c.withEvents, c.withTypes}, t, e);
        ASSERT_TRUE(result.Ok());
        EXPECT_EQ(result.events, c.events);
        EXPECT_EQ(e.GetCount(), c.events);
        EXPECT_EQ(result.types, c.types);
        EXPECT_EQ(t.GetCount(), c.types);
    }
}

// In the first case Meeting would be added as "Meeting*", which exists with another icon, so it
// maps to id 1 and "Birthday*" is added as 2. In the second case Meeting is added plainly as 2 and
// Birthday maps to the existing 1.
TEST_F(ExportTest, ARefusedTypeMapsToTheCurrentTypeOfThatName) {
    const struct {
        const char* boxes;
        bool withTypes;
        const char* existing;  // a current type of this name, unlike the file's
        uint32_t reviewType, callType;
    } cases[] = {
        {"both boxes", true, "Meeting*", 1, 2},
        {"events only", false, "Birthday", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        CEventTypeList t;
        CEventList e;
        CEventType existing;
        existing.SetName(c.existing);
        existing.SetIcon(15);
        ASSERT_NE(t.Add(existing), nullptr);  // id 1
        MessageCapture messages;
        const CTransferResult result = CExportFile::Import(path, {true, c.withTypes}, t, e);
        ASSERT_TRUE(result.Ok());
        // The list refused the name once, as it always does, and the file's id went to that type.
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"This Event Type has already existed, please choose another name!"});
        // The refused type is not counted, although events now point to the current type of that
        // name.
        EXPECT_EQ(result.types, 1u);
        const std::vector<CQvEvent> all = EventsOf(e);
        EXPECT_EQ(all[0].GetTypeId(), c.reviewType);
        EXPECT_EQ(all[1].GetTypeId(), c.callType);
        EXPECT_EQ(all[2].GetTypeId(), c.callType);
    }
}

// Keeping the 9 would tie the event to whatever current type has that id, now or later. Type id 0
// stands for no type, and the event itself is still imported.
TEST_F(ExportTest, AnEventWhoseTypeTheFileLacksGetsNoType) {
    Spit(path, ExportOf([](CEventTypeList&, CEventList& e) {
             CQvEvent orphan = fixture::MakeEvent(fixture::kReview);
             orphan.SetTypeId(9);
             e.Add(orphan);
         }));
    for (bool withTypes : {true, false}) {
        CEventTypeList t;
        CEventList e;
        ASSERT_TRUE(CExportFile::Import(path, {true, withTypes}, t, e).Ok());
        EXPECT_EQ(t.GetCount(), 0u);
        ASSERT_EQ(e.GetCount(), 1u);
        EXPECT_EQ(e.GetAt(CEventList::kOneTime, 0).GetTypeId(), 0u);
    }
}

// The whole file has to be read before anything is added. In the later cuts the type list is
// complete, so an import that added types while reading would leave them behind without their
// events.
TEST_F(ExportTest, AFileDamagedPartWayAddsNothing) {
    const std::string whole = fixture::ExportBytes();
    // The class name of Ann's pattern, read as something else: data no writer produces.
    std::string badPattern = whole;
    const size_t at = badPattern.find("CYearlyRePattern");
    ASSERT_NE(at, std::string::npos);
    // One letter is replaced and the length stays the same, so the file does not run out; what
    // fails is the class name, which leads to the other message.
    badPattern[at + 1] = 'Z';
    const struct {
        const char* where;
        std::string bytes;
        bool endOfFile;
    } files[] = {
        {"inside the type list", whole.substr(0, 60), true},
        {"inside the first event", whole.substr(0, whole.find("Review") - 10), true},
        {"inside the recurring event", whole.substr(0, whole.size() - 30), true},
        {"one byte short", whole.substr(0, whole.size() - 1), true},
        {"a pattern of no known class", badPattern, false},
    };
    // The calendar holds a type and both files are saved beforehand, so the comparisons below have
    // real content to find changed.
    AddType(fixture::MakeType(fixture::kBirthday));
    ASSERT_TRUE(types.SaveFile());
    ASSERT_TRUE(events.SaveFile());
    const std::string before = Snapshot(types, events);
    const std::string typeFile = Slurp(env.DataDir() / "Type.qvt");
    const std::string eventsFile = Slurp(env.DataDir() / "Evnt.est");
    for (const auto& f : files) {
        SCOPED_TRACE(f.where);
        Spit(path, f.bytes);
        MessageCapture messages;
        EXPECT_EQ(Import().outcome, CTransferResult::damaged);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Texts()[0],
                  f.endOfFile ? "An unexpected end of file was encountered while reading " + path.string() + "."
                              : "Unexpected file format.\n" + path.string());
        EXPECT_EQ(Snapshot(types, events), before);
        EXPECT_EQ(Slurp(env.DataDir() / "Type.qvt"), typeFile);
        EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est"), eventsFile);
    }
}

TEST_F(ExportTest, ABackupFileIsNoExportFile) {
    Spit(path, Bytes().Str("KAVROLE[Backup]1000").Dword(0).Dword(1).Dword(0xFFFFFFFFu).str());
    MessageCapture messages;
    EXPECT_EQ(Import().outcome, CTransferResult::wrongKind);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Invalid Export File!"});
    EXPECT_EQ(types.GetCount(), 0u);
    EXPECT_EQ(events.GetCount(), 0u);
    // Nothing in this test saves, so the events file would exist only if the refused import had
    // written it.
    EXPECT_FALSE(fs::exists(env.DataDir() / "Evnt.est"));
}

// The arguments are not interchangeable: one extra star is accepted on the current type's name,
// never on the file's. The id is ignored because each calendar numbers its own types, while a star
// excuses no other difference, as the case with the colour shows.
TEST(TypeMapping, AMatchIsEqualButForTheIdAndNamedAsTheFileTypeOrWithAStar) {
    const CEventType file = fixture::MakeType(fixture::kMeeting);
    // The lambdas capture nothing, so they convert to plain function pointers. A value set in a
    // case that expects no match must differ from the fixture's, or the case would change nothing.
    const struct {
        const char* change;
        void (*apply)(CEventType&);
        bool matches;
    } cases[] = {
        {"nothing", [](CEventType&) {}, true},
        {"the id", [](CEventType& t) { t.SetId(77); }, true},
        {"a star after the name", [](CEventType& t) { t.SetName("Meeting*"); }, true},
        {"two stars", [](CEventType& t) { t.SetName("Meeting**"); }, false},
        {"the name's letter case", [](CEventType& t) { t.SetName("meeting"); }, false},
        {"a star and the colour",
         [](CEventType& t) {
             t.SetName("Meeting*");
             t.SetTextColor(1);
         },
         false},
        {"the icon", [](CEventType& t) { t.SetIcon(6); }, false},
        {"the sound", [](CEventType& t) { t.SetSound(""); }, false},
        {"the use-start flag", [](CEventType& t) { t.SetUseStart(0); }, false},
        {"the background", [](CEventType& t) { t.SetBackColor(0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh copy for each case, so the changes do not add up from one to the next.
        CEventType current = file;
        c.apply(current);
        EXPECT_EQ(CTypeMapping::Matches(current, file), c.matches);
    }
}

}  // namespace
