#pragma once
// Date-time value and span: a double count of days since 1899-12-30 00:00 (the fraction is the
// time of day) plus a status. Same semantics and stored form as the Windows program's values, so
// day counts read from its files mean the same here.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;  // the zero date, valid
    COleDateTime(double days, DateTimeStatus status = valid) : m_dt(days), m_status(status) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second) {
        SetDateTime(year, month, day, hour, minute, second);
    }

    // Status invalid (and value 0) when a part is out of range.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void SetDate(int year, int month, int day) { SetDateTime(year, month, day, 0, 0, 0); }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus s) { m_status = s; }
    bool IsValid() const { return m_status == valid; }

    // Broken-down parts, rounded to the nearest second. -1 (AFX_OLE_DATETIME_ERROR) when not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const;  // 1..366

    // All parts at once; false when not valid or out of range.
    bool GetParts(struct tm& out) const;

    // Every part from one conversion, rounded to the second exactly as the Get* functions round.
    struct Parts {
        long dayNumber = 0;  // day count of the calendar day: the value DateOnly gives
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        int dayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday
        int dayOfYear = 0;  // 1..366
        int SecondOfDay() const { return hour * 3600 + minute * 60 + second; }
    };
    bool GetParts(Parts& out) const;
    // The parts of a day count at 00:00 (the count must lie in the representable range).
    static void DayParts(long dayNumber, Parts& out);
    // The parts of a civil date at 00:00 (the date must be one SetDate accepts).
    static void DateParts(int year, int month, int day, Parts& out);
    // The value SetDateTime gives for the calendar day with this day count at this time of day
    // (0..86399 seconds), without converting the day back and forth.
    static COleDateTime FromDayNumber(long dayNumber, int secondOfDay);
    // Whether a day count lies in the range that has parts (0100-01-01 .. 9999-12-31 23:59:59).
    static bool InRange(double days) { return days >= kMinDate && days <= kMaxDate; }
    // The day count and the second of the day of an in-range count, rounded to the nearest
    // second (half a second away from zero) and then truncated toward zero: a negative count
    // keeps its fraction as a time after the day. 23:59:59.5 and later is the next day's 00:00:00.
    static void SplitRounded(double dt, long& days, long& secs) {
        double dbl = dt + (dt > 0.0 ? kHalfSecond : -kHalfSecond);
        days = static_cast<long>(dbl);  // truncates toward zero
        dbl = std::fabs(dbl);
        // floor of the magnitude is the magnitude of the truncated count, exactly.
        const double whole = static_cast<double>(days < 0 ? -days : days);
        secs = static_cast<long>((dbl - whole) * 86400.0);
        if (secs >= 86400) secs = 86399;
    }

    // The calendar day of this value at 00:00:00 (status kept).
    COleDateTime DateOnly() const;

    // strftime codes, names in the C library's current locale. Empty when not valid.
    std::string Format(const char* pattern) const;

    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

    bool operator<(const COleDateTime& o) const { return m_dt < o.m_dt; }
    bool operator>(const COleDateTime& o) const { return m_dt > o.m_dt; }
    bool operator<=(const COleDateTime& o) const { return m_dt <= o.m_dt; }
    bool operator>=(const COleDateTime& o) const { return m_dt >= o.m_dt; }
    // Equality compares value and status.
    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }

    // Days of a month (1..12) of a year.
    static int DaysInMonth(int year, int month);
    // Day count of a civil date at 00:00 (no range check).
    static long DayNumber(int year, int month, int day);
    static bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

    static constexpr double kMinDate = -657434.0;  // 0100-01-01
    static constexpr double kMaxDate = 2958465.99999;  // 9999-12-31 23:59:59
    static constexpr double kHalfSecond = 1.0 / 172800.0;

    // The day count on a linear scale: negative values keep their time fraction as a positive
    // offset after the (negative) day, so arithmetic must unfold them first.
    static double LinearFromDate(double dt) {
        if (dt >= 0) return dt;
        const double whole = std::ceil(dt);
        return whole - (dt - whole);
    }
};

// The zero date, valid, bit for bit (not -0.0): what a record holds for a time never set.
inline bool IsBlank(const COleDateTime& t) {
    uint64_t bits;
    std::memcpy(&bits, &t.m_dt, sizeof bits);
    return bits == 0 && t.m_status == COleDateTime::valid;
}

// Small and on every path of the recurrence searches, so defined here to be inlined.

inline int COleDateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

inline long COleDateTime::DayNumber(int year, int month, int day) {
    // Days from 1970-01-01 of the proleptic Gregorian date, exact for all years, moved to the
    // 1899-12-30 epoch.
    const unsigned m = static_cast<unsigned>(month);
    const long y = static_cast<long>(year) - (m <= 2);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468 + 25569;
}

inline COleDateTime COleDateTime::FromDayNumber(long dayNumber, int secondOfDay) {
    // The same two steps as SetDateTime, so the result is the same to the last bit.
    const double date = static_cast<double>(dayNumber);
    const double time = secondOfDay / 86400.0;
    return COleDateTime(date >= 0 ? date + time : date - time, valid);
}

