#pragma once
// Strict parsing of the date and time arguments of orlenta-cli, and their output form.

#include <optional>
#include <string>

#include "OleDateTime.h"

namespace DateArgs {
// "YYYY-MM-DD"
std::optional<COleDateTime> ParseDate(const std::string& text);
// "YYYY-MM-DD HH:MM"
std::optional<COleDateTime> ParseDateMinute(const std::string& text);
// "YYYY-MM-DD HH:MM:SS"
std::optional<COleDateTime> ParseDateSecond(const std::string& text);
// "YYYY-MM-DD HH:MM:SS"; empty for a value that is not a valid date.
std::string FormatDateTime(const COleDateTime& t);
// "YYYY-MM-DD"
std::string FormatDate(const COleDateTime& t);
}  // namespace DateArgs
