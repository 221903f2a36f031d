#pragma once
// The occurrences of repeat rules kept as their iCalendar text, worked out by libical for the
// data core (see KeptRule.h).

namespace ICalendarFile {

// Installs libical's expansion as the data core's source of kept rules' occurrences. Called
// once the event list is made; later calls change nothing.
void InstallKeptRules();

}  // namespace ICalendarFile
