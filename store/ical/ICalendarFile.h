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
// there is no such type); it becomes the event's CATEGORIES. Each event's UID is its own
// (EventIdentity::UidOf), whatever the machine or folder.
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
    std::vector<CQvEvent> events;  // ids 0, in the file's order, each with the file's UID
    size_t updated = 0;  // of them, those that AddTo stored over an event with their UID
    size_t older = 0;  // of them, those AddTo left out for the calendar's later version
    size_t damaged = 0;  // VEVENTs that could not be read and were skipped
    std::map<std::string, size_t> otherComponents;  // skipped components by name (VTODO, ...)
    std::vector<std::string> notes;  // one line per event skipped or not carried over exactly
};

// Reads the VEVENTs of a file's bytes. Never throws on any input; a damaged event is skipped
// and noted, the others still come in.
ImportResult Import(std::string_view text, const ImportOptions& options);

// Puts the events of result into the list: an event whose UID an event of the list has already
// is stored over that one (its id and, when it says the same as before, its reminder's state
// kept) and counted in result.updated, unless the list's is the later version (a higher
// SEQUENCE, or the same and a later LAST-MODIFIED), which stays (counted in result.older and
// noted); the others are added. An
// event whose UID comes a second time in the file is added with a UID of its own. False when
// the list refused an event (it has said why).
bool AddTo(CEventList& events, ImportResult& result);

// What a command did, in one line: "exported 12 events to FILE", "imported 10 events from FILE
// (skipped: 1 damaged event, 2 VTODO)", "imported 2 events from FILE, updated 8 (skipped: 1 older event)".
std::string ExportSummary(const ExportResult& result, const std::string& path);
std::string ImportSummary(const ImportResult& result, const std::string& path);

// Every event of the list (one-time first, then recurring, as stored), with the names of the
// list's types.
ExportResult ExportLists(CEventList& events, CEventTypeList& types, const ExportOptions& options);
// ImportOptions with a copy of the list's types.
ImportOptions OptionsFor(CEventTypeList& types, const COleDateTime& now);

}  // namespace ICalendarFile
