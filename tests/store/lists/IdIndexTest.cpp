#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "IdIndex.h"

namespace {

// Runs the same inserts and removals on the index and on a std::map and compares the two after
// each step, for the orders the index is built around and the ones it must survive.
class IdIndexAgainstMap {
public:
    void Insert(uint32_t id, int value) {
        const bool expected = m_map.emplace(id, value).second;
        ASSERT_EQ(m_index.Insert(id, value), expected) << "insert " << id;
        Check(id);
    }
    void Erase(uint32_t id) {
        const bool expected = m_map.erase(id) != 0;
        ASSERT_EQ(m_index.Erase(id), expected) << "erase " << id;
        Check(id);
    }
    void CheckAll(uint32_t upTo) {
        for (uint32_t id = 0; id <= upTo; ++id) Check(id);
    }

private:
    void Check(uint32_t id) {
        ASSERT_EQ(m_index.Size(), m_map.size());
        ASSERT_EQ(m_index.Empty(), m_map.empty());
        const int* found = m_index.Find(id);
        const auto it = m_map.find(id);
        if (it == m_map.end()) {
            ASSERT_EQ(found, nullptr) << "id " << id;
        } else {
            ASSERT_NE(found, nullptr) << "id " << id;
            ASSERT_EQ(*found, it->second) << "id " << id;
        }
    }

    CIdIndex<int> m_index;
    std::map<uint32_t, int> m_map;
};

TEST(IdIndexTest, AgreesWithAMapInEveryOrder) {
    struct Case {
        const char* name;
        std::vector<uint32_t> ids;
    };
    std::vector<uint32_t> rising, falling, shuffled, repeated;
    for (uint32_t i = 1; i <= 3000; ++i) rising.push_back(i * 3);
    for (uint32_t i = 3000; i >= 1; --i) falling.push_back(i);
    shuffled = rising;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (uint32_t i = 0; i < 3000; ++i) repeated.push_back(i % 700);
    // A file of rising ids with a few kept by events that moved between sublists.
    std::vector<uint32_t> mostlyRising = rising;
    for (size_t i = 0; i < mostlyRising.size(); i += 97) mostlyRising[i] = static_cast<uint32_t>(i + 1);
    const Case cases[] = {{"rising", rising},
                          {"falling", falling},
                          {"shuffled", shuffled},
                          {"repeated", repeated},
                          {"mostly rising", mostlyRising}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdIndexAgainstMap index;
        int value = 0;
        for (uint32_t id : c.ids) {
            index.Insert(id, ++value);
            if (HasFatalFailure()) return;
        }
        index.CheckAll(9001);
    }
}

TEST(IdIndexTest, RemovalsAndInsertsMixedAgreeWithAMap) {
    std::mt19937 rng(11);
    IdIndexAgainstMap index;
    uint32_t next = 1;
    for (int step = 0; step < 20000; ++step) {
        const unsigned op = rng() % 10;
        if (op < 5) {
            index.Insert(next++, step);  // a new id, as the list hands them out
        } else if (op < 6) {
            index.Insert(rng() % (next + 1), step);  // an id kept from elsewhere, maybe in use
        } else {
            index.Erase(rng() % (next + 1));
        }
        if (HasFatalFailure()) return;
    }
    index.CheckAll(next + 1);
}

TEST(IdIndexTest, ClearEmptiesAndTheIdsCanComeBack) {
    CIdIndex<int> index;
    for (uint32_t id = 1; id <= 2000; ++id) ASSERT_TRUE(index.Insert(id, 1));
    for (uint32_t id = 1; id <= 2000; id += 2) ASSERT_TRUE(index.Erase(id));
    index.Clear();
    EXPECT_TRUE(index.Empty());
    EXPECT_EQ(index.Find(2), nullptr);
    EXPECT_TRUE(index.Insert(2, 5));
    ASSERT_NE(index.Find(2), nullptr);
    EXPECT_EQ(*index.Find(2), 5);
}

}  // namespace
