#pragma once
// The lasting identity of events: the calendar's random key, made once per data folder, and the
// UIDs made from it for new events. Neither depends on the machine or the folder's path, so a
// calendar copied elsewhere keeps its events' UIDs.

#include <cstdint>
#include <string>

#include "EventExtras.h"

namespace EventIdentity {

// 16 random hex digits.
std::string NewCalendarKey();
// "<16 random hex digits>-<calendar key>@orlenta".
std::string NewUid(const std::string& calendarKey);
// UTC seconds since 1970.
int64_t NowUtc();

// A new event's identity: a UID when it has none, its creation and last change now when unset.
void GiveNew(CEventExtras& extras, const std::string& calendarKey, int64_t now);

}  // namespace EventIdentity
