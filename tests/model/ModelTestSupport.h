#pragma once
// Shared helpers of the record tests: a fixed "now", readable dates and a byte builder for
// hand-made archive fixtures.

#include <cstdint>
#include <cstring>
#include <string>

#include "Clock.h"
#include "OleDateTime.h"

// Fixes Clock::Now() for the life of the object and restores the system clock afterwards.
class FixedClock {
public:
    explicit FixedClock(const COleDateTime& now) {
        Value() = now;
        Clock::SetSource([] { return Value(); });
    }
    ~FixedClock() { Clock::SetSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(const COleDateTime& now) { Value() = now; }

private:
    static COleDateTime& Value() {
        static COleDateTime now;
        return now;
    }
};

inline COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return COleDateTime(y, mo, d, h, mi, s);
}

// "YYYY-MM-DD HH:MM:SS", or "invalid": compares dates by what they show, not by the last bit
// of their day counts.
inline std::string Show(const COleDateTime& t) {
    if (!t.IsValid() || t.GetYear() < 0) return "invalid";
    return t.Format("%Y-%m-%d %H:%M:%S");
}

// Builds the expected bytes of a record field by field, in the archive's little-endian layout.
class Bytes {
public:
    Bytes& Int(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) m_s += static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Byte(uint8_t v) {
        m_s += static_cast<char>(v);
        return *this;
    }
    Bytes& Double(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i) m_s += static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    // Short strings only: one length byte.
    Bytes& Str(const std::string& s) {
        m_s += static_cast<char>(s.size());
        m_s += s;
        return *this;
    }
    Bytes& Date(int32_t status, double days) { return Int(status).Double(days); }
    Bytes& Raw(const std::string& s) {
        m_s += s;
        return *this;
    }
    const std::string& str() const { return m_s; }

private:
    std::string m_s;
};
