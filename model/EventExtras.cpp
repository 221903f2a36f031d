/*
 * Compares the extra data of events value by value and finds or creates the change kept for one
 * day. Both lookups binary-search changes, so that list must stay sorted by day, with one entry
 * per day. IsEmpty compares with a default object, so a field missing from operator== would be
 * missed there too.
 */
#include "EventExtras.h"

#include <algorithm>
#include <tuple>

namespace {

bool SameTime(const COleDateTime& a, const COleDateTime& b) { return a.m_dt == b.m_dt && a.m_status == b.m_status; }

// Two absent times are equal; an absent one never equals a present one.
bool SameTime(const std::optional<COleDateTime>& a, const std::optional<COleDateTime>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || SameTime(*a, *b);
}

}  // namespace

bool COccurrenceChange::operator==(const COccurrenceChange& other) const {
    return day == other.day && skipped == other.skipped && SameTime(start, other.start) && duration == other.duration &&
           name == other.name && note == other.note && location == other.location;
}

bool CReminderAnswer::operator==(const CReminderAnswer& other) const {
    return lead == other.lead && SameTime(accepted, other.accepted) && SameTime(snoozedFor, other.snoozedFor) &&
           SameTime(snoozeTime, other.snoozeTime);
}

bool CEventExtras::IsEmpty() const { return *this == CEventExtras(); }

// Null when the day has no change; the pointer goes stale once changes is inserted into.
const COccurrenceChange* CEventExtras::ChangeOn(int32_t day) const {
    const auto it = std::lower_bound(changes.begin(), changes.end(), day,
                                     [](const COccurrenceChange& c, int32_t d) { return c.day < d; });
    return it != changes.end() && it->day == day ? &*it : nullptr;
}

COccurrenceChange& CEventExtras::EditChangeOn(int32_t day) {
    const auto at = std::lower_bound(changes.begin(), changes.end(), day,
                                     [](const COccurrenceChange& c, int32_t d) { return c.day < d; });
    // Otherwise at is where the day belongs: with days 3 and 9, day 5 goes in before 9. The new
    // entry stays even if the caller sets nothing, so IsEmpty turns false.
    if (at != changes.end() && at->day == day) return *at;
    COccurrenceChange change;
    change.day = day;
    return *changes.insert(at, change);
}

bool CEventExtras::operator==(const CEventExtras& other) const {
    if (moreOccurrences.size() != other.moreOccurrences.size()) return false;
    // Order counts, status does not; the size check above keeps the index in range.
    for (size_t i = 0; i < moreOccurrences.size(); ++i) {
        if (moreOccurrences[i].m_dt != other.moreOccurrences[i].m_dt) return false;
    }
    return std::tie(uid, created, lastModified, sequence, location, allDay, sinceYear, moreReminders, reminderAnswers,
                    changes, keptRule, keptICalendar) ==
           std::tie(other.uid, other.created, other.lastModified, other.sequence, other.location, other.allDay,
                    other.sinceYear, other.moreReminders, other.reminderAnswers, other.changes, other.keptRule,
                    other.keptICalendar);
}
