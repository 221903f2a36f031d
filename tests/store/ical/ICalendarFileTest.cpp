// iCalendar export and import: round trips, the exported rules expanded by libical against our
// own occurrences, files in the shapes other programs write, and damaged input.

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Archive.h"
#include "EventType.h"
#include "ICalendarFile.h"
#include "LibIcal.h"
#include "QvEvent.h"
#include "store/FileBytes.h"

namespace {

// Every test runs in one zone with daylight saving, so that TZID, UTC and the zone's clock
// changes all matter. Set before libical first asks for the system's zone.
const bool kZoneSet = [] {
    // The final 1 makes setenv replace a TZ already set in the environment. tzset then makes the C
    // library take it up, which localtime_r in ExpectLibicalAgrees relies on. Being the
    // initialiser of a namespace constant, this runs before main and so before the first test
    // body. Almost every local time expected below assumes this zone.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return true;
}();

using ICalendarFile::ImportResult;

COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return COleDateTime(y, mo, d, h, mi, s); }

// An invalid time gets a fixed word, so two times can be compared as text without formatting a
// date that is none. The date takes the first ten characters of a valid result, which is why
// callers cut it with substr(0, 10).
std::string Show(const COleDateTime& t) {
    if (!t.IsValid()) return "invalid";
    return t.Format("%Y-%m-%d %H:%M:%S");
}

// The tests rely on these values by number. Id is index plus one: 2 is Birthday with a day's lead
// and the only sound, 3 has a comma in its name to put the category's escaping to the test, and 4
// has a lead of 300 that no other type shares. The first type, with id 1, is also what an import
// gives an event whose category matches none.
std::vector<CEventType> Types() {
    std::vector<CEventType> types;
    const char* names[] = {"Appointment", "Birthday", "Meeting, weekly", "Phone Call"};
    const int32_t leads[] = {1800, 86400, 900, 300};
    for (uint32_t i = 0; i < 4; ++i) {
        CEventType t;
        t.SetId(i + 1);
        t.SetName(names[i]);
        t.SetRemindBefore(leads[i]);
        t.SetDuration(3600);
        t.SetSound(i == 1 ? "party.wav" : "");
        types.push_back(t);
    }
    return types;
}

// The lookup that ExportOf hands to the exporter. An id outside 1 to 4, such as 0 or the 77 used
// below, gives an empty name and not an error, so the export has to cope with a type it cannot
// name.
std::string TypeName(uint32_t id) {
    for (const CEventType& t : Types()) {
        if (t.GetId() == id) return t.GetName();
    }
    return std::string();
}

// The fixed stamp keeps DTSTAMP out of the comparisons: two exports of one event can be compared,
// and the tests can look for DTSTAMP:20240101T000000Z literally.
ICalendarFile::ExportResult ExportOf(const std::vector<CQvEvent>& events) {
    ICalendarFile::ExportOptions options;
    options.stamp = 1704067200;  // 2024-01-01 00:00 UTC
    return ICalendarFile::Export(events, TypeName, options);
}

// The import's idea of now is pinned to noon on 15 May 2024, because a past one-time event comes
// in as finished. The board call of 18 January is therefore finished and the dentist of 1 June
// active, whatever day the tests run. Without a typeId each event's type comes from its category;
// with one, that type is given to the events instead.
ImportResult ImportOf(const std::string& text, std::optional<uint32_t> typeId = std::nullopt) {
    ICalendarFile::ImportOptions options;
    options.types = Types();
    options.typeId = typeId;
    options.now = At(2024, 5, 15, 12, 0, 0);
    return ICalendarFile::Import(text, options);
}

ImportResult ImportFixture(const std::string& name) {
    return ImportOf(Slurp(std::filesystem::path(ORLENTA_ICS_FIXTURES) / name));
}

// The one-time fields a one-time event's series keeps; an import rebuilds them from the event.
CQvEvent Plain(CQvEvent e) {
    // Stored compares the series' fields too, even for an event that does not repeat. Start and
    // end are both set to the event's start and the duration is copied, so leftovers of a new
    // object cannot make a good round trip look like a failure. The event is taken by value; the
    // caller's own is not touched.
    CReCurrence& r = e.GetRecurrence();
    r.RemovePattern();
    r.SetEndsOn(0);
    r.SetStart(e.GetStart());
    r.SetEnd(e.GetStart());
    r.SetDuration(e.GetDuration());
    return e;
}

// Plain has to come last, since it copies the start and duration set here into the series. A test
// that changes the start or duration afterwards leaves the series with the old values.
CQvEvent OneTime(const std::string& name, const COleDateTime& start, int32_t duration = 1800, int32_t lead = 600) {
    CQvEvent e;
    e.SetName(name);
    e.SetStart(start);
    e.SetDuration(duration);
    e.SetRemindBefore(lead);
    e.SetTypeId(1);
    return Plain(e);
}

// A series whose event start is its series' start, as the event editor leaves it.
CQvEvent Series(const COleDateTime& start, int kind, const std::function<void(CRePattern*)>& fill) {
    // The kind is set before the pattern is asked for, because each fill callback casts the
    // pattern to the class that belongs to the kind, unchecked. A new helper must pass a matching
    // pair of kind and cast. The duration is written to both event and series, which the round
    // trip compares separately.
    CQvEvent e;
    e.SetName("Series");
    e.SetStart(start);
    e.SetDuration(3600);
    e.SetRemindBefore(900);
    e.SetTypeId(3);
    CReCurrence& r = e.GetRecurrence();
    r.SetStart(start);
    r.SetEnd(start);
    r.SetDuration(3600);
    r.SetPatternKind(kind);
    fill(r.GetPattern());
    return e;
}

CQvEvent Daily(const COleDateTime& start, int32_t n) {
    return Series(start, kDaily, [&](CRePattern* p) { static_cast<CDailyRePattern*>(p)->SetInterval(n); });
}
// The days are the sum of the kSun to kSat bits, so Monday and Friday are 2 + 32 = 34. The sum 0
// is allowed and stands for a series without any day, which has cases of its own below.
CQvEvent Weekly(const COleDateTime& start, int32_t n, int32_t days) {
    return Series(start, kWeekly, [&](CRePattern* p) {
        auto* w = static_cast<CWeeklyRePattern*>(p);
        w->SetInterval(n);
        w->SetDays(days);
    });
}
// Mode 1 makes the pattern go by day of the month; mode 0, in MonthlyWeekday, makes it go by
// ordinal and weekday. In a month too short for the day the month's last day counts, so day 31
// falls on 30 April.
CQvEvent MonthlyDay(const COleDateTime& start, int32_t n, int32_t day) {
    return Series(start, kMonthly, [&](CRePattern* p) {
        auto* m = static_cast<CMonthlyRePattern*>(p);
        m->SetInterval(n);
        m->SetDayOfMonth(day);
        m->SetMode(1);
    });
}
// The ordinal runs from 1 to 5, with 5 for the last one in the month even if there are only four.
// Weekdays here are numbers from 1 for Sunday to 7 for Saturday, not the bits Weekly takes:
// Wednesday is 4 here and 8 there.
CQvEvent MonthlyWeekday(const COleDateTime& start, int32_t n, int32_t ordinal, int32_t weekday) {
    return Series(start, kMonthly, [&](CRePattern* p) {
        auto* m = static_cast<CMonthlyRePattern*>(p);
        m->SetInterval(n);
        m->SetOrdinal(ordinal);
        m->SetWeekday(weekday);
        m->SetMode(0);
    });
}
// The day may be one the month lacks: month 4 with day 31 means 30 April, and month 2 with day 29
// means 28 February outside leap years.
CQvEvent YearlyDate(const COleDateTime& start, int32_t month, int32_t day) {
    return Series(start, kYearly, [&](CRePattern* p) {
        auto* y = static_cast<CYearlyRePattern*>(p);
        y->SetMonth(month);
        y->SetDayOfMonth(day);
        y->SetMode(1);
    });
}
CQvEvent YearlyWeekday(const COleDateTime& start, int32_t month, int32_t ordinal, int32_t weekday) {
    return Series(start, kYearly, [&](CRePattern* p) {
        auto* y = static_cast<CYearlyRePattern*>(p);
        y->SetMonth(month);
        y->SetOrdinal(ordinal);
        y->SetWeekday(weekday);
        y->SetMode(0);
    });
}
// The end takes effect only through the ends-on flag; the date alone does not end a series, as a
// round trip below shows. The end counts as a whole day: a midnight of 30 June still lets an
// occurrence at 18:00 on that day happen.
CQvEvent Until(CQvEvent e, const COleDateTime& end) {
    e.GetRecurrence().SetEndsOn(1);
    e.GetRecurrence().SetEnd(end);
    return e;
}

