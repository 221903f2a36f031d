/*
 * Checks the list of event types: unique names, ids that are not given out twice, the file it is
 * saved in, and the types set up on a first run. Tests that touch files work in the data directory
 * of a TempEnv, and MessageCapture collects what the user would be told, so a test can also prove
 * that nothing was said. Events look up their types in the process-wide list, so the tests about
 * events fill that one and delete it at the end, while the others use a list of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "MessageCapture.h"
#include "QvEvent.h"
#include "Strings.h"
#include "FileBytes.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

CEventType Named(const std::string& name) {
    CEventType t;
    t.SetName(name);
    return t;
}

// The names in list order, which is the order added and not the alphabet.
std::vector<std::string> Names(CEventTypeList& types) {
    std::vector<std::string> names;
    auto cursor = types.GetCursor();
    while (const CEventType* t = cursor.Next()) names.push_back(t->GetName());
    return names;
}

TEST(EventTypeList, DuplicateNameIsRefusedButACaseVariantIsAccepted) {
    MessageCapture messages;
    CEventTypeList types;
    CEventType birthday = Named("Birthday");
    ASSERT_NE(types.Add(birthday), nullptr);
    EXPECT_EQ(birthday.GetId(), 1u);

    CEventType again = Named("Birthday");
    // A different icon does not help: the name alone decides whether a type is a duplicate.
    again.SetIcon(5);
    EXPECT_EQ(types.Add(again), nullptr);
    // A refused add costs no id: the type keeps 0 and the counter stays at 2.
    EXPECT_EQ(again.GetId(), 0u);
    EXPECT_EQ(types.GetCount(), 1u);
    EXPECT_EQ(types.Types().GetNextId(), 2u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], "This Event Type has already existed, please choose another name!");

    CEventType lower = Named("birthday");
    EXPECT_NE(types.Add(lower), nullptr);
    EXPECT_EQ(Names(types), (std::vector<std::string>{"Birthday", "birthday"}));
    EXPECT_EQ(messages.Count(), 1u);
}

TEST(EventTypeList, FindByNameAndFindEqual) {
    CEventTypeList types;
    CEventType a = Named("Meeting"), b = Named("Travel");
    b.SetTextColor(0x0000FF);
    types.Add(a);
    types.Add(b);
    CEventType out;
    ASSERT_TRUE(types.FindByName("Travel", out));
    EXPECT_EQ(out.GetId(), 2u);
    EXPECT_FALSE(types.FindByName("travel", out));

    CEventType probe = b;
    // The probe is a copy of the second type. With its id cleared it is still found, so the id
    // plays no part in the comparison, while a changed text color does.
    probe.SetId(0);
    // Both finds return pointers to the list's own types, so the lock is held while they are
    // compared.
    types.Lock();
    EXPECT_EQ(types.FindEqual(probe), types.Find(2));
    probe.SetTextColor(0x00FF00);
    EXPECT_EQ(types.FindEqual(probe), nullptr);
    types.Unlock();
}

TEST(EventTypeList, EmptyListIsSavedAsTwelveBytes) {
    TempEnv env;
    CEventTypeList types;
    ASSERT_TRUE(types.SaveFile());
    // Three little-endian values of four bytes each: count 0, next id 1, id limit 0xFFFFFFFF. The
    // length 12 must be given, as the string would otherwise end at its first zero byte.
    EXPECT_EQ(Slurp(env.DataDir() / "Type.qvt"), std::string("\0\0\0\0\x01\0\0\0\xFF\xFF\xFF\xFF", 12));
}

TEST(EventTypeList, TwoTypesRoundTripWithIdsOrderAndNextId) {
    TempEnv env;
    CEventTypeList types;
    CEventType a = Named("Zeta"), b = Named("Alpha"), c = Named("Gone");
    a.SetIcon(3);
    types.Add(a);
    types.Add(c);
    types.Add(b);
    // The ids are 1 for Zeta, 2 for Gone and 3 for Alpha. Removing 2 leaves a gap that the file
    // has to keep: the loaded types still have 1 and 3, and the next id is 4.
    types.Remove(c.GetId());
    ASSERT_TRUE(types.SaveFile());

    CEventTypeList loaded;
    ASSERT_TRUE(loaded.LoadFile());
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_EQ(loaded.GetAt(0).GetId(), 1u);
    EXPECT_EQ(loaded.GetAt(1).GetId(), 3u);
    EXPECT_EQ(loaded.GetAt(0).GetIcon(), 3);
    EXPECT_EQ(loaded.Types().GetNextId(), 4u);
    EXPECT_EQ(loaded.Types().GetIdLimit(), 0xFFFFFFFFu);
}

// Counters of a type file that no add could use are not taken; nor is a next id below a type's.
TEST(EventTypeList, CountersOfTheFileAreTakenOnlyWithinTheRange) {
    // The stored types have the ids 4 and 9, so a usable next id is at least 10 and a usable limit
    // lies above 9. The two counters are judged separately: with next 0xAAAAAAAB and limit
    // 0x40E65A8E the limit is kept and only the next id falls back to 10, while a limit of 8 is
    // replaced by 0xFFFFFFFF.
    struct Case {
        const char* what;
        uint32_t nextId, idLimit;
        uint32_t loadedNext, loadedLimit;
    } cases[] = {
        {"as saved", 12, 0xFFFFFFFF, 12, 0xFFFFFFFF},
        {"zero counters", 0, 0, 10, 0xFFFFFFFF},
        {"next id below a type's", 5, 0xFFFFFFFF, 10, 0xFFFFFFFF},
        {"next id above the limit", 0xAAAAAAAB, 0x40E65A8E, 10, 0x40E65A8E},
        {"limit below a type's id", 2, 8, 10, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        TempEnv env;
        MessageCapture messages;
        // A bare list takes any counters, so the test can write a file with values that do not fit
        // its types.
        CThreadSafeList<CEventType> stored(c.nextId, c.idLimit);
        for (uint32_t id : {4u, 9u}) {
            CEventType t = Named("type " + std::to_string(id));
            t.SetId(id);
            // With false the type keeps the id set above instead of getting one from the counter.
            stored.Add(t, false);
        }
        CArchive ar;
        ASSERT_TRUE(stored.Store(ar));
        Spit(env.DataDir() / "Type.qvt", ar.Buffer());
        CEventTypeList types;
        ASSERT_TRUE(types.LoadFile()) << c.what;
        EXPECT_EQ(types.Types().GetNextId(), c.loadedNext) << c.what;
        EXPECT_EQ(types.Types().GetIdLimit(), c.loadedLimit) << c.what;
        CEventType added = Named("added");
        // The loaded counters must also work: the next type gets exactly the expected id, without
        // a message.
        ASSERT_NE(types.Add(added), nullptr) << c.what;
        EXPECT_EQ(added.GetId(), c.loadedNext) << c.what;
        EXPECT_EQ(messages.Count(), 0u) << c.what;
    }
}

TEST(EventTypeList, RemovedIdIsNotReusedAndEventsCarryingItFindNoType) {
    TempEnv env;
    MessageCapture messages;  // the missing type file
    CEventTypeList& types = GetEventTypeList();
    CEventType old = Named("Old"), fresh = Named("Fresh");
    old.SetDuration(4000);
    types.Add(old);
    CQvEvent event;
    // Applying a type copies its settings into the event, here the duration of 4000.
    event.ApplyType(old.GetId());
    EXPECT_EQ(event.GetTypeId(), old.GetId());
    EXPECT_EQ(event.GetDuration(), 4000);

    ASSERT_TRUE(types.Remove(old.GetId()));
    types.Add(fresh);
    EXPECT_NE(fresh.GetId(), old.GetId());
    EXPECT_EQ(fresh.GetId(), 2u);
    CQvEvent later;
    later.SetDuration(1234);
    // Id 1 no longer has a type. The event ends up with type 0 and keeps its own duration of 1234.
    later.ApplyType(old.GetId());
    EXPECT_EQ(later.GetTypeId(), 0u);
    EXPECT_EQ(later.GetDuration(), 1234);
    // The list belongs to the whole process; left in place, its types would show up in later
    // tests. The reference above must not be used after this.
    DeleteEventTypeList();
}

TEST(EventTypeList, EventsFindTypesByNameThroughTheProcessList) {
    TempEnv env;
    MessageCapture messages;
    CEventType holiday = Named("Holiday");
    holiday.SetRemindBefore(7200);
    GetEventTypeList().Add(holiday);
    CQvEvent e;
    // The name leads to the type's id and brings its reminder time along, as applying by id does.
    e.ApplyTypeByName("Holiday");
    EXPECT_EQ(e.GetTypeId(), holiday.GetId());
    EXPECT_EQ(e.GetRemindBefore(), 7200);
    DeleteEventTypeList();
}

TEST(EventTypeList, MissingFileIsReportedAndTheListStaysEmpty) {
    TempEnv env;
    MessageCapture messages;
    CEventTypeList types;
    EXPECT_FALSE(types.LoadFile());
    EXPECT_EQ(types.GetCount(), 0u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], (env.DataDir() / "Type.qvt").string() + " was not found.");
}

TEST(EventTypeList, DamagedFileKeepsTheTypesBeforeTheDamageAndIsKeptAside) {
    TempEnv env;
    MessageCapture messages;
    CEventTypeList types;
    for (const char* name : {"One", "Two", "Three"}) {
        CEventType t = Named(name);
        types.Add(t);
    }
    ASSERT_TRUE(types.SaveFile());
    const fs::path path = env.DataDir() / "Type.qvt";
    const std::string whole = Slurp(path);
    // The cut falls inside the last record, so "One" and "Two" can still be read whole.
    Spit(path, whole.substr(0, whole.size() - 10));

    CEventTypeList loaded;
    // False does not mean an empty list here: the types read before the damage stay in it.
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(Slurp(env.DataDir() / "Type.qvt.damaged"), whole.substr(0, whole.size() - 10));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0],
              Strings::Format(IDS_FILE_DAMAGED, path.string(), (env.DataDir() / "Type.qvt.damaged").string()));
}

TEST(EventTypeList, BytesAfterTheLastRecordAreDamageThatIsKeptAside) {
    TempEnv env;
    MessageCapture messages;
    CEventTypeList types;
    for (const char* name : {"One", "Two"}) {
        CEventType t = Named(name);
        types.Add(t);
    }
    ASSERT_TRUE(types.SaveFile());
    const fs::path path = env.DataDir() / "Type.qvt";
    const std::string whole = Slurp(path);
    // Every record is intact this time. Only the bytes left over after the last one make the load
    // report damage.
    Spit(path, whole + "stray bytes");

    CEventTypeList loaded;
    EXPECT_FALSE(loaded.LoadFile());
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"One", "Two"}));
    const fs::path copy = env.DataDir() / "Type.qvt.damaged";
    EXPECT_EQ(Slurp(copy), whole + "stray bytes");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_FILE_DAMAGED, path.string(), copy.string()));
    // Saving after such a load gives the file as it was before the stray bytes, counters included;
    // the extra bytes live on only in the copy.
    ASSERT_TRUE(loaded.SaveFile());
    EXPECT_EQ(Slurp(path), whole);
}

TEST(EventTypeList, FirstRunTypesAreTheTenPlaceholdersWithTheirOwnIcons) {
    MessageCapture messages;
    CEventTypeList types;
    CEventType mine = Named("Meeting");
    types.Add(mine);
    types.AddFirstRunTypes();
    // The second call finds every name present and adds nothing. The user's own "Meeting" is
    // likewise left alone, and the skipped names cause no message.
    types.AddFirstRunTypes();
    EXPECT_EQ(Names(types), (std::vector<std::string>{"Meeting", "Alarm", "Birthday", "Appointment", "Holiday",
                                                      "Phone Call", "Payment", "Travel", "TV Programme", "Internet"}));
    EXPECT_EQ(messages.Count(), 0u);
    std::set<int> icons;
    auto cursor = types.GetCursor();
    while (const CEventType* t = cursor.Next()) {
        // "Meeting" was made by the test, so its icon says nothing about the placeholders.
        if (t->GetName() != "Meeting") icons.insert(t->GetIcon());
        if (t->GetName() == "Birthday") {
            EXPECT_EQ(t->GetDuration(), 86400);
            EXPECT_EQ(t->GetRemindBefore(), 86400);
        }
    }
    // Nine added types give nine different numbers. If two shared an icon, the set would be
    // smaller.
    EXPECT_EQ(icons, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST(EventTypeList, FirstRunMeansNeitherDataFileExists) {
    TempEnv env;
    EXPECT_TRUE(IsFirstRun());
    // An empty file is enough: what counts is that it exists, not what it holds.
    Spit(env.DataDir() / "Type.qvt", "");
    EXPECT_FALSE(IsFirstRun());
    // With the type file gone, the last check depends on the events file alone.
    fs::remove(env.DataDir() / "Type.qvt");
    Spit(env.DataDir() / "Evnt.est", "");
    EXPECT_FALSE(IsFirstRun());
}

}  // namespace
