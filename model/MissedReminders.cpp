#include "MissedReminders.h"

#include <algorithm>

#include "QvEvent.h"

namespace {

long DayOf(const COleDateTime& t) { return CPartedDateTime(t).DayNumber(); }

bool SameDay(const COleDateTime& a, const COleDateTime& b) {
    const CPartedDateTime pa(a);
    const CPartedDateTime pb(b);
    return pa.HasParts() && pb.HasParts() && pa.DayNumber() == pb.DayNumber();
}

}  // namespace

namespace MissedReminders {

COleDateTime LookBackStart(const COleDateTime& lastSeen, const COleDateTime& now) {
    const COleDateTime earliest(now.m_dt - kMaxDaysBack, COleDateTime::valid);
    if (!lastSeen.IsValid() || lastSeen < earliest) return earliest;
    return lastSeen;
}

void Collect(const CQvEvent& event, const COleDateTime& since, const COleDateTime& now,
             std::vector<CMissedReminder>& out) {
    if (!event.IsRecurring() || !event.GetEnabled() || event.GetState() == 0) return;
    const CReCurrence& recurrence = event.GetRecurrence();
    if (!recurrence.CanOccur()) return;
    const CPartedDateTime today(now);
    if (!today.HasParts() || !CPartedDateTime(since).HasParts() || !(since < now)) return;

    const COleDateTimeSpan& lead = event.GetRemindBeforeSpan();
    const COleDateTime& accepted = recurrence.GetLastAccepted();
    // An occurrence that reminded after since lies at least the lead after it.
    long day = DayOf(since + lead);
    while (day < today.DayNumber()) {
        const CPartedDateTime next = recurrence.NextOccurrence(CPartedDateTime(COleDateTime::FromDayNumber(day, 0)));
        // The search answers with the start or the end when the series has no later day.
        if (!next.HasParts() || next.DayNumber() < day || next.DayNumber() >= today.DayNumber()) break;
        if (recurrence.GetEndsOn() != 0 && next.DayNumber() > DayOf(recurrence.GetEnd())) break;
        const COleDateTime occurrence = next.Value();
        const COleDateTime reminder = occurrence - lead;
        // Accepting on the day it reminded (as the due test counts it) or on its own day
        // answers an occurrence.
        const bool answered = accepted.IsValid() && (SameDay(accepted, reminder) || SameDay(accepted, occurrence));
        if (reminder > since && reminder <= now && !answered) out.push_back({event.GetId(), occurrence});
        day = next.DayNumber() + 1;
    }
}

void SortNewestFirst(std::vector<CMissedReminder>& missed) {
    std::stable_sort(missed.begin(), missed.end(), [](const CMissedReminder& a, const CMissedReminder& b) {
        if (a.occurrence.m_dt != b.occurrence.m_dt) return a.occurrence.m_dt > b.occurrence.m_dt;
        return a.eventId < b.eventId;
    });
}

}  // namespace MissedReminders
