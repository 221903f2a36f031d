#pragma once
// Little-endian record stream in the layout of the Windows program's files: no alignment, no
// class tags. A storing archive fills a byte buffer; a loading archive reads from one and throws
// CArchiveException when the data ends early or holds values no writer produces.

#include <cstdint>
#include <exception>
#include <string>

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

    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteInt(int32_t v);
    void WriteDword(uint32_t v) { WriteInt(static_cast<int32_t>(v)); }
    void WriteDouble(double v);
    void WriteString(const std::string& text);
    void WriteDateTime(const COleDateTime& dt);
    void WriteSpan(const COleDateTimeSpan& span);

    uint8_t ReadByte();
    uint16_t ReadWord();
    int32_t ReadInt();
    uint32_t ReadDword() { return static_cast<uint32_t>(ReadInt()); }
    double ReadDouble();
    // Length-checked against the bytes left; non-UTF-8 text is decoded as Windows-1252.
    std::string ReadString();
    // Damaged data (unknown status, non-finite day count) raises badFormat.
    COleDateTime ReadDateTime();
    COleDateTimeSpan ReadSpan();

    // Storing: the bytes written so far.
    const std::string& Buffer() const { return m_buffer; }
    std::string TakeBuffer() { return std::move(m_buffer); }
    // Loading: bytes not yet read.
    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }

private:
    const uint8_t* Take(size_t n);

    Mode m_mode;
    std::string m_buffer;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
};
