#pragma once
// Where an event occurs once its extras have their say: skipped occurrences gone, changed ones
// at their new times, added dates and a kept rule's own occurrences there. Only events whose
// extras change where they occur come here; every other event keeps the recurrence's answer.

#include "EventExtras.h"
#include "OleDateTime.h"

#include <vector>

class CQvEvent;

namespace ExtraOccurrences {

// Whether the extras change where the event occurs.
bool Shape(const CQvEvent& event, const CEventExtras& extras);

// The first occurrence on or after the calendar day of from; without parts when none is left.
CPartedDateTime Next(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& from);

// Whether an occurrence falls on the calendar day of day; day must have parts.
bool On(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& day);

// Every occurrence on the calendar day of day, in time order: an occurrence moved onto a day
// the series also occurs on makes two. day must have parts.
void AllOn(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& day,
           std::vector<CPartedDateTime>& out);

// The change that made this occurrence (one moved to it, or one that changed it in place);
// null for an occurrence as the series has it.
const COccurrenceChange* ChangeOf(const CEventExtras& extras, const COleDateTime& occurrence);

}  // namespace ExtraOccurrences
