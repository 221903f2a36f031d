/*
 * Tells which reminders of an event are due or come next, and records how they are snoozed and
 * accepted. Index 0 is judged by the event record, higher indexes by the further leads in the
 * extras, and the reminder answers stored by lead are shared by both. Queries run from Due, IsDue
 * or Next into RecordDue for index 0 and Pending for the others. Accept writes an answer while
 * another reminder of the occurrence is open, and hands over to the event's own Accept once none
 * is.
 */
#include "EventReminders.h"

#include <algorithm>

#include "Clock.h"
#include "EventExtras.h"
#include "ExtraOccurrences.h"
#include "QvEvent.h"

namespace {

// Unchecked: an index above 0 needs extras that hold it. Callers keep it below Count, which is 1
// without extras. Index 2 reads moreReminders[1].
int32_t LeadOf(const CQvEvent& event, int index) {
    return index == 0 ? event.GetRemindBefore() : event.GetExtras()->moreReminders[static_cast<size_t>(index - 1)];
}

// Answers are found by lead, not index, so two reminders with equal leads share one. The pointer
// goes stale when EditAnswer adds an entry or stale ones are dropped.
const CReminderAnswer* FindAnswer(const CQvEvent& event, int32_t lead) {
    const CEventExtras* x = event.GetExtras();
    if (!x) return nullptr;
    for (const CReminderAnswer& a : x->reminderAnswers) {
        if (a.lead == lead) return &a;
    }
    return nullptr;
}

// A new entry starts with invalid dates, so it counts as neither accepted nor snoozed. Use the
// reference before the vector changes again.
CReminderAnswer& EditAnswer(CQvEvent& event, int32_t lead) {
    std::vector<CReminderAnswer>& answers = event.EditExtras().reminderAnswers;
    for (CReminderAnswer& a : answers) {
        if (a.lead == lead) return a;
    }
    answers.push_back(CReminderAnswer());
    answers.back().lead = lead;
    return answers.back();
}

bool HasParts(const COleDateTime& t) { return t.IsValid() && CPartedDateTime(t).HasParts(); }

long DayOf(const COleDateTime& t) { return CPartedDateTime(t).DayNumber(); }

// The record itself answers an occurrence when the event is finished, or when the series' last
// Accept was given for it: on the day its first reminder rang or later, while it was the coming
// one.
bool AnsweredByRecord(const CQvEvent& event, const COleDateTime& occurrence) {
    if (event.GetState() == kFinished) return true;
    if (!event.IsRecurring()) return false;
    const COleDateTime& accepted = event.GetRecurrence().GetLastAccepted();
    if (!HasParts(accepted)) return false;
    // Starting from 0 keeps a negative lead from placing the first ring after the occurrence.
    int32_t longest = std::max(0, event.GetRemindBefore());
    if (const CEventExtras* x = event.GetExtras()) {
        for (const int32_t lead : x->moreReminders) longest = std::max(longest, lead);
    }
    const COleDateTime firstRang = occurrence - COleDateTimeSpan::FromSeconds(longest);
    // Days are compared, not hours. With an occurrence on Friday 10:00 and a longest lead of two
    // days, the first ring is Wednesday 10:00: an Accept given on Tuesday does not answer it, one
    // on Wednesday at 08:00 may.
    if (!HasParts(firstRang) || DayOf(accepted) < DayOf(firstRang)) return false;
    // The day test alone is not enough in a dense series. The Accept belongs to the occurrence the
    // event names for the time it was given, and that one must fall on the same day as the
    // occurrence asked about.
    const CPartedDateTime answered = event.GetOccurrence(CPartedDateTime(accepted));
    return answered.HasParts() && answered.DayNumber() == DayOf(occurrence);
}

bool Answered(const CQvEvent& event, int32_t lead, const COleDateTime& occurrence) {
    const CReminderAnswer* a = FindAnswer(event, lead);
    // The stored date is the latest occurrence accepted, so it covers earlier ones too: accepted
    // for the 12th answers the 5th and the 12th, but not the 19th.
    if (a && a->accepted.IsValid() && !(a->accepted < occurrence)) return true;
    return AnsweredByRecord(event, occurrence);
}

// Where a further reminder stands at now: the occurrence it reminds of and when it rings, due or
// not yet. False when it rings no more before a later occurrence comes.
bool Pending(const CQvEvent& event, int index, const COleDateTime& now, CDueReminder& out) {
    if (event.GetEnabled() == 0 || event.GetState() == kFinished) return false;
    const CEventExtras* x = event.GetExtras();
    // When extras shape the series, the pattern's CanOccur and end date are not applied here: a
    // moved or added occurrence may lie beyond them.
    const bool byExtras = x && ExtraOccurrences::Shape(event, *x);
    const CReCurrence& recurrence = event.GetRecurrence();
    if (!byExtras && !recurrence.CanOccur()) return false;
    const bool ended = !byExtras && recurrence.GetEndsOn() != 0;
    if (ended && now.DateOnly() > recurrence.GetEnd()) return false;
    const int32_t lead = LeadOf(event, index);
    out.index = index;
    out.lead = lead;
    // A snooze is looked at before the occurrences, so the reminder keeps to the one it was
    // snoozed for even when a newer one has come.
    if (const CReminderAnswer* a = FindAnswer(event, lead); a && a->IsSnoozed()) {
        out.occurrence = a->snoozedFor;
        out.time = a->snoozeTime;
        return true;
    }
    // The occurrence of now's day, as the record's own reminder counts it; once that one is
    // answered, a lead reaching past midnight already reminds of a later one.
    const bool later = event.IsRecurring() && lead > 0;
    // Take a daily 08:00 event, a lead of 86400 seconds and now Monday 09:00. Once Monday's
    // occurrence is answered, the second pass asks for Tuesday 09:00 and finds Tuesday's, which
    // rang on Monday at 08:00. Without a positive lead the second pass would ask no later than the
    // first.
    for (int candidate = 0; candidate < (later ? 2 : 1); ++candidate) {
        const COleDateTime occurrence =
            event.GetOccurrence(candidate == 0 ? now : now + COleDateTimeSpan::FromSeconds(lead));
        if (!HasParts(occurrence)) continue;
        if (ended && occurrence.DateOnly() > recurrence.GetEnd()) break;
        if (Answered(event, lead, occurrence)) continue;
        out.occurrence = occurrence;
        out.time = occurrence - COleDateTimeSpan::FromSeconds(lead);
        return HasParts(out.time);
    }
    return false;
}

// The stored answer can silence a reminder the record still calls due. That happens when it was
// accepted while another reminder was open, since Accept then leaves the event itself unaccepted.
bool RecordDue(const CQvEvent& event, const COleDateTime& now, CDueReminder* out) {
    if (!event.IsDue(now)) return false;
    const COleDateTime occurrence = event.GetOccurrence(now);
    const CReminderAnswer* a = FindAnswer(event, event.GetRemindBefore());
    if (a && a->accepted.IsValid() && !(a->accepted < occurrence)) return false;
    if (out) *out = CDueReminder{0, event.GetRemindBefore(), occurrence, event.GetReminderTime(now)};
    return true;
}

// Answers kept for leads the event no longer has go.
void DropStaleAnswers(CQvEvent& event) {
    const CEventExtras* x = event.GetExtras();
    if (!x || x->reminderAnswers.empty()) return;
    const std::vector<int32_t> leads = EventReminders::Leads(event);
    // This pass only looks, so the extras are opened for editing just when something has to go.
    const bool stale = std::any_of(x->reminderAnswers.begin(), x->reminderAnswers.end(), [&](const CReminderAnswer& a) {
        return std::find(leads.begin(), leads.end(), a.lead) == leads.end();
    });
    if (!stale) return;
    std::vector<CReminderAnswer>& answers = event.EditExtras().reminderAnswers;
    answers.erase(std::remove_if(answers.begin(), answers.end(),
                                 [&](const CReminderAnswer& a) {
                                     return std::find(leads.begin(), leads.end(), a.lead) == leads.end();
                                 }),
                  answers.end());
}

}  // namespace

