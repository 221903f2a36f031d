#pragma once
// Reminders of repeating events that came while nobody was there to see them: the program was not
// running, the computer slept, or the clock jumped forward. One-time events need none of this,
// since their due test stays true until they are answered.

#include <cstdint>
#include <string>
#include <vector>

#include "OleDateTime.h"

class CQvEvent;

// One event whose reminders went unseen: how many of its occurrences reminded, and the latest.
struct CMissedReminder {
    uint32_t eventId = 0;
    std::string name;
    uint32_t typeId = 0;
    int count = 0;
    COleDateTime last;
};

// A stretch of time that the program did not see: after since, up to and including now.
struct CUnseenSpan {
    COleDateTime since;
    COleDateTime now;
};

namespace MissedReminders {

// However long the program was away, the look back covers no more than this many days.
constexpr int kMaxDaysBack = 366;

// Where a look back at now starts: lastSeen, but never more than kMaxDaysBack days before now.
// An invalid lastSeen (never saved: a first run) starts that far back too.
COleDateTime LookBackStart(const COleDateTime& lastSeen, const COleDateTime& now);

// Counts into `into` the reminders of event's occurrences (each lead of an occurrence, the
// record's and the further ones, counts once) that rang after since and at or before now,
// lie on a day before now's (today's occurrence is the due test's), and were not accepted: their
// number is added to its count and the latest of them becomes its last when later. Disabled,
// finished and one-time events give none. False when there was none.
bool Count(const CQvEvent& event, const COleDateTime& since, const COleDateTime& now, CMissedReminder& into);

// The parts of span that no span of covered holds, earliest first: what a look back still has to
// count when earlier look backs (a clock set back, then forward again) saw some of it.
std::vector<CUnseenSpan> Uncovered(const std::vector<CUnseenSpan>& covered, const CUnseenSpan& span);

// Latest missed reminder first; equal times in event id order.
void SortNewestFirst(std::vector<CMissedReminder>& missed);

}  // namespace MissedReminders
