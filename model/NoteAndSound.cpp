#include "NoteAndSound.h"

#include <cstdlib>
#include <cstring>
#include <new>

void CNoteAndSound::Assign(std::string_view note, std::string_view sound) {
    void* block = nullptr;
    if (!note.empty() || !sound.empty()) {
        const size_t header = 2 * sizeof(uint32_t);
        block = std::malloc(header + note.size() + sound.size());
        if (!block) throw std::bad_alloc();
        const uint32_t lengths[2] = {static_cast<uint32_t>(note.size()), static_cast<uint32_t>(sound.size())};
        std::memcpy(block, lengths, header);
        char* text = static_cast<char*>(block) + header;
        if (!note.empty()) std::memcpy(text, note.data(), note.size());
        if (!sound.empty()) std::memcpy(text + note.size(), sound.data(), sound.size());
    }
    // Freed only now: note or sound may lie in the old block.
    Free();
    m_block = block;
}

void CNoteAndSound::Free() {
    std::free(m_block);
    m_block = nullptr;
}
