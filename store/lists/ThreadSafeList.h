#pragma once
// The locked, id-assigning container that holds the program's records (events and event types):
// records by value in insertion order, ids from a counter of its own, an id index, and one
// re-entrant lock shared by the user-interface thread and the checker thread.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory_resource>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Archive.h"
#include "MessageSink.h"
#include "Strings.h"

// The pool a list's nodes come from. Once the list is being destroyed the pool is about to be
// released as a whole, so it stops taking nodes back one by one (each a search of its chunks).
class CNodePool : public std::pmr::memory_resource {
public:
    void StopTakingBack() { m_released = true; }

private:
    void* do_allocate(size_t bytes, size_t alignment) override { return m_pool.allocate(bytes, alignment); }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        if (!m_released) m_pool.deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::unsynchronized_pool_resource m_pool;
    bool m_released = false;
};

// Where every list's change counts come from: one sequence for the whole process, so that a count
// seen once is never seen again, not even from another list made at the same address.
inline std::atomic<uint64_t> g_listChanges{0};

// T needs GetId(), SetId(uint32_t), Serialize(CArchive&), a default constructor and copies.
template <typename T>
class CThreadSafeList {
public:
    using Elements = std::pmr::list<T>;
    using Iterator = typename Elements::iterator;

    // The start values are also the container's range: ids from nextId up to (not including)
    // idLimit. Counters read from a stream are kept within it.
    CThreadSafeList(uint32_t nextId, uint32_t idLimit)
        : m_nextId(nextId),
          m_elements(&m_pool),
          m_index(&m_pool),
          m_idLimit(idLimit),
          m_firstId(nextId),
          m_rangeLimit(idLimit) {}
    // The elements are still destroyed one by one; only their nodes go with the pool.
    virtual ~CThreadSafeList() { m_pool.StopTakingBack(); }
    CThreadSafeList(const CThreadSafeList&) = delete;
    CThreadSafeList& operator=(const CThreadSafeList&) = delete;

    void Lock() const { m_lock.lock(); }
    void Unlock() const { m_lock.unlock(); }
    // So that std::lock_guard and std::unique_lock can hold the container's lock.
    void lock() const { m_lock.lock(); }
    bool try_lock() const { return m_lock.try_lock(); }
    void unlock() const { m_lock.unlock(); }

    // Walks the stored elements in list order while holding the container's lock. The element
    // just returned may be removed by the holder; other removals during the walk are not allowed.
    class Cursor {
    public:
        explicit Cursor(CThreadSafeList& list) : m_guard(list.m_lock), m_list(&list), m_it(list.m_elements.begin()) {}
        // The next element, or nullptr after the last.
        T* Next() {
            if (m_it == m_list->m_elements.end()) return nullptr;
            T* element = &*m_it;
            ++m_it;
            return element;
        }
        void Reset() { m_it = m_list->m_elements.begin(); }

    private:
        std::unique_lock<std::recursive_mutex> m_guard;
        CThreadSafeList* m_list;
        Iterator m_it;
    };

    Cursor GetCursor() { return Cursor(*this); }

