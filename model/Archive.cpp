#include "Archive.h"

#include <cmath>
#include <cstring>

#include "TextCodec.h"

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
    case endOfFile: return "unexpected end of file";
    case badFormat: return "unexpected file format";
    case writeFailed: return "write failed";
    }
    return "archive error";
}

CArchive::CArchive() : m_mode(store) { m_buffer.reserve(4096); }

CArchive::CArchive(const void* data, size_t size)
    : m_mode(load), m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

const uint8_t* CArchive::Take(size_t n) {
    if (n > m_size - m_pos) throw CArchiveException(CArchiveException::endOfFile);
    const uint8_t* p = m_data + m_pos;
    m_pos += n;
    return p;
}

void CArchive::WriteByte(uint8_t v) { m_buffer += static_cast<char>(v); }

void CArchive::WriteWord(uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    m_buffer.append(b, 2);
}

void CArchive::WriteInt(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
    m_buffer.append(b, 4);
}

void CArchive::WriteDouble(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    m_buffer.append(b, 8);
}

void CArchive::WriteString(const std::string& text) {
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
    m_buffer.append(text);
}

void CArchive::WriteDateTime(const COleDateTime& dt) {
    WriteInt(dt.m_status);
    WriteDouble(dt.m_dt);
}

void CArchive::WriteSpan(const COleDateTimeSpan& span) {
    WriteInt(span.m_status);
    WriteDouble(span.m_span);
}

uint8_t CArchive::ReadByte() { return *Take(1); }

uint16_t CArchive::ReadWord() {
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int32_t CArchive::ReadInt() {
    const uint8_t* p = Take(4);
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

double CArchive::ReadDouble() {
    const uint8_t* p = Take(8);
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

std::string CArchive::ReadString() {
    size_t n = ReadByte();
    if (n == 0xFF) {
        n = ReadWord();
        if (n == 0xFFFE) throw CArchiveException(CArchiveException::badFormat);
        if (n == 0xFFFF) n = ReadDword();
    }
    // Checked before allocating, so a forged length cannot ask for gigabytes.
    if (n > Remaining()) throw CArchiveException(CArchiveException::endOfFile);
    const uint8_t* p = Take(n);
    return TextCodec::FromStored(std::string(reinterpret_cast<const char*>(p), n));
}

COleDateTime CArchive::ReadDateTime() {
    const int32_t status = ReadInt();
    const double days = ReadDouble();
    if (status < 0 || status > 2 || !std::isfinite(days)) {
        throw CArchiveException(CArchiveException::badFormat);
    }
    return COleDateTime(days, static_cast<COleDateTime::DateTimeStatus>(status));
}

COleDateTimeSpan CArchive::ReadSpan() {
    const int32_t status = ReadInt();
    const double days = ReadDouble();
    if (status < 0 || status > 2 || !std::isfinite(days)) {
        throw CArchiveException(CArchiveException::badFormat);
    }
    return COleDateTimeSpan(days, static_cast<COleDateTimeSpan::DateTimeSpanStatus>(status));
}
