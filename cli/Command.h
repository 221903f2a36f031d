#pragma once
// One subcommand of orlenta-cli as the command table holds it: its name and help line, the
// options it adds to CLI11, and what runs it once the whole command line is parsed.

#include <cstddef>
#include <ostream>
#include <string>

#include "OleDateTime.h"
#include "OptionSet.h"

namespace Cli {

enum ExitStatus { kOk = 0, kFailed = 1, kBadArguments = 2 };

// The options given before the command, which every command shares.
struct GlobalArgs {
    std::string dataDir;  // empty: $ORLENTA_DATA_DIR, else the default folder
    bool create = false;
};

// What a command runs with.
struct Invocation {
    const OptionSet& options;  // its own
    const GlobalArgs& global;
    COleDateTime now;
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    const char* name;
    const char* help;
    const OptionSpec* options;  // in the order --help lists them
    size_t optionCount;
    // Returns the process exit status; may throw BadArgument for an option it cannot take.
    int (*run)(const Invocation& how);
};

// An entry whose option table is counted for it; a constant, made before main runs.
template <size_t N>
constexpr Command DefineCommand(const char* name, const char* help, const OptionSpec (&options)[N],
                                int (*run)(const Invocation&)) {
    return {name, help, options, N, run};
}

}  // namespace Cli
