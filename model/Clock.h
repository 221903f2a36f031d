#pragma once
// The one source of "now" for the whole program. Tests and the GUI's clock seam replace it.

#include <functional>

#include "OleDateTime.h"

namespace Clock {
// Current local time, whole seconds.
COleDateTime Now();
// Replaces the source of Now(); an empty function restores the system clock.
void SetSource(std::function<COleDateTime()> source);
// The system's local time, whole seconds (what Now() returns unless replaced).
COleDateTime SystemNow();
}  // namespace Clock
