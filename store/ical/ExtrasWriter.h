#pragma once
// What an event's extras add to its VEVENT on export, and the VEVENTs of its changed
// occurrences beside it.

#include <string>

#include "LibIcal.h"
#include "QvEvent.h"

namespace ICalendarFile::detail {

// Adds the extras to the event's VEVENT ev, built with every other property already: its
// location, all-day dates, further alarms, skipped and added dates, and a kept rule in place of
// the one written for the record's pattern.
void AddExtras(icalcomponent* ev, const CQvEvent& e);

// The VEVENT's text with what the extras keep as text (a kept rule, the properties and
// components nothing here understands) put back before its end, as they came.
std::string WithKeptText(const CQvEvent& e, std::string vevent);

// One VEVENT for each occurrence changed but not skipped, under the series' uid.
std::string OccurrenceComponents(const CQvEvent& e, const std::string& uid, const icaltimetype& stamp);

}  // namespace ICalendarFile::detail
