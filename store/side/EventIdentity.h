#pragma once
// The lasting identity of events: the calendar's random key, made once per data folder, and the
// UIDs made from it for new events. Neither depends on the machine or the folder's path, so a
// calendar copied elsewhere keeps its events' UIDs.

#include <cstdint>
#include <string>

#include "EventExtras.h"
#include "QvEvent.h"

namespace EventIdentity {

// 16 random hex digits.
std::string NewCalendarKey();
// "<16 random hex digits>-<calendar key>@orlenta".
std::string NewUid(const std::string& calendarKey);
// UTC seconds since 1970.
int64_t NowUtc();

// The event's UID; for an event that has none yet (one of a folder without a side store), one
// made of its id and its record (ExtrasCodec::RecordKey), which the side store gives it for
// good when it is made: an export of such a calendar names the event the same from one export
// to the next while it is unchanged, and the same as once the store is made.
std::string UidOf(const CQvEvent& event);
std::string UidFromRecord(const CQvEvent& event);

// A change of an event stored over before: when the caller left its identity as it was, its
// last change is now, and its SEQUENCE goes up when what it says (its record or its extras
// beyond the identity) changed.
void Touch(const CQvEvent& before, CQvEvent& after, int64_t now);

// A new event's identity: a UID when it has none, its creation and last change now when unset.
void GiveNew(CEventExtras& extras, const std::string& calendarKey, int64_t now);

}  // namespace EventIdentity
