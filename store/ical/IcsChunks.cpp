#include "IcsChunks.h"

#include <algorithm>
#include <cctype>

#include "IcsText.h"

namespace ICalendarFile::detail {

namespace {

// The component name of a BEGIN or END line, upper case; empty for any other line, and for such
// a line without a name, which marker then tells apart. Read as libical reads them: the name in
// any case, blanks or parameters before the colon, blanks around the value.
std::string Marker(const std::string& line, bool& begin, bool& marker) {
    marker = false;
    // Only a line that starts like BEGIN or END can be one; the test is on every line of the file.
    const char first = line.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    if (first != 'B' && first != 'E') return std::string();
    // libical is handed NUL bytes as blanks (see LibIcal::Parse).
    std::string head = line;
    std::replace(head.begin(), head.end(), '\0', ' ');
    const size_t colon = head.find(':');
    if (colon == std::string::npos) return std::string();
    const auto trimmed = [](std::string text) {
        const size_t from = text.find_first_not_of(" \t");
        if (from == std::string::npos) return std::string();
        text = text.substr(from, text.find_last_not_of(" \t") - from + 1);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // A folded line's continuation begins with a blank: it is never a marker.
    if (head.empty() || head[0] == ' ' || head[0] == '\t') return std::string();
    const std::string key = trimmed(head.substr(0, std::min(colon, head.find(';'))));
    if (key != "BEGIN" && key != "END") return std::string();
    marker = true;
    begin = key == "BEGIN";
    return trimmed(head.substr(colon + 1));
}

// Whether a marker line is written as libical wants it: "BEGIN:" or "END:" (any case) and the name.
bool IsPlainMarker(const std::string& head, bool begin, const std::string& name) {
    const size_t key = begin ? 6 : 4;
    if (head.size() != key + name.size() || head[key - 1] != ':') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(head[key + i])) != name[i]) return false;
    }
    return true;
}

bool IsTopLevelOnly(const std::string& name) {
    return name == "VEVENT" || name == "VTODO" || name == "VJOURNAL" || name == "VFREEBUSY" || name == "VTIMEZONE" ||
           name == "VCALENDAR";
}

}  // namespace

bool Split(std::string_view text, std::vector<Chunk>& chunks) {
    LineReader reader(text);
    LogicalLine line;
    std::vector<std::string> stack;
    bool seenCalendar = false;
    const auto cutOpen = [&](size_t at) {
        if (stack.size() >= 2 && !chunks.empty() && !chunks.back().whole) chunks.back().end = at;
        stack.resize(stack.empty() ? 0 : 1);
    };
    while (reader.Next(line)) {
        bool begin = false, marker = false;
        const std::string name = Marker(line.head, begin, marker);
        if (!seenCalendar) {
            // The first line that is not blank must open a calendar.
            if (line.head.find_first_not_of(" \t") == std::string::npos) continue;
            if (!begin || name != "VCALENDAR") return false;
            seenCalendar = true;
        }
        if (name.empty()) {
            // A BEGIN or END of no component: libical would count it as one.
            if (marker && stack.size() >= 2 && !chunks.empty()) chunks.back().irregular = true;
            continue;
        }
        // libical takes "BEGIN : VALARM" for a component of no kind it knows: it is written out plainly.
        const bool plain = IsPlainMarker(line.head, begin, name);
        if (begin) {
            if (name == "VCALENDAR") {
                cutOpen(line.begin);
                stack.clear();
                stack.push_back(name);
                continue;
            }
            if (stack.empty()) continue;  // outside any calendar
            if (stack.size() >= 2 && IsTopLevelOnly(name)) cutOpen(line.begin);
            if (stack.size() == 1) {
                Chunk c;
                c.name = name;
                c.begin = line.begin;
                c.end = text.size();
                c.line = line.line;
                chunks.push_back(c);
            }
            stack.push_back(name);
            if (!plain && !chunks.empty()) chunks.back().irregular = true;
            continue;
        }
        const auto it = std::find(stack.rbegin(), stack.rend(), name);
        const bool inChunk = stack.size() >= 2 && !chunks.empty();
        if (it == stack.rend()) {
            if (inChunk) chunks.back().irregular = true;
            continue;
        }
        const size_t depth = static_cast<size_t>(stack.rend() - it) - 1;  // index of the closed level
        if (inChunk && depth >= 1 && (depth + 1 < stack.size() || !plain)) chunks.back().irregular = true;
        if (depth == 0) {
            cutOpen(line.begin);
            stack.clear();
            continue;
        }
        if (depth == 1 && !chunks.empty()) {
            chunks.back().end = line.end;
            chunks.back().whole = true;
        }
        stack.resize(depth);
    }
    return seenCalendar;
}

std::string Repaired(std::string_view chunk) {
    std::string out;
    out.reserve(chunk.size() + 64);
    std::vector<std::string> stack;
    LineReader reader(chunk);
    LogicalLine line;
    while (reader.Next(line)) {
        bool begin = false, marker = false;
        const std::string name = Marker(line.head, begin, marker);
        if (!marker) {
            out.append(chunk.substr(line.begin, line.end - line.begin));
            continue;
        }
        if (name.empty()) continue;
        if (!begin) {
            const auto it = std::find(stack.rbegin(), stack.rend(), name);
            if (it == stack.rend()) continue;
            const size_t depth = static_cast<size_t>(stack.rend() - it) - 1;
            while (stack.size() > depth + 1) {
                out += "END:" + stack.back() + "\r\n";
                stack.pop_back();
            }
            stack.pop_back();
        } else {
            stack.push_back(name);
        }
        out += (begin ? "BEGIN:" : "END:") + name + "\r\n";
    }
    return out;
}

}  // namespace ICalendarFile::detail
