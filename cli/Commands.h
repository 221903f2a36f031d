#pragma once
// The commands of orlenta-cli, on the data core alone. Each returns the process exit status.
// The read-only commands (list, agenda, due, types) write nothing; a data file they could not
// read whole makes them show what was read, say so on err and fail. The write commands hold the
// data folder's lock from their read to their save, and never write over a data file that could
// not be read whole.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "OleDateTime.h"

namespace Cli {

enum ExitStatus { kOk = 0, kFailed = 1, kBadArguments = 2 };

struct RecurrenceArgs {
    int kind = -1;          // -1 none, 0 daily, 1 weekly, 2 monthly, 3 yearly
    int32_t interval = 1;   // days, weeks or months
    int32_t weekDays = 0;   // weekly: bit 0 Sunday .. bit 6 Saturday
    int32_t month = 1;      // yearly
    int32_t dayOfMonth = 0; // monthly/yearly day-number mode when > 0
    int32_t ordinal = 0;    // weekday mode when > 0
    int32_t weekday = 0;    // 1 Sunday .. 7 Saturday
    std::optional<COleDateTime> until;
};

struct AddArgs {
    std::string name;
    std::optional<std::string> note;
    std::optional<COleDateTime> start;
    std::optional<int32_t> duration;
    std::optional<int32_t> remindBefore;
    // By name, in any letter case (the exact name first); without it, the first type.
    std::optional<std::string> type;
    std::optional<std::string> sound;
    RecurrenceArgs recurrence;
};

// How long a write command waits for another one that holds the data folder's lock.
constexpr int kLockWaitMs = 5000;

int List(bool json, std::ostream& out, std::ostream& err);
int Agenda(const COleDateTime& from, int days, bool json, std::ostream& out, std::ostream& err);
int Due(const COleDateTime& at, bool json, std::ostream& out, std::ostream& err);
int Types(bool json, std::ostream& out, std::ostream& err);
int Add(const AddArgs& args, std::ostream& out, std::ostream& err);
int Delete(uint32_t id, std::ostream& out, std::ostream& err);

// Moving the calendar in and out of files, as the calendar window's Event menu does. Each prints
// one line saying what it did; a file that cannot be read, is not of its kind or is damaged is
// told on err with the program's own message, fails and changes nothing. backup and export only
// read the data files; the others are write commands.
int Backup(const std::string& file, std::ostream& out, std::ostream& err);
// Replaces every event and event type; refuses with kBadArguments unless confirmed.
int Restore(const std::string& file, bool confirmed, std::ostream& out, std::ostream& err);
int Export(const std::string& file, std::ostream& out, std::ostream& err);
// withTypes: every type of the file, else only those the added events use; withEvents: its events.
int Import(const std::string& file, bool withTypes, bool withEvents, std::ostream& out, std::ostream& err);
int ImportHolidays(const std::string& file, std::ostream& out, std::ostream& err);
int ImportOlder(const std::string& folder, std::ostream& out, std::ostream& err);

// iCalendar (.ics) files, for other calendar programs. export-ics only reads the data files;
// import-ics is a write command. Each prints one line saying what it did and tells on err, one
// line each, the events it could not carry over exactly. A file that is not iCalendar fails and
// changes nothing. type: the name of the type every imported event gets, as add takes it.
int ExportIcs(const std::string& file, std::ostream& out, std::ostream& err);
int ImportIcs(const std::string& file, const std::optional<std::string>& type, std::ostream& out, std::ostream& err);

}  // namespace Cli
