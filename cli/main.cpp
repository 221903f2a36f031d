// orlenta-cli: the command-line companion of Orlenta, for scripts and terminal users.

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "Clock.h"
#include "Commands.h"
#include "DateArgs.h"
#include "EventTypeList.h"
#include "LoadReport.h"
#include "MessageSink.h"
#include "TextCodec.h"
#include "TextTable.h"

namespace {

// A one-line complaint about one argument, exit status 2.
struct BadArgument {
    std::string message;
};

[[noreturn]] void Bad(const std::string& message) { throw BadArgument{message}; }

COleDateTime DateOption(const std::string& name, const std::string& text,
                        std::optional<COleDateTime> (*parse)(const std::string&), const char* form) {
    const auto t = parse(text);
    if (!t) Bad(name + ": expected a valid " + form + ", got \"" + VisibleText(text) + "\"");
    return *t;
}

// A whole number in decimal digits only: "0x7f" or "010" might be read as another number than
// the user means. Numbers too large for the range are told as out of it by the caller.
int64_t WholeNumber(const std::string& option, const std::string& text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) {
        Bad(option + ": expected a whole number in decimal digits, got \"" + VisibleText(text) + "\"");
    }
    int64_t n = 0;
    for (char c : text) n = std::min<int64_t>(n * 10 + (c - '0'), INT64_C(1) << 40);
    return n;
}

int32_t Length(const std::string& option, const std::string& text) {
    std::string why;
    const std::optional<int32_t> seconds = DateArgs::ParseLength(text, why);
    if (!seconds) Bad(option + ": \"" + VisibleText(text) + "\" " + VisibleText(why));
    return *seconds;
}

int WeekdayNumber(const std::string& name, const std::string& option) {
    static const std::map<std::string, int> kDays = {{"sun", 1}, {"mon", 2}, {"tue", 3}, {"wed", 4},
                                                     {"thu", 5}, {"fri", 6}, {"sat", 7}};
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = kDays.find(lower);
    if (it == kDays.end())
        Bad(option + ": unknown weekday \"" + VisibleText(name) + "\" (use Sun, Mon, ... Sat)");
    return it->second;
}

int32_t WeekDaySet(const std::string& list) {
    int32_t set = 0;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ',')) set |= 1 << (WeekdayNumber(item, "--days") - 1);
    if (set == 0) Bad("--days: give at least one weekday, e.g. Mon,Fri");
    return set;
}

struct Parsed {
    std::string dataDir;
    bool create = false;
    bool json = false;
    // export-ics, import-ics
    std::string icsFile, icsType;
    // agenda
    std::string from, days;
    // due
    std::string at;
    // add
    std::string name, note, start, type, sound, weekDays, weekday, until, duration, remindBefore;
    // Read as whole numbers once the command is known to be add.
    std::string daily, weekly, monthly, day, month, ordinal;
    bool yearly = false;
    // delete
    std::string id;
    // backup, restore, export, import, import-holidays, import-older: the file or folder
    std::string transferPath;
    bool yes = false, noTypes = false, noEvents = false;
};

// The id of an event, in decimal digits only: "0x10", "+5" or " 5" might name another event
// than the one the user has in mind.
uint32_t EventId(const std::string& text) {
    uint64_t id = 0;
    bool digits = !text.empty();
    for (char c : text) {
        if (c < '0' || c > '9' || id > 0xFFFFFFFFu) {
            digits = false;
            break;
        }
        id = id * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!digits || id > 0xFFFFFFFFu) {
        Bad("ID: expected an event id in decimal digits (0 to 4294967295), got \"" + VisibleText(text) +
            "\"");
    }
    return static_cast<uint32_t>(id);
}

// Text that is stored or compared with stored text must be UTF-8, as the data files are.
void RequireUtf8(const CLI::App& command, const char* option, const std::string& value) {
    if (command.count(option) && !TextCodec::IsValidUtf8(value)) {
        Bad(std::string(option) + ": not valid UTF-8: \"" + VisibleText(value) + "\"");
    }
}