// Bit n stands for weekday n + 1 in the numbering of MonthlyWeekday, and 127 is the whole week.
constexpr int32_t kSun = 1, kMon = 2, kTue = 4, kWed = 8, kThu = 16, kFri = 32, kSat = 64;

// Every stored field of an event but its id, as the events file would hold it.
std::string Stored(CQvEvent e) {
    // The copy's id is cleared because the id is not part of what a file must bring back.
    // Comparing the archive's bytes is stricter than comparing getters: a difference that Show
    // would hide, such as a fraction of a second, still counts.
    e.SetId(0);
    CArchive ar;
    e.Serialize(ar);
    return ar.Buffer();
}

// A readable account of an event, for the failure messages.
std::string Describe(const CQvEvent& e) {
    std::ostringstream s;
    const CReCurrence& r = e.GetRecurrence();
    s << "type " << e.GetTypeId() << " name \"" << e.GetName() << "\" note \"" << e.GetNote() << "\" state "
      << e.GetState() << " start " << Show(e.GetStart()) << " duration " << e.GetDuration() << " lead "
      << e.GetRemindBefore() << " snooze " << Show(e.GetSnoozeTime()) << "/" << e.GetSnoozeInterval() << " sound \""
      << e.GetSound() << "\" enabled " << e.GetEnabled() << " | series " << Show(r.GetStart()) << " ends "
      << r.GetEndsOn() << " " << Show(r.GetEnd()) << " kind " << r.GetPatternKind() << " \"" << r.GetDescription()
      << "\" duration " << r.GetDuration() << " accepted " << Show(r.GetLastAccepted());
    return s.str();
}

// ---------------------------------------------------------------- round trips

struct RoundTrip {
    // The label becomes the test's name once the characters that are not letters or digits are
    // turned into underscores. Two labels that differ only in such characters would collide.
    const char* label;
    // A function and not an event, so that the event is built inside the test that uses it and not
    // while the table is being set up at start-up.
    std::function<CQvEvent()> make;
};

CQvEvent Named(CQvEvent e, const std::string& name, const std::string& note) {
    e.SetName(name);
    e.SetNote(note);
    return e;
}

// Each event here must export without a note and come back with the same stored bytes.
// AFileCutAtAnyPointNeverBreaksTheImport also exports the whole table as one file and checks names
// in table order, so an event that cannot be exported does not belong here. Many of the one-time
// events are past by ImportOf's clock yet active, so their state must come from the file and not
// from the date.
const RoundTrip kRoundTrips[] = {
    {"plain one-time", [] { return OneTime("Dentist", At(2024, 3, 5, 9, 30)); }},
    {"commas, semicolons, newlines and non-ASCII",
     [] {
         // Comma, semicolon and backslash have a meaning of their own in iCalendar text and need
         // escaping, as do the line breaks. The two newlines at the end of the note must survive
         // as well; trimming the text on either side would lose them.
         return Named(OneTime("x", At(2024, 3, 5, 9, 30)), "Lunch; Anna, Bob \\ Čaja 日本",
                      "Line 1,\nLine 2; € \"q\"\n\n");
     }},
    {"a note with CR LF breaks, a tab and control characters",
     [] { return Named(OneTime("x", At(2024, 3, 5)), "CR\rname\x7f", "one\r\ntwo\tthree\x0c\x01\r\n"); }},
    {"blanks at either end of the texts", [] { return Named(OneTime("x", At(2024, 3, 5)), "  Lunch ", "\tnote \n"); }},
    {"remind-before 0", [] { return OneTime("Alarm", At(2024, 3, 5, 7, 0), 300, 0); }},
    {"remind-before of days", [] { return OneTime("Rent", At(2024, 3, 31, 12, 0), 1800, 3 * 86400 + 3600); }},
    {"reminder after the start", [] { return OneTime("Late", At(2024, 3, 5, 7, 0), 300, -600); }},
    {"no type, a sound, disabled",
     [] {
         // An import gives an event without a category the first type. Type 0 therefore cannot be
         // told from the missing category alone and must come back by other means. The midnight
         // start and duration of 86400 also look like an all-day event, and the lead of 0 must not
         // be replaced by a type's default.
         CQvEvent e = OneTime("Quiet", At(2025, 1, 1, 0, 0), 86400, 0);
         e.SetTypeId(0);
         e.SetSound("bell ring, 2.wav");
         e.SetEnabled(0);
         return e;
     }},
    {"a type that no longer exists",
     [] {
         // TypeName has no name for 77, so no category can lead back to it; the number itself has
         // to make the trip.
         CQvEvent e = OneTime("Orphan", At(2025, 1, 1, 8, 0));
         e.SetTypeId(77);
         return e;
     }},
    {"a type whose name has a comma",
     [] {
         // In CATEGORIES a bare comma separates two categories. Unescaped, the name would read as
         // the two categories Meeting and weekly, and type 3 would not be found.
         CQvEvent e = OneTime("Weekly", At(2025, 1, 1, 8, 0));
         e.SetTypeId(3);
         return e;
     }},
    {"finished",
     [] {
         CQvEvent e = OneTime("Done", At(2023, 1, 1, 8, 0));
         e.Accept();
         return e;
     }},
    {"snoozed",
     [] {
         // The start in 2023 lies before ImportOf's now, where a plain past event would come in
         // finished. The snooze and its interval of 420 seconds must come back instead.
         CQvEvent e = OneTime("Later", At(2023, 1, 1, 8, 0));
         e.Snooze(420);
         return e;
     }},
    {"daily 1", [] { return Daily(At(2024, 1, 1, 8, 0), 1); }},
    {"daily 3 with an end", [] { return Until(Daily(At(2024, 1, 1, 8, 0), 3), At(2024, 6, 30)); }},
    {"daily beyond a rule's interval", [] { return Daily(At(2024, 1, 1, 8, 0), 40000); }},
    {"weekly Mon and Fri", [] { return Weekly(At(2024, 1, 3, 18, 0), 1, kMon | kFri); }},
    {"weekly 2 on the start's day", [] { return Weekly(At(2024, 1, 1, 18, 0), 2, kMon); }},
    {"weekly 3 on three days, ending",
     [] { return Until(Weekly(At(2024, 1, 4, 7, 15), 3, kSun | kWed | kSat), At(2024, 12, 24, 13, 0)); }},
    {"weekly without days", [] { return Weekly(At(2024, 1, 4, 7, 15), 1, 0); }},
    {"monthly day 31", [] { return MonthlyDay(At(2024, 1, 31, 10, 0), 1, 31); }},
    {"monthly day 29 every 2", [] { return MonthlyDay(At(2023, 12, 29, 10, 0), 2, 29); }},
    {"monthly day 1 from the 5th", [] { return MonthlyDay(At(2024, 1, 5, 10, 0), 1, 1); }},
    {"monthly day 0", [] { return MonthlyDay(At(2024, 1, 5, 10, 0), 1, 0); }},
    {"monthly last Wednesday", [] { return MonthlyWeekday(At(2024, 1, 1, 10, 0), 1, 5, 4); }},
    {"monthly second Sunday every 3", [] { return MonthlyWeekday(At(2024, 2, 11, 10, 0), 3, 2, 1); }},
    {"yearly 10 March", [] { return YearlyDate(At(2024, 3, 10, 10, 0), 3, 10); }},
    {"yearly 29 February", [] { return YearlyDate(At(2024, 2, 29, 10, 0), 2, 29); }},
    {"yearly 31 April", [] { return YearlyDate(At(2024, 4, 30, 10, 0), 4, 31); }},
    {"yearly last Monday of May", [] { return YearlyWeekday(At(2024, 5, 27, 10, 0), 5, 5, 2); }},
    {"yearly first Sunday of November, ending",
     [] { return Until(YearlyWeekday(At(2020, 1, 1, 6, 0), 11, 1, 1), At(2030, 11, 3)); }},
    {"an end before the first repeat", [] { return Until(MonthlyDay(At(2024, 1, 20, 9, 0), 1, 5), At(2024, 1, 31)); }},
    {"a series that does not end but keeps an end date",
     [] {
         // The ends-on flag is left at 0 while the end date differs from the start. A rule has no
         // place for an end that does not apply, yet the stored bytes must match.
         CQvEvent e = Weekly(At(2024, 1, 3, 18, 0), 1, kWed);
         e.GetRecurrence().SetEnd(At(2025, 5, 6, 7, 8, 9));
         return e;
     }},
    {"event and series apart, as an older file has them",
     [] {
         // The event stands a year after its series began, lasts 5400 seconds against the series'
         // 3600, and has an accepted time of its own. None of these pairs may be merged into one
         // value on the way.
         CQvEvent e = Weekly(At(2023, 3, 7, 12, 30), 2, kTue | kThu);
         e.SetStart(At(2024, 3, 7, 12, 30));
         e.SetDuration(5400);
         e.GetRecurrence().SetLastAccepted(At(2024, 3, 7, 12, 45, 10));
         return e;
     }},
};

class ICalendarRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The ASSERT lines stop the test before events[0] is read from an empty list. The failure messages
// can call notes.front() because googletest evaluates what is streamed only when the check fails,
// and then the list is not empty.
TEST_P(ICalendarRoundTrip, ExportThenImportGivesTheSameEvent) {
    const CQvEvent original = GetParam().make();
    const auto exported = ExportOf({original});
    ASSERT_EQ(exported.exported, 1u);
    EXPECT_TRUE(exported.notes.empty()) << exported.notes.front();
    const ImportResult imported = ImportOf(exported.text);
    ASSERT_TRUE(imported.isICalendar);
    ASSERT_EQ(imported.events.size(), 1u) << exported.text;
    EXPECT_TRUE(imported.notes.empty()) << imported.notes.front() << "\n" << exported.text;
    EXPECT_EQ(Stored(imported.events[0]), Stored(original))
        << "imported: " << Describe(imported.events[0]) << "\noriginal: " << Describe(original) << "\n"
        << exported.text;
}

INSTANTIATE_TEST_SUITE_P(Events, ICalendarRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& test) {
                             std::string name;
                             for (const char* c = test.param.label; *c; ++c) {
                                 // googletest takes only letters, digits and underscores in these
                                 // names, so "daily 1" becomes daily_1. The cast matters because
                                 // isalnum is undefined for a negative char.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(ICalendarExport, WritesTheStandardPropertiesOthersRead) {
    // The expected lines follow from what Series sets: 3600 seconds give PT1H, the lead of 900
    // gives -PT15M, and type 3 gives the category with its comma escaped.
    CQvEvent e = Until(Weekly(At(2024, 1, 1, 18, 0), 2, kMon | kWed), At(2024, 6, 30));
    e.SetId(0x80000005u);
    e.SetName("Choir");
    e.SetNote("Bring the scores");
    // A uid held in the extras is written as it stands; the id set above, with its top bit on,
    // plays no part in the UID line.
    e.EditExtras().uid = "choir-2024@example.org";
    const std::string text = ExportOf({e}).text;
    for (const char* line : {"BEGIN:VCALENDAR\r\n", "VERSION:2.0\r\n", "BEGIN:VTIMEZONE\r\n", "TZID:Europe/Berlin\r\n",
                             "UID:choir-2024@example.org\r\n", "DTSTAMP:20240101T000000Z\r\n",
                             // Weeks of two counted from the start's Monday: the first repeats fall a week later.
                             "DTSTART;TZID=Europe/Berlin:20240108T180000\r\n", "DURATION:PT1H\r\n", "SUMMARY:Choir\r\n",
                             "DESCRIPTION:Bring the scores\r\n", "CATEGORIES:Meeting\\, weekly\r\n", "BEGIN:VALARM\r\n",
                             "ACTION:DISPLAY\r\n", "TRIGGER:-PT15M\r\n", "END:VEVENT\r\n", "END:VCALENDAR\r\n"}) {
        // Each line is searched for with its CR LF, which pins down how it ends but not where in
        // the file it stands. The order of the properties is free to change.
        EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
    }
    // The end day's last second in Berlin's summer time.
    EXPECT_NE(text.find("RRULE:FREQ=WEEKLY;UNTIL=20240630T215959Z;INTERVAL=2;BYDAY=MO,WE\r\n"), std::string::npos)
        << text;
}

// A month's last day is said as the month's last day, which every reader understands (calcurse
// ignores BYSETPOS and would take the whole list of days); a day that only some months lack
// still needs the list.
TEST(ICalendarExport, TheLastDayOfTheMonthIsWrittenAsSuch) {
    // BYSETPOS=-1 picks the last day of the list that exists in the month: for 28,29,30 that is 28
    // February in 2023, 29 February in 2024 and the 30th in April. Day 28 exists in each month and
    // needs no list. April has 30 days in any year, so its day 31 can be written plainly as 30.
    // The rule text is compared literally, with the order of its parts.
    const struct {
        const char* label;
        CQvEvent event;
        const char* rule;
    } cases[] = {
        {"monthly day 31", MonthlyDay(At(2024, 1, 31, 10, 0), 1, 31), "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1\r\n"},
        {"monthly day 31 every 3", MonthlyDay(At(2024, 1, 31, 10, 0), 3, 31),
         "RRULE:FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=-1\r\n"},
        {"monthly day 30", MonthlyDay(At(2024, 1, 30, 10, 0), 1, 30),
         "RRULE:FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1\r\n"},
        {"monthly day 28", MonthlyDay(At(2024, 1, 28, 10, 0), 1, 28), "RRULE:FREQ=MONTHLY;BYMONTHDAY=28\r\n"},
        {"yearly 29 February", YearlyDate(At(2024, 2, 29, 10, 0), 2, 29),
         "RRULE:FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2\r\n"},
        {"yearly 31 April", YearlyDate(At(2024, 4, 30, 10, 0), 4, 31), "RRULE:FREQ=YEARLY;BYMONTHDAY=30;BYMONTH=4\r\n"},
    };
    for (const auto& c : cases) {
        const std::string text = ExportOf({c.event}).text;
        EXPECT_NE(text.find(c.rule), std::string::npos) << c.label << ": " << c.rule << " missing from\n" << text;
    }
}

// Gives the first UID line without its line break, or an empty string when there is none. The time
// zone that comes earlier in the file does not disturb the search, since "TZID:" does not contain
// "UID:".
std::string UidLine(const std::string& text) {
    const size_t at = text.find("UID:");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("\r\n", at) - at);
}

// The UID is the event's own: the same after a change, on another machine or in another folder.
TEST(ICalendarExport, TheUidOfAnEventIsItsOwn) {
    // Name, start and id are all changed between the two exports, so a UID derived from any of
    // them would differ.
    CQvEvent e = OneTime("Dentist", At(2024, 3, 5, 9, 30));
    e.SetId(42);
    e.EditExtras().uid = "a1b2c3d4e5f60718-0123456789abcdef@orlenta";
    const std::string first = ExportOf({e}).text;
    e.SetName("Dentist, moved");
    e.SetStart(At(2024, 4, 1, 8, 0));
    e.SetId(7);
    EXPECT_EQ(UidLine(first), "UID:a1b2c3d4e5f60718-0123456789abcdef@orlenta");
    EXPECT_EQ(UidLine(ExportOf({e}).text), UidLine(first));
}

// An event of a folder without a side store has no UID of its own yet: its export's UID follows
// from the event alone, so it is the same from one export to the next while the event is.
TEST(ICalendarExport, AnEventWithoutAUidIsNamedByItselfAlone) {
    // The id 42 is 2a in hexadecimal, which is the end the UID is expected to have. The barber
    // below has the same id and start but another name, and must get another UID: ids alone repeat
    // between folders.
    CQvEvent e = OneTime("Dentist", At(2024, 3, 5, 9, 30));
    e.SetId(42);
    const std::string uid = UidLine(ExportOf({e}).text);
    EXPECT_NE(uid.find("-2a@orlenta"), std::string::npos) << uid;
    EXPECT_EQ(UidLine(ExportOf({e}).text), uid);
    CQvEvent other = OneTime("Barber", At(2024, 3, 5, 9, 30));
    other.SetId(42);
    EXPECT_NE(UidLine(ExportOf({other}).text), uid);
}

// UID, SEQUENCE, CREATED and LAST-MODIFIED go out and come back as they were.
TEST(ICalendarExport, TheIdentityOfAnEventGoesOutAndComesBack) {
    CQvEvent e = Weekly(At(2024, 1, 1, 18, 0), 1, kMon);
    e.SetName("Choir");
    // The reference points into e, so what is set here is exported and then also serves as the
    // expected value for the imported uid.
    CEventExtras& x = e.EditExtras();
    x.uid = "040000008200E00074C5B7101A82E00800000000@example.com";
    x.sequence = 4;
    x.created = 1700000000;  // 2023-11-14 22:13:20 UTC
    x.lastModified = 1704100000;  // 2024-01-01 09:06:40 UTC
    const std::string text = ExportOf({e}).text;
    for (const char* line : {"UID:040000008200E00074C5B7101A82E00800000000@example.com\r\n", "SEQUENCE:4\r\n",
                             "CREATED:20231114T221320Z\r\n", "LAST-MODIFIED:20240101T090640Z\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
    }
    const ImportResult back = ImportOf(text);
    ASSERT_EQ(back.events.size(), 1u);
    // Extras are held behind a pointer that may be null, so this must stop the test before the
    // lines below read through it.
    ASSERT_NE(back.events[0].GetExtras(), nullptr);
    EXPECT_EQ(back.events[0].GetExtras()->uid, x.uid);
    EXPECT_EQ(back.events[0].GetExtras()->sequence, 4);
    EXPECT_EQ(back.events[0].GetExtras()->created, 1700000000);
    EXPECT_EQ(back.events[0].GetExtras()->lastModified, 1704100000);
}

// Only the event's start is made invalid. OneTime has already copied the valid one into the
// series, so the export must judge the event by its own start. The second event shows that one bad
// entry does not stop the rest.
TEST(ICalendarExport, AnEventWithoutADateIsSkippedAndTold) {
    CQvEvent bad = OneTime("Broken", At(2024, 3, 5));
    bad.SetStart(COleDateTime(0.0, COleDateTime::invalid));
    bad.SetId(9);
    const auto r = ExportOf({bad, OneTime("Fine", At(2024, 3, 6))});
    EXPECT_EQ(r.exported, 1u);
    EXPECT_EQ(r.skipped, 1u);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "event 9 \"Broken\": skipped: it has no valid start");
    EXPECT_EQ(ICalendarFile::ExportSummary(r, "out.ics"), "exported 1 event to out.ics (skipped: 1)");
}

