#pragma once
// Generated calendars for the benchmarks: one event in ten recurring (or one in recurringEvery),
// over every pattern kind and mode, the rest one-time events spread over four years.

#include <cstddef>

#include "OleDateTime.h"

class CEventList;

namespace CalendarGenerator {
// The middle of the generated calendar: starts lie two years either side of it.
COleDateTime Centre();
// Adds count events to the list (ids assigned by the list). With extrasEvery, one event in that
// many carries a location, and so a UID and a row in the side store once saved.
void Fill(CEventList& events, size_t count, unsigned seed = 1, size_t recurringEvery = 10, size_t extrasEvery = 0);
}  // namespace CalendarGenerator
