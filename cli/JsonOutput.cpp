/*
 * Writes JSON in two ways that must agree: PrintJson dumps a built object, while JsonLine appends
 * members to the caller's string. Each JsonLine value method goes through Key, which places the
 * comma and the quoted name, and returns the line for chaining. End must come last to close the
 * object.
 */
#include "JsonOutput.h"

#include <algorithm>
#include <string>

#include "DateArgs.h"

namespace Cli {

void PrintJson(std::ostream& out, const Json& j) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

void JsonLine::Key(const char* key) {
    if (!m_first) m_out += ',';
    m_first = false;
    m_out += '"';
    // Written without escaping, so a key must hold no quote, backslash or control character.
    m_out += key;
    m_out += "\":";
}

JsonLine& JsonLine::Text(const char* key, const std::string& value) {
    Key(key);
    // Printable ASCII without quote or backslash is written as it is; anything else is left to
    // the library's escaping and its replacement of what is no UTF-8.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        m_out += '"';
        m_out += value;
        m_out += '"';
    } else {
        m_out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return *this;
}

JsonLine& JsonLine::Number(const char* key, int64_t value) {
    Key(key);
    m_out += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Time(const char* key, const COleDateTime& t) {
    const std::string text = DateArgs::FormatDateTime(t);
    // Decided before Key is called, because Null writes the key itself.
    if (text.empty()) return Null(key);
    Key(key);
    m_out += '"';
    m_out += text;
    m_out += '"';
    return *this;
}

JsonLine& JsonLine::Raw(const char* key, const std::string& json) {
    Key(key);
    // Copied unchecked: malformed text here breaks the whole line.
    m_out += json;
    return *this;
}

JsonLine& JsonLine::Null(const char* key) {
    Key(key);
    m_out += "null";
    return *this;
}

Json JsonTime(const COleDateTime& t) {
    const std::string text = DateArgs::FormatDateTime(t);
    return text.empty() ? Json(nullptr) : Json(text);
}

}  // namespace Cli