// ---------------------------------------------------------------- exactness

// The days (and times) on which libical puts the exported event, against the days our own views
// show it, over two years from its series' start.
void ExpectLibicalAgrees(const CQvEvent& e) {
    // Both sides are turned into sorted lists of local times as text, and one comparison covers
    // missing, additional and shifted occurrences. An event that occurs on no day must give two
    // empty lists. The ASSERT macros return from the function, so it has to stay void.
    const std::string text = ExportOf({e}).text;
    LibIcal::Component calendar = LibIcal::Parse(text);
    ASSERT_TRUE(calendar);
    // The pointer belongs to the calendar component, which must stay alive until the expansion
    // below is done.
    icalcomponent* vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_NE(vevent, nullptr);

    // Day numbers count as OLE dates do, where 1 January 1970 is 25569. For a series from 1
    // January 2024 the number is 45292, and (45292 - 25569) * 86400 is 1704067200, that day's
    // midnight in UTC.
    const long firstDay = CPartedDateTime(e.GetRecurrence().GetStart()).DayNumber();
    const long lastDay = firstDay + 2 * 366;
    const icaltimezone* utc = icaltimezone_get_utc_timezone();
    // The window is two days wider at both ends than the days compared. It is cut in UTC while the
    // days are Berlin's, and an occurrence near an end must not be lost to the difference; the
    // loop below drops what lies outside.
    const icaltimetype from =
        icaltime_from_timet_with_zone(static_cast<time_t>((firstDay - 25569L - 2) * 86400L), 0, utc);
    const icaltimetype to = icaltime_from_timet_with_zone(static_cast<time_t>((lastDay - 25569L + 2) * 86400L), 0, utc);
    std::vector<std::string> theirs, ours;
    for (const time_t start : LibIcal::ExpandStarts(vevent, from, to)) {
        struct tm lt {};
        // The instants are turned back into Berlin's clock. A rule that libical expanded in UTC,
        // and not in the zone, would show here as an hour's shift after a clock change.
        localtime_r(&start, &lt);
        const COleDateTime t(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
        const long day = CPartedDateTime(t).DayNumber();
        if (day >= firstDay && day <= lastDay) theirs.push_back(Show(t));
    }
    for (long day = firstDay; day <= lastDay; ++day) {
        const CPartedDateTime d(COleDateTime::FromDayNumber(day, 0));
        // Asking from the day's midnight gives that day's occurrence with its time, so the times
        // are compared as well as the days.
        if (e.OccursOn(d)) ours.push_back(Show(e.GetOccurrence(d.Value())));
    }
    EXPECT_EQ(theirs, ours) << Describe(e) << "\n" << text;
}

struct Exactness {
    const char* label;
    std::vector<CQvEvent> events;
};

// One entry becomes one test, so a failure names the kind of pattern, and the message then
// describes the event itself.
std::vector<Exactness> ExactnessCases() {
    std::vector<Exactness> cases;
    const auto add = [&](const char* label, std::vector<CQvEvent> events) {
        cases.push_back({label, std::move(events)});
    };
    std::vector<CQvEvent> daily;
    // Starting two days before 29 February takes the short intervals across the leap day. The
    // interval of 400 is longer than a year but still repeats once within the 732 days compared.
    for (int n : {1, 2, 3, 7, 30, 400}) daily.push_back(Daily(At(2024, 2, 27, 9, 15), n));
    // With 40000 days between repeats only the first occurrence falls in the range. The case shows
    // that so large an interval does not turn into a smaller one on the way to libical.
    daily.push_back(Daily(At(2024, 1, 1, 9, 0), 40000));
    daily.push_back(Until(Daily(At(2024, 1, 1, 9, 0), 5), At(2024, 7, 31, 23, 0)));
    add("daily", daily);

    // Every start weekday with intervals of 1 to 4 and assorted day sets.
    std::vector<CQvEvent> weekly;
    const int32_t sets[] = {kMon, kMon | kFri, kSun | kSat, kTue | kWed | kThu, 127, kSun};
    // 1 January 2024 is a Monday, so start 0 to 6 runs from Monday to Sunday. The index mixes
    // start and interval to avoid trying each set with each pair: start 0 with n 1 takes sets[1],
    // Monday and Friday, and start 6 with n 4 takes sets[4], the whole week. That makes 28 series
    // which still use each of the six sets.
    for (int start = 0; start < 7; ++start) {
        for (int n = 1; n <= 4; ++n) weekly.push_back(Weekly(At(2024, 1, 1 + start, 19, 0), n, sets[(start + n) % 6]));
    }
    weekly.push_back(Until(Weekly(At(2024, 2, 28, 8, 0), 2, kThu | kFri), At(2024, 10, 4)));
    weekly.push_back(Weekly(At(2024, 2, 28, 8, 0), 1, 0));
    weekly.push_back(Weekly(At(2024, 1, 1, 8, 0), 40000, kMon | kTue));
    add("weekly", weekly);

    // Days 28 to 31 over months of every length and through February of a leap year.
    std::vector<CQvEvent> monthDay;
    for (int day : {1, 15, 28, 29, 30, 31}) {
        // November has 30 days, so the start is held at the 30th when the day is 31. The range
        // from there takes in February 2024 with 29 days and February 2025 with 28.
        for (int n : {1, 2, 5, 12}) monthDay.push_back(MonthlyDay(At(2023, 11, std::min(day, 30), 8, 0), n, day));
    }
    monthDay.push_back(MonthlyDay(At(2024, 1, 20, 8, 0), 1, 5));  // the first repeat next month
    monthDay.push_back(MonthlyDay(At(2024, 1, 20, 8, 0), 1, 0));  // on no day
    // In September day 31 falls on the 30th, the very day the series ends. The end is given as
    // midnight and the event is at 8:00, so this repeat is lost if the end is taken as a moment
    // and not as a day.
    monthDay.push_back(Until(MonthlyDay(At(2024, 1, 31, 8, 0), 1, 31), At(2024, 9, 30)));
    add("monthly day", monthDay);

    std::vector<CQvEvent> monthWeekday;
    for (int ordinal = 1; ordinal <= 5; ++ordinal) {
        for (int weekday = 1; weekday <= 7; ++weekday) {
            // The 35 pairs of ordinal and weekday share the intervals 1 to 4 among them: the first
            // Monday has 1 + (1 + 2) % 4 = 4, the first Wednesday 1 + (1 + 3) % 4 = 1.
            monthWeekday.push_back(MonthlyWeekday(At(2024, 1, 1, 8, 0), 1 + (ordinal + weekday) % 4, ordinal, weekday));
        }
    }
    // The last Wednesday of a 31-day month whose 31st is a Tuesday is the 25th.
    monthWeekday.push_back(MonthlyWeekday(At(2024, 12, 1, 8, 0), 1, 5, 4));
    add("monthly weekday", monthWeekday);

    std::vector<CQvEvent> yearly;
    yearly.push_back(YearlyDate(At(2024, 3, 11, 8, 0), 3, 10));  // asked from 11 March: next year
    yearly.push_back(YearlyDate(At(2023, 3, 1, 8, 0), 2, 29));  // 28 February outside leap years
    yearly.push_back(YearlyDate(At(2023, 1, 1, 8, 0), 2, 28));
    yearly.push_back(YearlyDate(At(2023, 1, 1, 8, 0), 4, 31));
    yearly.push_back(YearlyDate(At(2023, 1, 1, 8, 0), 12, 31));
    // The end day is itself a repeat, which must still be counted.
    yearly.push_back(Until(YearlyDate(At(2023, 1, 1, 8, 0), 6, 15), At(2024, 6, 15)));
    // The ordinal serves as weekday too, from the first Sunday to the last Thursday of February.
    // In 2024 the last Thursday is the 29th, a fifth one; in 2025 it is the 27th, a fourth one. So
    // "last" is tried in both senses.
    for (int ordinal = 1; ordinal <= 5; ++ordinal)
        yearly.push_back(YearlyWeekday(At(2023, 6, 1, 8, 0), 2, ordinal, ordinal));
    add("yearly", yearly);
    return cases;
}

class ICalendarExactness : public ::testing::TestWithParam<Exactness> {};

TEST_P(ICalendarExactness, LibicalExpandsTheExportedRuleToOurOccurrences) {
    // An ASSERT that fails inside the call ends only that call, so the remaining events of the
    // kind are still compared.
    for (const CQvEvent& e : GetParam().events) ExpectLibicalAgrees(e);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ICalendarExactness, ::testing::ValuesIn(ExactnessCases()),
                         [](const ::testing::TestParamInfo<Exactness>& test) {
                             std::string name = test.param.label;
                             // Only blanks are replaced here, so a label in ExactnessCases must be
                             // made of letters, digits and blanks or googletest will refuse the
                             // name.
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name;
                         });

// ---------------------------------------------------------------- files of other programs

const CQvEvent& EventNamed(const ImportResult& r, const std::string& name) {
    // The reference points into r, which must outlive it. When no event has the name, the failure
    // is recorded and an empty static event is returned, so that the caller's next checks have
    // something to read and the reference does not dangle.
    for (const CQvEvent& e : r.events) {
        if (e.GetName() == name) return e;
    }
    ADD_FAILURE() << "no event named " << name;
    static const CQvEvent none;
    return none;
}

std::string AllNotes(const ImportResult& r) {
    std::string s;
    for (const std::string& n : r.notes) s += n + "\n";
    return s;
}

TEST(ICalendarImport, AllDayEventsStartAtMidnightAndKeepTheirDays) {
    // The three events show where the missing values come from: a category that names a type gives
    // that type, no category gives the first one, and without an alarm the lead is the type's. The
    // end of an all-day event is turned into whole days, 86400 seconds each.
    const ImportResult r = ImportFixture("all-day.ics");
    ASSERT_EQ(r.events.size(), 3u) << AllNotes(r);
    EXPECT_TRUE(r.notes.empty()) << AllNotes(r);
    const CQvEvent& birthday = EventNamed(r, "Grandma's birthday");
    EXPECT_EQ(Show(birthday.GetStart()), "2024-04-12 00:00:00");
    EXPECT_EQ(birthday.GetDuration(), 86400);
    EXPECT_EQ(birthday.GetTypeId(), 2u);  // by its category
    EXPECT_EQ(birthday.GetRemindBefore(), 86400) << "no alarm: the type's lead";
    EXPECT_EQ(birthday.GetSound(), "party.wav");
    ASSERT_EQ(birthday.GetRecurrence().GetPatternKind(), kYearly);
    // Asking six years on shows that the yearly pattern was taken over, and not only the first
    // date.
    EXPECT_EQ(Show(birthday.GetOccurrence(At(2030, 1, 1))), "2030-04-12 00:00:00");
    const CQvEvent& holiday = EventNamed(r, "Holiday at the lake");
    EXPECT_EQ(holiday.GetDuration(), 5 * 86400);
    EXPECT_EQ(holiday.GetTypeId(), 1u) << "no category: the first type";
    const CQvEvent& eve = EventNamed(r, "New Year's Eve");
    EXPECT_EQ(eve.GetDuration(), 86400);
    // 36 hours before midnight is noon two days earlier; a lead longer than a day must come
    // through unrounded.
    EXPECT_EQ(eve.GetRemindBefore(), 36 * 3600);
    EXPECT_EQ(eve.GetState(), kActive);
    EXPECT_EQ(holiday.GetState(), kActive);
}

TEST(ICalendarImport, TimesOfAnotherZoneBecomeLocalAndItsClockChangesAreTold) {
    const ImportResult r = ImportFixture("other-zone.ics");
    ASSERT_EQ(r.events.size(), 3u) << AllNotes(r);
    const CQvEvent& board = EventNamed(r, "Board call");
    EXPECT_EQ(Show(board.GetStart()), "2024-01-18 15:00:00");
    EXPECT_EQ(board.GetDuration(), 5400);
    EXPECT_EQ(board.GetRemindBefore(), 900);
    EXPECT_EQ(board.GetNote(), "Quarterly figures, with the board");
    EXPECT_FALSE(board.IsRecurring());
    EXPECT_EQ(board.GetState(), kFinished) << "a past one-time event comes in finished";

    // 09:00 in New York is 15:00 here, but 14:00 in the weeks when only America keeps summer time.
    const CQvEvent& standup = EventNamed(r, "Stand-up");
    ASSERT_EQ(standup.GetRecurrence().GetPatternKind(), kWeekly);
    // New York changed its clocks on 10 March 2024 and Berlin only on 31 March, so on the 11th the
    // meeting is really at 14:00 here. A local weekly pattern has one time of day and keeps 15:00,
    // which is what the note tells the user.
    EXPECT_EQ(Show(standup.GetOccurrence(At(2024, 3, 5))), "2024-03-11 15:00:00");
    // 20:00 there is 02:00 the next day here: the 5th of each month there is the 6th here.
    const CQvEvent& late = EventNamed(r, "Late call");
    // Unlike the stand-up, where only the hour can drift, the day itself differs here. A pattern
    // for the 5th would be wrong month after month, so just one occurrence is kept and the note
    // gives the rule.
    EXPECT_FALSE(late.IsRecurring());
    EXPECT_EQ(Show(late.GetStart()), "2024-03-06 02:00:00");
    const std::string notes = AllNotes(r);
    EXPECT_NE(notes.find("\"Stand-up\" (line 39): its repeats follow Eastern Standard Time's clock changes there; "
                         "here they are kept at 15:00"),
              std::string::npos)
        << notes;
    EXPECT_NE(
        notes.find("\"Late call\" (line 47): its repeat rule (FREQ=MONTHLY;BYMONTHDAY=5) falls on other days here "
                   "than in Eastern Standard Time; imported as a one-time event on 2024-03-06 02:00"),
        std::string::npos)
        << notes;
}

TEST(ICalendarImport, UtcTimesBecomeLocalAndTheFirstAlarmRelativeToTheStartGivesTheLead) {
    const ImportResult r = ImportFixture("utc.ics");
    ASSERT_EQ(r.events.size(), 2u) << AllNotes(r);
    const CQvEvent& dentist = EventNamed(r, "Dentist");
    // 08:00 UTC is 10:00 in Berlin's summer time.
    EXPECT_EQ(Show(dentist.GetStart()), "2024-06-01 10:00:00");
    EXPECT_EQ(dentist.GetDuration(), 3600);
    EXPECT_EQ(dentist.GetRemindBefore(), 7200) << "the fixed-time alarm before it is passed over";
    EXPECT_EQ(dentist.GetState(), kActive);
    // 07:00 UTC is 08:00 here in winter and 09:00 in summer.
    const CQvEvent& yoga = EventNamed(r, "Yoga");
    ASSERT_EQ(yoga.GetRecurrence().GetPatternKind(), kWeekly);
    // By UTC this July date would be at 09:00 here. The series keeps the 08:00 of its winter
    // start, and the note checked below says so.
    EXPECT_EQ(Show(yoga.GetOccurrence(At(2024, 7, 1))), "2024-07-03 08:00:00");
    EXPECT_NE(AllNotes(r).find("\"Yoga\" (line 22): its repeats follow UTC's clock changes there"), std::string::npos)
        << AllNotes(r);
}

TEST(ICalendarImport, CountBecomesTheEndDateOfTheLastRepeat) {
    const ImportResult r = ImportFixture("count.ics");
    ASSERT_EQ(r.events.size(), 4u) << AllNotes(r);
    EXPECT_TRUE(r.notes.empty()) << AllNotes(r);
    struct Case {
        const char* name;
        const char* lastDay;
    } cases[] = {
        {"Course", "2024-01-16"},  // Tu 2, Th 4, Tu 9, Th 11, Tu 16
        {"Team lunch", "2024-03-29"},  // the last Fridays of January to March
        {"Review", "2024-01-26"},  // We 10, Fr 12, We 24, Fr 26 (weeks from Sunday, every second)
        {"Pills", "2024-01-13"},
    };
    for (const Case& c : cases) {
        const CQvEvent& e = EventNamed(r, c.name);
        ASSERT_TRUE(e.IsRecurring()) << c.name;
        EXPECT_EQ(e.GetRecurrence().GetEndsOn(), 1) << c.name;
        EXPECT_EQ(Show(e.GetRecurrence().GetEnd()).substr(0, 10), c.lastDay) << c.name;
        // The end has to be a day of the series as well as the right date; an end that shuts out
        // its own last repeat would leave the series one short of its COUNT.
        EXPECT_TRUE(e.OccursOn(CPartedDateTime(COleDateTime(e.GetRecurrence().GetEnd().m_dt)))) << c.name;
    }
    const CQvEvent& review = EventNamed(r, "Review");
    std::vector<std::string> days;
    // The loop runs on through February, well past the end on 26 January. If the end were not
    // applied, the next repeat, on 7 February, would show up in the list.
    for (COleDateTime d = At(2024, 1, 1); d < At(2024, 3, 1); d += COleDateTimeSpan(1.0)) {
        if (review.OccursOn(CPartedDateTime(d))) days.push_back(Show(d).substr(0, 10));
    }
    EXPECT_EQ(days, (std::vector<std::string>{"2024-01-10", "2024-01-12", "2024-01-24", "2024-01-26"}));
}

TEST(ICalendarImport, ARuleOrlentaCannotExpressIsKeptAndItsOccurrencesFollowIt) {
    const ImportResult r = ImportFixture("unsupported.ics");
    ASSERT_EQ(r.events.size(), 6u) << AllNotes(r);
    // The expected times are those of the file's own rules, not of the nearest pattern: Timesheets
    // moves to Friday 29 March because the 31st is a Sunday, and Lesson passes over Monday 15
    // January.
    const struct {
        const char* name;
        std::vector<std::string> first;  // its first occurrences from 2024-01-01, at most four
    } cases[] = {
        {"Timesheets", {"2024-01-31 16:00:00", "2024-02-29 16:00:00", "2024-03-29 16:00:00", "2024-04-30 16:00:00"}},
        {"Pay day", {"2024-01-01 09:00:00", "2024-01-15 09:00:00", "2024-02-01 09:00:00", "2024-02-15 09:00:00"}},
        // One occurrence a day is what a day shows: the first of it.
        {"Water the plants",
         {"2024-01-01 09:00:00", "2024-01-02 01:00:00", "2024-01-03 01:00:00", "2024-01-04 01:00:00"}},
        {"Feed the cat", {"2024-01-01 09:00:00", "2024-01-02 09:00:00", "2024-01-03 09:00:00", "2024-01-04 09:00:00"}},
        {"Lesson", {"2024-01-08 10:00:00", "2024-01-22 10:00:00", "2024-01-29 10:00:00", "2024-02-05 10:00:00"}},
        {"Leap day", {"2024-02-29 08:00:00", "2025-02-28 08:00:00", "2026-02-28 08:00:00", "2027-02-28 08:00:00"}},
    };
    for (const auto& c : cases) {
        const CQvEvent& e = EventNamed(r, c.name);
        EXPECT_TRUE(e.IsRecurring()) << c.name;
        std::vector<std::string> found;
        COleDateTime from = At(2024, 1, 1);
        while (found.size() < 4) {
            const COleDateTime t = e.GetOccurrence(from);
            // An invalid time means there are no further occurrences. The loop then stops with
            // fewer than four, and the comparison below reports which ones are there.
            if (!t.IsValid()) break;
            found.push_back(Show(t));
            // Going on from the next midnight gives at most one occurrence a day. Water the plants
            // repeats each 4 hours from 09:00 on 1 January, so 13:00, 17:00 and 21:00 are passed
            // over and the next one found is 01:00 on the 2nd.
            from = t.DateOnly() + COleDateTimeSpan(1.0);
        }
        EXPECT_EQ(found, c.first) << c.name;
    }
    const std::vector<std::string> expected = {
        "\"Timesheets\" (line 4): its repeat rule (FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1) is kept as it came "
        "and its occurrences follow it",
        "\"Pay day\" (line 11): its repeat rule (FREQ=MONTHLY;BYMONTHDAY=1,15) is kept as it came and its occurrences "
        "follow it",
        "\"Water the plants\" (line 18): its repeat rule (FREQ=HOURLY;INTERVAL=4) is kept as it came and its "
        "occurrences follow it",
        "\"Feed the cat\" (line 25): its repeat rule (FREQ=DAILY;BYHOUR=9,17) is kept as it came and its occurrences "
        "follow it",
    };
    // Comparing the whole list also shows that Lesson and Leap day come in without a note, and
    // that the notes keep the file's order.
    EXPECT_EQ(r.notes, expected);
}

// ---------------------------------------------------------------- our files changed elsewhere

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. Text that is not found counts as a failure, because
    // otherwise an export whose wording had changed would pass through unedited and the test would
    // check nothing.
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << from << " not in\n" << text;
        return text;
    }
    return text.replace(at, from.size(), to);
}

