#pragma once
// The commands of orlenta-cli, on the data core alone. Each returns the process exit status.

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
    std::optional<std::string> type;
    std::optional<std::string> sound;
    RecurrenceArgs recurrence;
};

int List(bool json, std::ostream& out);
int Agenda(const COleDateTime& from, int days, bool json, std::ostream& out);
int Due(const COleDateTime& at, bool json, std::ostream& out);
int Types(bool json, std::ostream& out);
int Add(const AddArgs& args, std::ostream& out, std::ostream& err);
int Delete(uint32_t id, std::ostream& out, std::ostream& err);

}  // namespace Cli
