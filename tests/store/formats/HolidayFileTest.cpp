/*
 * Checks how CHolidayFile turns comma-separated holiday lines into yearly recurring events. The
 * tests follow the data: ParseLine judges one line, Parse a whole text, BuildEvent makes one event
 * of a holiday and a type list, and Import does all this from a file on disk and saves the events.
 * The tests that import make a TempEnv first, since the file they read and the saved events file
 * lie in its folders. New events start on the current day, so a test that compares their dates
 * either holds the clock or passes the day in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Clock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FileBytes.h"
#include "HolidayFile.h"
#include "MessageCapture.h"
#include "RePattern.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Holiday = CHolidayFile::Holiday;

// The first line looks like a holiday but is never read; the others end in CR LF or LF, and the
// last in nothing.
const std::string kFile =
    "First line,1,1,1\r\n"
    "New Year,1,1,1\r\n"
    "Thanksgiving,2,4,5,11\n"
    "Bad month,1,13,1\r\n"
    "Kind three,3,1,1\n"
    "letters,1,x,y\r\n"
    "\n"
    "Leap day,1,2,30";

// Holds the clock at a moment for the length of a test.
struct FixedClock {
    explicit FixedClock(const COleDateTime& now) {
        // The lambda keeps its own copy of the moment, so the source stays valid after the
        // constructor's argument is gone.
        Clock::SetSource([now] { return now; });
    }
    // Runs also when a failed ASSERT leaves the test early, so the held moment does not leak into
    // the next test.
    ~FixedClock() { Clock::SetSource({}); }
};

// Copies the events out in list order, so that a test can index them after the cursor is gone.
std::vector<CQvEvent> Recurring(CEventList& events) {
    std::vector<CQvEvent> all;
    auto cursor = events.Recurring().GetCursor();
    while (const CQvEvent* e = cursor.Next()) all.push_back(*e);
    return all;
}

// The cast is unchecked: call it only for an event whose pattern kind is kYearly. The reference
// points into the event, which must outlive it.
const CYearlyRePattern& Yearly(const CQvEvent& e) {
    return *static_cast<const CYearlyRePattern*>(e.GetRecurrence().GetPattern());
}

// The kind decides how the numbers after it are read. Kind 1 is month, day; kind 2 is ordinal,
// weekday, month, so "2,4,5,11" is the fourth Thursday of November, with weekdays counted from
// Sunday as 1 and ordinal 5 meaning the last. The fields a kind does not use are expected to be 0.
TEST(HolidayFile, LineRules) {
    const struct {
        std::string line;
        bool taken;
        Holiday expected;  // name, kind, month, day, ordinal, weekday
    } cases[] = {
        {"New Year,1,1,1", true, {"New Year", 1, 1, 1, 0, 0}},
        {"Thanksgiving,2,4,5,11", true, {"Thanksgiving", 2, 11, 0, 4, 5}},
        {"Ides,1,3,15", true, {"Ides", 1, 3, 15, 0, 0}},  // a one-digit month does not limit the day
        {"Leap,1,2,30", true, {"Leap", 1, 2, 30, 0, 0}},  // within 1..31, so taken
        {" Padded ,1,7,4", true, {" Padded ", 1, 7, 4, 0, 0}},
        {"Digits first,1,12,25th", true, {"Digits first", 1, 12, 25, 0, 0}},
        {"More commas,1,12,25,x", true, {"More commas", 1, 12, 25, 0, 0}},
        {"Last Monday,2,5,2,5", true, {"Last Monday", 2, 5, 0, 5, 2}},
        {",1,6,6", true, {"", 1, 6, 6, 0, 0}},
        {"Caf\xe9,1,5,1", true, {"Caf\xc3\xa9", 1, 5, 1, 0, 0}},  // Windows-1252 made UTF-8
        {"Month 13,1,13,1", false, {}},
        {"Month 0,1,0,1", false, {}},
        {"Day 0,1,1,0", false, {}},
        {"Day 32,1,1,32", false, {}},
        {"Letters,1,ab,cd", false, {}},
        {"Kind three,3,1,1", false, {}},
        {"Kind zero,0,1,1", false, {}},
        {"Blank before the kind, 1,1,1", false, {}},
        {"Too few,1,1", false, {}},
        {"Kind two too few,2,1,1", false, {}},
        {"No comma", false, {}},
        {"", false, {}},
        {"Ordinal 6,2,6,1,1", false, {}},
        {"Weekday 0,2,1,0,1", false, {}},
        {"Weekday 8,2,1,8,1", false, {}},
        {"Month 13 weekday,2,1,1,13", false, {}},
        {"Huge,1,99999999999999999999,1", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Holiday h;
        // Fatal, because the fields of a line wrongly taken or refused mean nothing. A refused
        // line's Holiday is not looked at, so nothing is promised about what it then holds.
        ASSERT_EQ(CHolidayFile::ParseLine(c.line, h), c.taken);
        if (!c.taken) continue;
        EXPECT_EQ(h.name, c.expected.name);
        EXPECT_EQ(h.kind, c.expected.kind);
        EXPECT_EQ(h.month, c.expected.month);
        EXPECT_EQ(h.day, c.expected.day);
        EXPECT_EQ(h.ordinal, c.expected.ordinal);
        EXPECT_EQ(h.weekday, c.expected.weekday);
    }
}

TEST(HolidayFile, TheFirstLineIsSkippedAndBothLineEndsAreRead) {
    const std::vector<Holiday> holidays = CHolidayFile::Parse(kFile);
    // Of the eight lines, the first is skipped, and the month 13, kind 3, letters and empty lines
    // are dropped without ending the parse, which leaves three.
    ASSERT_EQ(holidays.size(), 3u);
    EXPECT_EQ(holidays[0].name, "New Year");
    EXPECT_EQ(holidays[1].name, "Thanksgiving");
    EXPECT_EQ(holidays[1].month, 11);  // read to the line's end, without its CR or LF
    EXPECT_EQ(holidays[2].name, "Leap day");
    EXPECT_EQ(holidays[2].day, 30);
    // A valid holiday is still lost when it stands on the first line.
    EXPECT_TRUE(CHolidayFile::Parse("New Year,1,1,1").empty());
    EXPECT_TRUE(CHolidayFile::Parse("").empty());
}

TEST(HolidayFile, ImportAddsYearlyEventsOfTheHolidayType) {
    TempEnv env;
    const fs::path path = env.Root() / "us.hdy";
    Spit(path, kFile);
    CEventTypeList types;
    CEventType holiday;
    holiday.SetName("Holiday");
    holiday.SetDuration(43200);
    holiday.SetRemindBefore(3600);
    holiday.SetSound("holiday.wav");
    // The type must be in the list before the import, as the events take their type id and
    // defaults from it.
    ASSERT_NE(types.Add(holiday), nullptr);
    CEventList events;
    // An afternoon moment, so that the midnight expected below shows that the time of day is cut
    // off.
    FixedClock clock(COleDateTime(2027, 3, 10, 15, 42, 7));
    MessageCapture messages;

    const CTransferResult result = CHolidayFile::Import(path, types, events);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.events, 3u);
    EXPECT_TRUE(messages.Texts().empty());
    const std::vector<CQvEvent> added = Recurring(events);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(events.OneTime().GetCount(), 0u);

    const COleDateTime today(2027, 3, 10, 0, 0, 0);
    for (const CQvEvent& e : added) {
        SCOPED_TRACE(e.GetName());
        EXPECT_EQ(e.GetStart(), today);
        EXPECT_EQ(e.GetRecurrence().GetStart(), today);
        // The end equals the start, but with ends-on 0 it does not stop the recurrence: the
        // occurrences checked below all fall after it.
        EXPECT_EQ(e.GetRecurrence().GetEnd(), today);
        EXPECT_EQ(e.GetRecurrence().GetEndsOn(), 0);
        // The recurrence keeps a whole day, while the event's own duration becomes the type's
        // 43200.
        EXPECT_EQ(e.GetRecurrence().GetDuration(), 86400);
        EXPECT_EQ(e.GetRecurrence().GetPatternKind(), kYearly);
        EXPECT_EQ(e.GetTypeId(), holiday.GetId());
        // The type's defaults replace the one day of remind-before.
        EXPECT_EQ(e.GetRemindBefore(), 3600);
        EXPECT_EQ(e.GetDuration(), 43200);
        EXPECT_EQ(e.GetSound(), "holiday.wav");
    }
    // A mode other than 0 goes by month and day of month; mode 0 goes by ordinal and weekday.
    EXPECT_NE(Yearly(added[0]).GetMode(), 0);
    EXPECT_EQ(Yearly(added[0]).GetMonth(), 1);
    EXPECT_EQ(Yearly(added[0]).GetDayOfMonth(), 1);
    // 1 January 2027 is already past on 10 March, so the next occurrence is in 2028.
    EXPECT_EQ(added[0].GetOccurrence(today), COleDateTime(2028, 1, 1, 0, 0, 0));
    // The fourth Thursday of November.
    EXPECT_EQ(Yearly(added[1]).GetMode(), 0);
    // 1 November 2027 is a Monday, so the Thursdays are 4, 11, 18 and 25. In 2028 it is a
    // Wednesday, and the fourth Thursday is the 23rd.
    EXPECT_EQ(added[1].GetOccurrence(COleDateTime(2027, 11, 1, 0, 0, 0)), COleDateTime(2027, 11, 25, 0, 0, 0));
    EXPECT_EQ(added[1].GetOccurrence(COleDateTime(2028, 11, 1, 0, 0, 0)), COleDateTime(2028, 11, 23, 0, 0, 0));
    // Day 30 of February is kept as read, not cut to the month's length.
    EXPECT_EQ(Yearly(added[2]).GetDayOfMonth(), 30);

    // The test never saves, so what a second list loads here was written by Import itself.
    CEventList saved;
    ASSERT_TRUE(saved.LoadFile());
    EXPECT_EQ(saved.SaveToBytes(), events.SaveToBytes());
}

// The name is compared with case, so "holiday" leaves the event untyped with the defaults of 86400
// and 1800 seconds. The type's start replaces today only when its use-start is set; its
// remind-before and duration apply either way.
TEST(HolidayFile, TheHolidayTypeIsAppliedByItsExactName) {
    const COleDateTime today(2027, 3, 10, 0, 0, 0);
    const COleDateTime typeStart(2027, 1, 1, 9, 30, 0);
    const struct {
        const char* typeName;
        int32_t useStart;
        bool typed;
        COleDateTime start;
        int32_t remindBefore, duration;
    } cases[] = {
        {"Holiday", 0, true, today, 600, 7200},
        {"Holiday", 1, true, typeStart, 600, 7200},
        {"holiday", 0, false, today, 86400, 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeName << ", use-start " << c.useStart);
        CEventTypeList types;
        CEventType t;
        t.SetName(c.typeName);
        t.SetUseStart(c.useStart);
        t.SetStart(typeStart);
        t.SetRemindBefore(600);
        t.SetDuration(7200);
        types.Add(t);
        Holiday h;
        ASSERT_TRUE(CHolidayFile::ParseLine("Christmas,1,12,25", h));
        const CQvEvent e = CHolidayFile::BuildEvent(h, today, types);
        EXPECT_EQ(e.GetName(), "Christmas");
        EXPECT_EQ(e.GetTypeId(), c.typed ? t.GetId() : 0u);
        EXPECT_EQ(e.GetStart(), c.start);
        EXPECT_EQ(e.GetRemindBefore(), c.remindBefore);
        EXPECT_EQ(e.GetDuration(), c.duration);
        // Stays today even in the case where the event's own start moves to the type's 1 January,
        // 9:30.
        EXPECT_EQ(e.GetRecurrence().GetStart(), today);
    }
}

TEST(HolidayFile, AFileOfOnlyItsFirstLineAddsNothingAndStillSavesTheEventsFile) {
    TempEnv env;
    const fs::path path = env.Root() / "empty.hdy";
    Spit(path, "Name,Kind,Month,Day\r\n");
    CEventTypeList types;
    CEventList events;
    const CTransferResult result = CHolidayFile::Import(path, types, events);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.events, 0u);
    // The size of an events file that holds no events: the save takes place although nothing was
    // added.
    EXPECT_EQ(Slurp(env.DataDir() / "Evnt.est").size(), 34u);
}

TEST(HolidayFile, AFileThatCannotBeReadIsToldAndAddsNothing) {
    TempEnv env;
    CEventTypeList types;
    CEventList events;
    MessageCapture messages;
    const fs::path path = env.Root() / "none.hdy";
    EXPECT_EQ(CHolidayFile::Import(path, types, events).outcome, CTransferResult::unreadable);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{path.string() + " was not found."});
    EXPECT_EQ(events.GetCount(), 0u);
    // Unlike an import that finds no holidays, a failed one must not write the events file at all.
    EXPECT_FALSE(fs::exists(env.DataDir() / "Evnt.est"));
}

}  // namespace
