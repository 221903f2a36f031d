/*
 * Reads iCalendar text into a document and writes it out again without interpreting the values.
 * Parse unfolds the lines, groups each VEVENT's properties by name, and keeps the calendar's other
 * lines and components as text in head. Text folds it all back, head first and then the events, so
 * the layout may differ from what was read. Canonical and Travelling use that round trip to leave
 * properties out, and NameOf and ValueOf are the line splitters the rest relies on.
 */
#include "IcsDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

// The text's content lines, unfolded (RFC 5545 3.1), without their line endings.
std::vector<std::string> Unfold(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Lines may end in CRLF or a bare LF; both read alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        // A leading space or tab marks a continuation, and only that one character is dropped. On
        // the very first line there is nothing to continue, so it stays a line of its own.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// A content line folded at 75 octets, never inside a UTF-8 sequence.
void Fold(const std::string& line, std::string& out) {
    size_t at = 0;
    size_t limit = 75;
    while (line.size() - at > limit) {
        size_t cut = at + limit;
        while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out.append(line, at, cut - at);
        out += "\r\n ";
        at = cut;
        // The space that opens a continuation counts towards its 75 octets, which leaves 74 for
        // content: a line of 200 ASCII characters is split into 75, 74 and 51.
        limit = 74;
    }
    out.append(line, at, std::string::npos);
    out += "\r\n";
}

// Sets component, in upper case, only when it returns true; otherwise the caller's value is left
// alone.
bool IsBegin(const std::string& line, std::string& component) {
    if (Ics::NameOf(line) != "BEGIN") return false;
    component = Ics::ValueOf(line);
    std::transform(component.begin(), component.end(), component.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return true;
}

// Does not look at which component ends; Parse pairs the ends with their begins by counting depth.
bool IsEnd(const std::string& line) { return Ics::NameOf(line) == "END"; }

}  // namespace

const std::string* CIcsEvent::Get(const std::string& name) const {
    for (const auto& [n, lines] : properties) {
        if (n == name) return &lines;
    }
    return nullptr;
}

// Replaces the whole group of lines stored under name. An existing property keeps its place, a new
// one goes last, and empty lines remove it.
void CIcsEvent::Set(const std::string& name, const std::string& lines) {
    auto it = std::find_if(properties.begin(), properties.end(), [&](const auto& p) { return p.first == name; });
    if (lines.empty()) {
        if (it != properties.end()) properties.erase(it);
    } else if (it != properties.end()) {
        it->second = lines;
    } else {
        properties.emplace_back(name, lines);
    }
}

std::string CIcsDocument::Uid() const {
    for (const CIcsEvent& e : events) {
        if (const std::string* uid = e.Get("UID")) return Ics::ValueOf(*uid);
    }
    return {};
}

// An empty recurrenceId finds the first event without a RECURRENCE-ID value, the master of a
// series. The pointer goes into the events vector, so adding or erasing events can invalidate it.
CIcsEvent* CIcsDocument::Find(const std::string& recurrenceId) {
    for (CIcsEvent& e : events) {
        if (e.recurrenceId == recurrenceId) return &e;
    }
    return nullptr;
}

const CIcsEvent* CIcsDocument::Find(const std::string& recurrenceId) const {
    // The cast lets both overloads share one search, which changes nothing.
    return const_cast<CIcsDocument*>(this)->Find(recurrenceId);
}

std::string CIcsDocument::Text() const {
    std::string out = "BEGIN:VCALENDAR\r\n";
    for (const std::string& h : head) {
        // One entry may hold several lines joined by CRLF, such as a whole VTIMEZONE, so it is
        // split before each line is folded by itself.
        for (const std::string& line : Unfold(h)) Fold(line, out);
    }
    for (const CIcsEvent& e : events) {
        out += "BEGIN:VEVENT\r\n";
        for (const auto& [name, lines] : e.properties) {
            for (const std::string& line : Unfold(lines)) Fold(line, out);
        }
        out += "END:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

namespace Ics {

std::string NameOf(const std::string& line) {
    size_t end = 0;
    while (end < line.size() && line[end] != ';' && line[end] != ':') ++end;
    std::string name = line.substr(0, end);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// A colon inside a quoted parameter does not end the name part: ATTENDEE;CN="a:b":mailto:x gives
// "mailto:x". Without a colon outside quotes the value is empty.
std::string ValueOf(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return line.substr(i + 1);
    }
    return {};
}

// The comparison is exact and in upper case, which fits the names Parse stores, as NameOf has
// raised them.
bool LocalOnly(const std::string& name) {
    return name == "X-ORLENTA-STATE" || name == "X-ORLENTA-SNOOZE-TIME" || name == "X-ORLENTA-SNOOZE-INTERVAL" ||
           name == "X-ORLENTA-ACCEPTED";
}

CIcsDocument Parse(const std::string& text) {
    CIcsDocument doc;
    const std::vector<std::string> lines = Unfold(text);
    size_t i = 0;
    std::string component;
    // Inside VCALENDAR; lines outside it are dropped, as no server keeps them either.
    while (i < lines.size() && !(IsBegin(lines[i], component) && component == "VCALENDAR")) ++i;
    // Steps past BEGIN:VCALENDAR. If there was none, the index is already at the end and the
    // document stays empty.
    ++i;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        if (IsEnd(line)) break;  // END:VCALENDAR: the components inside are read whole
        if (IsBegin(line, component)) {
            // A whole component, nested ones included.
            std::vector<std::string> block;
            int depth = 0;
            // Kept apart from component, which must still name the outer block when it is tested
            // after the loop.
            std::string nested;
            for (; i < lines.size(); ++i) {
                if (IsBegin(lines[i], nested)) ++depth;
                if (IsEnd(lines[i])) --depth;
                block.push_back(lines[i]);
                // The block's own BEGIN raises the depth to 1, so it is back at 0 only at the
                // matching END, not at that of a VALARM inside.
                if (depth == 0) break;
            }
            ++i;
            if (component != "VEVENT") {
                std::string joined;
                for (const std::string& b : block) joined += b + "\r\n";
                doc.head.push_back(joined);
                continue;
            }
            CIcsEvent event;
            // Skips the first and last lines, BEGIN:VEVENT and END:VEVENT, which Text writes
            // itself.
            for (size_t k = 1; k + 1 < block.size(); ++k) {
                std::string name = NameOf(block[k]);
                std::string group = block[k];
                if (IsBegin(block[k], nested)) {
                    // A nested component (VALARM) goes whole with the others of its kind.
                    name = "BEGIN:" + nested;
                    int depth2 = 1;
                    std::string sub;
                    while (++k + 1 < block.size()) {
                        group += "\r\n" + block[k];
                        if (IsBegin(block[k], sub)) ++depth2;
                        // Stops with k on the nested END, so the outer loop goes on with the line
                        // after it. The alarm's own DESCRIPTION thus never mixes with the event's.
                        if (IsEnd(block[k]) && --depth2 == 0) break;
                    }
                }
                if (name == "RECURRENCE-ID") event.recurrenceId = ValueOf(block[k]);
                auto it = std::find_if(event.properties.begin(), event.properties.end(),
                                       [&](const auto& p) { return p.first == name; });
                if (it == event.properties.end()) {
                    event.properties.emplace_back(name, group);
                } else {
                    // Repeated properties share one entry in their order: two ATTENDEE lines
                    // become one group, which Get returns and Set replaces as a whole.
                    it->second += "\r\n" + group;
                }
            }
            doc.events.push_back(std::move(event));
            continue;
        }
        doc.head.push_back(line + "\r\n");
        ++i;
    }
    return doc;
}

// Texts that differ only in DTSTAMP, PRODID or the local-only properties come out the same. The
// order of properties is kept, so a different order still gives a different text.
std::string Canonical(const std::string& text) {
    CIcsDocument doc = Parse(text);
    for (CIcsEvent& e : doc.events) {
        e.Set("DTSTAMP", "");
        // Goes backwards so that erasing an entry does not shift those still to be looked at.
        for (size_t k = e.properties.size(); k-- > 0;) {
            if (LocalOnly(e.properties[k].first)) e.properties.erase(e.properties.begin() + static_cast<long>(k));
        }
    }
    doc.head.erase(
        std::remove_if(doc.head.begin(), doc.head.end(), [](const std::string& h) { return NameOf(h) == "PRODID"; }),
        doc.head.end());
    return doc.Text();
}

// Unlike Canonical, keeps DTSTAMP and PRODID.
std::string Travelling(const std::string& text) {
    CIcsDocument doc = Parse(text);
    for (CIcsEvent& e : doc.events) {
        for (size_t k = e.properties.size(); k-- > 0;) {
            if (LocalOnly(e.properties[k].first)) e.properties.erase(e.properties.begin() + static_cast<long>(k));
        }
    }
    return doc.Text();
}

std::string Hash(const std::string& text) {
    // FNV-1a, 64 bits: a change detector, not a defence.
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros to a fixed length, and the terminating null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace Ics