    // Appends the ids of the elements in list order: from a copy kept beside the list, which
    // adds extend and which is made again after a removal or a load.
    void AppendIds(std::vector<uint32_t>& out) const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (!m_idsKept) {
            m_ids.clear();
            m_ids.reserve(m_elements.size());
            for (const T& element : m_elements) m_ids.push_back(element.GetId());
            m_idsKept = true;
        }
        out.insert(out.end(), m_ids.begin(), m_ids.end());
    }

    // Moves on with every add, modify, removal and load, so that what was worked out from the
    // elements can be kept until it does. Whoever changes a stored element in place (through a
    // cursor or Find) calls MarkChanged.
    uint64_t ChangeCount() const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_changeCount;
    }
    void MarkChanged() {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        Changed();
    }

    // With assignId the element (the caller's record too) gets the next id; without, it keeps
    // its own, which must not be in use. Returns the stored copy, or nullptr when refused.
    T* Add(T& element, bool assignId = true) {
        bool exhausted = false;
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            if (assignId) {
                if (!SkipUsedIdsLocked(nullptr)) {
                    exhausted = true;
                } else {
                    element.SetId(m_nextId++);
                }
            } else if (m_index.count(element.GetId())) {
                return nullptr;
            }
            if (!exhausted) {
                T& stored = *AppendLocked(element);
                AddedLocked(stored);
                return &stored;
            }
        }
        // Shown outside the lock so the other thread is not held up by an open message box.
        MessageSink::ShowId(IDS_CANNOT_ADD);
        return nullptr;
    }

    // Overwrites the element with this id; the stored copy keeps the id.
    virtual bool Modify(uint32_t id, const T& element) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto found = m_index.find(id);
        if (found == m_index.end()) return false;
        T& stored = *found->second;
        if (&stored != &element) stored = element;
        stored.SetId(id);
        Changed();
        return true;
    }

    virtual bool Remove(uint32_t id) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto found = m_index.find(id);
        if (found == m_index.end()) return false;
        m_elements.erase(found->second);
        m_index.erase(found);
        ForgetIds();
        Changed();
        return true;
    }

    // Empties the list; the counter and the limit stay.
    virtual void RemoveAll() {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_elements.clear();
        m_index.clear();
        m_ids.clear();
        m_idsKept = true;
        Changed();
    }

    bool Lookup(uint32_t id, T& out) const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto found = m_index.find(id);
        if (found == m_index.end()) return false;
        out = *found->second;
        return true;
    }

    // The stored element; valid only while the lock is held.
    T* Find(uint32_t id) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto found = m_index.find(id);
        return found == m_index.end() ? nullptr : &*found->second;
    }

    // A copy of the index-th element, or of the default element when out of range.
    T GetAt(int index) const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) return m_default;
        auto it = m_elements.begin();
        std::advance(it, index);
        return *it;
    }

    size_t GetCount() const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_elements.size();
    }

    uint32_t GetNextId() const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_nextId;
    }
    uint32_t GetIdLimit() const {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_idLimit;
    }

    // The list format: count, next id, id limit, the records in list order. False when the
    // archive fails; nothing is shown.
    virtual bool Store(CArchive& ar) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        try {
            ar.WriteDword(static_cast<uint32_t>(m_elements.size()));
            ar.WriteDword(m_nextId);
            ar.WriteDword(m_idLimit);
            for (T& element : m_elements) element.Serialize(ar);
        } catch (const CArchiveException&) {
            return false;
        }
        return true;
    }

    // Replaces the contents by the list read from ar. On damaged data it keeps the records read
    // so far and returns false; nothing is shown. A record whose id an earlier record has gets a
    // fresh id (or is dropped when none is left). The counter and the limit are taken from the
    // stream only within the container's range, and the counter never below an id of that range
    // in use.
    virtual bool Load(CArchive& ar) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        LoadedIds seen;
        return LoadLocked(ar, nullptr, LoadedIds(), seen);
    }

    // The ids a load kept, for an owner whose two containers share one id space.
    struct LoadedIds {
        uint32_t lowest = UINT32_MAX;  // of every kept id; lowest > highest when none was kept
        uint32_t highest = 0;
        bool anyInBesideRange = false;  // whether, and the highest, kept id in the other's range
        uint32_t highestInBesideRange = 0;
    };

    // Load for one of two containers whose ids must be unique together. The caller holds both
    // locks; beside holds what it loaded (besideIds) or nothing. A record whose id beside holds
    // is treated as a repeated id. seen tells the kept ids; the caller moves beside's counter
    // past those of its range (KeepNextIdAbove).
    bool LoadBeside(CArchive& ar, const CThreadSafeList& beside, LoadedIds& seen, const LoadedIds& besideIds) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return LoadLocked(ar, &beside, besideIds, seen);
    }

    // Moves the counter past id when id lies in the container's range; a limit that id has
    // reached gives way to the range's own. For ids in use that the container did not hand out.
    void KeepNextIdAbove(uint32_t id) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (id < m_firstId || id >= m_rangeLimit) return;
        if (m_idLimit <= id) m_idLimit = m_rangeLimit;
        if (m_nextId <= id) m_nextId = id + 1;
    }

