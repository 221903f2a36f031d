#include "OccurrenceSpans.h"

#include <algorithm>

#include "EventExtras.h"
#include "EventList.h"

namespace {

COccurrenceSpan SpanOf(const CQvEvent& event, const CPartedDateTime& start) {
    COccurrenceSpan span;
    span.eventId = event.GetId();
    span.begin = COccurrenceSpan::SecondsOf(start);
    span.end = span.begin + std::max<int32_t>(0, event.GetDuration());
    const CEventExtras* extras = event.GetExtras();
    span.allDay = extras && extras->allDay;
    // An all-day event covers whole days, however long it was stored.
    if (span.allDay) {
        const int64_t firstDay = COccurrenceSpan::FloorDiv(span.begin, COccurrenceSpan::kDay);
        const int64_t days = std::max<int64_t>(
            1, (span.end - firstDay * COccurrenceSpan::kDay + COccurrenceSpan::kDay - 1) / COccurrenceSpan::kDay);
        span.begin = firstDay * COccurrenceSpan::kDay;
        span.end = span.begin + days * COccurrenceSpan::kDay;
    }
    return span;
}

}  // namespace

void OccurrenceSpans::Collect(long firstDay, int dayCount, std::vector<COccurrenceSpan>& out) {
    if (dayCount <= 0) return;
    const int64_t rangeBegin = int64_t(firstDay) * COccurrenceSpan::kDay;
    CEventList& list = GetEventList();
    CEventList::Guard guard(list);
    std::vector<CQvEvent*> events;
    for (int d = 0; d < dayCount; ++d) {
        events.clear();
        const COleDateTime day = COleDateTime::FromDayNumber(firstDay + d, 0);
        list.GetEventsOnDate(day, events);
        const CPartedDateTime from(day);
        for (const CQvEvent* e : events) {
            const CPartedDateTime start = e->GetOccurrence(from);
            if (!start.HasParts() || start.DayNumber() != firstDay + d) continue;
            out.push_back(SpanOf(*e, start));
        }
    }
    // Earlier one-time events that last into the range, from the nearest day back.
    for (int back = 1; back <= kLookBackDays; ++back) {
        events.clear();
        list.OneTime().GetOnDate(COleDateTime::FromDayNumber(firstDay - back, 0), events);
        for (const CQvEvent* e : events) {
            const CPartedDateTime start(e->GetStart());
            if (!start.HasParts() || start.DayNumber() != firstDay - back) continue;
            const COccurrenceSpan span = SpanOf(*e, start);
            if (span.LastDay() >= firstDay && span.end > rangeBegin) out.push_back(span);
        }
    }
    // Earlier occurrences of series that last into the range: only a series whose length
    // reaches past its day's end can have one, so the others cost one comparison each.
    CEventList::RecurringList::Cursor cursor = list.Recurring().GetCursor();
    while (const CQvEvent* series = cursor.Next()) {
        const CQvEvent& e = *series;
        const int32_t duration = e.GetDuration();
        const CEventExtras* extras = e.GetExtras();
        const bool allDay = extras && extras->allDay;
        if (duration <= 0 && !allDay) continue;
        const int reach = static_cast<int>(std::min<int64_t>(
            366, (std::max<int64_t>(duration, 1) + COccurrenceSpan::kDay - 1) / COccurrenceSpan::kDay));
        for (int back = 1; back <= reach; ++back) {
            const CPartedDateTime day(COleDateTime::FromDayNumber(firstDay - back, 0));
            if (!day.HasParts() || !e.OccursOn(day)) continue;
            const CPartedDateTime start = e.GetOccurrence(day);
            if (!start.HasParts() || start.DayNumber() != firstDay - back) continue;
            const COccurrenceSpan span = SpanOf(e, start);
            if (span.LastDay() >= firstDay && span.end > rangeBegin) out.push_back(span);
        }
    }
}
