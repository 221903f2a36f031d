#pragma once
// What skip and edit --date share: the one occurrence of a series that a day names.

#include <cstdint>
#include <ostream>

#include "QvEvent.h"

namespace Cli {

// Whether the series has an occurrence of its own on day (changes of that or other days aside);
// false, after saying why on err, when the event does not repeat or has none that day.
bool SeriesOccursOn(const CQvEvent& event, const COleDateTime& day, std::ostream& err);

// The change of the occurrence on day, made when there is none yet, kept in day order.
COccurrenceChange& ChangeOfDay(CEventExtras& extras, int32_t day);

}  // namespace Cli
