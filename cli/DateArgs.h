#pragma once
// Strict parsing of the date and time arguments of orlenta-cli, and their output form.

#include <cstdint>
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
// A length of time in seconds: plain seconds ("300"), or numbers each followed by one of the
// units d, h, m and s, from the largest down and each at most once ("90m", "1h30m", "2d",
// "1d12h"). Up to 2147483647 seconds. nullopt, with why saying what was not understood, for
// anything else.
std::optional<int32_t> ParseLength(const std::string& text, std::string& why);
// "YYYY-MM-DD HH:MM:SS"; empty for a value that is not a valid date.
std::string FormatDateTime(const COleDateTime& t);
// "YYYY-MM-DD"
std::string FormatDate(const COleDateTime& t);
}  // namespace DateArgs
