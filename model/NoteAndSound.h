#pragma once
// An event's note and sound file as one block on the heap, or nothing when both are empty.
// Most events have neither, and two std::string members would cost them 64 bytes each; the
// block costs a pointer, plus the texts and their lengths for an event that has them.

#include <cstdint>
#include <string>
#include <string_view>

class CNoteAndSound {
public:
    CNoteAndSound() = default;
    CNoteAndSound(const CNoteAndSound& other) { Assign(other.Note(), other.Sound()); }
    CNoteAndSound(CNoteAndSound&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    CNoteAndSound& operator=(const CNoteAndSound& other) {
        if (this != &other) Assign(other.Note(), other.Sound());
        return *this;
    }
    CNoteAndSound& operator=(CNoteAndSound&& other) noexcept {
        if (this != &other) {
            Free();
            m_block = other.m_block;
            other.m_block = nullptr;
        }
        return *this;
    }
    ~CNoteAndSound() { Free(); }

    // Valid until the next change.
    std::string_view Note() const { return m_block ? std::string_view(Text(), Lengths()[0]) : std::string_view(); }
    std::string_view Sound() const {
        return m_block ? std::string_view(Text() + Lengths()[0], Lengths()[1]) : std::string_view();
    }
    // Either text may be a view of this one's own.
    void Assign(std::string_view note, std::string_view sound);

private:
    // The block: the two lengths, then the note's characters and the sound's.
    const uint32_t* Lengths() const { return static_cast<const uint32_t*>(m_block); }
    const char* Text() const { return static_cast<const char*>(m_block) + 2 * sizeof(uint32_t); }
    void Free();

    void* m_block = nullptr;
};
