// add: a new event, from the type's defaults and the options given (or one English phrase that
// names them), saved under the data folder's lock; prints its id.

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "Arguments.h"
#include "CommandTable.h"
#include "DataFiles.h"
#include "DateArgs.h"
#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "ExtrasArgs.h"
#include "FirstRun.h"
#include "QuickPhrase.h"
#include "QvEvent.h"
#include "TextTable.h"
#include "TypeChoice.h"
#include "WriteSession.h"

namespace Cli {

namespace {

// The code below looks options up by these same names, so a renamed option has to change in both
// places. The ranges and combinations that the help texts mention are enforced in RecurrenceFrom
// and AddArgsFrom, not by this table.
constexpr OptionSpec kOptions[] = {
    TextOption("--name", "Name (required unless --quick gives it)"),
    TextOption("--quick",
               "The event as an English phrase, e.g. \"Lunch tomorrow 1pm for 1h\", instead of --name, --start, "
               "--duration, --remind-before and the repeat options",
               "PHRASE"),
    TextOption("--note", "Note"),
    TextOption("--start", "Start, \"YYYY-MM-DD HH:MM\""),
    TextOption("--duration", "Duration: seconds, or e.g. 15m, 1h30m, 2d", "LENGTH"),
    ListOption("--remind-before", "Reminder lead: seconds, or e.g. 15m, 1h30m, 2d; again for further reminders",
               "LENGTH"),
    TextOption("--location", "Where it takes place"),
    FlagOption("--all-day", "A whole day (or days): --start may be a day alone"),
    TextOption("--since", "Year a yearly event began, for the age or count it shows", "YEAR"),
    TextOption("--type", "Event type name, in any letter case (default the first type)"),
    TextOption("--sound", "Sound file name"),
    TextOption("--daily", "Every N days", "N"),
    TextOption("--weekly", "Every N weeks (with --days)", "N"),
    TextOption("--days", "Weekdays of a weekly event: Sun,Mon,..."),
    TextOption("--monthly", "Every N months (with --day, or --ordinal and --weekday)", "N"),
    FlagOption("--yearly", "Every year (with --month and --day, or --ordinal and --weekday)"),
    TextOption("--month", "Month of a yearly event, 1-12", "N"),
    TextOption("--day", "Day of the month, 1-31", "N"),
    TextOption("--ordinal", "1-4, or 5 for the last", "N"),
    TextOption("--weekday", "Sun..Sat"),
    TextOption("--until", "Last day of the series, YYYY-MM-DD"),
};

// The repeat options after checking. RecurrenceFrom leaves at most one of dayOfMonth and ordinal
// above 0, and SetRecurrence chooses the pattern's mode by that.
struct RecurrenceArgs {
    int kind = -1;  // -1 none, 0 daily, 1 weekly, 2 monthly, 3 yearly
    // A yearly event keeps the 1, and SetRecurrence does not pass it on.
    int32_t interval = 1;  // days, weeks or months
    int32_t weekDays = 0;  // weekly: bit 0 Sunday .. bit 6 Saturday
    int32_t month = 1;  // yearly
    int32_t dayOfMonth = 0;  // monthly/yearly day-number mode when > 0
    int32_t ordinal = 0;  // weekday mode when > 0
    int32_t weekday = 0;  // 1 Sunday .. 7 Saturday
    std::optional<COleDateTime> until;
};

// The arguments after checking, before any calendar data is looked at. An empty optional means the
// option was not given, so what the type or the phrase set stays in place.
struct AddArgs {
    // Stays empty with --quick; Add then starts from the type's name.
    std::string name;
    std::optional<std::string> note;
    std::optional<COleDateTime> start;
    std::optional<int32_t> duration;
    ExtrasArgs extras;
    // By name, in any letter case (the exact name first); without it, the first type.
    std::optional<std::string> type;
    std::optional<std::string> sound;
    // With --quick the kind stays -1, so Add skips SetRecurrence and leaves whatever recurrence
    // the phrase gave the event.
    RecurrenceArgs recurrence;
    // Read from --quick, over the type's defaults and the start a new event has.
    std::optional<CQuickPhrase> quick;
};

// What --quick names for itself; none of them may come beside it.
constexpr const char* kReplacedByQuick[] = {"--name",   "--start",   "--duration", "--remind-before", "--daily",
                                            "--weekly", "--days",    "--monthly",  "--yearly",        "--month",
                                            "--day",    "--ordinal", "--weekday",  "--until"};

// Takes the three-letter names in any letter case; "Monday" is refused. option is only there to
// begin the message, since --days and --weekday share this function.
int WeekdayNumber(const std::string& name, const std::string& option) {
    static const std::map<std::string, int> kDays = {{"sun", 1}, {"mon", 2}, {"tue", 3}, {"wed", 4},
                                                     {"thu", 5}, {"fri", 6}, {"sat", 7}};
    std::string lower = name;
    // tolower is undefined for negative values, which a plain char may hold for bytes outside
    // ASCII.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = kDays.find(lower);
    // Bad must not return: the next line would otherwise dereference end(). The checks below rely
    // on that in the same way.
    if (it == kDays.end()) Bad(option + ": unknown weekday \"" + VisibleText(name) + "\" (use Sun, Mon, ... Sat)");
    return it->second;
}

// Builds the bit set of RecurrenceArgs::weekDays. "Mon,Fri" gives 1 << 1 and 1 << 5, so 2 + 32 =
// 34. A day named twice changes nothing, and "Mon,,Fri" is refused because its empty item is no
// weekday.
int32_t WeekDaySet(const std::string& list) {
    int32_t set = 0;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ',')) set |= 1 << (WeekdayNumber(item, "--days") - 1);
    // Reached with 0 only for an empty list, from which getline reads no item.
    if (set == 0) Bad("--days: give at least one weekday, e.g. Mon,Fri");
    return set;
}

