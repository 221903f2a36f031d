#include "DateArgs.h"

#include <cctype>

namespace {

// Reads exactly `digits` decimal digits at pos.
bool Number(const std::string& s, size_t& pos, size_t digits, int& out) {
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

std::optional<COleDateTime> Parse(const std::string& s, int timeParts) {
    size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!Number(s, pos, 4, y) || !Expect(s, pos, '-') || !Number(s, pos, 2, mo) ||
        !Expect(s, pos, '-') || !Number(s, pos, 2, d)) {
        return std::nullopt;
    }
    if (timeParts >= 2 && (!Expect(s, pos, ' ') || !Number(s, pos, 2, h) || !Expect(s, pos, ':') ||
                           !Number(s, pos, 2, mi))) {
        return std::nullopt;
    }
    if (timeParts == 3 && (!Expect(s, pos, ':') || !Number(s, pos, 2, sec))) return std::nullopt;
    if (pos != s.size()) return std::nullopt;
    COleDateTime t(y, mo, d, h, mi, sec);
    if (!t.IsValid()) return std::nullopt;
    return t;
}

}  // namespace

namespace DateArgs {

std::optional<COleDateTime> ParseDate(const std::string& text) { return Parse(text, 0); }
std::optional<COleDateTime> ParseDateMinute(const std::string& text) { return Parse(text, 2); }
std::optional<COleDateTime> ParseDateSecond(const std::string& text) { return Parse(text, 3); }

std::string FormatDateTime(const COleDateTime& t) { return t.Format("%Y-%m-%d %H:%M:%S"); }
std::string FormatDate(const COleDateTime& t) { return t.Format("%Y-%m-%d"); }

}  // namespace DateArgs
