/*
 * A linear lookup that ignores letter case; an absent field gives nullopt, an empty one an empty
 * string.
 */
#include "HttpHeaders.h"

#include <strings.h>

std::optional<std::string> CHttpHeaders::Find(const std::string& name) const {
    for (const auto& [fieldName, value] : m_fields) {
        if (strcasecmp(fieldName.c_str(), name.c_str()) == 0) return value;
    }
    return std::nullopt;
}
