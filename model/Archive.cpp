#include "Archive.h"

#include <cstring>

#include "TextCodec.h"

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
        case endOfFile:
            return "unexpected end of file";
        case badFormat:
            return "unexpected file format";
        case writeFailed:
            return "write failed";
    }
    return "archive error";
}

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(const void* data, size_t size)
    : m_mode(load), m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

void CArchive::ThrowEndOfFile() { throw CArchiveException(CArchiveException::endOfFile); }

void CArchive::ThrowBadFormat() { throw CArchiveException(CArchiveException::badFormat); }

void CArchive::Reserve(size_t bytes) {
    if (m_buffer.size() < bytes) m_buffer.resize(bytes);
}

void CArchive::Grow(size_t n) {
    // Doubles, so that writing without a reserve stays linear.
    size_t size = m_buffer.size() < 4096 ? 4096 : m_buffer.size() * 2;
    // One field can outgrow the doubling: with 4096 bytes full, a 10000-byte string needs 14096,
    // not 8192.
    if (size < m_used + n) size = m_used + n;
    m_buffer.resize(size);
}

void CArchive::WriteString(std::string_view text) {
    const size_t n = text.size();
    if (n < 0xFF) {
        WriteByte(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<uint32_t>(n));
    }
    if (n != 0) std::memcpy(Room(n), text.data(), n);
}

namespace {

// The length before a stored string: a byte, or 0xFF and a word, or 0xFF, 0xFFFF and a dword.
template <typename Archive>
size_t ReadStringLength(Archive& ar) {
    size_t n = ar.ReadByte();
    if (n == 0xFF) {
        n = ar.ReadWord();
        if (n == 0xFFFE) throw CArchiveException(CArchiveException::badFormat);
        if (n == 0xFFFF) n = ar.ReadDword();
    }
    // Checked before allocating, so a forged length cannot ask for gigabytes.
    if (n > ar.Remaining()) throw CArchiveException(CArchiveException::endOfFile);
    return n;
}

}  // namespace

void CArchive::SkipString() { Take(ReadStringLength(*this)); }

std::string CArchive::ReadString() {
    const size_t n = ReadStringLength(*this);
    const uint8_t* p = Take(n);
    std::string text(reinterpret_cast<const char*>(p), n);
    // Stored UTF-8 (and so plain ASCII) is kept as read, without a second copy.
    if (TextCodec::IsValidUtf8(text)) return text;
    return TextCodec::FromStored(text);
}
