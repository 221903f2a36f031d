#pragma once
// Reading the values of orlenta-cli's options. Each reader throws BadArgument with a one-line
// complaint naming the option, which orlenta-cli prints and exits on with kBadArguments.

#include <cstdint>
#include <optional>
#include <string>

#include "OleDateTime.h"
#include "OptionSet.h"

namespace Cli {

struct BadArgument {
    std::string message;
};

[[noreturn]] void Bad(const std::string& message);

// The date or moment text names, read by parse; form says what was expected ("date YYYY-MM-DD").
COleDateTime DateOption(const std::string& option, const std::string& text,
                        std::optional<COleDateTime> (*parse)(const std::string&), const char* form);

// A whole number in decimal digits only. Numbers too large for any range are held at 2^40, for
// the caller to tell as out of its range.
int64_t WholeNumber(const std::string& option, const std::string& text);

// A length of time in seconds, as DateArgs::ParseLength reads it.
int32_t Length(const std::string& option, const std::string& text);

// The id of an event, in decimal digits only: "0x10", "+5" or " 5" might name another event
// than the one the user has in mind.
uint32_t EventIdArgument(const std::string& text);

// Text that is stored or compared with stored text must be UTF-8, as the data files are; checked
// only when the option was given.
void RequireUtf8(const OptionSet& options, const char* option);

}  // namespace Cli
