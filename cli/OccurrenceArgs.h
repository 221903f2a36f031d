#pragma once
// What skip and edit --date share: the one occurrence of a series that a day names.

#include <cstdint>
#include <ostream>

#include "QvEvent.h"

namespace Cli {

// Whether the series has an occurrence of its own on day (changes of that or other days aside);
// false, after saying why on err, when the event does not repeat or has none that day.
bool SeriesOccursOn(const CQvEvent& event, const COleDateTime& day, std::ostream& err);

}  // namespace Cli
