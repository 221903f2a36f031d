#pragma once
// Repetition rules of a recurring event: the abstract pattern and its four kinds.
// Setters ignore values outside a field's limits and keep the old value.

#include <cstdint>
#include <memory>
#include <string>

#include "Archive.h"
#include "OleDateTime.h"

enum PatternKind : int { kNoPattern = -1, kDaily = 0, kWeekly = 1, kMonthly = 2, kYearly = 3 };

class CRePattern {
public:
    virtual ~CRePattern() = default;

    virtual int GetKind() const = 0;
    // Class name written before the pattern record ("CDailyRePattern", ...).
    virtual const char* GetClassName() const = 0;

    // Whether the calendar day of date carries an occurrence of a series anchored at start.
    bool IsOccurrence(const COleDateTime& date, const COleDateTime& start) const;
    // The first occurrence day (at 00:00) on or after from's day; start when there is none.
    COleDateTime NextOccurrence(const COleDateTime& start, const COleDateTime& from) const;
    // The same on values whose parts are worked out already; the result comes with its parts.
    virtual bool IsOccurrence(const CPartedDateTime& date, const CPartedDateTime& start) const = 0;
    virtual CPartedDateTime NextOccurrence(const CPartedDateTime& start, const CPartedDateTime& from) const;
    virtual std::unique_ptr<CRePattern> Clone() const = 0;
    virtual std::string GetDescription() const = 0;
    // False for a rule that no day can satisfy (fields read from a file that the editor never
    // writes). Such a series never occurs, although its next occurrence falls back to its start.
    virtual bool CanOccur() const { return true; }

    // Pattern record: base version, kind version, then the kind's fields.
    void Serialize(CArchive& ar);

    // A default pattern of a kind (0..3), or of a stored class name; null for anything else.
    static std::unique_ptr<CRePattern> Create(int kind);
    static std::unique_ptr<CRePattern> CreateByClassName(const std::string& name);

protected:
    virtual void SerializeFields(CArchive& ar) = 0;
};

class CDailyRePattern : public CRePattern {
public:
    int GetKind() const override { return kDaily; }
    const char* GetClassName() const override { return "CDailyRePattern"; }
    using CRePattern::IsOccurrence;
    using CRePattern::NextOccurrence;
    bool IsOccurrence(const CPartedDateTime& date, const CPartedDateTime& start) const override;
    CPartedDateTime NextOccurrence(const CPartedDateTime& start, const CPartedDateTime& from) const override;
    std::unique_ptr<CRePattern> Clone() const override;
    std::string GetDescription() const override;
    void CopyFrom(const CDailyRePattern& other) { *this = other; }

    int32_t GetInterval() const { return m_interval; }
    void SetInterval(int32_t n);  // n >= 1

protected:
    void SerializeFields(CArchive& ar) override;

private:
    int32_t m_interval = 1;
};

class CWeeklyRePattern : public CRePattern {
public:
    int GetKind() const override { return kWeekly; }
    const char* GetClassName() const override { return "CWeeklyRePattern"; }
    using CRePattern::IsOccurrence;
    using CRePattern::NextOccurrence;
    bool IsOccurrence(const CPartedDateTime& date, const CPartedDateTime& start) const override;
    CPartedDateTime NextOccurrence(const CPartedDateTime& start, const CPartedDateTime& from) const override;
    std::unique_ptr<CRePattern> Clone() const override;
    std::string GetDescription() const override;
    void CopyFrom(const CWeeklyRePattern& other) { *this = other; }
    // Not without a day in the set.
    bool CanOccur() const override { return (m_days & 127) != 0; }

    int32_t GetInterval() const { return m_interval; }
    void SetInterval(int32_t n);  // n >= 1
    // Bit 0 Sunday ... bit 6 Saturday.
    int32_t GetDays() const { return m_days; }
    void SetDays(int32_t days);  // 0..127

protected:
    void SerializeFields(CArchive& ar) override;

private:
    int32_t m_interval = 1;
    int32_t m_days = 1;
};