Cli::RecurrenceArgs RecurrenceFrom(const Parsed& p, const CLI::App& add) {
    Cli::RecurrenceArgs r;
    const bool daily = add.count("--daily") > 0, weekly = add.count("--weekly") > 0;
    const bool monthly = add.count("--monthly") > 0, yearly = p.yearly;
    if (daily + weekly + monthly + yearly > 1) Bad("--daily, --weekly, --monthly, --yearly: choose one");
    const bool hasDay = add.count("--day") > 0, hasOrdinal = add.count("--ordinal") > 0;
    const bool hasWeekday = add.count("--weekday") > 0;
    if (add.count("--days") && !weekly) Bad("--days: only with --weekly");
    if ((hasDay || hasOrdinal || hasWeekday) && !monthly && !yearly) {
        Bad(std::string(hasDay ? "--day" : hasOrdinal ? "--ordinal" : "--weekday") +
            ": only with --monthly or --yearly");
    }
    if (add.count("--month") && !yearly) Bad("--month: only with --yearly");
    if (add.count("--until") && !(daily || weekly || monthly || yearly)) {
        Bad("--until: only with a recurrence (--daily, --weekly, --monthly or --yearly)");
    }
    if (daily) {
        const int64_t days = WholeNumber("--daily", p.daily);
        if (days < 1 || days > 2147483647) Bad("--daily: the interval must be 1 or more days");
        r.kind = 0;
        r.interval = static_cast<int32_t>(days);
    } else if (weekly) {
        const int64_t weeks = WholeNumber("--weekly", p.weekly);
        if (weeks < 1 || weeks > 2147483647) Bad("--weekly: the interval must be 1 or more weeks");
        if (!add.count("--days")) Bad("--days: required with --weekly (e.g. --days Mon,Fri)");
        r.kind = 1;
        r.interval = static_cast<int32_t>(weeks);
        r.weekDays = WeekDaySet(p.weekDays);
    } else if (monthly || yearly) {
        r.kind = monthly ? 2 : 3;
        if (monthly) {
            const int64_t months = WholeNumber("--monthly", p.monthly);
            if (months < 1 || months > 12) Bad("--monthly: the interval must be 1 to 12 months");
            r.interval = static_cast<int32_t>(months);
        } else {
            if (!add.count("--month")) Bad("--month: required with --yearly (1-12)");
            const int64_t month = WholeNumber("--month", p.month);
            if (month < 1 || month > 12) Bad("--month: must be 1 to 12");
            r.month = static_cast<int32_t>(month);
        }
        if (hasDay == (hasOrdinal || hasWeekday)) {
            Bad("--day: give either --day D or --ordinal N with --weekday DAY");
        }
        if (hasDay) {
            const int64_t day = WholeNumber("--day", p.day);
            if (day < 1 || day > 31) Bad("--day: must be 1 to 31");
            // A yearly date must exist in every year.
            static const int kLongest[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            if (yearly && day > kLongest[r.month - 1]) {
                Bad("--day: " + std::to_string(day) + " does not exist in month " + std::to_string(r.month) +
                    " of every year");
            }
            r.dayOfMonth = static_cast<int32_t>(day);
        } else {
            if (!hasOrdinal || !hasWeekday) Bad(hasOrdinal ? "--weekday: required with --ordinal"
                                                           : "--ordinal: required with --weekday");
            const int64_t ordinal = WholeNumber("--ordinal", p.ordinal);
            if (ordinal < 1 || ordinal > 5) Bad("--ordinal: must be 1 to 5 (5 = last)");
            r.ordinal = static_cast<int32_t>(ordinal);
            r.weekday = WeekdayNumber(p.weekday, "--weekday");
        }
    }
    if (add.count("--until")) r.until = DateOption("--until", p.until, DateArgs::ParseDate, "date YYYY-MM-DD");
    return r;
}

// Whether a write command may go on in the data folder: one named with --data-dir must exist,
// unless --create asks for a new calendar there, so that a mistyped name makes no calendar of
// its own. The default folder, and one named by the environment, are made when first needed.
bool FolderToWrite(const Parsed& p) {
    if (p.dataDir.empty() || p.create) return true;
    struct stat st {};
    if (::stat(p.dataDir.c_str(), &st) == 0 || errno != ENOENT) return true;
    std::cerr << "orlenta-cli: the data folder " << VisibleText(p.dataDir)
              << " does not exist; give --create to start a new calendar there\n";
    return false;
}

// The messages of the data core, one line each among orlenta-cli's own: the lines of a message
// box become sentences of one line.
void PrintMessage(const std::string& text, MessageSink::Icon) {
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() != '.' && line.back() != ':' && line.back() != '!') line += '.';
        line += ' ';
    }
    std::cerr << "orlenta-cli: " << line << '\n';
}

}  // namespace

