#pragma once
// Where a list's nodes come from: blocks of exactly the sizes asked for, carved from large chunks
// and kept on a free list per size when given back. A list of a million events then costs a few
// hundred allocations instead of one or two per event, and no block is rounded up to a size
// class (a general pool would give a node of 208 bytes a block of 256 or 320).
//
// Not locked: the list that owns it holds its own lock around every use.

#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

class CNodePool : public std::pmr::memory_resource {
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    ~CNodePool() override;

    // Once the list is being destroyed the pool is about to be released as a whole, so it stops
    // taking blocks back one by one.
    void StopTakingBack() { m_released = true; }

    // Blocks larger than this (bucket arrays, vectors) go to the global heap.
    static constexpr size_t kLargestBlock = 1024;

private:
    // The free blocks and the unused rest of the newest chunk, for one block size.
    struct SizeClass {
        size_t size = 0;
        void* freeList = nullptr;
        char* next = nullptr;
        char* end = nullptr;
        size_t chunkBytes = 0;  // of the next chunk: doubles up to kMaxChunk
    };
    static constexpr size_t kFirstChunk = 4096;
    static constexpr size_t kMaxChunk = size_t(1) << 20;

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* p, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    static size_t BlockSize(size_t bytes, size_t alignment);
    SizeClass& ClassOf(size_t size);

    std::vector<SizeClass> m_classes;  // a list asks for one or two sizes
    std::vector<void*> m_chunks;
    bool m_released = false;
};
