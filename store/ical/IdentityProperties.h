#pragma once
// An event's lasting identity in a VEVENT: UID, SEQUENCE, CREATED and LAST-MODIFIED, written from
// the event's extras and read back into them.

#include "LibIcal.h"
#include "QvEvent.h"

namespace ICalendarFile::detail {

// Adds the event's UID (its own, or EventIdentity::UidOf's for an event that has none yet), and
// its SEQUENCE, CREATED and LAST-MODIFIED when known.
void AddIdentity(icalcomponent* c, const CQvEvent& e);

// Takes the VEVENT's UID, SEQUENCE, CREATED and LAST-MODIFIED into the event's extras; an event
// whose VEVENT has none of them is left without.
void ReadIdentity(icalcomponent* c, CQvEvent& e);

}  // namespace ICalendarFile::detail