namespace EventReminders {

int Count(const CQvEvent& event) {
    const CEventExtras* x = event.GetExtras();
    const size_t more = x ? x->moreReminders.size() : 0;
    // The limit is applied before the cast: 40 further leads give 1 + 31 = 32. Leads past the
    // limit are not reported.
    return 1 + static_cast<int>(std::min<size_t>(more, kMaxReminders - 1));
}

std::vector<int32_t> Leads(const CQvEvent& event) {
    std::vector<int32_t> leads;
    const int n = Count(event);
    leads.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) leads.push_back(LeadOf(event, i));
    return leads;
}

bool IsDue(const CQvEvent& event, int index, const COleDateTime& now, CDueReminder* out) {
    if (index == 0) return RecordDue(event, now, out);
    if (index < 0 || index >= Count(event) || event.IsPopupOpen(index)) return false;
    // Pending fills in index and lead before it knows its result, so a local takes them and the
    // caller's out changes only on success. At exactly the ring time the reminder is not due yet.
    CDueReminder r;
    if (!Pending(event, index, now, r) || !(now > r.time)) return false;
    if (out) *out = r;
    return true;
}

void Due(const CQvEvent& event, const COleDateTime& now, std::vector<CDueReminder>& out) {
    // Most events have one reminder and nothing said of it beside the record: the checker's pass
    // over every event costs them the record's due test alone.
    const CEventExtras* x = event.GetExtras();
    if (!x || (x->moreReminders.empty() && x->reminderAnswers.empty())) {
        if (event.IsDue(now)) {
            out.push_back(
                CDueReminder{0, event.GetRemindBefore(), event.GetOccurrence(now), event.GetReminderTime(now)});
        }
        return;
    }
    // Results are appended; clearing out beforehand is left to the caller, as EachDue does.
    const int n = Count(event);
    CDueReminder r;
    for (int i = 0; i < n; ++i) {
        if (IsDue(event, i, now, &r)) out.push_back(r);
    }
}

