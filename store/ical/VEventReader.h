#pragma once
// One VEVENT of a file read into an event: its times in our zone, its type, reminder and state,
// its series as Orlenta can say it (ours kept in the file, or the file's rule mapped), and a note
// for everything not carried over exactly.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ICalendarFile.h"
#include "LibIcal.h"
#include "QvEvent.h"

namespace ICalendarFile::detail {

// What every event of one import is read with.
struct ImportContext {
    const ImportOptions& options;
    const LibIcal::Zones& zones;
    const CQvEvent& prototype;  // copied for every event, so that no event reads the clock
    // Whether this thread may convert times of a zone other than ours and UTC: libical works out
    // a zone's changes when first asked and keeps them in the zone, so one thread alone does.
    bool zonesAllowed;
};

// needsZones: the event has times of another zone, left to the thread that may convert them.
// occurrence: the event changes one occurrence of a series (RECURRENCE-ID); its first change
// names that occurrence and where it went, for the import to give to the series.
enum class Outcome { read, skipped, needsZones, occurrence };

// Reads one VEVENT, as libical parsed it from text, into out; skipped when it cannot be read (the
// note says why).
Outcome ReadEvent(const ImportContext& ctx, icalcomponent* c, std::string_view text, size_t line, CQvEvent& out,
                  std::vector<std::string>& notes);

}  // namespace ICalendarFile::detail