// The days of the event from..to, as "YYYY-MM-DD".
std::vector<std::string> DaysOf(const CQvEvent& e, const COleDateTime& from, const COleDateTime& to) {
    // Both ends are included, and each day is asked about at the time of day that from carries.
    std::vector<std::string> days;
    for (COleDateTime d = from; d <= to; d += COleDateTimeSpan(1.0)) {
        if (e.OccursOn(CPartedDateTime(d))) days.push_back(Show(d).substr(0, 10));
    }
    return days;
}

TEST(ICalendarImport, OurLastDayOfTheMonthReadsBackInTheFormOfOlderFilesToo) {
    // Series kept apart from their first repeat and ending: what only our own properties carry
    // comes back only when the file's rule is still taken for ours.
    const struct {
        // Both series start before their first repeat: 20 January against 31 January 2024, and 1
        // March 2023 against 29 February 2024. The file's DTSTART is a repeat, so the series' own
        // start is lost unless our properties are believed.
        CQvEvent event;
        const char* older;  // how files written before said the last day
    } cases[] = {
        {Until(MonthlyDay(At(2024, 1, 20, 10, 0), 1, 31), At(2024, 9, 30)), "BYMONTHDAY=28,29,30,31;BYSETPOS=-1"},
        {Until(YearlyDate(At(2023, 3, 1, 10, 0), 2, 29), At(2030, 1, 1)), "BYMONTHDAY=28,29;BYSETPOS=-1"},
    };
    for (const auto& c : cases) {
        const std::string now = ExportOf({c.event}).text;
        // The same file is read twice, once as written now and once with the older wording of the
        // rule. Both must give the original's stored bytes, without a note.
        for (const std::string& text : {now, Replaced(now, "BYMONTHDAY=-1", c.older)}) {
            const ImportResult r = ImportOf(text);
            ASSERT_EQ(r.events.size(), 1u) << text;
            EXPECT_TRUE(r.notes.empty()) << AllNotes(r);
            EXPECT_EQ(Stored(r.events[0]), Stored(c.event))
                << "imported: " << Describe(r.events[0]) << "\noriginal: " << Describe(c.event) << "\n"
                << text;
        }
    }
}

