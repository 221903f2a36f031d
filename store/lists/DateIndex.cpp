/*
 * Keeps a by-day index, m_days, beside the event list, so that the events starting on a day are
 * found without walking the list. Buckets hold pointers to the list's own elements, so each change
 * to the list must be matched in the index under the same lock.
 */
#include "DateIndex.h"

#include <algorithm>

void CDateIndex::AddedLocked(CQvEvent& stored) { File(DayOf(stored.GetStart()), &stored); }

bool CDateIndex::Modify(uint32_t id, const CQvEvent& event) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CQvEvent* stored = Find(id);
    if (!stored) return false;
    // Read before the base overwrites the event, since the entry can only be found under its old
    // day.
    const Key oldDay = DayOf(stored->GetStart());
    const Key newDay = DayOf(event.GetStart());  // before the copy: event may be *stored
    CThreadSafeList<CQvEvent>::Modify(id, event);
    if (oldDay != newDay) {
        EraseEntry(oldDay, stored);
        File(newDay, stored);
    } else {
        Bucket& bucket = m_days[newDay];
        // Only ever raised: an event made shorter leaves longest as it was, so it is an upper
        // limit rather than an exact maximum.
        bucket.longest = std::max(bucket.longest, stored->GetDuration());
    }
    return true;
}

bool CDateIndex::Remove(uint32_t id) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const CQvEvent* stored = Find(id);
    if (!stored) return false;
    // Must come before the base removal, after which stored no longer points to an event whose
    // start could be read.
    EraseEntry(DayOf(stored->GetStart()), stored);
    return CThreadSafeList<CQvEvent>::Remove(id);
}

void CDateIndex::RemoveAll() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_days.clear();
    CThreadSafeList<CQvEvent>::RemoveAll();
}

void CDateIndex::LoadedLocked() {
    m_days.clear();
    // Filed in list order, so the events of one day come back in file order.
    for (CQvEvent& event : m_elements) File(DayOf(event.GetStart()), &event);
}

void CDateIndex::GetOnDate(const COleDateTime& day, std::vector<CQvEvent*>& out) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto found = m_days.find(DayOf(day));
    // Appends without clearing out, so a caller can gather several days in one vector.
    if (found != m_days.end()) out.insert(out.end(), found->second.events.begin(), found->second.events.end());
}

int32_t CDateIndex::LongestOn(const COleDateTime& day) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto found = m_days.find(DayOf(day));
    // -1 marks a day without a bucket, distinct from 0.
    return found == m_days.end() ? -1 : found->second.longest;
}

void CDateIndex::EraseEntry(const Key& day, const CQvEvent* event) {
    const auto found = m_days.find(day);
    if (found == m_days.end()) return;
    std::vector<CQvEvent*>& bucket = found->second.events;
    const auto at = std::find(bucket.begin(), bucket.end(), event);
    if (at != bucket.end()) bucket.erase(at);
    // Dropping the empty bucket also drops its longest; while other events remain, that value is
    // kept even if the longest event was the one erased.
    if (bucket.empty()) m_days.erase(found);
}
