#pragma once
// Little-endian record stream in the layout of the Windows program's files: no alignment, no
// class tags. A storing archive fills a byte buffer; a loading archive reads from one and throws
// CArchiveException when the data ends early or holds values no writer produces.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "OleDateTime.h"

class CArchiveException : public std::exception {
public:
    enum Cause { endOfFile, badFormat, writeFailed };
    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    Cause GetCause() const { return m_cause; }
    const char* what() const noexcept override;

private:
    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store, load };

    // A storing archive writing into its own buffer.
    CArchive();
    // A loading archive over size bytes at data (not copied; must outlive the archive).
    CArchive(const void* data, size_t size);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Storing: makes room for bytes in all, so that writing that much never grows the buffer.
    void Reserve(size_t bytes);

    void WriteByte(uint8_t v) { *Room(1) = static_cast<char>(v); }
    void WriteWord(uint16_t v) { PutWord(Room(2), v); }
    void WriteInt(int32_t v) { PutInt(Room(4), v); }
    void WriteDword(uint32_t v) { WriteInt(static_cast<int32_t>(v)); }
    void WriteDouble(double v) { PutDouble(Room(8), v); }
    void WriteString(std::string_view text);
    void WriteDateTime(const COleDateTime& dt) {
        char* p = Room(12);
        PutInt(p, dt.m_status);
        PutDouble(p + 4, dt.m_dt);
    }
    void WriteSpan(const COleDateTimeSpan& span) {
        char* p = Room(12);
        PutInt(p, span.m_status);
        PutDouble(p + 4, span.m_span);
    }

    uint8_t ReadByte() { return *Take(1); }
    uint16_t ReadWord() {
        const uint8_t* p = Take(2);
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    int32_t ReadInt() {
        const uint8_t* p = Take(4);
        const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        return static_cast<int32_t>(u);
    }
    uint32_t ReadDword() { return static_cast<uint32_t>(ReadInt()); }
    double ReadDouble() { return GetDouble(Take(8)); }
    // Length-checked against the bytes left; non-UTF-8 text is decoded as Windows-1252.
    std::string ReadString();
    // A string of a record's text (a name, a note): ReadString, or with SkipText set only checked
    // and passed over, giving an empty string, for a reader that wants the other fields.
    std::string ReadText() {
        if (!m_skipText) return ReadString();
        SkipString();
        return std::string();
    }
    void SkipText(bool skip) { m_skipText = skip; }
    // Damaged data (unknown status, non-finite day count) raises badFormat.
    COleDateTime ReadDateTime() {
        int32_t status;
        const double days = ReadStatusAndDays(status);
        return COleDateTime(days, static_cast<COleDateTime::DateTimeStatus>(status));
    }
    COleDateTimeSpan ReadSpan() {
        int32_t status;
        const double days = ReadStatusAndDays(status);
        return COleDateTimeSpan(days, static_cast<COleDateTimeSpan::DateTimeSpanStatus>(status));
    }

    // Storing: the bytes written so far.
    const std::string& Buffer() const {
        m_buffer.resize(m_used);
        return m_buffer;
    }
    std::string TakeBuffer() {
        m_buffer.resize(m_used);
        m_used = 0;
        return std::move(m_buffer);
    }
    // Loading: bytes not yet read.
    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }

private:
    // Loading: the next n bytes; throws endOfFile when fewer are left.
    const uint8_t* Take(size_t n) {
        if (n > m_size - m_pos) ThrowEndOfFile();
        const uint8_t* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    // ReadString's checks and length, without the text.
    void SkipString();
    [[noreturn]] static void ThrowEndOfFile();
    [[noreturn]] static void ThrowBadFormat();
    static double GetDouble(const uint8_t* p) {
        const uint64_t u = static_cast<uint64_t>(p[0]) | (static_cast<uint64_t>(p[1]) << 8) |
                           (static_cast<uint64_t>(p[2]) << 16) | (static_cast<uint64_t>(p[3]) << 24) |
                           (static_cast<uint64_t>(p[4]) << 32) | (static_cast<uint64_t>(p[5]) << 40) |
                           (static_cast<uint64_t>(p[6]) << 48) | (static_cast<uint64_t>(p[7]) << 56);
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    // The stored form of a date and of a span: a status 0..2 and a finite day count.
    double ReadStatusAndDays(int32_t& status) {
        status = ReadInt();
        const double days = ReadDouble();
        if (status < 0 || status > 2 || !std::isfinite(days)) ThrowBadFormat();
        return days;
    }

    // Storing: n bytes to write at the end of the bytes written so far. The buffer is kept
    // larger than what is written (m_used), so that a field is a few stores rather than a
    // call to append.
    char* Room(size_t n) {
        if (m_buffer.size() - m_used < n) Grow(n);
        char* p = &m_buffer[m_used];
        m_used += n;
        return p;
    }
    void Grow(size_t n);
    static void PutWord(char* p, uint16_t v) {
        p[0] = static_cast<char>(v & 0xFF);
        p[1] = static_cast<char>(v >> 8);
    }
    static void PutInt(char* p, int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        p[0] = static_cast<char>(u & 0xFF);
        p[1] = static_cast<char>((u >> 8) & 0xFF);
        p[2] = static_cast<char>((u >> 16) & 0xFF);
        p[3] = static_cast<char>(u >> 24);
    }
    static void PutDouble(char* p, double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        p[0] = static_cast<char>(u & 0xFF);
        p[1] = static_cast<char>((u >> 8) & 0xFF);
        p[2] = static_cast<char>((u >> 16) & 0xFF);
        p[3] = static_cast<char>((u >> 24) & 0xFF);
        p[4] = static_cast<char>((u >> 32) & 0xFF);
        p[5] = static_cast<char>((u >> 40) & 0xFF);
        p[6] = static_cast<char>((u >> 48) & 0xFF);
        p[7] = static_cast<char>(u >> 56);
    }

    Mode m_mode;
    // Storing: bytes beyond m_used are room not yet written; Buffer() trims them.
    mutable std::string m_buffer;
    size_t m_used = 0;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_skipText = false;
};
