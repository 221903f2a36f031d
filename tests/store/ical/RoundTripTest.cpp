// Files as other calendar programs write them, through import, export and import again: the
// events and their occurrences over two years must be those that python's icalendar and dateutil
// find in the originals, and the second import must give back what the first gave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EventType.h"
#include "ICalendarFile.h"
#include "QvEvent.h"
#include "store/FileBytes.h"

namespace {

// The initializer runs while the program's globals are set up, before gtest starts a test, and
// tzset makes the C library take over the new zone. Reference passes the same zone to python; with
// two different zones the local times in the two lists would not agree.
const bool kZoneSet = [] {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return true;
}();

// These two go to the python script as the span to expand. Occurrences has the same span written
// out as dates of its own, so both places must change together.
constexpr char kFirst[] = "2024-01-01";
constexpr char kLast[] = "2025-12-31";

// The name is the one ExportOf gives every event, so an exported file names a type that the next
// import knows. The default reminder of 1800 seconds differs from the 900 and 172800 expected
// below, so those values can only have come from the file's alarms.
std::vector<CEventType> Types() {
    CEventType t;
    t.SetId(1);
    t.SetName("Appointment");
    t.SetRemindBefore(1800);
    t.SetDuration(3600);
    return {t};
}

// Both imports of a round trip go through here with the same types and the same now, so a
// difference between their results comes from the text alone.
ICalendarFile::ImportResult ImportOf(const std::string& text) {
    ICalendarFile::ImportOptions options;
    options.types = Types();
    options.now = COleDateTime(2024, 1, 1, 0, 0, 0);
    return ICalendarFile::Import(text, options);
}

// The stamp is 2024-01-01 00:00 UTC, fixed so that the output doesn't vary with the clock.
std::string ExportOf(const std::vector<CQvEvent>& events) {
    ICalendarFile::ExportOptions options;
    options.stamp = 1704067200;
    return ICalendarFile::Export(
               events, [](uint32_t) { return std::string("Appointment"); }, options)
        .text;
}

// "NAME|YYYY-MM-DD HH:MM" for every occurrence in the span, sorted.
std::vector<std::string> Occurrences(const std::vector<CQvEvent>& events) {
    std::vector<std::string> out;
    const COleDateTime first(2024, 1, 1, 0, 0, 0), last(2025, 12, 31, 23, 59, 59);
    for (const CQvEvent& e : events) {
        COleDateTime from = first;
        // Every pass moves from to a later day, and the span has 731 days, so a daily series ends
        // well below 2000. The limit only stops a runaway loop.
        for (int guard = 0; guard < 2000; ++guard) {
            const COleDateTime t = e.GetOccurrence(from);
            // A series past its end answers with its end day, which lies before from.
            if (!t.IsValid() || t > last || t < from.DateOnly()) break;
            if (t >= first) out.push_back(e.GetName() + "|" + t.Format("%Y-%m-%d %H:%M"));
            if (!e.IsRecurring()) break;
            // The search goes on at the next midnight: after an occurrence on 16 January at 10:00
            // it resumes on 17 January at 00:00. A series therefore contributes at most one entry
            // per day.
            from = t.DateOnly() + COleDateTimeSpan(1.0);
        }
    }
    // The result is compared with the reference position by position, and Difference uses
    // set_difference, which needs sorted input.
    std::sort(out.begin(), out.end());
    return out;
}

// What one list has and the other lacks, for the failure message.
std::string Difference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    std::vector<std::string> extra, missing;
    // Repeated entries are counted: one that occurs twice in got and once in want shows up once as
    // extra.
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::string s = "extra:";
    for (const std::string& e : extra) s += " [" + e + "]";
    s += "\nmissing:";
    for (const std::string& m : missing) s += " [" + m + "]";
    return s;
}

// Runs the script on the original file and returns its output, one entry per line, in the order
// printed. If the pipe can't be opened the list is empty, which the caller must treat as a
// failure.
std::vector<std::string> Reference(const std::filesystem::path& file) {
    const std::string command = "TZ=Europe/Berlin /usr/bin/python3 '" +
                                (std::filesystem::path(ORLENTA_ICS_SCRIPTS) / "expand_ics.py").string() + "' '" +
                                file.string() + "' " + kFirst + " " + kLast;
    // The deleter closes the pipe on every way out and is not called for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> out;
    if (!pipe) return out;
    char line[1024];
    while (fgets(line, sizeof line, pipe.get())) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        out.push_back(s);
    }
    return out;
}

