#pragma once
// The options of one subcommand: declared by its own file as a constant table, added to CLI11
// here, their values kept here for the command to read once the command line is parsed. Only
// this class and main.cpp see CLI11: the library builds its validators in every file that
// includes it, and a command's file holds no code that runs before the command itself.

#include <cstddef>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Cli {

struct OptionSpec {
    enum Kind { text, flag, list };
    Kind kind;
    const char* name;  // "--from", or "FILE" for a positional argument
    const char* help;
    const char* typeName;  // the word --help shows for the value ("N"); CLI11's own without it
    bool required;
};

// An option with a value, taken as typed.
constexpr OptionSpec TextOption(const char* name, const char* help, const char* typeName = nullptr) {
    return {OptionSpec::text, name, help, typeName, false};
}
constexpr OptionSpec RequiredOption(const char* name, const char* help) {
    return {OptionSpec::text, name, help, nullptr, true};
}
// An option that may be given several times, its values kept in the order given.
constexpr OptionSpec ListOption(const char* name, const char* help, const char* typeName = nullptr) {
    return {OptionSpec::list, name, help, typeName, false};
}
constexpr OptionSpec FlagOption(const char* name, const char* help) {
    return {OptionSpec::flag, name, help, nullptr, false};
}

class OptionSet {
public:
    // Adds the options to command, in the order given, which is the order --help lists them in.
    OptionSet(CLI::App& command, const OptionSpec* specs, size_t count);

    // Whether the option was given.
    bool Given(const char* name) const;
    // The value as typed; empty when not given.
    const std::string& Text(const char* name) const;
    bool Flag(const char* name) const;
    // Every value of a list option, in the order given.
    const std::vector<std::string>& Texts(const char* name) const;

private:
    struct Value {
        std::string text;
        bool flag = false;
        std::vector<std::string> texts;
    };

    // A name no spec has is a slip of the command's own code.
    const Value& ValueOf(const char* name) const;

    CLI::App& m_command;
    const OptionSpec* m_specs;
    size_t m_count;
    // Sized once: CLI11 keeps references to the values.
    std::vector<Value> m_values;
};

}  // namespace Cli
