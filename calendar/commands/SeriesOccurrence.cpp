#include "SeriesOccurrence.h"

#include <algorithm>

#include "OccurrenceSpans.h"

namespace SeriesOccurrence {

COleDateTime FromSeconds(int64_t seconds) {
    const int64_t day = COccurrenceSpan::FloorDiv(seconds, COccurrenceSpan::kDay);
    return COleDateTime::FromDayNumber(static_cast<long>(day),
                                       static_cast<int>(seconds - day * COccurrenceSpan::kDay));
}

int32_t DayOf(const CQvEvent& event, int64_t begin) {
    if (const COccurrenceChange* change = event.GetChangeOf(FromSeconds(begin))) return change->day;
    return static_cast<int32_t>(COccurrenceSpan::FloorDiv(begin, COccurrenceSpan::kDay));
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

void Skip(CQvEvent& event, int32_t day) {
    COccurrenceChange& change = ChangeOfDay(event.EditExtras(), day);
    change.skipped = true;
    change.start.reset();
    change.duration.reset();
    change.name.reset();
    change.note.reset();
    change.location.reset();
}

void Move(CQvEvent& event, int32_t day, int64_t toBegin, int64_t toEnd) {
    COccurrenceChange& change = ChangeOfDay(event.EditExtras(), day);
    change.start = FromSeconds(toBegin);
    change.duration = static_cast<int32_t>(toEnd - toBegin);
}

bool HasEarlierDays(const CQvEvent& event, int32_t day) {
    const CPartedDateTime first(event.GetRecurrence().GetStart());
    return first.HasParts() && day > first.DayNumber();
}

void EndBefore(CQvEvent& event, int32_t day) {
    CReCurrence& recurrence = event.GetRecurrence();
    recurrence.SetEndsOn(1);
    recurrence.SetEnd(COleDateTime::FromDayNumber(day - 1, 0));
    if (!event.GetExtras()) return;
    CEventExtras extras = *event.GetExtras();
    auto later = [day](const COccurrenceChange& c) { return c.day >= day; };
    extras.changes.erase(std::remove_if(extras.changes.begin(), extras.changes.end(), later), extras.changes.end());
    const COleDateTime end = COleDateTime::FromDayNumber(day, 0);
    auto laterStart = [&end](const COleDateTime& t) { return t >= end; };
    extras.moreOccurrences.erase(
        std::remove_if(extras.moreOccurrences.begin(), extras.moreOccurrences.end(), laterStart),
        extras.moreOccurrences.end());
    event.SetExtras(extras);
}

}  // namespace SeriesOccurrence
