#pragma once
// What a VEVENT says beyond the events file's record, read into the event's extras: its UID and
// location, an all-day start, its further alarms, its excluded and added dates, a repeat rule
// kept as it came, and the properties and components nothing here understands, as their text.

#include <string>
#include <string_view>
#include <vector>

#include "LibIcal.h"
#include "QvEvent.h"

namespace ICalendarFile::detail {

// The EXDATEs and RDATEs that are the user's rather than part of how our own export says a
// series: all of another program's, and ours that carry the marker parameter.
struct ExtraDates {
    std::vector<COleDateTime> excluded, added;  // local times
};

// The marker of dates that our export writes for the extras rather than for the series.
inline constexpr char kXExtraParameter[] = "X-ORLENTA-EXTRA";

// Reads those dates out of c and removes them from it, so that the series is read without
// them. False, with c unchanged, when one of them is in a zone this thread may not convert.
// all: every one of them, also of our own event, once its series is no longer ours as written.
bool TakeExtraDates(icalcomponent* c, const LibIcal::Zones& zones, bool zonesAllowed, ExtraDates& out,
                    bool all = false);

// The RRULE's value as the file wrote it, unfolded; empty without one.
std::string RawRule(std::string_view vevent);

// Fills the event's extras from the VEVENT: keptRule as given (empty for none), the excluded
// days as skipped occurrences, the added dates, the alarms after the first, the rest as text.
// typeMatched: whether the file's first category named the event's type.
void ReadExtras(icalcomponent* c, std::string_view vevent, bool allDay, const ExtraDates& dates,
                const std::string& keptRule, bool typeMatched, CQvEvent& event);

// Makes rec a series whose own occurrence is its start alone, for an event whose occurrences
// the extras give (added dates, a kept rule); the events file's reader sees one occurrence.
void MakeSingleSeries(CReCurrence& rec, const COleDateTime& start);

// Gives the one change that occurrence carries (see Outcome::occurrence) to its series among
// events, the one of the same UID, keeping of it only what differs from the series; false when
// no series has that UID.
bool GiveToSeries(std::vector<CQvEvent>& events, const CQvEvent& occurrence);

}  // namespace ICalendarFile::detail
