#pragma once
// The components of an iCalendar file's calendars, as bytes of its text: found by their BEGIN
// and END lines alone, so that libical reads each component by itself and a damaged one costs
// only itself. A component whose markers libical would misread is written out anew.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ICalendarFile::detail {

// A component directly inside a VCALENDAR, as bytes of the text.
struct Chunk {
    std::string name;
    size_t begin = 0, end = 0;
    size_t line = 0;
    bool whole = false;  // its END line was found
    bool irregular = false;  // an END line closes nothing open, or what opened after what it closes
};

// Cuts the text into the components of its calendars. Only BEGIN and END lines are looked at;
// libical reads each component. A component that a file cut short, or a broken one that runs
// into the next, comes out not whole. False when the text does not begin with a calendar.
bool Split(std::string_view text, std::vector<Chunk>& chunks);

// An irregular component made well-nested and plainly written: an END line that closes nothing
// open is left out, as is a BEGIN or END of no name, an END that closes an outer component first
// closes those opened inside it, and every BEGIN and END is written as "BEGIN:NAME". libical would
// otherwise close components by count rather than by name and say so on standard error.
std::string Repaired(std::string_view chunk);

}  // namespace ICalendarFile::detail
