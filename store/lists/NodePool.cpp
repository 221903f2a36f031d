#include "NodePool.h"

namespace {

constexpr size_t kChunkAlignment = alignof(std::max_align_t);

}  // namespace

CNodePool::~CNodePool() {
    for (void* chunk : m_chunks) ::operator delete(chunk, std::align_val_t(kChunkAlignment));
}

size_t CNodePool::BlockSize(size_t bytes, size_t alignment) {
    // Every block can hold the free list's link, and blocks laid side by side stay aligned.
    const size_t unit = alignment > sizeof(void*) ? alignment : sizeof(void*);
    return bytes == 0 ? unit : (bytes + unit - 1) / unit * unit;
}

CNodePool::SizeClass& CNodePool::ClassOf(size_t size) {
    for (SizeClass& c : m_classes) {
        if (c.size == size) return c;
    }
    SizeClass c;
    c.size = size;
    c.chunkBytes = kFirstChunk;
    m_classes.push_back(c);
    return m_classes.back();
}

void* CNodePool::do_allocate(size_t bytes, size_t alignment) {
    if (bytes > kLargestBlock || alignment > kChunkAlignment) {
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    SizeClass& c = ClassOf(BlockSize(bytes, alignment));
    if (c.freeList) {
        void* block = c.freeList;
        c.freeList = *static_cast<void**>(block);
        return block;
    }
    if (c.next == nullptr || static_cast<size_t>(c.end - c.next) < c.size) {
        const size_t chunkBytes = c.chunkBytes < c.size ? c.size : c.chunkBytes;
        m_chunks.reserve(m_chunks.size() + 1);
        char* chunk = static_cast<char*>(::operator new(chunkBytes, std::align_val_t(kChunkAlignment)));
        m_chunks.push_back(chunk);
        c.next = chunk;
        c.end = chunk + chunkBytes / c.size * c.size;
        if (c.chunkBytes < kMaxChunk) c.chunkBytes *= 2;
    }
    void* block = c.next;
    c.next += c.size;
    return block;
}

void CNodePool::do_deallocate(void* p, size_t bytes, size_t alignment) {
    if (bytes > kLargestBlock || alignment > kChunkAlignment) {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
        return;
    }
    if (m_released) return;
    SizeClass& c = ClassOf(BlockSize(bytes, alignment));
    *static_cast<void**>(p) = c.freeList;
    c.freeList = p;
}