// An exported event that another program changed comes back as the file now says it, whatever
// our own properties kept of it, and the note says what came in.
TEST(ICalendarImport, AnExportedSeriesChangedElsewhereComesBackAsTheFileSaysIt) {
    // The start lies 0.4 seconds past 9:30, finer than the whole seconds of a DTSTART. The exact
    // value can only come from our own property, which must give way once the DTSTART has been
    // moved to another day.
    CQvEvent fraction = OneTime("Once", At(2024, 3, 5, 9, 30) + COleDateTimeSpan(0.4 / 86400));
    const struct {
        const char* label;
        CQvEvent event;
        // Pairs of text to find and text to put in its place, applied in order to the first match
        // of each.
        std::vector<std::pair<std::string, std::string>> edits;
        const char* start;
        bool recurring;
        // With the EXDATE on 3 January the Monday, Wednesday, Friday series goes from the 1st
        // straight to the 5th. When day 31 becomes 15 but DTSTART stays on 31 January, that date
        // still counts as the first occurrence, followed by 15 February and 15 March. No pattern
        // of ours says this, so the rule is kept as it came.
        std::vector<std::string> days;  // its first days in January to April 2024, at most three
        int32_t state;
        const char* note;  // the one note after "(line N): ", empty for none
    } cases[] = {
        {"an occurrence deleted (EXDATE)",
         Weekly(At(2024, 1, 1, 18, 0), 1, kMon | kWed | kFri),
         {{"DURATION:", "EXDATE;TZID=Europe/Berlin:20240103T180000\r\nDURATION:"}},
         "2024-01-01 18:00:00",
         true,
         {"2024-01-01", "2024-01-05", "2024-01-08"},
         kActive,
         ""},
        {"an occurrence deleted from a series kept apart from its first repeat",
         Weekly(At(2024, 1, 2, 18, 0), 1, kMon | kWed | kFri),
         {{"DURATION:", "EXDATE;TZID=Europe/Berlin:20240105T180000\r\nDURATION:"}},
         "2024-01-02 18:00:00",
         true,
         {"2024-01-03", "2024-01-08", "2024-01-10"},
         kActive,
         ""},
        {"day 31 changed to day 15",
         MonthlyDay(At(2024, 1, 31, 10, 0), 1, 31),
         {{"BYMONTHDAY=-1", "BYMONTHDAY=15"}},
         "2024-01-31 10:00:00",
         true,
         {"2024-01-31", "2024-02-15", "2024-03-15"},
         kActive,
         "its repeat rule (FREQ=MONTHLY;BYMONTHDAY=15) is kept as it came and its occurrences follow it"},
        {"day 31 changed to day 15, the start with it",
         MonthlyDay(At(2024, 1, 31, 10, 0), 1, 31),
         {{"BYMONTHDAY=-1", "BYMONTHDAY=15"}, {":20240131T100000", ":20240215T100000"}},
         "2024-02-15 10:00:00",
         true,
         {"2024-02-15", "2024-03-15", "2024-04-15"},
         kActive,
         ""},
        {"other weekdays",
         Weekly(At(2024, 1, 3, 18, 0), 1, kMon | kWed | kFri),
         {{"RRULE:FREQ=WEEKLY;BYDAY=WE,FR,MO;WKST=WE", "RRULE:FREQ=WEEKLY;BYDAY=TU,TH"},
          {":20240103T180000", ":20240104T180000"}},
         "2024-01-04 18:00:00",
         true,
         {"2024-01-04", "2024-01-09", "2024-01-11"},
         kActive,
         ""},
        {"a one-time event moved",
         fraction,
         {{":20240305T093000", ":20240306T093000"}},
         "2024-03-06 09:30:00",
         false,
         {"2024-03-06"},
         kActive,
         ""},
    };
    for (const auto& c : cases) {
        std::string text = ExportOf({c.event}).text;
        // The edits build on each other, so a later one searches the text that the earlier ones
        // left.
        for (const auto& [from, to] : c.edits) text = Replaced(text, from, to);
        const ImportResult r = ImportOf(text);
        ASSERT_EQ(r.events.size(), 1u) << c.label << "\n" << text;
        const CQvEvent& e = r.events[0];
        EXPECT_EQ(Show(e.GetStart()), c.start) << c.label << ": " << Describe(e);
        std::vector<std::string> days = DaysOf(e, At(2024, 1, 1), At(2024, 4, 30));
        // A list shorter than three is left as it is, so the single day of the one-time event is
        // compared exactly.
        if (days.size() > 3) days.resize(3);
        EXPECT_EQ(days, c.days) << c.label << ": " << Describe(e);
        EXPECT_EQ(e.IsRecurring(), c.recurring) << c.label;
        EXPECT_EQ(e.GetState(), c.state) << c.label;
        if (*c.note) {
            ASSERT_EQ(r.notes.size(), 1u) << c.label << "\n" << AllNotes(r);
            // The line number shifts with the edits, so only the text after it is compared. The
            // first "): " is the one that closes the line number; the brackets around the rule in
            // the note are followed by a blank, not a colon.
            const size_t at = r.notes[0].find("): ");
            EXPECT_EQ(r.notes[0].substr(at == std::string::npos ? 0 : at + 3), c.note) << c.label;
        } else {
            EXPECT_TRUE(r.notes.empty()) << c.label << "\n" << AllNotes(r);
        }
    }
}