protected:
    // Lets a derived container file a newly added element while the lock is still held.
    virtual void AddedLocked(T& /*stored*/) {}

    // Appends a copy and indexes it; the id must be free. Lock held.
    Iterator AppendLocked(const T& element) {
        m_elements.push_back(element);
        const Iterator it = std::prev(m_elements.end());
        m_index.emplace(it->GetId(), it);
        if (m_idsKept) m_ids.push_back(it->GetId());
        Changed();
        return it;
    }

    // Lock held.
    void Changed() { m_changeCount = ++g_listChanges; }
    void ForgetIds() {
        m_ids.clear();
        m_ids.shrink_to_fit();
        m_idsKept = false;
    }

    // Lets a derived container rebuild its own index after a load; lock held.
    virtual void LoadedLocked() {}

    // Moves the counter to the first id that neither this container nor beside holds; false
    // when the range is used up. Lock held.
    bool SkipUsedIdsLocked(const CThreadSafeList* beside) {
        while (m_nextId < m_idLimit && (m_index.count(m_nextId) || (beside && beside->m_index.count(m_nextId)))) {
            ++m_nextId;
        }
        return m_nextId < m_idLimit;
    }

    bool LoadLocked(CArchive& ar, const CThreadSafeList* beside, const LoadedIds& besideIds, LoadedIds& seen) {
        RemoveAll();  // a derived container's index too
        seen = LoadedIds();
        bool whole = true;
        bool anyInRange = false;
        uint32_t highestInRange = 0;
        // Only ids between the lowest and highest that beside holds need looking up there; in
        // the usual file none of one sublist's ids lie among the other's.
        const bool besideHoldsAny = beside && !beside->m_index.empty() && besideIds.lowest <= besideIds.highest;
        try {
            const uint32_t count = ar.ReadDword();
            const uint32_t nextId = ar.ReadDword();
            const uint32_t idLimit = ar.ReadDword();
            // Outside the range they would refuse every add, or hand out ids of the other range.
            m_idLimit = idLimit > m_firstId && idLimit <= m_rangeLimit ? idLimit : m_rangeLimit;
            m_nextId = nextId >= m_firstId && nextId <= m_idLimit ? nextId : m_firstId;
            // The count comes from the file: never reserve more than the bytes left could hold.
            m_index.reserve(std::min<size_t>(count, ar.Remaining() / 8));
            for (uint32_t i = 0; i < count; ++i) {
                // Copying the default element spares constructing a fresh record (which reads the
                // clock) for every one read.
                m_elements.push_back(m_default);
                T& record = m_elements.back();
                try {
                    record.Serialize(ar);
                } catch (...) {
                    m_elements.pop_back();
                    throw;
                }
                const Iterator it = std::prev(m_elements.end());
                uint32_t id = record.GetId();
                const bool besideHasIt = besideHoldsAny && id >= besideIds.lowest && id <= besideIds.highest &&
                                         beside->m_index.count(id) != 0;
                if (besideHasIt || !m_index.emplace(id, it).second) {
                    // Two records with one id would make one of them unreachable by id: the later
                    // one gets a fresh id, or is dropped when none is left.
                    if (!SkipUsedIdsLocked(beside)) {
                        m_elements.pop_back();
                        continue;
                    }
                    id = m_nextId++;
                    record.SetId(id);
                    m_index.emplace(id, it);
                }
                if (id < seen.lowest) seen.lowest = id;
                if (id > seen.highest) seen.highest = id;
                if (id >= m_firstId && id < m_rangeLimit) {
                    if (!anyInRange || id > highestInRange) highestInRange = id;
                    anyInRange = true;
                } else if (beside && id >= beside->m_firstId && id < beside->m_rangeLimit) {
                    if (!seen.anyInBesideRange || id > seen.highestInBesideRange) seen.highestInBesideRange = id;
                    seen.anyInBesideRange = true;
                }
            }
        } catch (const CArchiveException&) {
            whole = false;
        }
        if (anyInRange) KeepNextIdAbove(highestInRange);
        ForgetIds();
        Changed();
        LoadedLocked();
        return whole;
    }

    // List and index nodes come from a pool of their own: a load of many records then costs a
    // few large allocations instead of two small ones per record. Declared first, freed last.
    CNodePool m_pool;
    uint32_t m_nextId;
    Elements m_elements;
    T m_default;
    mutable std::recursive_mutex m_lock;
    std::pmr::unordered_map<uint32_t, Iterator> m_index;
    uint32_t m_idLimit;
    // The range of ids the container hands out: its start values.
    const uint32_t m_firstId;
    const uint32_t m_rangeLimit;
    uint64_t m_changeCount = 0;
    mutable std::vector<uint32_t> m_ids;  // the elements' ids in list order, when m_idsKept
    mutable bool m_idsKept = true;
};
