#pragma once
// What the calendar window does to one occurrence of a series, or to the series from it on:
// the occurrence is named by the day the series' own rule gives it, as its recorded change is.

#include <cstdint>

#include "QvEvent.h"

namespace SeriesOccurrence {

// The series day of the occurrence that begins at begin (seconds as the views count them): for a
// moved occurrence the day it was moved from.
int32_t DayOf(const CQvEvent& event, int64_t begin);

// Leaves the occurrence out; whatever was changed of it goes with it.
void Skip(CQvEvent& event, int32_t day);

// The occurrence spans toBegin to toEnd (seconds as the views count them) instead.
void Move(CQvEvent& event, int32_t day, int64_t toBegin, int64_t toEnd);

// Whether day comes after the series' first day, so that ending the series before it leaves some.
bool HasEarlierDays(const CQvEvent& event, int32_t day);

// The series ends the day before day; the changes from day on go, as they no longer occur.
void EndBefore(CQvEvent& event, int32_t day);

// The occurrence that begins at begin as a one-time event with what it shows (its own start,
// duration, name, note and location), for the event editor.
CQvEvent AsOneTime(const CQvEvent& event, int64_t begin);

// Records on the occurrence on day what edited (an AsOneTime copy as the editor left it) has
// other than the series' own occurrence; what it has as the series does is not recorded.
void ChangeTo(CQvEvent& event, int32_t day, const CQvEvent& edited);

// A copy of the series starting on day at the series' time of day, a series of its own: the
// changes before day stay with the old one, and it gets its own identity when added.
CQvEvent StartingOn(const CQvEvent& event, int32_t day);

// A date-time from seconds as the views count them.
COleDateTime FromSeconds(int64_t seconds);

}  // namespace SeriesOccurrence
