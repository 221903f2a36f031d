/*
 * Edits one occurrence of a repeating event, or splits the series at it, by working on the event's
 * extras and recurrence. The views count in seconds, while changes are filed under the series day,
 * so a caller first turns a begin into a day with DayOf. To edit a single occurrence, AsOneTime
 * makes a plain copy and ChangeTo records how the edited copy differs. To split a series,
 * StartingOn must copy it before EndBefore cuts it, since the cut drops the later changes the copy
 * keeps.
 */
#include "SeriesOccurrence.h"

#include <algorithm>

#include "OccurrenceSpans.h"

namespace SeriesOccurrence {

COleDateTime FromSeconds(int64_t seconds) {
    // Rounds down rather than toward zero, so a time before day 0 still gets a second of day from
    // 0 up: -1 becomes day -1, second 86399.
    const int64_t day = COccurrenceSpan::FloorDiv(seconds, COccurrenceSpan::kDay);
    return COleDateTime::FromDayNumber(static_cast<long>(day), static_cast<int>(seconds - day * COccurrenceSpan::kDay));
}

int32_t DayOf(const CQvEvent& event, int64_t begin) {
    if (const COccurrenceChange* change = event.GetChangeOf(FromSeconds(begin))) return change->day;
    return static_cast<int32_t>(COccurrenceSpan::FloorDiv(begin, COccurrenceSpan::kDay));
}

void Skip(CQvEvent& event, int32_t day) {
    COccurrenceChange& change = event.EditExtras().EditChangeOn(day);
    change.skipped = true;
    change.start.reset();
    change.duration.reset();
    change.name.reset();
    change.note.reset();
    change.location.reset();
}

// Other recorded changes, such as a new name, stay. The length is kept in seconds: 9:00 to 10:30
// gives 5400.
void Move(CQvEvent& event, int32_t day, int64_t toBegin, int64_t toEnd) {
    COccurrenceChange& change = event.EditExtras().EditChangeOn(day);
    change.start = FromSeconds(toBegin);
    change.duration = static_cast<int32_t>(toEnd - toBegin);
}

bool HasEarlierDays(const CQvEvent& event, int32_t day) {
    // A series without a valid start has no first day to compare with and gives false.
    const CPartedDateTime first(event.GetRecurrence().GetStart());
    return first.HasParts() && day > first.DayNumber();
}

// For day 100 the end becomes day 99, and changes and additional occurrences from day 100 on are
// removed. A change is judged by its series day, so one of day 99 moved to day 101 stays.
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

CQvEvent AsOneTime(const CQvEvent& event, int64_t begin) {
    const COleDateTime start = FromSeconds(begin);
    const COccurrenceChange* change = event.GetChangeOf(start);
    CQvEvent one = event;
    // Only the copy loses its pattern; what the occurrence shows is still looked up in the
    // untouched event below.
    one.GetRecurrence().RemovePattern();
    one.SetStart(start);
    one.SetDuration(event.GetDurationOn(start));
    one.SetName(change && change->name ? *change->name : event.GetName());
    one.SetNote(event.GetNoteOn(start));
    const std::string location = event.GetLocationOn(start);
    // Extras are created only for a location, but existing ones are kept without the lists that
    // belong to the series.
    if (one.GetExtras() || !location.empty()) {
        CEventExtras extras = one.GetExtras() ? *one.GetExtras() : CEventExtras();
        extras.changes.clear();
        extras.moreOccurrences.clear();
        extras.location = location;
        one.SetExtras(extras);
    }
    return one;
}

void ChangeTo(CQvEvent& event, int32_t day, const CQvEvent& edited) {
    CQvEvent series = event;
    // Recorded changes are cleared in the copy so that the start found next is the rule's own, not
    // one moved earlier.
    if (series.GetExtras()) series.EditExtras().changes.clear();
    const COleDateTime ownStart = series.GetOccurrence(CPartedDateTime(COleDateTime::FromDayNumber(day, 0))).Value();
    const std::string ownLocation = event.GetExtras() ? event.GetExtras()->location : std::string();
    const std::string location = edited.GetExtras() ? edited.GetExtras()->location : std::string();
    COccurrenceChange& change = event.EditExtras().EditChangeOn(day);
    // A value equal to the series' own clears the field, so an edit that is taken back also
    // removes its earlier record.
    auto keep = [](auto& field, const auto& value, const auto& own) {
        if (value == own)
            field.reset();
        else
            field = value;
    };
    // In whole seconds, as the views and the occurrence lookups count them.
    keep(change.start, FromSeconds(COccurrenceSpan::SecondsOf(CPartedDateTime(edited.GetStart()))), ownStart);
    keep(change.duration, edited.GetDuration(), event.GetRecurrence().GetDuration());
    keep(change.name, edited.GetName(), event.GetName());
    keep(change.note, edited.GetNote(), event.GetNote());
    keep(change.location, location, ownLocation);
    const bool nothing =
        !change.skipped && !change.start && !change.duration && !change.name && !change.note && !change.location;
    // An entry that changes nothing is removed again. A skipped occurrence counts as a change, so
    // its entry stays.
    if (!nothing) return;
    CEventExtras extras = *event.GetExtras();
    extras.changes.erase(std::remove_if(extras.changes.begin(), extras.changes.end(),
                                        [day](const COccurrenceChange& c) { return c.day == day; }),
                         extras.changes.end());
    event.SetExtras(extras);
}

CQvEvent StartingOn(const CQvEvent& event, int32_t day) {
    CQvEvent later = event;
    CReCurrence& recurrence = later.GetRecurrence();
    const CPartedDateTime start(recurrence.GetStart());
    // Only the day is replaced: a series at 9:00 starts at 9:00 on the new day. Without a valid
    // start it begins at midnight.
    const COleDateTime from = COleDateTime::FromDayNumber(day, start.HasParts() ? start.SecondOfDay() : 0);
    recurrence.SetStart(from);
    recurrence.SetLastAccepted(COleDateTime());
    later.SetStart(from);
    later.SetId(0);
    if (later.GetExtras()) {
        CEventExtras extras = *later.GetExtras();
        extras.uid.clear();
        extras.created = 0;
        extras.lastModified = 0;
        extras.sequence = 0;
        auto earlier = [day](const COccurrenceChange& c) { return c.day < day; };
        extras.changes.erase(std::remove_if(extras.changes.begin(), extras.changes.end(), earlier),
                             extras.changes.end());
        // Compared with midnight, not the start time, so an additional occurrence at 8:00 on the
        // first day stays in a 9:00 series.
        extras.moreOccurrences.erase(std::remove_if(extras.moreOccurrences.begin(), extras.moreOccurrences.end(),
                                                    [&from](const COleDateTime& t) { return t < from.DateOnly(); }),
                                     extras.moreOccurrences.end());
        later.SetExtras(extras);
    }
    return later;
}

}  // namespace SeriesOccurrence
