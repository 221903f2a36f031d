#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory_resource>
#include <random>
#include <vector>

#include "NodePool.h"

namespace {

struct Block {
    unsigned char* p;
    size_t size;
    size_t alignment;
    unsigned char mark;
};

// Blocks of a few sizes taken and given back in a random order: each keeps what was written
// into it until it is given back (no two live blocks overlap), and each is aligned as asked.
TEST(NodePoolTest, LiveBlocksNeverOverlapAndKeepTheirAlignment) {
    struct Shape {
        size_t size;
        size_t alignment;
    };
    const Shape shapes[] = {{208, 8}, {24, 8}, {1, 1}, {40, 16}, {1024, 8}, {3000, 8}, {64, 64}};
    CNodePool pool;
    std::vector<Block> live;
    std::mt19937 rng(3);
    unsigned char mark = 0;
    for (int step = 0; step < 30000; ++step) {
        if (live.empty() || rng() % 3 != 0) {
            const Shape& s = shapes[rng() % (sizeof shapes / sizeof shapes[0])];
            auto* p = static_cast<unsigned char*>(pool.allocate(s.size, s.alignment));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % s.alignment, 0u) << s.size << " bytes at " << s.alignment;
            std::memset(p, ++mark, s.size);
            live.push_back({p, s.size, s.alignment, mark});
        } else {
            const size_t at = rng() % live.size();
            const Block b = live[at];
            for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.p[i], b.mark) << "block overwritten";
            pool.deallocate(b.p, b.size, b.alignment);
            live[at] = live.back();
            live.pop_back();
        }
    }
    for (const Block& b : live) {
        for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.p[i], b.mark) << "block overwritten";
        // The large ones come from the global heap, not from the pool's chunks.
        pool.deallocate(b.p, b.size, b.alignment);
    }
}

// A list that keeps adding and removing as many nodes as it holds reuses the freed ones.
TEST(NodePoolTest, GivenBackBlocksAreTakenAgain) {
    CNodePool pool;
    std::pmr::list<std::array<char, 200>> nodes(&pool);
    for (int i = 0; i < 100; ++i) nodes.emplace_back();
    std::vector<const void*> first;
    for (const auto& n : nodes) first.push_back(&n);
    nodes.clear();
    for (int i = 0; i < 100; ++i) nodes.emplace_back();
    for (const auto& n : nodes) {
        EXPECT_NE(std::find(first.begin(), first.end(), static_cast<const void*>(&n)), first.end());
    }
}

}  // namespace
