/*
 * Tests a day against the bare pattern of a series, after making sure that kept rules are
 * followed, since they can decide the answer.
 */
#include "OccurrenceArgs.h"

#include <algorithm>

#include "DateArgs.h"
#include "IcsHelper.h"

namespace Cli {

bool SeriesOccursOn(const CQvEvent& event, const COleDateTime& day, std::ostream& err) {
    if (!event.IsRecurring()) {
        err << "orlenta-cli: event " << event.GetId() << " does not repeat; --date names one occurrence of a series\n";
        return false;
    }
    FollowKeptRules(event, err);
    // A copy, so that dropping the changes for the test leaves the caller's event intact.
    CQvEvent series = event;
    if (series.GetExtras()) series.EditExtras().changes.clear();
    if (!series.OccursOn(CPartedDateTime(day))) {
        err << "orlenta-cli: event " << event.GetId() << " has no occurrence on " << DateArgs::FormatDate(day) << '\n';
        return false;
    }
    return true;
}

}  // namespace Cli
