/*
 * Turns command-line text into dates and lengths, and dates back into text. The three date parsers
 * share Parse, which moves one position through the string by way of Number and Expect and accepts
 * only a complete match. ParseLength has its own loop and explains a refusal through why.
 * Formatting writes digits into a fixed template, and the date alone is cut from that result.
 */
#include "DateArgs.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace {

// Reads exactly `digits` decimal digits at pos.
bool Number(const std::string& s, size_t& pos, size_t digits, int& out) {
    // Checked first so that the loop never indexes past the end; pos moves only on success.
    if (pos + digits > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = s[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool Expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// timeParts is 0 for a date alone, 2 to add hours and minutes, 3 to add seconds as well. Parts not
// asked for stay 0, so a plain date means midnight.
std::optional<COleDateTime> Parse(const std::string& s, int timeParts) {
    size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!Number(s, pos, 4, y) || !Expect(s, pos, '-') || !Number(s, pos, 2, mo) || !Expect(s, pos, '-') ||
        !Number(s, pos, 2, d)) {
        return std::nullopt;
    }
    if (timeParts >= 2 &&
        (!Expect(s, pos, ' ') || !Number(s, pos, 2, h) || !Expect(s, pos, ':') || !Number(s, pos, 2, mi))) {
        return std::nullopt;
    }
    if (timeParts == 3 && (!Expect(s, pos, ':') || !Number(s, pos, 2, sec))) return std::nullopt;
    // Anything left over is refused, so "2024-05-01 10:30" is no plain date.
    if (pos != s.size()) return std::nullopt;
    COleDateTime t(y, mo, d, h, mi, sec);
    // Number checks digits, not ranges; whether the parts make a date is left to COleDateTime.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

// The units of a length, largest first: days, hours, minutes, seconds; -1 for another character.
int UnitIndex(char c) {
    switch (c) {
        case 'd':
            return 0;
        case 'h':
            return 1;
        case 'm':
            return 2;
        case 's':
            return 3;
    }
    return -1;
}

constexpr const char* kLengthForms =
    "; give seconds (300) or a length such as 15m, 90m, 1h30m or 2d (units d, h, m, s)";

}  // namespace

namespace DateArgs {

std::optional<COleDateTime> ParseDate(const std::string& text) { return Parse(text, 0); }
std::optional<COleDateTime> ParseDateMinute(const std::string& text) { return Parse(text, 2); }
std::optional<COleDateTime> ParseDateSecond(const std::string& text) { return Parse(text, 3); }

std::optional<int32_t> ParseLength(const std::string& text, std::string& why) {
    // Indexed by UnitIndex, so both must keep the same order.
    static const int64_t kSeconds[] = {86400, 3600, 60, 1};
    constexpr int64_t kLongest = 2147483647;
    const auto notUnderstood = [&](const std::string& what) {
        why = "not understood" + what + kLengthForms;
        return std::nullopt;
    };
    if (text.empty()) return notUnderstood("");
    int64_t total = 0;
    int lastUnit = -1;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        int64_t n = 0;
        // Held just above the longest length, so that no count of digits overflows.
        for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
            n = std::min<int64_t>(n * 10 + (text[pos] - '0'), kLongest + 1);
        }
        if (pos == start) {
            if (UnitIndex(text[pos]) >= 0) {
                return notUnderstood(": \"" + text.substr(pos, 1) + "\" has no number before it");
            }
            return notUnderstood(" at \"" + text.substr(pos) + "\"");
        }
        // "300" is 300 seconds, but "1h30" is refused because its last number starts after a unit.
        if (pos == text.size()) {
            // A number alone is seconds; after a unit it would be a guess.
            if (start != 0) return notUnderstood(": \"" + text.substr(start) + "\" has no unit");
            total = n;
            break;
        }
        const int index = UnitIndex(text[pos]);
        if (index < 0) return notUnderstood(" at \"" + text.substr(pos) + "\"");
        // Indexes must rise strictly, which refuses both "30m1h" and "1h1h".
        if (index <= lastUnit) return notUnderstood(": the units go from days down to seconds, each once");
        lastUnit = index;
        // For "1h30m" total becomes 3600, then 5400. With n capped, the largest product, about
        // 1.9e14, fits in 64 bits, and the capped total still counts as too long below.
        total = std::min(total + n * kSeconds[index], kLongest + 1);
        ++pos;
    }
    if (total > kLongest) {
        why = "is longer than 2147483647 seconds (about 68 years)";
        return std::nullopt;
    }
    return static_cast<int32_t>(total);
}

// Plain digits, without strftime's locale machinery: the agenda formats one per line.
std::string FormatDateTime(const COleDateTime& t) {
    struct tm p;
    if (!t.GetParts(p)) return std::string();
    const int parts[6] = {p.tm_year + 1900, p.tm_mon + 1, p.tm_mday, p.tm_hour, p.tm_min, p.tm_sec};
    std::string out = "0000-00-00 00:00:00";
    // The position just past each field in the template; the separators between fields are never
    // overwritten.
    static const int kEnds[6] = {4, 7, 10, 13, 16, 19};
    for (int i = 0; i < 6; ++i) {
        int v = parts[i];
        // Fills a field from its last digit backwards, with zeros in front: month 3 puts '3' at
        // position 6 and '0' at 5.
        for (int pos = kEnds[i] - 1, start = i == 0 ? 0 : kEnds[i] - 2; pos >= start; --pos, v /= 10) {
            out[pos] = static_cast<char>('0' + v % 10);
        }
    }
    return out;
}

// An invalid date stays empty, since substr at 0 is allowed on an empty string.
std::string FormatDate(const COleDateTime& t) { return FormatDateTime(t).substr(0, 10); }

}  // namespace DateArgs
