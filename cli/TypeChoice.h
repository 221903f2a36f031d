#pragma once
// The event type a command gives the events it adds. Type names are unique only as typed, and
// users type them in any letter case: the exact name wins, else the one type whose name differs
// only in letter case.

#include <string>

#include "EventType.h"

class CEventTypeList;

namespace TypeChoice {

// The type named name, as above. False, with problem saying why in a line of its own (no type of
// that name, or several that differ only in letter case), when there is none to take.
bool Named(CEventTypeList& types, const std::string& name, CEventType& out, std::string& problem);

// The first type in list order, the one the type menu shows first; false for an empty list.
bool First(CEventTypeList& types, CEventType& out);

}  // namespace TypeChoice