int Run(int argc, char** argv) {
    // Output goes through iostreams only; unsynced they buffer instead of writing per call.
    std::ios::sync_with_stdio(false);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");

    CLI::App app{"orlenta-cli: list, add and delete the events of the Orlenta reminder calendar"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "orlenta-cli " ORLENTA_VERSION, "Print the version and exit");
    Parsed p;
    app.add_option("--data-dir", p.dataDir, "Data folder (else $ORLENTA_DATA_DIR, else the default)");
    app.add_flag("--create", p.create,
                 "With --data-dir: a write command makes the folder if it does not exist");

    auto* list = app.add_subcommand("list", "Every event in list order");
    list->add_flag("--json", p.json, "One JSON object per line");

    auto* agenda = app.add_subcommand("agenda", "The events of each day");
    agenda->add_option("--from", p.from, "First day, YYYY-MM-DD (default today)");
    agenda->add_option("--days", p.days, "Number of days (default 1)")->type_name("N");
    agenda->add_flag("--json", p.json, "One JSON object per line");

    auto* due = app.add_subcommand("due", "The events whose reminder is due (changes nothing)");
    due->add_option("--at", p.at, "Moment, \"YYYY-MM-DD HH:MM:SS\" (default now)");
    due->add_flag("--json", p.json, "One JSON object per line");

    auto* types = app.add_subcommand("types", "The event types in list order");
    types->add_flag("--json", p.json, "One JSON object per line");

    auto* add = app.add_subcommand("add", "Add an event and print its id");
    add->add_option("--name", p.name, "Name")->required();
    add->add_option("--note", p.note, "Note");
    add->add_option("--start", p.start, "Start, \"YYYY-MM-DD HH:MM\"");
    add->add_option("--duration", p.duration, "Duration: seconds, or e.g. 15m, 1h30m, 2d")
        ->type_name("LENGTH");
    add->add_option("--remind-before", p.remindBefore, "Reminder lead: seconds, or e.g. 15m, 1h30m, 2d")
        ->type_name("LENGTH");
    add->add_option("--type", p.type, "Event type name, in any letter case (default the first type)");
    add->add_option("--sound", p.sound, "Sound file name");
    add->add_option("--daily", p.daily, "Every N days")->type_name("N");
    add->add_option("--weekly", p.weekly, "Every N weeks (with --days)")->type_name("N");
    add->add_option("--days", p.weekDays, "Weekdays of a weekly event: Sun,Mon,...");
    add->add_option("--monthly", p.monthly, "Every N months (with --day, or --ordinal and --weekday)")
        ->type_name("N");
    add->add_flag("--yearly", p.yearly, "Every year (with --month and --day, or --ordinal and --weekday)");
    add->add_option("--month", p.month, "Month of a yearly event, 1-12")->type_name("N");
    add->add_option("--day", p.day, "Day of the month, 1-31")->type_name("N");
    add->add_option("--ordinal", p.ordinal, "1-4, or 5 for the last")->type_name("N");
    add->add_option("--weekday", p.weekday, "Sun..Sat");
    add->add_option("--until", p.until, "Last day of the series, YYYY-MM-DD");

    auto* del = app.add_subcommand("delete", "Delete the event with this id");
    del->add_option("ID", p.id, "Event id (decimal)")->required();

    auto* exportIcs = app.add_subcommand("export-ics", "Write every event to an iCalendar file (.ics) for other calendar programs");
    exportIcs->add_option("FILE", p.icsFile, "iCalendar file to write")->required();
    auto* importIcs = app.add_subcommand("import-ics", "Add the events of an iCalendar file (.ics)");
    importIcs->add_option("FILE", p.icsFile, "iCalendar file to read")->required();
    importIcs->add_option("--type", p.icsType, "Event type of every event (else by its category, else the first type)");

    auto* backup = app.add_subcommand("backup", "Write the whole calendar to a backup file (.bak)");
    backup->add_option("FILE", p.transferPath, "Backup file to write")->required();
    auto* restore = app.add_subcommand("restore", "Replace every event and event type by those of a backup file");
    restore->add_option("FILE", p.transferPath, "Backup file to read")->required();
    restore->add_flag("--yes", p.yes, "Replace the calendar (required: nothing is asked)");
    auto* exportExp = app.add_subcommand("export", "Write every event type and event to an export file (.exp)");
    exportExp->add_option("FILE", p.transferPath, "Export file to write")->required();
    auto* importExp = app.add_subcommand("import", "Add the events and event types of an export file");
    importExp->add_option("FILE", p.transferPath, "Export file to read")->required();
    importExp->add_flag("--no-types", p.noTypes, "Add only the event types the added events use");
    importExp->add_flag("--no-events", p.noEvents, "Add no events");
    auto* importHolidays = app.add_subcommand("import-holidays", "Add the holidays of a holiday file (.hdy)");
    importHolidays->add_option("FILE", p.transferPath, "Holiday file to read")->required();
    auto* importOlder = app.add_subcommand("import-older", "Add the event types and events of Tessivo 2.3");
    importOlder->add_option("DIR", p.transferPath, "Tessivo 2.3 installation folder")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // An unknown word where the command belongs is reported by name, not as a missing command.
        if (app.get_subcommands().empty()) {
            for (int i = 1; i < argc; ++i) {
                const std::string arg = argv[i];
                if (arg == "--data-dir") {
                    ++i;
                } else if (arg.rfind("-", 0) != 0) {
                    std::cerr << "orlenta-cli: unknown command \"" << arg
                              << "\" (use list, agenda, due, types, add, delete, backup, restore, export, import, "
                                 "import-holidays, import-older, export-ics or import-ics)\n";
                    return Cli::kBadArguments;
                }
            }
        }
        std::cerr << "orlenta-cli: " << VisibleText(e.what()) << '\n';
        return Cli::kBadArguments;
    }

    try {
        // Not UTF-8-checked: a folder name is a name of the file system, whatever its bytes.
        if (app.count("--data-dir")) {
            if (p.dataDir.empty()) Bad("--data-dir: give a folder, not an empty name");
            setenv("ORLENTA_DATA_DIR", p.dataDir.c_str(), 1);
        } else if (p.create) {
            Bad("--create: only with --data-dir (the default data folder is made when first needed)");
        }
        const struct {
            const CLI::App* command;
            const char* option;
            const std::string& value;
        } texts[] = {{agenda, "--from", p.from}, {due, "--at", p.at},       {add, "--name", p.name},
                     {add, "--note", p.note},    {add, "--start", p.start}, {add, "--type", p.type},
                     {add, "--sound", p.sound},  {add, "--days", p.weekDays}, {add, "--weekday", p.weekday},
                     {add, "--until", p.until},  {del, "ID", p.id},
                     {importIcs, "--type", p.icsType}};
        for (const auto& t : texts) RequireUtf8(*t.command, t.option, t.value);
        // Nothing orlenta-cli reads leaves a copy behind; a write command refuses a file it could
        // not read whole rather than keep a copy and write over it.
        SetKeepDamagedCopies(false);
        MessageSink::SetHandler(PrintMessage);
        InstallEventTypeSource();
        const COleDateTime now = Clock::Now();
        if (*list) return Cli::List(p.json, std::cout, std::cerr);
        if (*agenda) {
            const COleDateTime from = agenda->count("--from")
                ? DateOption("--from", p.from, DateArgs::ParseDate, "date YYYY-MM-DD")
                : now.DateOnly();
            const int64_t days = agenda->count("--days") ? WholeNumber("--days", p.days) : 1;
            if (days < 1 || days > 36600) Bad("--days: must be 1 to 36600");
            return Cli::Agenda(from, static_cast<int>(days), p.json, std::cout, std::cerr);
        }
        if (*due) {
            const COleDateTime at = due->count("--at")
                ? DateOption("--at", p.at, DateArgs::ParseDateSecond, "moment \"YYYY-MM-DD HH:MM:SS\"")
                : now;
            return Cli::Due(at, p.json, std::cout, std::cerr);
        }
        if (*types) return Cli::Types(p.json, std::cout, std::cerr);
        if (*add) {
            Cli::AddArgs a;
            a.name = p.name;
            if (add->count("--note")) a.note = p.note;
            if (add->count("--start")) {
                a.start = DateOption("--start", p.start, DateArgs::ParseDateMinute, "start \"YYYY-MM-DD HH:MM\"");
            }
            if (add->count("--duration")) a.duration = Length("--duration", p.duration);
            if (add->count("--remind-before")) a.remindBefore = Length("--remind-before", p.remindBefore);
            if (add->count("--type")) a.type = p.type;
            if (add->count("--sound")) a.sound = p.sound;
            a.recurrence = RecurrenceFrom(p, *add);
            if (!FolderToWrite(p)) return Cli::kFailed;
            return Cli::Add(a, std::cout, std::cerr);
        }
        if (*del) {
            const uint32_t id = EventId(p.id);
            if (!FolderToWrite(p)) return Cli::kFailed;
            return Cli::Delete(id, std::cout, std::cerr);
        }
        if (*exportIcs) return Cli::ExportIcs(p.icsFile, std::cout, std::cerr);
        // File and folder names are names of the file system, whatever their bytes.
        if (*backup) return Cli::Backup(p.transferPath, std::cout, std::cerr);
        if (*exportExp) return Cli::Export(p.transferPath, std::cout, std::cerr);
        // The rest write. Restore's confirmation is an argument, so it is asked for first.
        if (*restore && !p.yes) return Cli::Restore(p.transferPath, false, std::cout, std::cerr);
        if (!FolderToWrite(p)) return Cli::kFailed;
        if (*importIcs) {
            return Cli::ImportIcs(p.icsFile, importIcs->count("--type") ? std::optional<std::string>(p.icsType) : std::nullopt,
                                  std::cout, std::cerr);
        }
        if (*restore) return Cli::Restore(p.transferPath, p.yes, std::cout, std::cerr);
        if (*importExp) return Cli::Import(p.transferPath, !p.noTypes, !p.noEvents, std::cout, std::cerr);
        if (*importHolidays) return Cli::ImportHolidays(p.transferPath, std::cout, std::cerr);
        if (*importOlder) return Cli::ImportOlder(p.transferPath, std::cout, std::cerr);
    } catch (const BadArgument& e) {
        std::cerr << "orlenta-cli: " << e.message << '\n';
        return Cli::kBadArguments;
    }
    return Cli::kBadArguments;
}

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // Every command has saved what it changed by now: skip freeing a calendar that may hold
    // a hundred thousand events, which would cost more than the command itself.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