class CMonthlyRePattern : public CRePattern {
public:
    int GetKind() const override { return kMonthly; }
    const char* GetClassName() const override { return "CMonthlyRePattern"; }
    using CRePattern::IsOccurrence;
    using CRePattern::NextOccurrence;
    bool IsOccurrence(const CPartedDateTime& date, const CPartedDateTime& start) const override;
    CPartedDateTime NextOccurrence(const CPartedDateTime& start, const CPartedDateTime& from) const override;
    std::unique_ptr<CRePattern> Clone() const override;
    std::string GetDescription() const override;
    void CopyFrom(const CMonthlyRePattern& other) { *this = other; }
    // Not on day 0 of a month (a day of 29 to 31 falls on the last day of shorter months, and
    // every month has each weekday at least four times).
    bool CanOccur() const override { return m_mode == 0 || m_dayOfMonth != 0; }

    int32_t GetInterval() const { return m_interval; }
    void SetInterval(int32_t n);  // 1..12
    int32_t GetDayOfMonth() const { return m_dayOfMonth; }
    void SetDayOfMonth(int32_t d);  // 0..31
    int32_t GetOrdinal() const { return m_ordinal; }
    void SetOrdinal(int32_t o);  // 1..5, 5 = last
    int32_t GetWeekday() const { return m_weekday; }
    void SetWeekday(int32_t w);  // 1 Sunday .. 7 Saturday
    // Non-zero: day-number mode; zero: weekday mode.
    int32_t GetMode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }

protected:
    void SerializeFields(CArchive& ar) override;

private:
    int32_t m_interval = 1;
    int32_t m_dayOfMonth = 1;
    int32_t m_ordinal = 1;
    int32_t m_weekday = 1;
    int32_t m_mode = 1;
};

class CYearlyRePattern : public CRePattern {
public:
    int GetKind() const override { return kYearly; }
    const char* GetClassName() const override { return "CYearlyRePattern"; }
    using CRePattern::IsOccurrence;
    using CRePattern::NextOccurrence;
    bool IsOccurrence(const CPartedDateTime& date, const CPartedDateTime& start) const override;
    CPartedDateTime NextOccurrence(const CPartedDateTime& start, const CPartedDateTime& from) const override;
    std::unique_ptr<CRePattern> Clone() const override;
    std::string GetDescription() const override;
    void CopyFrom(const CYearlyRePattern& other) { *this = other; }

    int32_t GetMonth() const { return m_month; }
    void SetMonth(int32_t m);  // 1..12
    int32_t GetDayOfMonth() const { return m_dayOfMonth; }
    void SetDayOfMonth(int32_t d);  // 1..31
    int32_t GetOrdinal() const { return m_ordinal; }
    void SetOrdinal(int32_t o);  // 1..5
    int32_t GetWeekday() const { return m_weekday; }
    void SetWeekday(int32_t w);  // 1..7
    // Non-zero: date mode; zero: weekday mode.
    int32_t GetMode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }

protected:
    void SerializeFields(CArchive& ar) override;

private:
    int32_t m_month = 1;
    int32_t m_dayOfMonth = 1;
    int32_t m_weekday = 1;
    int32_t m_ordinal = 1;
    int32_t m_mode = 1;
};

namespace RePatternText {
// "First" .. "Fouth", "Last"; empty for other values.
std::string OrdinalWord(int ordinal);
// Full day name in the current locale; weekday 1 Sunday .. 7 Saturday.
std::string DayName(int weekday);
// The month's abbreviation ("%b" of 2000-month-01).
std::string MonthAbbreviation(int month);
// The month's full name ("%B" of 2000-month-01).
std::string MonthName(int month);
// The n-th (1..4) or last (5) given weekday of a month, as a day of the month.
int NthWeekday(int year, int month, int ordinal, int weekday);
}  // namespace RePatternText