// A value with its parts worked out once, for code that asks several parts of one value. The
// day count and second come with the value; the civil date is converted on first use and kept.
// The Get* accessors answer what the COleDateTime functions of the same name answer. Kept
// small, as the recurrence searches pass it around by value. Not for sharing between threads
// (the civil date is filled in lazily).
class CPartedDateTime {
public:
    CPartedDateTime() = default;
    explicit CPartedDateTime(const COleDateTime& v) : m_value(v) {
        if (v.m_status != COleDateTime::valid || !COleDateTime::InRange(v.m_dt)) return;
        long days, secs;
        COleDateTime::SplitRounded(v.m_dt, days, secs);
        m_day = static_cast<int32_t>(days);
        m_second = static_cast<int32_t>(secs);
        m_hasParts = true;
    }
    // A value without parts: (0, invalid), what SetDate leaves for a date out of range.
    static CPartedDateTime Invalid() { return CPartedDateTime(COleDateTime(0.0, COleDateTime::invalid), false); }
    // The civil date at 00:00; it must be one SetDate accepts.
    static CPartedDateTime OfDate(int year, int month, int day);

    const COleDateTime& Value() const { return m_value; }
    bool HasParts() const { return m_hasParts; }  // false: not valid, or outside the range
    // These need HasParts().
    long DayNumber() const { return m_day; }  // the DateOnly value's day count
    int SecondOfDay() const { return m_second; }
    int DayOfWeek() const {  // 1 = Sunday ... 7 = Saturday
        return static_cast<int>((m_day + 657433L * 7 + 6) % 7) + 1;  // day 0 (1899-12-30) was a Saturday
    }
    int Year() const { return Civil(), m_year; }
    int Month() const { return Civil(), m_month; }
    int Day() const { return Civil(), m_dayOfMonth; }
    int DayOfYear() const;
    COleDateTime::Parts Parts() const;

    int GetYear() const { return m_hasParts ? Year() : -1; }
    int GetMonth() const { return m_hasParts ? Month() : -1; }
    int GetDay() const { return m_hasParts ? Day() : -1; }
    int GetDayOfWeek() const { return m_hasParts ? DayOfWeek() : -1; }

    // The DateOnly value: the calendar day at 00:00, or (0, invalid / the status) without parts.
    COleDateTime DateOnlyValue() const {
        if (!m_hasParts) {
            return COleDateTime(0.0,
                                m_value.m_status == COleDateTime::valid ? COleDateTime::invalid : m_value.m_status);
        }
        return COleDateTime(static_cast<double>(m_day), COleDateTime::valid);
    }
    // The same with its parts.
    CPartedDateTime DateOnly() const {
        CPartedDateTime r(DateOnlyValue(), m_hasParts);
        r.m_day = m_day;
        r.CopyCivil(*this);
        return r;
    }
    // The calendar day of this value at the time of day of time, as SetDateTime builds it from
    // the parts of both; invalid when either has no parts.
    CPartedDateTime AtTimeOf(const CPartedDateTime& time) const {
        if (!m_hasParts || !time.m_hasParts) return Invalid();
        const COleDateTime v = COleDateTime::FromDayNumber(m_day, time.m_second);
        // The value rounds back to this day and second; only 0100-01-01 after midnight falls
        // below the first day's count and so outside the range.
        CPartedDateTime r(v, COleDateTime::InRange(v.m_dt));
        r.m_day = m_day;
        r.m_second = time.m_second;
        r.CopyCivil(*this);
        return r;
    }

private:
    CPartedDateTime(const COleDateTime& v, bool hasParts) : m_value(v), m_hasParts(hasParts) {}
    void Civil() const {
        if (!m_hasCivil) FillCivil();
    }
    void FillCivil() const;
    void CopyCivil(const CPartedDateTime& other) {
        m_hasCivil = other.m_hasCivil;
        m_year = other.m_year;
        m_month = other.m_month;
        m_dayOfMonth = other.m_dayOfMonth;
    }

    COleDateTime m_value;
    int32_t m_day = 0;  // the representable range's day counts fit 32 bits
    int32_t m_second = 0;
    bool m_hasParts = false;
    mutable bool m_hasCivil = false;
    mutable int8_t m_month = 0;
    mutable int8_t m_dayOfMonth = 0;
    mutable int16_t m_year = 0;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days, DateTimeSpanStatus status = valid) : m_span(days), m_status(status) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds) { SetDateTimeSpan(days, hours, minutes, seconds); }

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

    DateTimeSpanStatus GetStatus() const { return m_status; }
    double GetTotalDays() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;
    bool operator==(const COleDateTimeSpan& o) const { return m_status == o.m_status && m_span == o.m_span; }
    bool operator!=(const COleDateTimeSpan& o) const { return !(*this == o); }

    // A span built from whole seconds the way every seconds-to-span conversion does it:
    // days, then hours, minutes and seconds of the remainder.
    static COleDateTimeSpan FromSeconds(int32_t seconds);
};

inline COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    COleDateTimeSpan span(LinearFromDate(m_dt) - LinearFromDate(other.m_dt));
    if (m_status != valid || other.m_status != valid) span.m_status = COleDateTimeSpan::invalid;
    return span;
}
