#pragma once
// The --json output of orlenta-cli: one JSON object per line, its keys in the order they are set.

#include <nlohmann/json.hpp>
#include <ostream>

#include "OleDateTime.h"

namespace Cli {

using Json = nlohmann::ordered_json;

// Text that is no UTF-8 is written with replacement characters rather than failing the line.
void PrintJson(std::ostream& out, const Json& j);

// A date-time for JSON: null when it is no valid date, rather than a string a script would parse.
Json JsonTime(const COleDateTime& t);

}  // namespace Cli
