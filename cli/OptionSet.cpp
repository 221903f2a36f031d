#include "OptionSet.h"

#include <CLI/CLI.hpp>

namespace Cli {

OptionSet::Option& OptionSet::Option::TypeName(const char* name) {
    m_option->type_name(name);
    return *this;
}

OptionSet::Option& OptionSet::Option::Required() {
    m_option->required();
    return *this;
}

OptionSet::Option OptionSet::Value(const char* name, std::string& value, const char* help) {
    return Option(m_command.add_option(name, value, help));
}

OptionSet::Option OptionSet::Flag(const char* name, bool& value, const char* help) {
    return Option(m_command.add_flag(name, value, help));
}

bool OptionSet::Given(const char* name) const {
    return m_command.count(name) > 0;
}

}  // namespace Cli
