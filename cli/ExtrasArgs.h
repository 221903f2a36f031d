#pragma once
// The options of add and edit for what an event carries beyond its record in the events file:
// --location, --all-day, a repeatable --remind-before and --since.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OptionSet.h"
#include "QvEvent.h"

namespace Cli {

struct ExtrasArgs {
    std::optional<std::string> location;
    bool allDay = false;
    // Each --remind-before in the order given: the first is the events file's lead, the others
    // further reminders.
    std::vector<int32_t> leads;
    std::optional<int32_t> since;
};

// Reads them; throws BadArgument for a value out of range.
ExtrasArgs ExtrasArgsFrom(const OptionSet& options);

// A start as --start gives it: "YYYY-MM-DD HH:MM", or a day alone for an all-day event.
COleDateTime StartArgument(const OptionSet& options, bool allDay);

// Sets them on the event. An all-day event starts at 00:00 of its day and, unless its length
// was given, lasts the day; its series starts with it.
void ApplyExtras(CQvEvent& event, const ExtrasArgs& args, bool durationGiven);

}  // namespace Cli
