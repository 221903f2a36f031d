#pragma once
// Date-time value and span: a double count of days since 1899-12-30 00:00 (the fraction is the
// time of day) plus a status. Same semantics and stored form as the Windows program's values, so
// day counts read from its files mean the same here.

#include <cstdint>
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
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days, DateTimeSpanStatus status = valid) : m_span(days), m_status(status) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds) {
        SetDateTimeSpan(days, hours, minutes, seconds);
    }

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