TEST(ICalendarImport, OtherComponentsAreCountedAndSkipped) {
    const ImportResult r = ImportFixture("vtodo.ics");
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].GetName(), "Pick up parcel");
    EXPECT_EQ(r.otherComponents.at("VTODO"), 2u);
    EXPECT_EQ(r.otherComponents.at("VJOURNAL"), 1u);
    EXPECT_EQ(ICalendarFile::ImportSummary(r, "tasks.ics"),
              "imported 1 event from tasks.ics (skipped: 1 VJOURNAL, 2 VTODO)");
}

TEST(ICalendarImport, FoldedLinesAreJoinedEvenInsideACharacter) {
    // Folding counts octets and not characters, so a line break may stand between the bytes of one
    // UTF-8 character, such as an umlaut or the dash. The lines have to be joined before the text
    // is taken as characters.
    const ImportResult r = ImportFixture("folded.ics");
    ASSERT_EQ(r.events.size(), 1u) << AllNotes(r);
    const CQvEvent& e = r.events[0];
    EXPECT_EQ(e.GetName(), "Besprechung der Jahresplanung mit allen Abteilungsleitern – Räume 1–3");
    EXPECT_EQ(e.GetNote(),
              "Tagesordnung:\n1. Rückblick, Zahlen; Ausblick\n2. Budget für Öffentlichkeitsarbeit und Veranstaltungen "
              "im kommenden Jahr");
    EXPECT_EQ(e.GetTypeId(), 0u + 1u) << "no type is named Meeting: the first type";
    EXPECT_EQ(e.GetDuration(), 5400);
}

TEST(ICalendarImport, TheUsersTypeOverridesTheCategory) {
    const ImportResult r = ImportOf(Slurp(std::filesystem::path(ORLENTA_ICS_FIXTURES) / "all-day.ics"), 4u);
    ASSERT_EQ(r.events.size(), 3u);
    for (const CQvEvent& e : r.events) EXPECT_EQ(e.GetTypeId(), 4u);
    // The file gives this event no alarm, so its lead follows the type chosen by the user: 300
    // seconds from type 4, and not the 1800 of the first type.
    EXPECT_EQ(EventNamed(r, "Holiday at the lake").GetRemindBefore(), 300);
}

// ---------------------------------------------------------------- damaged input

