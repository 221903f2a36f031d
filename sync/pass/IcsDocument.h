#pragma once
// One calendar resource's iCalendar text as lines grouped by property, enough to compare two
// versions and to patch one with the properties changed in another, leaving every other line
// exactly as it came. A resource is its calendar-level lines and components (VTIMEZONE ...) and
// its VEVENTs: the master and the overrides of single occurrences (RECURRENCE-ID).

#include <string>
#include <utility>
#include <vector>

struct CIcsEvent {
    std::string recurrenceId;  // empty for the master
    // Each property name with all its lines (unfolded, joined by CRLF), in first-seen order; the
    // nested components (VALARM) together under their BEGIN line's name, "BEGIN:VALARM".
    std::vector<std::pair<std::string, std::string>> properties;

    const std::string* Get(const std::string& name) const;
    void Set(const std::string& name, const std::string& lines);  // empty lines: removed
};

struct CIcsDocument {
    std::vector<std::string> head;  // calendar-level lines and whole components other than VEVENT
    std::vector<CIcsEvent> events;

    std::string Uid() const;  // the first VEVENT's
    CIcsEvent* Find(const std::string& recurrenceId);
    const CIcsEvent* Find(const std::string& recurrenceId) const;
    std::string Text() const;  // folded, CRLF
};

namespace Ics {

CIcsDocument Parse(const std::string& text);

// The name of a content line ("DTSTART" of "DTSTART;TZID=...:..."), upper case.
std::string NameOf(const std::string& line);
// The value of a content line: what follows the first colon outside quotes.
std::string ValueOf(const std::string& line);

// Properties Orlenta keeps for this machine alone (the reminder's state): they never travel.
bool LocalOnly(const std::string& name);

// The text without what may differ between two writings of the same content (DTSTAMP, the
// line folding and endings) and without the local-only properties: what "changed" compares.
std::string Canonical(const std::string& text);
// The text without the local-only properties, as it is sent.
std::string Travelling(const std::string& text);

// A short stable hash of text, in hex.
std::string Hash(const std::string& text);

}  // namespace Ics
