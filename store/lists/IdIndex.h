#pragma once
// The id index of a list: each id with its element, in two sorted arrays instead of a hash
// table, which costs a node and a bucket per element. Ids are handed out in rising order, so an
// added id nearly always goes at the end of the main array; the few that do not (an event that
// keeps its id when it moves between sublists, a file written in another order) go to a small
// array beside it, merged into the main one once it fills. A removal leaves a hole that a
// later insert of the id fills, and the holes are squeezed out once they are a quarter of the
// main array, so neither costs a move of the whole array each time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

template <typename Value>
class CIdIndex {
public:
    // The element with this id, or null.
    const Value* Find(uint32_t id) const {
        if (const Entry* e = Search(m_main, id); e && e->live) return &e->value;
        if (const Entry* e = Search(m_beside, id)) return &e->value;
        return nullptr;
    }
    bool Contains(uint32_t id) const { return Find(id) != nullptr; }
    bool Empty() const { return m_count == 0; }
    size_t Size() const { return m_count; }

    // False (and nothing changes) when the id is in the index already.
    bool Insert(uint32_t id, const Value& value) {
        if (m_main.empty() || id > m_main.back().id) {
            if (Search(m_beside, id)) return false;
            m_main.push_back(Entry{id, true, value});
            ++m_count;
            return true;
        }
        if (Entry* e = Search(m_main, id)) {
            if (e->live) return false;
            e->live = true;
            e->value = value;
            --m_holes;
            ++m_count;
            return true;
        }
        const auto at = LowerBound(m_beside, id);
        if (at != m_beside.end() && at->id == id) return false;
        m_beside.insert(at, Entry{id, true, value});
        ++m_count;
        if (m_beside.size() >= kBesideLimit) Merge();
        return true;
    }

    // False when the id is not in the index.
    bool Erase(uint32_t id) {
        if (Entry* e = Search(m_main, id); e && e->live) {
            e->live = false;
            ++m_holes;
            --m_count;
            if (m_holes > 16 && m_holes > m_main.size() / 4) Merge();
            return true;
        }
        const auto at = LowerBound(m_beside, id);
        if (at == m_beside.end() || at->id != id) return false;
        m_beside.erase(at);
        --m_count;
        return true;
    }

    void Clear() {
        m_main.clear();
        m_main.shrink_to_fit();
        m_beside.clear();
        m_holes = 0;
        m_count = 0;
    }

    // Room for count ids, for a load that knows how many follow.
    void Reserve(size_t count) { m_main.reserve(count); }

private:
    struct Entry {
        uint32_t id;
        bool live;  // false: a hole left by a removal
        Value value;
    };
    // Big enough that a file in another order is merged seldom, small enough that an insert
    // into it moves little.
    static constexpr size_t kBesideLimit = 1024;

    static typename std::vector<Entry>::const_iterator LowerBound(const std::vector<Entry>& v, uint32_t id) {
        return std::lower_bound(v.begin(), v.end(), id, [](const Entry& e, uint32_t wanted) { return e.id < wanted; });
    }
    static typename std::vector<Entry>::iterator LowerBound(std::vector<Entry>& v, uint32_t id) {
        return std::lower_bound(v.begin(), v.end(), id, [](const Entry& e, uint32_t wanted) { return e.id < wanted; });
    }
    static const Entry* Search(const std::vector<Entry>& v, uint32_t id) {
        const auto at = LowerBound(v, id);
        return at != v.end() && at->id == id ? &*at : nullptr;
    }
    static Entry* Search(std::vector<Entry>& v, uint32_t id) {
        const auto at = LowerBound(v, id);
        return at != v.end() && at->id == id ? &*at : nullptr;
    }

    // The live entries of both arrays into the main one, in id order.
    void Merge() {
        std::vector<Entry> merged;
        merged.reserve(m_count + m_count / 8);
        auto a = m_main.begin();
        auto b = m_beside.begin();
        while (a != m_main.end() || b != m_beside.end()) {
            if (a != m_main.end() && !a->live) {
                ++a;
            } else if (b == m_beside.end() || (a != m_main.end() && a->id < b->id)) {
                merged.push_back(*a++);
            } else {
                merged.push_back(*b++);
            }
        }
        m_main.swap(merged);
        m_beside.clear();
        m_holes = 0;
    }

    std::vector<Entry> m_main;  // sorted by id; may hold holes
    std::vector<Entry> m_beside;  // sorted by id; no holes; no id of m_main's live ones
    size_t m_holes = 0;
    size_t m_count = 0;
};
