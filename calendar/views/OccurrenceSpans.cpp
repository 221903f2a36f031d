#include "OccurrenceSpans.h"

#include <algorithm>

#include "EventExtras.h"
#include "EventList.h"
#include "SeriesTable.h"

namespace {

COccurrenceSpan SpanAt(const CQvEvent& event, int64_t begin, int32_t duration) {
    COccurrenceSpan span;
    span.eventId = event.GetId();
    span.begin = begin;
    span.end = span.begin + std::max<int32_t>(0, duration);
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

COccurrenceSpan SpanOf(const CQvEvent& event, const CPartedDateTime& start) {
    // A changed occurrence may last otherwise than the event.
    const COccurrenceChange* change = event.GetChangeOf(start.Value());
    return SpanAt(event, COccurrenceSpan::SecondsOf(start),
                  change && change->duration ? *change->duration : event.GetDuration());
}

// The cache lines of an event that a span of it reads: its start and length, and the last one,
// with its id and extras.
void Prefetch(const CQvEvent* e) {
    __builtin_prefetch(&e->GetStart());
    __builtin_prefetch(reinterpret_cast<const char*>(e) + sizeof(CQvEvent) - 1);
}

}  // namespace

void OccurrenceSpans::Collect(long firstDay, int dayCount, std::vector<COccurrenceSpan>& out) {
    Collect(firstDay, dayCount, [&out](const COccurrenceSpan& span) { out.push_back(span); });
}

void OccurrenceSpans::Collect(long firstDay, int dayCount, const std::function<void(const COccurrenceSpan&)>& add) {
    if (dayCount <= 0) return;
    const int64_t rangeBegin = int64_t(firstDay) * COccurrenceSpan::kDay;
    const long rangeEnd = firstDay + dayCount;  // the day after the range
    CEventList& list = GetEventList();
    CEventList::Guard guard(list);
    std::vector<CQvEvent*> events;
    // One-time events: those of each day of the range, then the earlier ones that last into it,
    // from the nearest day back.
    for (long day = firstDay - kLookBackDays; day < rangeEnd; ++day) {
        const COleDateTime date = COleDateTime::FromDayNumber(day, 0);
        // An earlier day whose events are all too short to reach the range is passed over
        // without reading them.
        if (day < firstDay) {
            const int32_t longest = list.OneTime().LongestOn(date);
            if (longest < 0 ||
                int64_t(longest) + COccurrenceSpan::kDay <= int64_t(firstDay - day) * COccurrenceSpan::kDay)
                continue;
        }
        events.clear();
        list.OneTime().GetOnDate(date, events);
        // The records lie scattered over the list's memory: asking for those a few places ahead
        // lets their reads overlap instead of waiting for each in turn.
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < std::min(kAhead, events.size()); ++i) Prefetch(events[i]);
        for (size_t i = 0; i < events.size(); ++i) {
            if (i + kAhead < events.size()) Prefetch(events[i + kAhead]);
            const CQvEvent* e = events[i];
            // Most of the earlier events end before the range: told by their length alone.
            if (day < firstDay) {
                const CEventExtras* extras = e->GetExtras();
                const int64_t reach = std::max<int64_t>(0, e->GetDuration()) + COccurrenceSpan::kDay;
                if (!(extras && extras->allDay) && reach <= int64_t(firstDay - day) * COccurrenceSpan::kDay) continue;
            }
            const CPartedDateTime start(e->GetStart());
            if (!start.HasParts() || start.DayNumber() != day) continue;
            const COccurrenceSpan span = SpanOf(*e, start);
            if (day >= firstDay || (span.LastDay() >= firstDay && span.end > rangeBegin)) add(span);
        }
    }
    // Series, from the table of their rows: most have their days worked out from the row alone.
    // The others ask the event: over a few days each day asks every series, which a series
    // answers from its pattern alone; over a longer range each series is asked for the days it
    // occurs on at once, which one with nothing beside its record answers by leaping from one
    // occurrence to the next. Days before the range are asked only of a series whose
    // occurrences reach past midnight.
    const bool leap = dayCount > kAskDaysUpTo;
    std::vector<CPartedDateTime> days;
    if (!leap) {
        for (long day = firstDay; day < rangeEnd; ++day) days.emplace_back(COleDateTime::FromDayNumber(day, 0));
        for (CPartedDateTime& day : days) day.Year();  // the civil date worked out once for all the series
    }
    std::vector<int> onDays;
    std::vector<CPartedDateTime> starts;
    const CDayWindow window(firstDay, dayCount);
    const CDayWindow dayBefore(firstDay - 1, dayCount + 1);
    for (const CSeriesRow& row : SeriesTable::Rows(list.Recurring())) {
        // How many days before its own an occurrence reaches into; those the table answers for
        // reach at most into the next day.
        const int64_t lasts = row.timeOfDay + int64_t(std::max<int32_t>(0, row.duration));
        const long reachBack =
            lasts <= COccurrenceSpan::kDay ? 0 : static_cast<long>((lasts - 1) / COccurrenceSpan::kDay);
        const long firstAsked = firstDay - reachBack;
        if (row.kind != CSeriesRow::kAsk && reachBack <= 1 && firstAsked >= 0) {
            if (row.startDay >= rangeEnd || row.lastDay < firstAsked) continue;
            onDays.clear();
            if (row.startDay >= firstAsked) {
                const CPartedDateTime onDay(COleDateTime::FromDayNumber(row.startDay, 0));
                if (onDay.HasParts() && row.event->OccursOn(onDay)) onDays.push_back(int(row.startDay - firstAsked));
            }
            SeriesTable::DaysAfterStart(row, reachBack == 0 ? window : dayBefore, onDays);
            for (const int offset : onDays) {
                COccurrenceSpan span;
                span.eventId = row.id;
                span.begin = int64_t(firstAsked + offset) * COccurrenceSpan::kDay + row.timeOfDay;
                span.end = span.begin + std::max<int32_t>(0, row.duration);
                if (span.end > rangeBegin || firstAsked + offset >= firstDay) add(span);
            }
            continue;
        }
        const CQvEvent& e = *row.event;
        const CEventExtras* extras = e.GetExtras();
        const bool allDay = extras && extras->allDay;
        const int64_t duration = std::max<int32_t>(0, e.GetDuration());
        const CPartedDateTime seriesStart(e.GetRecurrence().GetStart());
        const int64_t timeOfDay = seriesStart.HasParts() ? seriesStart.SecondOfDay() : 0;
        const long reach =
            allDay || timeOfDay + duration > COccurrenceSpan::kDay
                ? static_cast<long>(std::min<int64_t>(
                      366, (timeOfDay + std::max<int64_t>(duration, 1) - 1) / COccurrenceSpan::kDay + (allDay ? 1 : 0)))
                : 0;
        // Without extras an occurrence is its day at the series' time of day; an event with
        // extras may move or skip some, which only the event itself tells.
        const bool plain = extras == nullptr && seriesStart.HasParts();
        auto addOn = [&](long day, const CPartedDateTime& onDay) {
            const auto addSpan = [&](const COccurrenceSpan& span) {
                if (day >= firstDay || (span.LastDay() >= firstDay && span.end > rangeBegin)) add(span);
            };
            if (plain) {
                addSpan(SpanAt(e, int64_t(day) * COccurrenceSpan::kDay + timeOfDay, e.GetDuration()));
                return;
            }
            // An occurrence moved onto a day the series also occurs on shares that day.
            starts.clear();
            e.OccurrencesOn(onDay, starts);
            for (const CPartedDateTime& start : starts) addSpan(SpanOf(e, start));
        };
        const long asked = firstDay - reach;
        if (!leap) {
            for (long day = asked; day < firstDay; ++day) {
                const CPartedDateTime onDay(COleDateTime::FromDayNumber(day, 0));
                if (onDay.HasParts() && e.OccursOn(onDay)) addOn(day, onDay);
            }
            for (const CPartedDateTime& onDay : days) {
                if (onDay.HasParts() && e.OccursOn(onDay)) addOn(onDay.DayNumber(), onDay);
            }
            continue;
        }
        const CPartedDateTime from(COleDateTime::FromDayNumber(asked, 0));
        if (!from.HasParts()) continue;
        onDays.clear();
        e.OccurrenceDays(from, static_cast<int>(rangeEnd - asked), onDays);
        for (const int offset : onDays) {
            const long day = asked + offset;
            addOn(day, CPartedDateTime(COleDateTime::FromDayNumber(day, 0)));
        }
    }
}