// Checks the repeat options against each other first and reads their values afterwards, so an
// option that does not belong is reported before a bad number. Without a repeat option the result
// keeps kind -1.
RecurrenceArgs RecurrenceFrom(const OptionSet& add) {
    RecurrenceArgs r;
    const bool daily = add.Given("--daily"), weekly = add.Given("--weekly");
    const bool monthly = add.Given("--monthly"), yearly = add.Flag("--yearly");
    // The flags add up as 0 or 1 each, so a sum above 1 means that two kinds were asked for.
    if (daily + weekly + monthly + yearly > 1) Bad("--daily, --weekly, --monthly, --yearly: choose one");
    const bool hasDay = add.Given("--day"), hasOrdinal = add.Given("--ordinal");
    const bool hasWeekday = add.Given("--weekday");
    if (add.Given("--days") && !weekly) Bad("--days: only with --weekly");
    if ((hasDay || hasOrdinal || hasWeekday) && !monthly && !yearly) {
        // Names the first of the three that was given, so the message speaks of an option the user
        // typed.
        Bad(std::string(hasDay       ? "--day"
                        : hasOrdinal ? "--ordinal"
                                     : "--weekday") +
            ": only with --monthly or --yearly");
    }
    if (add.Given("--month") && !yearly) Bad("--month: only with --yearly");
    if (add.Given("--until") && !(daily || weekly || monthly || yearly)) {
        Bad("--until: only with a recurrence (--daily, --weekly, --monthly or --yearly)");
    }
    if (daily) {
        const int64_t days = WholeNumber("--daily", add.Text("--daily"));
        // The upper bound is the largest int32_t, which keeps the cast below from changing the
        // number.
        if (days < 1 || days > 2147483647) Bad("--daily: the interval must be 1 or more days");
        r.kind = 0;
        r.interval = static_cast<int32_t>(days);
    } else if (weekly) {
        const int64_t weeks = WholeNumber("--weekly", add.Text("--weekly"));
        if (weeks < 1 || weeks > 2147483647) Bad("--weekly: the interval must be 1 or more weeks");
        if (!add.Given("--days")) Bad("--days: required with --weekly (e.g. --days Mon,Fri)");
        r.kind = 1;
        r.interval = static_cast<int32_t>(weeks);
        r.weekDays = WeekDaySet(add.Text("--days"));
    } else if (monthly || yearly) {
        r.kind = monthly ? 2 : 3;
        if (monthly) {
            const int64_t months = WholeNumber("--monthly", add.Text("--monthly"));
            if (months < 1 || months > 12) Bad("--monthly: the interval must be 1 to 12 months");
            r.interval = static_cast<int32_t>(months);
        } else {
            if (!add.Given("--month")) Bad("--month: required with --yearly (1-12)");
            const int64_t month = WholeNumber("--month", add.Text("--month"));
            if (month < 1 || month > 12) Bad("--month: must be 1 to 12");
            // Has to be set before the day is checked, since the lookup in kLongest uses r.month.
            r.month = static_cast<int32_t>(month);
        }
        // Equal means both ways of naming the day were given, or neither. Past this check, a
        // missing --day implies that --ordinal or --weekday is there, and the else branch below
        // asks for the other one.
        if (hasDay == (hasOrdinal || hasWeekday)) {
            Bad("--day: give either --day D or --ordinal N with --weekday DAY");
        }
        if (hasDay) {
            const int64_t day = WholeNumber("--day", add.Text("--day"));
            if (day < 1 || day > 31) Bad("--day: must be 1 to 31");
            // A yearly date must exist in every year, but for 29 February, which falls on the 28th
            // in the others.
            static const int kLongest[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            // For --month 4 --day 31 the entry is 30, so the date is refused. A monthly event is
            // not held to this, as it has no single month to check against.
            if (yearly && day > kLongest[r.month - 1]) {
                Bad("--day: " + std::to_string(day) + " does not exist in month " + std::to_string(r.month) +
                    " of every year");
            }
            r.dayOfMonth = static_cast<int32_t>(day);
        } else {
            if (!hasOrdinal || !hasWeekday) {
                Bad(hasOrdinal ? "--weekday: required with --ordinal" : "--ordinal: required with --weekday");
            }
            const int64_t ordinal = WholeNumber("--ordinal", add.Text("--ordinal"));
            if (ordinal < 1 || ordinal > 5) Bad("--ordinal: must be 1 to 5 (5 = last)");
            r.ordinal = static_cast<int32_t>(ordinal);
            r.weekday = WeekdayNumber(add.Text("--weekday"), "--weekday");
        }
    }
    if (add.Given("--until"))
        r.until = DateOption("--until", add.Text("--until"), DateArgs::ParseDate, "date YYYY-MM-DD");
    return r;
}

// Does the checks that need no calendar data. Run calls it before the folder is looked at, so a
// wrong argument found here ends the command with nothing locked or written. now is what the
// phrase is read against.
AddArgs AddArgsFrom(const OptionSet& add, const COleDateTime& now) {
    AddArgs a;
    if (add.Given("--quick")) {
        for (const char* option : kReplacedByQuick) {
            // Refused rather than ignored, so that the phrase and an option cannot disagree about
            // the same thing. --note, --type, --sound and the extras may still accompany a phrase.
            if (add.Given(option)) Bad(std::string("--quick: not with ") + option + " (the phrase names it)");
        }
        a.quick = CQuickPhrase::Parse(add.Text("--quick"), now);
        if (add.Given("--note")) a.note = add.Text("--note");
        if (add.Given("--type")) a.type = add.Text("--type");
        if (add.Given("--sound")) a.sound = add.Text("--sound");
        // The phrase names no place, whole day or year of beginning.
        a.extras = ExtrasArgsFrom(add);
        return a;
    }
    if (!add.Given("--name")) Bad("--name: required (or the whole event as a phrase with --quick)");
    a.name = add.Text("--name");
    if (add.Given("--note")) a.note = add.Text("--note");
    // Read before --start, because whether the event is an all-day one decides how StartArgument
    // reads the start.
    a.extras = ExtrasArgsFrom(add);
    if (add.Given("--start")) a.start = StartArgument(add, a.extras.allDay);
    if (add.Given("--duration")) a.duration = Length("--duration", add.Text("--duration"));
    if (add.Given("--type")) a.type = add.Text("--type");
    if (add.Given("--sound")) a.sound = add.Text("--sound");
    a.recurrence = RecurrenceFrom(add);
    // Has to follow RecurrenceFrom, which sets the kind; 3 is yearly.
    if (a.extras.since && a.recurrence.kind != 3) Bad("--since: only with --yearly");
    return a;
}

// Writes the checked repeat options into the event's recurrence. It copies the event's start and
// duration, so Add calls it after the type, the phrase and the options have had their say on both.
void SetRecurrence(CQvEvent& event, const RecurrenceArgs& r) {
    CReCurrence& rec = event.GetRecurrence();
    rec.SetStart(event.GetStart());
    rec.SetDuration(event.GetDuration());
    // Must come before GetPattern: the casts below go by the class of the pattern, which has to be
    // the one for this kind.
    rec.SetPatternKind(r.kind);
    CRePattern* pattern = rec.GetPattern();
    if (auto* d = dynamic_cast<CDailyRePattern*>(pattern)) {
        d->SetInterval(r.interval);
    } else if (auto* w = dynamic_cast<CWeeklyRePattern*>(pattern)) {
        w->SetInterval(r.interval);
        w->SetDays(r.weekDays);
    } else if (auto* m = dynamic_cast<CMonthlyRePattern*>(pattern)) {
        m->SetInterval(r.interval);
        // Mode 1 goes by the day of the month, mode 0 by ordinal and weekday. The setters of the
        // other mode are skipped, so a 0 meaning "not given" does not reach the pattern.
        m->SetMode(r.dayOfMonth > 0 ? 1 : 0);
        if (r.dayOfMonth > 0) m->SetDayOfMonth(r.dayOfMonth);
        if (r.ordinal > 0) m->SetOrdinal(r.ordinal);
        if (r.weekday > 0) m->SetWeekday(r.weekday);
    } else if (auto* y = dynamic_cast<CYearlyRePattern*>(pattern)) {
        y->SetMonth(r.month);
        y->SetMode(r.dayOfMonth > 0 ? 1 : 0);
        if (r.dayOfMonth > 0) y->SetDayOfMonth(r.dayOfMonth);
        if (r.ordinal > 0) y->SetOrdinal(r.ordinal);
        if (r.weekday > 0) y->SetWeekday(r.weekday);
    }
    // Without --until the recurrence's end settings are left as they are.
    if (r.until) {
        rec.SetEndsOn(1);
        rec.SetEnd(*r.until);
    }
}

// Works in a fixed order: lock, read, build the event, check it, write. Failures before the write
// leave the calendar's files as they were. A refused argument returns kBadArguments, while trouble
// with the folder or its files returns kFailed.
int Add(const AddArgs& args, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    // Comes before IsFirstRun, so that another command cannot set up the folder between the
    // question and the write that depends on its answer.
    if (!session.Begin(err)) return kFailed;
    // A new folder gets its files only once the arguments have proved good; until then its
    // types are the first ones, as they will be written.
    const bool newCalendar = IsFirstRun();
    CEventList* events = nullptr;
    // An existing event file that was not read whole stops the command here, before the type is
    // looked up.
    if (!newCalendar && !(events = session.Events(err))) return kFailed;

    CQvEvent event;
    {
        // Lives only in this block. That is enough, because the chosen type is copied out of the
        // list and the event takes its id and defaults before the block ends.
        CEventTypeList firstTypes;
        CEventTypeList* types = &firstTypes;
        if (newCalendar) {
            // The id the event takes from here has to be the one the type file gets when
            // WriteFirstRunFiles creates it.
            firstTypes.AddFirstRunTypes();
        } else if (!args.type) {
            // The first type is read before any damage after it; the type file is not written.
            types = &GetEventTypeList();
        } else if (!(types = session.Types(err))) {
            return kFailed;
        }
        // Without a type named, the first one, as the calendar window's New gives.
        CEventType type;
        std::string problem;
        // When a type was named, this call has already filled type, and the condition after it
        // does not go on to First.
        if (args.type && !TypeChoice::Named(*types, *args.type, type, problem)) {
            err << "orlenta-cli: --type: " << problem << '\n';
            return kBadArguments;
        }
        // If the list is empty, no type id or defaults are set, and with --quick the name comes
        // from a default-made CEventType.
        if (args.type || TypeChoice::First(*types, type)) {
            event.SetTypeId(type.GetId());
            event.TakeTypeDefaults(type);
        }
        // A phrase of only a time names the event after its type, as the calendar window's New does.
        event.SetName(args.quick ? type.GetName() : args.name);
    }
    // From here on later steps override earlier ones: the phrase goes over the type's defaults and
    // name, and the options that were given go over both.
    if (args.quick) args.quick->ApplyTo(event);
    if (args.note) event.SetNote(*args.note);
    if (args.start) event.SetStart(*args.start);
    if (args.duration) event.SetDuration(*args.duration);
    if (args.sound) event.SetSound(*args.sound);
    const RecurrenceArgs& r = args.recurrence;
    // Compared by day, so a series may end on the day it starts: with a start at 09:00 on the
    // 10th, the 10th is accepted and the 9th refused. It waits until now because the start may be
    // one the user did not give.
    if (r.until && *r.until < event.GetStart().DateOnly()) {
        // The first 16 characters are the date and time down to the minute, as in "YYYY-MM-DD
        // HH:MM".
        err << "orlenta-cli: --until: " << DateArgs::FormatDate(*r.until) << " is before the start, "
            << DateArgs::FormatDateTime(event.GetStart()).substr(0, 16) << '\n';
        return kBadArguments;
    }
    if (r.kind >= 0) SetRecurrence(event, r);
    // The last argument tells whether the user gave a duration, which the event alone no longer
    // shows: its duration may equally come from the type.
    ApplyExtras(event, args.extras, args.duration.has_value());

    if (newCalendar) {
        // events is still null for a new calendar. The list is asked for only after the files
        // exist, and passes the same check as that of an existing calendar.
        if (!WriteFirstRunFiles() || !(events = session.Events(err))) return kFailed;
    }
    if (!events->Add(event)) return kFailed;
    if (!events->SaveFile()) return kFailed;
    // Printed only after the save succeeded, so a script that reads an id can count on the event
    // being in the file.
    out << event.GetId() << '\n';
    return kOk;
}

int Run(const Invocation& how) {
    // These options carry free text, names or dates. They are checked before AddArgsFrom reads
    // them, so the phrase and date parsers and the saved event do not meet malformed bytes from
    // them.
    RequireUtf8(how.options, "--name");
    RequireUtf8(how.options, "--quick");
    RequireUtf8(how.options, "--note");
    RequireUtf8(how.options, "--start");
    RequireUtf8(how.options, "--type");
    RequireUtf8(how.options, "--sound");
    RequireUtf8(how.options, "--days");
    RequireUtf8(how.options, "--weekday");
    RequireUtf8(how.options, "--until");
    RequireUtf8(how.options, "--location");
    const AddArgs args = AddArgsFrom(how.options, how.now);
    // Comes after the arguments are read, so a mistyped option is reported even when the folder
    // could not be used.
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return Add(args, how.out, how.err);
}

}  // namespace

const Command kAddCommand = DefineCommand("add", "Add an event and print its id", kOptions, Run);

}  // namespace Cli
