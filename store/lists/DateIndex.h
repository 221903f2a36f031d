#pragma once
// The one-time events, filed under the day of their start so that a view fetches one day's
// events without scanning the list.

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "OleDateTime.h"
#include "QvEvent.h"
#include "ThreadSafeList.h"

class CDateIndex : public CThreadSafeList<CQvEvent> {
public:
    CDateIndex(uint32_t nextId, uint32_t idLimit) : CThreadSafeList<CQvEvent>(nextId, idLimit) {}

    // A change of day moves the event's entry to the end of the new day's entries.
    bool Modify(uint32_t id, const CQvEvent& event) override;
    bool Remove(uint32_t id) override;
    void RemoveAll() override;

    // Appends the events whose start lies on day's calendar day, in the order they were filed.
    void GetOnDate(const COleDateTime& day, std::vector<CQvEvent*>& out) const;
    // At least the longest duration (seconds, 0 or more) of the events filed under day's calendar
    // day, so that a look for events lasting into later days passes over the days whose events
    // all end before; -1 for a day without events.
    int32_t LongestOn(const COleDateTime& day) const;

protected:
    // Files an added event under its day.
    void AddedLocked(CQvEvent& stored) override;
    // Files every loaded event under its day.
    void LoadedLocked() override;

private:
    // Day (date at 00:00: value and status) -> the day's events in the order they were filed.
    // Only whole days are ever looked up, so a hash of per-day buckets serves: one bucket per day
    // rather than one tree node per event keeps loading and day lookups fast.
    using Key = std::pair<double, int32_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const double value = k.first + 0.0;  // -0.0 equals 0.0, so it must hash alike
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            return std::hash<uint64_t>()(bits ^ (static_cast<uint64_t>(k.second) << 61));
        }
    };
    struct Bucket {
        std::vector<CQvEvent*> events;
        // Raised as events are filed or changed, never lowered: a bound, not the exact longest.
        int32_t longest = 0;
    };
    using Index = std::unordered_map<Key, Bucket, KeyHash>;

    static Key DayOf(const COleDateTime& time) {
        const COleDateTime day = time.DateOnly();
        return Key(day.m_dt, day.m_status);
    }
    void File(const Key& day, CQvEvent* event) {
        Bucket& bucket = m_days[day];
        bucket.events.push_back(event);
        bucket.longest = std::max(bucket.longest, event->GetDuration());
    }
    void EraseEntry(const Key& day, const CQvEvent* event);

    Index m_days;
};
