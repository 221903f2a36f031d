#pragma once
// One subcommand of orlenta-cli as the command table holds it: its name and help line, how its
// options are added to CLI11 (through an OptionSet), and what runs it once the whole command line
// is parsed.

#include <memory>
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

// What a command runs with besides its own options.
struct Invocation {
    const OptionSet& options;  // the command's own, to ask which were given
    const GlobalArgs& global;
    COleDateTime now;
    std::ostream& out;
    std::ostream& err;
};

// The values a command's options are parsed into, of a type only its own file knows.
struct CommandArgs {
    virtual ~CommandArgs() = default;
};

struct Command {
    const char* name;
    const char* help;
    // Adds the command's options to its subcommand; they are parsed into the values returned.
    std::unique_ptr<CommandArgs> (*addOptions)(OptionSet& options);
    // Returns the process exit status; may throw BadArgument for an option it cannot take.
    int (*run)(const CommandArgs& args, const Invocation& how);
};

namespace Detail {
template <typename Args>
struct ArgsOf final : CommandArgs {
    Args values;
};
}  // namespace Detail

// The entry of a command whose options are parsed into an Args: addOptions binds them to an Args
// and run is handed that same Args, so neither has to know how the table stores it.
template <typename Args, void (*AddOptions)(OptionSet&, Args&), int (*Run)(const Args&, const Invocation&)>
Command DefineCommand(const char* name, const char* help) {
    return {name, help,
            [](OptionSet& options) -> std::unique_ptr<CommandArgs> {
                auto args = std::make_unique<Detail::ArgsOf<Args>>();
                AddOptions(options, args->values);
                return args;
            },
            [](const CommandArgs& args, const Invocation& how) {
                return Run(static_cast<const Detail::ArgsOf<Args>&>(args).values, how);
            }};
}

}  // namespace Cli
