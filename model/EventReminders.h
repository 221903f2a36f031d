#pragma once
// The reminders of an event: the record's own lead first (the one the events file holds and the
// older program rings), then the further leads of its extras. Each reminds of an occurrence by
// its own lead, rings in a popup of its own and is snoozed and accepted on its own; what the
// record cannot say of them (a further one's snooze, which occurrence each was accepted for) is
// kept in the extras' reminder answers. Accepting the last reminder still open of an
// occurrence accepts the event as the record knows it, as Accept always did.

#include <cstdint>
#include <optional>
#include <vector>

#include "EventExtras.h"
#include "OleDateTime.h"
#include "QvEvent.h"

// One reminder of an event that is waiting to ring or has rung.
struct CDueReminder {
    int index = 0;  // 0 the record's own, then the further ones in order
    int32_t lead = 0;  // seconds before the occurrence
    COleDateTime occurrence;  // the occurrence it reminds of
    COleDateTime time;  // when it rings (its snooze time while snoozed)
};

namespace EventReminders {

// An event rings at most this many reminders (one popup flag each).
constexpr int kMaxReminders = 32;

// How many reminders the event has: 1 without further ones.
int Count(const CQvEvent& event);
// Their leads in seconds, the record's first.
std::vector<int32_t> Leads(const CQvEvent& event);
// Whether reminder index rings at now (its popup not open): then out, when given, says for
// which occurrence and since when.
bool IsDue(const CQvEvent& event, int index, const COleDateTime& now, CDueReminder* out = nullptr);
// Every reminder of the event that rings at now, in index order. Without further reminders this
// is the record's due test alone.
void Due(const CQvEvent& event, const COleDateTime& now, std::vector<CDueReminder>& out);
// Calls found(index) for every reminder of the event that rings at now, in index order; scratch
// is room to reuse from one event to the next. Inline: the checker's pass over every event costs
// an event with one reminder and nothing beside it no more than the record's due test.
template <typename Found>
void EachDue(const CQvEvent& event, const COleDateTime& now, std::vector<CDueReminder>& scratch, Found&& found) {
    // Neither the record's reminder nor a further one rings for a disabled or finished event; the
    // extras, in a cache line of their own, need not be looked at for it.
    if (event.GetEnabled() == 0 || event.GetState() == kFinished) return;
    const CEventExtras* x = event.GetExtras();
    if (!x || (x->moreReminders.empty() && x->reminderAnswers.empty())) {
        if (event.IsDue(now)) found(0);
        return;
    }
    scratch.clear();
    Due(event, now, scratch);
    for (const CDueReminder& r : scratch) found(r.index);
}
// The reminder that rings first from `from` on (one already due counts as due at its time); none
// when every reminder is answered or the event rings no more.
std::optional<CDueReminder> Next(const CQvEvent& event, const COleDateTime& from);

// The occurrence a popup of reminder index reminds of when it opens at now.
COleDateTime OccurrenceOf(const CQvEvent& event, int index, const COleDateTime& now);
// Snoozes reminder index of occurrence for seconds from now (the record's own: the record's
// snooze).
void Snooze(CQvEvent& event, int index, const COleDateTime& occurrence, int32_t seconds);
// Accepts reminder index for occurrence; when no other reminder of that occurrence is left
// unanswered, the event is accepted as the record knows it.
void Accept(CQvEvent& event, int index, const COleDateTime& occurrence);

}  // namespace EventReminders
