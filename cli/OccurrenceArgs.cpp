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
    CQvEvent series = event;
    if (series.GetExtras()) series.EditExtras().changes.clear();
    if (!series.OccursOn(CPartedDateTime(day))) {
        err << "orlenta-cli: event " << event.GetId() << " has no occurrence on " << DateArgs::FormatDate(day) << '\n';
        return false;
    }
    return true;
}

COccurrenceChange& ChangeOfDay(CEventExtras& extras, int32_t day) {
    std::vector<COccurrenceChange>& changes = extras.changes;
    const auto at = std::lower_bound(changes.begin(), changes.end(), day,
                                     [](const COccurrenceChange& c, int32_t d) { return c.day < d; });
    if (at != changes.end() && at->day == day) return *at;
    COccurrenceChange change;
    change.day = day;
    return *changes.insert(at, change);
}

}  // namespace Cli
