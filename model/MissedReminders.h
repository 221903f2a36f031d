#pragma once
// Occurrences of repeating events that reminded while nobody was there to see them: the program
// was not running, the computer slept, or the clock jumped forward. One-time events need none of
// this, since their due test stays true until they are answered.

#include <cstdint>
#include <vector>

#include "OleDateTime.h"

class CQvEvent;

struct CMissedReminder {
    uint32_t eventId = 0;
    COleDateTime occurrence;
};

namespace MissedReminders {

// However long the program was away, the look back covers no more than this many days.
constexpr int kMaxDaysBack = 366;

// Where a look back at now starts: lastSeen, but never more than kMaxDaysBack days before now.
// An invalid lastSeen (never saved: a first run) starts that far back too.
COleDateTime LookBackStart(const COleDateTime& lastSeen, const COleDateTime& now);

// Appends the occurrences of event that reminded after since and at or before now, lie on a day
// before now's (today's occurrence is the due test's), and were not accepted. Disabled,
// finished and one-time events give none.
void Collect(const CQvEvent& event, const COleDateTime& since, const COleDateTime& now,
             std::vector<CMissedReminder>& out);

// Most recent occurrence first; equal times in event id order.
void SortNewestFirst(std::vector<CMissedReminder>& missed);

}  // namespace MissedReminders