std::optional<CDueReminder> Next(const CQvEvent& event, const COleDateTime& from) {
    std::optional<CDueReminder> next;
    const auto consider = [&](const CDueReminder& r) {
        // On equal times the lower index wins, because a later candidate must be strictly earlier
        // to replace it.
        if (!next || r.time < next->time) next = r;
    };
    CDueReminder r;
    if (RecordDue(event, from, &r)) {
        consider(r);
    } else if (event.GetEnabled() != 0 && event.GetState() != kFinished) {
        // Not due yet: it rings at its reminder time, unless that has passed (answered).
        const COleDateTime occurrence = event.GetOccurrence(from);
        const COleDateTime time = event.GetReminderTime(from);
        const CReminderAnswer* a = FindAnswer(event, event.GetRemindBefore());
        const bool answered = a && a->accepted.IsValid() && !(a->accepted < occurrence);
        if (HasParts(time) && from < time && !answered && event.GetRecurrence().CanOccur()) {
            consider(CDueReminder{0, event.GetRemindBefore(), occurrence, time});
        }
    }
    const int n = Count(event);
    for (int i = 1; i < n; ++i) {
        // Pending is asked rather than IsDue, so a reminder still to come counts, and so does one
        // whose popup is open.
        if (Pending(event, i, from, r)) consider(r);
    }
    return next;
}

COleDateTime OccurrenceOf(const CQvEvent& event, int index, const COleDateTime& now) {
    CDueReminder r;
    // Index 0, an index out of range and a reminder with nothing pending fall back to the event's
    // own occurrence.
    if (index > 0 && index < Count(event) && Pending(event, index, now, r)) return r.occurrence;
    return event.GetOccurrence(now);
}

void Snooze(CQvEvent& event, int index, const COleDateTime& occurrence, int32_t seconds) {
    if (index <= 0 || index >= Count(event)) {
        event.Snooze(seconds);
        return;
    }
    CReminderAnswer& a = EditAnswer(event, LeadOf(event, index));
    // Both dates are set together: IsSnoozed looks at snoozedFor alone, and Pending then reports
    // snoozeTime as the ring time.
    a.snoozedFor = occurrence;
    a.snoozeTime = Clock::Now() + COleDateTimeSpan::FromSeconds(seconds);
}

void Accept(CQvEvent& event, int index, const COleDateTime& occurrence) {
    const int n = Count(event);
    if (index < 0 || index >= n) index = 0;
    bool othersLeft = false;
    // With leads of 600 and 86400 seconds, accepting the day-ahead reminder finds the other
    // unanswered and stores just an answer. Accepting the second one later finds none left and
    // accepts the event.
    for (int j = 0; j < n && !othersLeft; ++j) {
        if (j != index && !Answered(event, LeadOf(event, j), occurrence)) othersLeft = true;
    }
    if (!othersLeft) {
        event.Accept();
        DropStaleAnswers(event);
        const CEventExtras* x = event.GetExtras();
        if (!x) return;
        if (!event.IsRecurring()) {
            // Finished: the record answers every reminder now.
            if (!x->reminderAnswers.empty()) event.EditExtras().reminderAnswers.clear();
            return;
        }
        // The series' last Accept answers this occurrence only on the day it is given; the
        // answers keep it answered for a lead that reminds days ahead.
        if (n == 1) return;
        // Leads returns a copy, so adding answers inside the loop does not disturb it.
        for (const int32_t lead : Leads(event)) {
            CReminderAnswer& a = EditAnswer(event, lead);
            // The date only moves forward: accepting an old popup late does not reopen a later
            // occurrence already accepted.
            if (!a.accepted.IsValid() || a.accepted < occurrence) a.accepted = occurrence;
            a.snoozedFor = a.snoozeTime = COleDateTime(0.0, COleDateTime::invalid);
        }
        return;
    }
    CReminderAnswer& a = EditAnswer(event, LeadOf(event, index));
    if (!a.accepted.IsValid() || a.accepted < occurrence) a.accepted = occurrence;
    a.snoozedFor = a.snoozeTime = COleDateTime(0.0, COleDateTime::invalid);
    // The snooze of index 0 was given to the event by Snooze above, so clearing the answer's dates
    // does not end it.
    if (index == 0) event.EndSnooze();
    DropStaleAnswers(event);
}

}  // namespace EventReminders