// The part of an event that must survive a round trip, reduced to values that compare with ==.
// Only the number of further reminders counts here, not their times.
struct Shown {
    std::string name, location, uid;
    bool allDay;
    size_t reminders;
    bool operator==(const Shown& o) const {
        return name == o.name && location == o.location && uid == o.uid && allDay == o.allDay &&
               reminders == o.reminders;
    }
};

// Keeps the order of the events, so comparing two results also requires the same order. An event
// without extras looks the same as one whose extras are empty; the round trip test checks
// separately that extras exist.
std::vector<Shown> What(const std::vector<CQvEvent>& events) {
    std::vector<Shown> out;
    for (const CQvEvent& e : events) {
        const CEventExtras* x = e.GetExtras();
        out.push_back(
            {e.GetName(), x ? x->location : "", x ? x->uid : "", e.IsAllDay(), x ? x->moreReminders.size() : 0});
    }
    return out;
}

// Both imports are held against python's list, not only against each other, so an error that the
// first import makes and the second repeats still fails.
TEST(ICalendarRoundTrip, OtherProgramsFilesKeepTheirEventsAndOccurrencesThroughImportAndExport) {
    if (std::system("/usr/bin/python3 -c 'import icalendar, dateutil' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-icalendar and python3-dateutil are needed (scripts/install-deps.sh)";
    }
    for (const char* name : {"thunderbird.ics", "google.ics", "khal.ics", "calcurse.ics"}) {
        const std::filesystem::path file = std::filesystem::path(ORLENTA_ROUND_TRIP_FIXTURES) / name;
        const std::vector<std::string> expected = Reference(file);
        // Without this, a script that printed nothing would agree with an import that found
        // nothing.
        ASSERT_FALSE(expected.empty()) << name;
        const ICalendarFile::ImportResult first = ImportOf(Slurp(file));
        const std::vector<std::string> got = Occurrences(first.events);
        EXPECT_TRUE(got == expected) << name << "\n" << Difference(got, expected);
        const std::string exported = ExportOf(first.events);
        const ICalendarFile::ImportResult second = ImportOf(exported);
        const std::vector<std::string> again = Occurrences(second.events);
        EXPECT_TRUE(again == expected) << name << "\n" << Difference(again, expected) << "\n" << exported;
        EXPECT_TRUE(What(second.events) == What(first.events)) << name << "\n" << exported;
        // The loop below uses one index for both lists, so the test has to stop here if their
        // sizes differ.
        ASSERT_EQ(second.events.size(), first.events.size()) << name;
        for (size_t i = 0; i < first.events.size(); ++i) {
            const CEventExtras* a = first.events[i].GetExtras();
            const CEventExtras* b = second.events[i].GetExtras();
            ASSERT_TRUE(a && b) << name << " " << first.events[i].GetName();
            EXPECT_EQ(b->keptICalendar, a->keptICalendar) << name << " " << first.events[i].GetName();
            EXPECT_EQ(b->keptRule, a->keptRule) << name << " " << first.events[i].GetName();
        }
    }
}

// The pointer leads into the vector passed in and holds only as long as that vector lives
// unchanged. The first match wins; null means there is none.
const CQvEvent* Named(const std::vector<CQvEvent>& events, const std::string& name) {
    for (const CQvEvent& e : events) {
        if (e.GetName() == name) return &e;
    }
    return nullptr;
}

// The same checks run on the first import and on the import of its export, so a value lost in
// writing fails just like one lost in reading.
TEST(ICalendarRoundTrip, TheEventsCarryTheFilesLocationAlarmsAllDayDatesAndIdentity) {
    const std::filesystem::path file = std::filesystem::path(ORLENTA_ROUND_TRIP_FIXTURES) / "thunderbird.ics";
    const ICalendarFile::ImportResult first = ImportOf(Slurp(file));
    const ICalendarFile::ImportResult again = ImportOf(ExportOf(first.events));
    for (const auto* r : {&first, &again}) {
        ASSERT_EQ(r->events.size(), 2u) << "the moved occurrence belongs to its series";
        const CQvEvent* meeting = Named(r->events, "Team meeting");
        ASSERT_TRUE(meeting && meeting->GetExtras());
        EXPECT_EQ(meeting->GetExtras()->uid, "4f1c2d7e-8a3b-4c55-9d21-6e0f5b7a9c11");
        EXPECT_EQ(meeting->GetExtras()->location, "Room 4.12");
        EXPECT_EQ(meeting->GetExtras()->sequence, 2);
        EXPECT_EQ(meeting->GetExtras()->created, 1703067300);  // 2023-12-20 10:15 UTC
        EXPECT_EQ(meeting->GetExtras()->lastModified, 1704875400);  // 2024-01-10 08:30 UTC
        EXPECT_EQ(meeting->GetRemindBefore(), 900);
        // The alarm 900 seconds ahead is the event's own reminder; the one a day ahead, 86400
        // seconds, goes to the further ones.
        EXPECT_EQ(meeting->GetExtras()->moreReminders, std::vector<int32_t>{86400});
        const COleDateTime moved(2024, 1, 23, 14, 0, 0);
        // Asked from 16 January on, the series must answer with the changed occurrence at its new
        // time, 23 January 14:00. Its own name and location are then looked up by that new time.
        EXPECT_EQ(meeting->GetOccurrence(COleDateTime(2024, 1, 16, 0, 0, 0)).Format("%Y-%m-%d %H:%M"),
                  "2024-01-23 14:00");
        EXPECT_EQ(meeting->GetNameOn(moved), "Team meeting (moved)");
        EXPECT_EQ(meeting->GetLocationOn(moved), "Room 2.01");
        const CQvEvent* birthday = Named(r->events, "Mum's birthday");
        ASSERT_TRUE(birthday);
        EXPECT_TRUE(birthday->IsAllDay());
        EXPECT_EQ(birthday->GetRemindBefore(), 2 * 86400);
    }
}

// What other programs need to see in our own file: the kept properties exactly as they came.
TEST(ICalendarRoundTrip, PropertiesAndAlarmsNothingHereUnderstandsAreWrittenBackUnchanged) {
    const std::filesystem::path file = std::filesystem::path(ORLENTA_ROUND_TRIP_FIXTURES) / "google.ics";
    const std::string exported = ExportOf(ImportOf(Slurp(file)).events);
    // The pieces are searched for as raw text, so their order in the file doesn't matter but every
    // byte within them does. The attendee's line break followed by a space is a folded line, and
    // the fold must come back at the same place.
    for (const char* kept :
         {"ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN=Ann\r\n e Example;"
          "X-NUM-GUESTS=0:mailto:anne@example.com\r\n",
          "ORGANIZER;CN=Bob Example:mailto:bob@example.com\r\n", "STATUS:CONFIRMED\r\n", "CLASS:PRIVATE\r\n",
          "BEGIN:VALARM\r\nACTION:EMAIL\r\n", "LOCATION:https://meet.example.com/abc-defg-hij\r\n",
          "DTSTART;VALUE=DATE:20240704\r\n", "UID:5k3m2n1p0q9r8s7t6u5v4w3x2y@google.com\r\n"}) {
        EXPECT_NE(exported.find(kept), std::string::npos) << kept << "\n" << exported;
    }
}

}  // namespace

namespace {

// The text has a RECURRENCE-ID but no event with the repeat rule it belongs to. The result must be
// a one-time event at DTSTART, 23 January 14:00, and not at the replaced time, 22 January 10:00.
TEST(ICalendarRoundTrip, AChangedOccurrenceWithoutItsSeriesComesInOnceUnderNoUidOfItsOwn) {
    const ICalendarFile::ImportResult r = ImportOf(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:series@example.org\r\n"
        "RECURRENCE-ID:20240122T100000\r\nDTSTART:20240123T140000\r\nSUMMARY:Moved\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_FALSE(r.events[0].IsRecurring());
    EXPECT_EQ(r.events[0].GetStart().Format("%Y-%m-%d %H:%M"), "2024-01-23 14:00");
    // Missing extras and an empty UID are equally good here; the check for null comes first
    // because the UID is read through that pointer.
    EXPECT_TRUE(!r.events[0].GetExtras() || r.events[0].GetExtras()->uid.empty())
        << "the series of that UID, if the calendar has it, must not be replaced by one occurrence";
    // Exactly one note must tell the user about it; the size is asserted before the note is read.
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("changes one occurrence of a repeating event"), std::string::npos) << r.notes[0];
}

}  // namespace
