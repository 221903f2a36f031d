/*
 * Finds the occurrences of a series once its extras are applied: skipped and moved days, added
 * starts and a kept rule. SeriesNext and SeriesOn give the unchanged series; Next, On and AllOn
 * lay the changes over it, then moved occurrences at their new time, then added starts. A change
 * that neither skips nor moves leaves the occurrence where the series puts it. ChangeOf goes the
 * other way, from an occurrence back to its change.
 */
#include "ExtraOccurrences.h"

#include <algorithm>
#include <climits>

#include "KeptRule.h"
#include "QvEvent.h"

namespace ExtraOccurrences {

namespace {

CPartedDateTime NoOccurrence() { return CPartedDateTime::Invalid(); }

// A best without parts means nothing found yet, so the first candidate wins. On a tie the earlier
// find stays.
bool Earlier(const CPartedDateTime& a, const CPartedDateTime& best) {
    return !best.HasParts() || a.Value().m_dt < best.Value().m_dt;
}

long DayOf(const COleDateTime& t) {
    const CPartedDateTime p(t);
    // LONG_MIN stands for a date without parts, so it does not match a real day.
    return p.HasParts() ? p.DayNumber() : LONG_MIN;
}

// The series' own next occurrence on or after from's day, before any change: the kept rule's
// when there is one, else the pattern's, within the series' end. The recurrence answers a day
// past the end with the end itself, which is no occurrence.
CPartedDateTime SeriesNext(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& from) {
    const CReCurrence& rec = event.GetRecurrence();
    // A rule that is kept but not followed falls through to the record's pattern. When it is
    // followed, the record's end date is not applied here.
    if (!extras.keptRule.empty() && KeptRulesFollowed()) {
        return CPartedDateTime(KeptRuleNext(extras.keptRule, rec.GetStart(), from.DateOnlyValue()));
    }
    if (!rec.CanOccur()) return NoOccurrence();
    const CPartedDateTime next = rec.NextOccurrence(from);
    if (!next.HasParts() || next.DayNumber() < from.DayNumber()) return NoOccurrence();
    if (rec.GetEndsOn() != 0 && next.DateOnlyValue() > rec.GetEnd()) return NoOccurrence();
    return next;
}

bool SeriesOn(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& day) {
    if (extras.keptRule.empty() || !KeptRulesFollowed()) return event.GetRecurrence().OccursOn(day);
    // The rule is only asked for its next occurrence, so the day is tested by asking from that day
    // and seeing whether the answer falls on it.
    const CPartedDateTime next = SeriesNext(event, extras, day);
    return next.HasParts() && next.DayNumber() == day.DayNumber();
}

}  // namespace

bool Shape(const CQvEvent& event, const CEventExtras& extras) {
    return event.IsRecurring() &&
           (!extras.changes.empty() || !extras.moreOccurrences.empty() || !extras.keptRule.empty());
}

CPartedDateTime Next(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& from) {
    if (!from.HasParts()) return NoOccurrence();
    const long fromDay = from.DayNumber();
    CPartedDateTime best = NoOccurrence();
    // Each changed occurrence is passed over at most once, so the walk ends.
    CPartedDateTime day = from.DateOnly();
    // One pass more than there are changes is enough. In a daily series with the 3rd and 4th
    // skipped, asking from the 3rd takes three passes and ends on the 5th.
    for (size_t i = 0; i <= extras.changes.size(); ++i) {
        const CPartedDateTime next = SeriesNext(event, extras, day);
        if (!next.HasParts()) break;
        const COccurrenceChange* change = extras.ChangeOn(next.DayNumber());
        if (!change || (!change->skipped && !change->start)) {
            best = next;
            break;
        }
        // Skipped, or moved: a moved occurrence is looked at below, at its new time.
        day = CPartedDateTime(COleDateTime::FromDayNumber(next.DayNumber() + 1, 0));
        if (!day.HasParts()) break;
    }
    for (const COccurrenceChange& c : extras.changes) {
        if (c.skipped || !c.start) continue;
        const CPartedDateTime moved(*c.start);
        // The new day is what counts: an occurrence moved from the 10th to the 14th is found when
        // asking from the 12th.
        if (moved.HasParts() && moved.DayNumber() >= fromDay && Earlier(moved, best)) best = moved;
    }
    for (const COleDateTime& t : extras.moreOccurrences) {
        const CPartedDateTime added(t);
        if (!added.HasParts() || added.DayNumber() < fromDay || !Earlier(added, best)) continue;
        const COccurrenceChange* change = extras.ChangeOn(added.DayNumber());
        // A skip or move also takes away an added start on that day; On and AllOn keep the same
        // rule.
        if (change && (change->skipped || change->start)) continue;
        best = added;
    }
    return best;
}

bool On(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& day) {
    const long d = day.DayNumber();
    const COccurrenceChange* change = extras.ChangeOn(d);
    const bool replaced = change && (change->skipped || change->start);
    if (!replaced && SeriesOn(event, extras, day)) return true;
    // Looked at before giving up on a replaced day, since another occurrence may have been moved
    // onto it.
    for (const COccurrenceChange& c : extras.changes) {
        if (!c.skipped && c.start && DayOf(*c.start) == d) return true;
    }
    if (replaced) return false;
    for (const COleDateTime& t : extras.moreOccurrences) {
        if (DayOf(t) == d) return true;
    }
    return false;
}

void AllOn(const CQvEvent& event, const CEventExtras& extras, const CPartedDateTime& day,
           std::vector<CPartedDateTime>& out) {
    // Entries already in out are left alone. The place is kept as an index because adding elements
    // may invalidate iterators.
    const size_t first = out.size();
    const long d = day.DayNumber();
    const COccurrenceChange* change = extras.ChangeOn(d);
    const bool replaced = change && (change->skipped || change->start);
    if (!replaced && SeriesOn(event, extras, day)) {
        const CPartedDateTime own = SeriesNext(event, extras, day.DateOnly());
        if (own.HasParts() && own.DayNumber() == d) out.push_back(own);
    }
    for (const COccurrenceChange& c : extras.changes) {
        if (!c.skipped && c.start && DayOf(*c.start) == d) out.emplace_back(*c.start);
    }
    if (!replaced) {
        for (const COleDateTime& t : extras.moreOccurrences) {
            if (DayOf(t) == d) out.emplace_back(t);
        }
    }
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(begin, out.end(),
              [](const CPartedDateTime& a, const CPartedDateTime& b) { return a.Value().m_dt < b.Value().m_dt; });
    // Needs the sort above, as unique compares neighbours. An added start at the same moment as
    // the series' own is listed once.
    out.erase(std::unique(
                  begin, out.end(),
                  [](const CPartedDateTime& a, const CPartedDateTime& b) { return a.Value().m_dt == b.Value().m_dt; }),
              out.end());
}

const COccurrenceChange* ChangeOf(const CEventExtras& extras, const COleDateTime& occurrence) {
    const long d = DayOf(occurrence);
    for (const COccurrenceChange& c : extras.changes) {
        if (c.skipped) continue;
        // A moved occurrence is known by its exact new start, others by day. If the 10th was moved
        // to the 12th at 15:00, the 12th at 15:00 finds the change and the 10th does not.
        if (c.start ? c.start->m_dt == occurrence.m_dt : c.day == d) return &c;
    }
    return nullptr;
}

}  // namespace ExtraOccurrences
