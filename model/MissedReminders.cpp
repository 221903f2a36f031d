#include "MissedReminders.h"

#include <algorithm>

#include "EventReminders.h"
#include "ExtraOccurrences.h"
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

bool Count(const CQvEvent& event, const COleDateTime& since, const COleDateTime& now, CMissedReminder& into) {
    if (!event.IsRecurring() || !event.GetEnabled() || event.GetState() == 0) return false;
    const CReCurrence& recurrence = event.GetRecurrence();
    // Skipped, moved and added occurrences: the event's own search knows them.
    const CEventExtras* extras = event.GetExtras();
    const bool byExtras = extras && ExtraOccurrences::Shape(event, *extras);
    if (!byExtras && !recurrence.CanOccur()) return false;
    const CPartedDateTime today(now);
    if (!today.HasParts() || !CPartedDateTime(since).HasParts() || !(since < now)) return false;

    const COleDateTime& accepted = recurrence.GetLastAccepted();
    int count = 0;
    COleDateTime last;
    // Each lead of the event reminds of every occurrence on its own.
    const auto countLead = [&](const COleDateTimeSpan& lead, int32_t leadSeconds) {
        const CReminderAnswer* answer = nullptr;
        if (extras) {
            for (const CReminderAnswer& a : extras->reminderAnswers) {
                if (a.lead == leadSeconds && a.accepted.IsValid()) answer = &a;
            }
        }
        // An occurrence that reminded after since lies at least the lead after it.
        long day = DayOf(since + lead);
        while (day < today.DayNumber()) {
            const CPartedDateTime from(COleDateTime::FromDayNumber(day, 0));
            const CPartedDateTime next = byExtras ? event.GetOccurrence(from) : recurrence.NextOccurrence(from);
            // The search answers with the start or the end when the series has no later day.
            if (!next.HasParts() || next.DayNumber() < day || next.DayNumber() >= today.DayNumber()) break;
            if (!byExtras && recurrence.GetEndsOn() != 0 && next.DayNumber() > DayOf(recurrence.GetEnd())) break;
            const COleDateTime occurrence = next.Value();
            const COleDateTime reminder = occurrence - lead;
            // Accepting on the day it reminded (as the due test counts it) or on its own day
            // answers an occurrence; so does an answer of this lead given for it or a later one.
            const bool answered =
                (accepted.IsValid() && (SameDay(accepted, reminder) || SameDay(accepted, occurrence))) ||
                (answer && !(answer->accepted < occurrence));
            if (reminder > since && reminder <= now && !answered) {
                ++count;
                if (count == 1 || last < occurrence) last = occurrence;
            }
            day = next.DayNumber() + 1;
        }
    };
    countLead(event.GetRemindBeforeSpan(), event.GetRemindBefore());
    if (extras && !extras->moreReminders.empty()) {
        const std::vector<int32_t> leads = EventReminders::Leads(event);
        for (size_t i = 1; i < leads.size(); ++i) countLead(COleDateTimeSpan::FromSeconds(leads[i]), leads[i]);
    }
    if (count == 0) return false;
    into.eventId = event.GetId();
    into.name = event.GetName();
    into.typeId = event.GetTypeId();
    if (into.count == 0 || into.last < last) into.last = last;
    into.count += count;
    return true;
}

std::vector<CUnseenSpan> Uncovered(const std::vector<CUnseenSpan>& covered, const CUnseenSpan& span) {
    std::vector<CUnseenSpan> left;
    if (!(span.since < span.now)) return left;
    left.push_back(span);
    for (const CUnseenSpan& c : covered) {
        if (!(c.since < c.now)) continue;
        std::vector<CUnseenSpan> next;
        for (const CUnseenSpan& s : left) {
            // Both run from after since to now inclusive, so touching ends do not overlap.
            if (!(c.since < s.now) || !(s.since < c.now)) {
                next.push_back(s);
                continue;
            }
            if (s.since < c.since) next.push_back({s.since, c.since});
            if (c.now < s.now) next.push_back({c.now, s.now});
        }
        left.swap(next);
    }
    std::sort(left.begin(), left.end(),
              [](const CUnseenSpan& a, const CUnseenSpan& b) { return a.since.m_dt < b.since.m_dt; });
    return left;
}

void SortNewestFirst(std::vector<CMissedReminder>& missed) {
    std::sort(missed.begin(), missed.end(), [](const CMissedReminder& a, const CMissedReminder& b) {
        if (a.last.m_dt != b.last.m_dt) return a.last.m_dt > b.last.m_dt;
        return a.eventId < b.eventId;
    });
}

}  // namespace MissedReminders
