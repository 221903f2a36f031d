#pragma once
// The options of one subcommand, as its own file declares them. Only this class and main.cpp see
// CLI11: the library builds its validators in every file that includes it, and the commands' hot
// loops compile better without it.

#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace Cli {

class OptionSet {
public:
    // One option just declared, to be refined as CLI11 would.
    class Option {
    public:
        explicit Option(CLI::Option* option) : m_option(option) {}
        // The word --help shows for its value ("N", "LENGTH"); CLI11's TEXT without it.
        Option& TypeName(const char* name);
        Option& Required();

    private:
        CLI::Option* m_option;
    };

    explicit OptionSet(CLI::App& command) : m_command(command) {}

    // "--name" for an option with a value, "FILE" for a positional argument.
    Option Value(const char* name, std::string& value, const char* help);
    Option Flag(const char* name, bool& value, const char* help);

    // Once the command line is parsed: whether the option was given.
    bool Given(const char* name) const;

private:
    CLI::App& m_command;
};

}  // namespace Cli
