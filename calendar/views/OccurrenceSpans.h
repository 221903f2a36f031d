#pragma once
// The occurrences that touch a range of days, each from its start to its end, as the views
// place them: a view shows an event on every day it covers, not only on the day it begins.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "OleDateTime.h"

// One occurrence of an event, in seconds counted from day 0 of the date-time values (so that
// spans compare and subtract without the values' own arithmetic).
struct COccurrenceSpan {
    uint32_t eventId = 0;
    int64_t begin = 0;
    int64_t end = 0;  // exclusive; equal to begin for an event without length
    bool allDay = false;

    static constexpr int64_t kDay = 86400;

    // What a view draws above its half-hour rows or as a bar across day boxes: all-day events
    // and those of a day or longer.
    bool IsLong() const { return allDay || end - begin >= kDay; }
    // The first and last day (day numbers) the span covers; an event without length covers the
    // day it begins on, and one that ends at midnight does not cover the day after.
    long FirstDay() const { return static_cast<long>(FloorDiv(begin, kDay)); }
    long LastDay() const { return static_cast<long>(FloorDiv(std::max(begin, end - 1), kDay)); }
    bool Covers(long day) const { return day >= FirstDay() && day <= LastDay(); }

    static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
    // A date-time with parts as seconds from day 0; 0 for one without.
    static int64_t SecondsOf(const CPartedDateTime& t) {
        return t.HasParts() ? int64_t(t.DayNumber()) * kDay + t.SecondOfDay() : 0;
    }
};

namespace OccurrenceSpans {

// How far before a range one-time events are looked for: a one-time event that began further
// back is not shown in the range even when it lasts into it.
constexpr int kLookBackDays = 62;
// Up to this many days (a week) every series is asked about every day; a longer range asks each
// series for its days at once.
constexpr int kAskDaysUpTo = 7;

// Appends the occurrences that touch the dayCount days from firstDay (a day number): the one-time
// events day by day, in the order they were filed, then each series' occurrences in list order;
// those that began before the range are among them when they last into it. Read under the event
// list's lock.
void Collect(long firstDay, int dayCount, std::vector<COccurrenceSpan>& out);
// The same, handing each occurrence to add as it is found rather than keeping them all; add runs
// under the event list's lock.
void Collect(long firstDay, int dayCount, const std::function<void(const COccurrenceSpan&)>& add);

}  // namespace OccurrenceSpans
