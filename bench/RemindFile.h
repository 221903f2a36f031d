#pragma once
// The events of a list written as a remind(1) file, one REM line per event, so that the same
// calendar can be measured with both programs. Only what the generated calendars use is written:
// names without remind's special characters, the four pattern kinds, an optional end day.

#include <ostream>

class CEventList;

namespace RemindFile {
// Writes every event of the list, one-time events first, in list order.
void Write(std::ostream& out, CEventList& events);
}  // namespace RemindFile
