#pragma once
// iCalendar (RFC 5545) files, the format every other calendar speaks: Orlenta's events written
// as VEVENTs, and the VEVENTs of a file read back as events. Repeats, end dates and reminder
// leads are carried exactly where both sides can express them; what iCalendar has no place for
// travels in X-ORLENTA- properties, so that a file written here and read here loses nothing.
// Whatever cannot be carried exactly is said, one line per event.
//
// The only header of this folder for code outside it (besides the libical layer, LibIcal.h). The
// export is IcsExport.cpp, the import IcsImport.cpp; the parts they are built of (text and
// folding, our X- properties, repeat rules, the cutting of a file into components, the reading
// of one VEVENT, the import's threads) are in namespace detail, each in a file of its own.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EventType.h"
#include "OleDateTime.h"
#include "QvEvent.h"

class CEventList;
class CEventTypeList;

namespace ICalendarFile {

struct ExportOptions {
    // Part of every UID, so that the events of two calendars never share one (see CalendarKey).
    std::string calendarKey;
    // DTSTAMP, in seconds since the epoch; 0 for the current time.
    time_t stamp = 0;
};

struct ExportResult {
    std::string text;  // the whole file
    size_t exported = 0;
    size_t skipped = 0;
    std::vector<std::string> notes;  // one line per event not carried over exactly
};

// The file of these events, in their order. typeName gives the name of a type id (empty when
// there is no such type); it becomes the event's CATEGORIES.
ExportResult Export(const std::vector<CQvEvent>& events, const std::function<std::string(uint32_t)>& typeName,
                    const ExportOptions& options);

struct ImportOptions {
    // The calendar's event types in list order: an event takes the type named by its first
    // CATEGORIES value, else the first type.
    std::vector<CEventType> types;
    // The user's choice of type for every event, overriding the above.
    std::optional<uint32_t> typeId;
    // The moment of the import: a one-time event from another program that lies before it comes
    // in finished, so that a calendar's history does not pop up as overdue reminders.
    COleDateTime now;
};

struct ImportResult {
    bool isICalendar = false;  // false: nothing was read, the file is something else
    std::vector<CQvEvent> events;  // ids 0, in the file's order
    size_t damaged = 0;  // VEVENTs that could not be read and were skipped
    std::map<std::string, size_t> otherComponents;  // skipped components by name (VTODO, ...)
    std::vector<std::string> notes;  // one line per event skipped or not carried over exactly
};

// Reads the VEVENTs of a file's bytes. Never throws on any input; a damaged event is skipped
// and noted, the others still come in.
ImportResult Import(std::string_view text, const ImportOptions& options);

// What a command did, in one line: "exported 12 events to FILE", "imported 10 events from FILE
// (skipped: 1 damaged event, 2 VTODO)".
std::string ExportSummary(const ExportResult& result, const std::string& path);
std::string ImportSummary(const ImportResult& result, const std::string& path);

// A key of the calendar in a data folder on this machine, for the UIDs: stable from one export
// to the next, different for another machine's or folder's calendar.
std::string CalendarKey(const std::string& dataFolder);

// Every event of the list (one-time first, then recurring, as stored), with the names of the
// list's types.
ExportResult ExportLists(CEventList& events, CEventTypeList& types, const ExportOptions& options);
// ImportOptions with a copy of the list's types.
ImportOptions OptionsFor(CEventTypeList& types, const COleDateTime& now);

}  // namespace ICalendarFile