std::string Calendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// Puts three lines before the given ones and one after. An event with two lines of its own is thus
// six lines long.
std::string Vevent(const std::string& lines) {
    return "BEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20240101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

TEST(ICalendarImport, EachBadEventIsSkippedAndToldWhileTheGoodOnesComeIn) {
    const std::string text =
        Calendar(Vevent("DTSTART:20240105T100000\r\nSUMMARY:Good one\r\n") +
                 Vevent("DTSTART:20241345T100000\r\nSUMMARY:Bad date\r\n") +
                 Vevent("DTSTART:tomorrow\r\nSUMMARY:No date\r\n") + Vevent("SUMMARY:Missing start\r\n") +
                 Vevent("DTSTART:20240106T100000\r\nSUMMARY:Odd\r\nFROB;X=1:2\r\nX-WHATEVER:3\r\n"
                        "RRULE:FREQ=SOMETIMES\r\n") +
                 "BEGIN:VEVENT\r\nUID:y\r\nDTSTART:20240107T100000\r\nSUMMARY:Runs on\r\n" +
                 Vevent("DTSTART:20240108T100000\r\nSUMMARY:Good two\r\n") +
                 "BEGIN:VEVENT\r\nDTSTART:20240109T100000\r\nSUMMARY:Cut");
    // The last event in the text has no line break at its end, so the calendar's END is joined to
    // its summary and the file stops inside the event. The event named Runs on is cut in another
    // way: the BEGIN:VEVENT that follows ends it, and Good two is still read.
    const ImportResult r = ImportOf(text);
    ASSERT_TRUE(r.isICalendar);
    std::vector<std::string> names;
    for (const CQvEvent& e : r.events) names.push_back(e.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Good one", "Odd", "Good two"}));
    // Three events without a usable start and two cut short. Odd is not counted, since it comes
    // in, if only as a one-time event.
    EXPECT_EQ(r.damaged, 5u);
    const std::vector<std::string> expected = {
        "\"Bad date\" (line 10): skipped: its DTSTART 20241345T100000 is no valid date",
        "\"No date\" (line 16): skipped: its DTSTART could not be read",
        "\"Missing start\" (line 22): skipped: it has no DTSTART",
        "\"Odd\" (line 27): its repeat rule could not be read; imported as a one-time event on 2024-01-06 10:00",
        "event (line 36): skipped: it is cut short (no END:VEVENT)",
        "event (line 46): skipped: it is cut short (no END:VEVENT)",
    };
    EXPECT_EQ(r.notes, expected);
    EXPECT_EQ(ICalendarFile::ImportSummary(r, "f.ics"), "imported 3 events from f.ics (skipped: 5 damaged events)");
}

TEST(ICalendarImport, ComponentsClosedOutOfOrderAreReadAsTheyWereMeant) {
    // An alarm left open, stray ENDs and an END of the wrong name: the event and its alarm still
    // come in, and libical is given nothing it would complain of on standard error.
    const std::string text = Calendar(
        "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20240105T100000\r\nSUMMARY:Open alarm\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20240106T100000\r\nEND:VTODO\r\n"
        "SUMMARY:Stray end\r\nEND:VALARM\r\nEND:\r\nEND:VEVENT\r\n"
        // Markers as libical reads them too: any case, blanks, parameters.
        "BEGIN : vevent\r\nUID:3\r\nDTSTART:20240107T100000\r\nSUMMARY:Loose\r\n"
        "BEGIN : VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1M\r\nend;X=1:valarm\r\n"
        "END   :VEVENT\r\n");
    // Only the import runs while standard error is captured. The capture is ended before the first
    // check, so a failing one does not stop the test with the stream still redirected.
    testing::internal::CaptureStderr();
    const ImportResult r = ImportOf(text);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    ASSERT_EQ(r.events.size(), 3u) << AllNotes(r);
    EXPECT_EQ(r.events[0].GetName(), "Open alarm");
    // The 5 minutes come from the alarm that was never closed, and the 1 minute further down from
    // the one written with blanks, lower case and a parameter. Both would be the first type's 1800
    // if the alarm were dropped.
    EXPECT_EQ(r.events[0].GetRemindBefore(), 300);
    EXPECT_EQ(r.events[1].GetName(), "Stray end");
    EXPECT_EQ(r.events[2].GetName(), "Loose");
    EXPECT_EQ(r.events[2].GetRemindBefore(), 60);
    EXPECT_TRUE(r.notes.empty()) << AllNotes(r);
}

TEST(ICalendarImport, AZoneWhoseClockChangesEveryHourIsNotUsed) {
    // libical would work out a change every hour since 1601 before it converted the first time.
    const std::string text = Calendar(
        "BEGIN:VTIMEZONE\r\nTZID:Busy\r\nBEGIN:STANDARD\r\nDTSTART:16011104T020000\r\n"
        "RRULE:FREQ=HOURLY\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n" +
        Vevent("DTSTART;TZID=Busy:20240105T100000\r\nSUMMARY:Meeting\r\n"));
    const ImportResult r = ImportOf(text);
    ASSERT_EQ(r.events.size(), 1u);
    // With the zone's offset of -0500 this would be 16:00 in Berlin. The time stays at 10:00
    // because the zone is refused and the time read as local.
    EXPECT_EQ(Show(r.events[0].GetStart()), "2024-01-05 10:00:00");
    EXPECT_EQ(r.notes, (std::vector<std::string>{
                           "\"Meeting\" (line 13): its time zone \"Busy\" is unknown; its times are taken as local"}));
}

TEST(ICalendarImport, AFileThatIsNotICalendarReadsAsNone) {
    for (const std::string& text :
         {std::string(), std::string("\r\n\r\n"), std::string("hello\r\n"), std::string("\x07KAVROLE\x00\x01", 10),
          std::string("BEGIN:VEVENT\r\nEND:VEVENT\r\n"), std::string("BEGIN:VCALENDARX\r\n"),
          std::string(2 << 20, 'B')}) {
        // These texts include one with a NUL byte, which is why its length is given, an event with
        // no calendar around it, a name that only begins like VCALENDAR, and 2 MiB without a line
        // break. The message shows at most 40 characters for the sake of the last one.
        const ImportResult r = ImportOf(text);
        EXPECT_FALSE(r.isICalendar) << text.substr(0, 40);
        EXPECT_TRUE(r.events.empty());
    }
    // A byte-order mark, blank lines and bare line feeds or carriage returns are no obstacle.
    for (const std::string& text :
         {"\xEF\xBB\xBF" + Calendar(Vevent("DTSTART:20240105T100000\r\n")),
          "\r\n \r\n" + Calendar(Vevent("DTSTART:20240105T100000\r\n")),
          std::string("BEGIN:VCALENDAR\rBEGIN:VEVENT\rDTSTART:20240105T100000\rEND:VEVENT\rEND:VCALENDAR\r")}) {
        // The second text begins with an empty line and a line of one blank, which by the folding
        // rule continues the line before it. The third is written out by hand because Calendar and
        // Vevent end their lines with CR LF.
        const ImportResult r = ImportOf(text);
        EXPECT_TRUE(r.isICalendar);
        EXPECT_EQ(r.events.size(), 1u) << text;
    }
}

TEST(ICalendarImport, LongLinesFoldedOrNotAndAFiftyMegabyteFileComeIn) {
    // One description of 48 MB on a single line, another folded every 75 octets, and many events.
    std::string huge(48u << 20, 'x');
    std::string folded;
    // Each piece after the first begins with CR LF and a blank, 77 characters in all with its 74
    // letters. The first has no such start.
    for (size_t i = 0; i < (2u << 20); i += 74) folded += std::string(i ? "\r\n " : "") + std::string(74, 'y');
    std::string body = Vevent("DTSTART:20240105T100000\r\nSUMMARY:Huge\r\nDESCRIPTION:" + huge + "\r\n") +
                       Vevent("DTSTART:20240105T110000\r\nSUMMARY:Folded\r\nDESCRIPTION:" + folded + "\r\n");
    for (int i = 0; i < 20000; ++i)
        body += Vevent("DTSTART:20240105T120000\r\nSUMMARY:Small " + std::to_string(i) + "\r\n");
    const std::string text = Calendar(body);
    // Makes sure that the input really is as large as the test's name says: the two descriptions
    // alone come to 52513825 bytes, just over the 52428800 asked for.
    ASSERT_GT(text.size(), 50u << 20);
    const ImportResult r = ImportOf(text);
    ASSERT_EQ(r.events.size(), 20002u);
    EXPECT_EQ(r.events[0].GetNote().size(), huge.size());
    // With 28340 pieces the folded text has 77 * 28340 - 3 = 2182177 characters. Divided by 77 and
    // rounded down this gives 28339, the number of folds, and taking off 3 characters for each
    // leaves the 2097160 letters of the note.
    EXPECT_EQ(r.events[1].GetNote(), std::string(folded.size() - 3 * (folded.size() / 77), 'y'));
    EXPECT_TRUE(r.notes.empty());
}

TEST(ICalendarImport, AFileCutAtAnyPointNeverBreaksTheImport) {
    std::vector<CQvEvent> events;
    for (const RoundTrip& c : kRoundTrips) events.push_back(c.make());
    const std::string text = ExportOf(events).text;
    size_t last = 0;
    // Steps of 13 put the cuts at changing places within lines, escapes and characters. The last
    // cut may fall up to 12 characters before the end, which touches only the 15 of the closing
    // END:VCALENDAR line. That is why the last round must already hold all the events.
    for (size_t cut = 0; cut <= text.size(); cut += 13) {
        const ImportResult r = ImportOf(text.substr(0, cut));
        // A cut inside the opening BEGIN:VCALENDAR line leaves no calendar to check, so nothing is
        // compared for it.
        if (!r.isICalendar) continue;
        // Events come in whole or not at all, in order, as more of the file is there.
        EXPECT_GE(r.events.size(), last);
        last = r.events.size();
        for (size_t i = 0; i < r.events.size(); ++i) EXPECT_EQ(r.events[i].GetName(), events[i].GetName());
    }
    EXPECT_EQ(last, events.size());
}

TEST(ICalendarImport, OurPropertiesAreTrustedOnlyWhileTheRuleStillMatchesThem) {
    // Another program changed the rule but kept our properties: the rule wins.
    CQvEvent e = Weekly(At(2024, 1, 1, 18, 0), 2, kMon);
    std::string text = ExportOf({e}).text;
    const std::string rule = "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO";
    const size_t at = text.find(rule);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, rule.size(), "RRULE:FREQ=WEEKLY;INTERVAL=3;BYDAY=MO");
    const ImportResult r = ImportOf(text);
    ASSERT_EQ(r.events.size(), 1u);
    const auto* p = static_cast<const CWeeklyRePattern*>(r.events[0].GetRecurrence().GetPattern());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetInterval(), 3);
    EXPECT_EQ(Show(r.events[0].GetOccurrence(At(2024, 1, 1))), "2024-01-08 18:00:00");
    // 21 days after the 8th. Had our own interval of 2 been believed, the answer would be 22
    // January.
    EXPECT_EQ(Show(r.events[0].GetOccurrence(At(2024, 1, 9))), "2024-01-29 18:00:00");
}

TEST(ICalendarImport, AnIntervalTooLargeForLibicalIsNotTakenForAnother) {
    const ImportResult r =
        ImportOf(Calendar(Vevent("DTSTART:20240105T100000\r\nSUMMARY:Rare\r\n"
                                 "RRULE:FREQ=DAILY;INTERVAL=70000\r\n")));
    ASSERT_EQ(r.events.size(), 1u);
    // Cut down to 16 bits, 70000 would become 4464, which looks like a proper interval. The event
    // must come in as one-time with a note, and not as a series with a number that the file does
    // not contain.
    EXPECT_FALSE(r.events[0].IsRecurring());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("has an INTERVAL or COUNT too large to read"), std::string::npos) << r.notes[0];
}

}  // namespace
