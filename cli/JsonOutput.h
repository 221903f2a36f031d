#pragma once
// The --json output of orlenta-cli: one JSON object per line, its keys in the order they are set.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "OleDateTime.h"

namespace Cli {

using Json = nlohmann::ordered_json;

// Text that is no UTF-8 is written with replacement characters rather than failing the line.
void PrintJson(std::ostream& out, const Json& j);

// A date-time for JSON: null when it is no valid date, rather than a string a script would parse.
Json JsonTime(const COleDateTime& t);

// One object written straight into a buffer, keys in the order given: the line PrintJson would
// write for the same object, without building the object first.
class JsonLine {
public:
    explicit JsonLine(std::string& out) : m_out(out) { m_out += '{'; }
    JsonLine& Text(const char* key, const std::string& value);
    JsonLine& Number(const char* key, int64_t value);
    // As JsonTime.
    JsonLine& Time(const char* key, const COleDateTime& t);
    JsonLine& Null(const char* key);
    // A value that is JSON text already ("false", "[300]").
    JsonLine& Raw(const char* key, const std::string& json);
    void End() { m_out += "}\n"; }

private:
    void Key(const char* key);

    std::string& m_out;
    bool m_first = true;
};

}  // namespace Cli
