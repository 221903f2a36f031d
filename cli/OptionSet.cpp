/*
 * Binds a table of option specs to CLI11 and hands the parsed values back by name. The constructor
 * registers a slot in m_values for each spec, parsing fills the slots, and only then do the
 * getters hold what was typed. Specs and slots share one index, which ValueOf relies on.
 */
#include "OptionSet.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <stdexcept>

namespace Cli {

OptionSet::OptionSet(CLI::App& command, const OptionSpec* specs, size_t count)
    : m_command(command), m_specs(specs), m_count(count), m_values(count) {
    for (size_t i = 0; i < count; ++i) {
        const OptionSpec& spec = specs[i];
        // The kind picks which field of the slot is filled; reading an option through another
        // kind's getter yields that field's empty default, not an error.
        CLI::Option* option = spec.kind == OptionSpec::flag ? command.add_flag(spec.name, m_values[i].flag, spec.help)
                              : spec.kind == OptionSpec::list
                                  ? command.add_option(spec.name, m_values[i].texts, spec.help)
                                  : command.add_option(spec.name, m_values[i].text, spec.help);
        // One value each time it is given, so that a value never runs into the next option.
        if (spec.kind == OptionSpec::list) option->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        if (spec.typeName) option->type_name(spec.typeName);
        if (spec.required) option->required();
    }
}

// Asks CLI11 rather than the slot, so an option given with an empty value still counts as given.
bool OptionSet::Given(const char* name) const { return m_command.count(name) > 0; }

const std::string& OptionSet::Text(const char* name) const { return ValueOf(name).text; }

bool OptionSet::Flag(const char* name) const { return ValueOf(name).flag; }

const std::vector<std::string>& OptionSet::Texts(const char* name) const { return ValueOf(name).texts; }

const OptionSet::Value& OptionSet::ValueOf(const char* name) const {
    for (size_t i = 0; i < m_count; ++i) {
        // Compares the whole name as the table spells it, dashes included.
        if (std::strcmp(m_specs[i].name, name) == 0) return m_values[i];
    }
    throw std::logic_error(std::string("no option ") + name + " in " + m_command.get_name());
}

}  // namespace Cli
