// The date parts, the recurrence searches and the "occurs on a day" test work from parts
// converted once. These tables hold them to the straightforward computations they replace
// (kept below as Slow::), value for value and bit for bit, over many dates: negative day counts,
// times a fraction of a second before midnight, the ends of the range, other statuses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Archive.h"
#include "ReCurrence.h"
#include "RePattern.h"

namespace {

// ---- the plain computations: every part through one full conversion of its own ----

namespace Slow {

// Half of one second as a fraction of a day of 86400 seconds.
constexpr double kHalfSecond = 1.0 / 172800.0;
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.99999;
// Days from 1899-12-30, day 0 of these values, to 1970-01-01, day 0 of the civil conversions
// below.
constexpr long kEpochOffset = 25569;

// Counts years from March, so a leap day comes last in its year, and groups them into eras of 400
// years, each 146097 days long. For 2024-02-29 the year becomes 2023: era 5, year 23 of it, day
// 365 of that year, so 730485 + 8765 - 719468 = 19782. With the epoch offset that is 45351.
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division drops towards zero, so the 399 is taken off first to make negative years round
    // down.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before the month: 0 for March,
    // 31 for April, 337 for February.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// Undoes DaysFromCivil: first the era, then the year in it, then the day and month of a year that
// starts in March.
void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year. The last
    // term matters only on the final day of an era, 146096, which would otherwise count as year
    // 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get one year back.
    y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // No day fits a length of 0, so a caller that compares a day with it turns the date away.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Checks nothing: the month and day have to be real ones, as the formula would give some number
// for others too.
long DayNumber(int year, int month, int day) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset;
}

COleDateTime Make(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return COleDateTime(0.0, COleDateTime::invalid);
    }
    const double date = static_cast<double>(DayNumber(year, month, day));
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before 1899-12-30 the time is taken off, not added, because the fraction counts away from
    // zero: day -10 at noon is -10.5.
    return COleDateTime(date >= 0 ? date + time : date - time, COleDateTime::valid);
}

bool GetParts(const COleDateTime& t, struct tm& out) {
    // Asks whether the value lies inside and negates that, so a NaN, for which both comparisons
    // are false, is refused too.
    if (t.m_status != COleDateTime::valid || !(t.m_dt >= kMinDate && t.m_dt <= kMaxDate)) return false;
    // The half second goes away from zero, so the cuts below round to the nearest second. A time
    // of 86399.6 seconds on day -10 passes -11 and becomes midnight of day -11.
    double dbl = t.m_dt + (t.m_dt > 0.0 ? kHalfSecond : -kHalfSecond);
    const long days = static_cast<long>(dbl);
    dbl = std::fabs(dbl);
    long secs = static_cast<long>((dbl - std::floor(dbl)) * 86400.0);
    // Guards against the product rounding up to a full day, which would come out as hour 24.
    if (secs >= 86400) secs = 86399;
    int y, m, d;
    CivilFromDays(days - kEpochOffset, y, m, d);
    out = {};
    out.tm_year = y - 1900;
    out.tm_mon = m - 1;
    out.tm_mday = d;
    out.tm_hour = static_cast<int>(secs / 3600);
    out.tm_min = static_cast<int>((secs / 60) % 60);
    out.tm_sec = static_cast<int>(secs % 60);
    // 1970-01-01 was a Thursday, 4 when Sunday is 0. A negative remainder is lifted back into 0 to
    // 6.
    long dow = (days - kEpochOffset + 4) % 7;
    if (dow < 0) dow += 7;
    out.tm_wday = static_cast<int>(dow);
    out.tm_yday = static_cast<int>(DayNumber(y, m, d) - DayNumber(y, 1, 1));
    out.tm_isdst = -1;
    return true;
}

// This and the getters after it each run a full conversion for one part, and give -1 when there
// are no parts. The calendar checks below rely on that -1.
int Year(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_year + 1900 : -1;
}
int Month(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_mon + 1 : -1;
}
int Day(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_mday : -1;
}
int Hour(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_hour : -1;
}
int Minute(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_min : -1;
}
int Second(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_sec : -1;
}
// Runs from 1 for Sunday to 7 for Saturday, one more than tm_wday.
int DayOfWeek(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_wday + 1 : -1;
}
int DayOfYear(const COleDateTime& t) {
    struct tm p;
    return GetParts(t, p) ? p.tm_yday + 1 : -1;
}

COleDateTime DateOnly(const COleDateTime& t) {
    struct tm p;
    if (!GetParts(t, p))
        return COleDateTime(0.0, t.m_status == COleDateTime::valid ? COleDateTime::invalid : t.m_status);
    // Built from the rounded parts, so a value less than half a second before midnight gives the
    // next day.
    return COleDateTime(static_cast<double>(DayNumber(p.tm_year + 1900, p.tm_mon + 1, p.tm_mday)), COleDateTime::valid);
}

// Makes the scale even across zero, so that differences are true spans. Day -10 at 06:00 is kept
// as -10.25 but lies a quarter day after -10, so it becomes -9.75.
double LinearFromDate(double dt) {
    if (dt >= 0) return dt;
    const double whole = std::ceil(dt);
    return whole - (dt - whole);
}

// The way back: -9.75 is a quarter day after -10, so it is written as -10.25 again.
double DateFromLinear(double x) {
    if (x >= 0) return x;
    const double whole = std::floor(x);
    return whole + (whole - x);
}

double Minus(const COleDateTime& a, const COleDateTime& b) { return LinearFromDate(a.m_dt) - LinearFromDate(b.m_dt); }

COleDateTime AddDays(const COleDateTime& t, int64_t days) {
    COleDateTime r(DateFromLinear(LinearFromDate(t.m_dt) + static_cast<double>(days)));
    // A null or invalid input gives an invalid result, as does a sum that leaves the range,
    // although the sum is kept as the day count.
    if (t.m_status != COleDateTime::valid || !(r.m_dt >= kMinDate && r.m_dt <= kMaxDate))
        r.m_status = COleDateTime::invalid;
    return r;
}

COleDateTime DayAtTimeOf(const COleDateTime& day, const COleDateTime& time) {
    // A missing part arrives as -1, which Make refuses, so a day or a time without parts gives an
    // invalid value. Fractions of a second are lost on the way.
    return Make(Year(day), Month(day), Day(day), Hour(time), Minute(time), Second(time));
}

bool DayDistance(const COleDateTime& date, const COleDateTime& start, int64_t& k) {
    const COleDateTime d = DateOnly(date);
    const COleDateTime s = DateOnly(start);
    if (!d.IsValid() || !s.IsValid()) return false;
    // Both are whole days here, so the difference is exact, and negative when the date comes
    // first. On failure k is left unset, so callers must look at the result first.
    k = static_cast<int64_t>(d.m_dt - s.m_dt);
    return true;
}

// Goes by elapsed time, not by calendar days: midnight on the day of a 09:30 start is only 0.4 of
// a day early and still passes as not before it.
bool BeforeStartByADay(const COleDateTime& date, const COleDateTime& start) { return Minus(date, start) <= -1.0; }

COleDateTime DateAt(int y, int m, int d) { return Make(y, m, d, 0, 0, 0); }

bool OrdinalHolds(const COleDateTime& date, int32_t ordinal) {
    const int day = Day(date);
    const int length = DaysInMonth(Year(date), Month(date));
    // Ordinal 5 means the last one, whatever the month's length: in a month of 31 days, days 25 to
    // 31 qualify. The others count in sevens, so days 8 to 14 are the second.
    if (ordinal == 5) return length - day < 7;
    return (day + 6) / 7 == ordinal;
}

int NthWeekday(int year, int month, int ordinal, int weekday) {
    const long first = DayNumber(year, month, 1);
    // Day 0 was a Saturday, hence the 6, with Sunday as 0. 1 February 2024 is day 45323 and gives
    // 4, a Thursday.
    long dow = (first + 6) % 7;
    if (dow < 0) dow += 7;
    // The remainder is taken twice because the difference may be negative. For a Monday (2) after
    // that Thursday, 2 - 1 - 4 = -3 turns into 4, so the first Monday is the 5th.
    const int firstMatch = 1 + static_cast<int>(((weekday - 1 - dow) % 7 + 7) % 7);
    if (ordinal >= 1 && ordinal <= 4) return firstMatch + 7 * (ordinal - 1);
    // An ordinal outside 1 to 4 comes here and gets the last such weekday; from the 5th in a month
    // of 29 days that is the 26th.
    int last = firstMatch;
    while (last + 7 <= DaysInMonth(year, month)) last += 7;
    return last;
}

COleDateTime FirstCandidate(const COleDateTime& start, const COleDateTime& from) {
    COleDateTime c = DateOnly(from);
    // On the start's own day midnight lies before the start, so the start itself is taken, time
    // included. A from without parts counts as day 0 and gives way to any later start.
    if (c.m_dt < start.m_dt) c = start;
    return c;
}

// Day 29 in February 2027 becomes 28, and day 31 in a month of 30 days becomes 30.
int YearlyDay(int year, int month, int dayOfMonth) {
    const int length = DaysInMonth(year, month);
    return dayOfMonth < length ? dayOfMonth : length;
}

bool IsOccurrence(const CRePattern& p, const COleDateTime& date, const COleDateTime& start) {
    switch (p.GetKind()) {
        case kDaily: {
            const auto& d = static_cast<const CDailyRePattern&>(p);
            int64_t k;
            if (!DayDistance(date, start, k)) return false;
            // The sign has to be tested as well, since a distance before the start can also divide
            // evenly.
            return k >= 0 && k % d.GetInterval() == 0;
        }
        case kWeekly: {
            const auto& w = static_cast<const CWeeklyRePattern&>(p);
            int64_t k;
            if (!DayDistance(date, start, k)) return false;
            // Worked in 64 bits because seven times the largest interval does not fit in 32.
            const int64_t cycle = 7 * static_cast<int64_t>(w.GetInterval());
            // Only the last week of each cycle counts, and weeks run from the start's day, not
            // from Sunday. With interval 2 the cycle is 14 days, so days 7 to 13 after the start
            // qualify and days 0 to 6 do not.
            if (k < 0 || k % cycle < cycle - 7) return false;
            return (w.GetDays() >> (DayOfWeek(date) - 1)) & 1;
        }
        case kMonthly: {
            const auto& mp = static_cast<const CMonthlyRePattern&>(p);
            // A value can have a valid status and still lie outside the range, so the years are
            // tested too before they enter the month count.
            if (!date.IsValid() || !start.IsValid() || Year(date) < 0 || Year(start) < 0) return false;
            if (BeforeStartByADay(date, start)) return false;
            const int m = (Year(date) - Year(start)) * 12 + Month(date) - Month(start);
            if (m % mp.GetInterval() != 0) return false;
            if (mp.GetMode() != 0) {
                const int length = DaysInMonth(Year(date), Month(date));
                // Day 31 falls on the 30th in April and on the 28th or 29th in February, so no
                // month is left out for being short.
                const int d = mp.GetDayOfMonth() < length ? mp.GetDayOfMonth() : length;
                return Day(date) == d;
            }
            return DayOfWeek(date) == mp.GetWeekday() && OrdinalHolds(date, mp.GetOrdinal());
        }
        case kYearly: {
            const auto& y = static_cast<const CYearlyRePattern&>(p);
            if (!date.IsValid() || !start.IsValid() || Year(date) < 0) return false;
            if (BeforeStartByADay(date, start)) return false;
            if (Month(date) != y.GetMonth()) return false;
            if (y.GetMode() != 0) return Day(date) == YearlyDay(Year(date), y.GetMonth(), y.GetDayOfMonth());
            return DayOfWeek(date) == y.GetWeekday() && OrdinalHolds(date, y.GetOrdinal());
        }
    }
    return false;
}

// Where a search finds nothing it answers with the start, so callers cannot tell that from a real
// hit by the value alone. A first candidate that already fits is returned with whatever time it
// carries.
COleDateTime NextOccurrence(const CRePattern& p, const COleDateTime& start, const COleDateTime& from) {
    const COleDateTime c = FirstCandidate(start, from);
    if (IsOccurrence(p, c, start)) return c;
    switch (p.GetKind()) {
        case kDaily: {
            int64_t k0;
            if (!DayDistance(c, start, k0)) return start;
            const int64_t n = static_cast<const CDailyRePattern&>(p).GetInterval();
            // Steps to the next multiple of the interval: with interval 3 and 4 days since the
            // start, 3 - 1 = 2 leads to day 6. A distance below zero is made up by going forward
            // to the start.
            const int64_t i = k0 >= 0 ? n - k0 % n : -k0;
            if (i < 1 || i > n) return start;
            return AddDays(c, i);
        }
        case kWeekly: {
            const auto& w = static_cast<const CWeeklyRePattern&>(p);
            int64_t k0;
            if (!DayDistance(c, start, k0) || (w.GetDays() & 127) == 0) return start;
            const int64_t cycle = 7 * static_cast<int64_t>(w.GetInterval());
            // The selected weekdays repeat after one cycle, so looking a full cycle ahead finds
            // the next one if there is one.
            const int64_t last = k0 + cycle;
            const int startDow = DayOfWeek(DateOnly(start)) - 1;
            int64_t k = k0 + 1 > 0 ? k0 + 1 : 0;
            while (k <= last) {
                const int64_t r = k % cycle;
                if (r < cycle - 7) {
                    // Jumps over the idle weeks in one step; with the huge intervals in
                    // SamplePatterns, going day by day would take billions of turns. With interval
                    // 2, one day after the start, it goes straight from 1 to 7.
                    k += cycle - 7 - r;
                    continue;
                }
                const int dow = static_cast<int>((startDow + k % 7) % 7);
                if ((w.GetDays() >> dow) & 1) return AddDays(c, k - k0);
                ++k;
            }
            return start;
        }
        case kMonthly: {
            const auto& mp = static_cast<const CMonthlyRePattern&>(p);
            const int cy = Year(c), cm = Month(c), cd = Day(c);
            if (cy < 0) return start;
            // Skips the current month when its day has already passed, then looks up to a whole
            // interval ahead, within which a month that counts must come.
            for (int i = (mp.GetMode() != 0 && mp.GetDayOfMonth() < cd) ? 1 : 0; i <= mp.GetInterval(); ++i) {
                int month = cm + i, year = cy;
                // One step back by 12 is enough as long as the interval is at most 12, as in
                // SamplePatterns: December plus 12 is 24, December of the next year.
                if (month > 12) {
                    month -= 12;
                    ++year;
                }
                int day;
                if (mp.GetMode() != 0) {
                    const int length = DaysInMonth(year, month);
                    day = mp.GetDayOfMonth() < length ? mp.GetDayOfMonth() : length;
                } else {
                    day = NthWeekday(year, month, mp.GetOrdinal(), mp.GetWeekday());
                    // Only in the first month can the weekday lie before the day asked from; later
                    // months are wholly ahead.
                    if (i == 0 && day < cd) continue;
                }
                const COleDateTime candidate = DateAt(year, month, day);
                // Leaves it to IsOccurrence whether the month is a whole number of intervals from
                // the start. A date past 9999 is invalid and fails here as well.
                if (IsOccurrence(p, candidate, start)) return candidate;
            }
            return start;
        }
        case kYearly: {
            const auto& y = static_cast<const CYearlyRePattern&>(p);
            const int cy = Year(c), cm = Month(c), cd = Day(c);
            if (cy < 0) return start;
            if (y.GetMode() != 0) {
                // Compares with the day as set, not as shortened, because a shortened day that
                // matches has already returned above. Day 29 of February asked from 2027-03-01
                // goes on to 2028-02-29.
                const bool later = y.GetMonth() < cm || (y.GetMonth() == cm && y.GetDayOfMonth() < cd);
                const int year = later ? cy + 1 : cy;
                return DateAt(year, y.GetMonth(), YearlyDay(year, y.GetMonth(), y.GetDayOfMonth()));
            }
            int year = cy;
            int dd = NthWeekday(year, y.GetMonth(), y.GetOrdinal(), y.GetWeekday());
            if (y.GetMonth() < cm || (y.GetMonth() == cm && dd < cd)) {
                ++year;
                // The date has to be worked out again, as the same weekday falls on another day of
                // the month next year.
                dd = NthWeekday(year, y.GetMonth(), y.GetOrdinal(), y.GetWeekday());
            }
            // For a year past 9999 this is an invalid value and not the start, unlike the other
            // searches.
            return DateAt(year, y.GetMonth(), dd);
        }
    }
    return start;
}

COleDateTime NextOccurrence(const CReCurrence& r, const COleDateTime& from) {
    const COleDateTime d = DateOnly(from);
    // Past the end the answer is the end day at the start's time. That lies before the day asked
    // about, which is how OccursOn comes to say no. Asking on the end day itself is not past it.
    if (r.GetEndsOn() != 0 && d.m_dt > r.GetEnd().m_dt) return DayAtTimeOf(r.GetEnd(), r.GetStart());
    // The pattern search settles only the day. Its result may be at midnight or at the start's
    // time, and this gives both the same time of day.
    if (r.HasPattern()) return DayAtTimeOf(NextOccurrence(*r.GetPattern(), r.GetStart(), from), r.GetStart());
    return r.GetEnd();
}

// Rules that no day satisfies: a weekly one without days, a monthly one on day 0.
bool NeverOccurs(const CRePattern& p) {
    if (p.GetKind() == kWeekly) return static_cast<const CWeeklyRePattern&>(p).GetDays() == 0;
    if (p.GetKind() != kMonthly) return false;
    const auto& m = static_cast<const CMonthlyRePattern&>(p);
    return m.GetMode() != 0 && m.GetDayOfMonth() == 0;
}

// What a day view asks of a recurring event: its occurrence for the day, compared with the day
// by year and day of the year. A series that never occurs is on no day, although its next
// occurrence falls back to its start.
bool OccursOn(const CReCurrence& r, const COleDateTime& day) {
    struct tm wanted, at;
    if (!GetParts(day, wanted)) return false;
    if (r.HasPattern() && NeverOccurs(*r.GetPattern())) return false;
    // Compares the day of the year, so month and day need no test of their own, and the times of
    // day may differ.
    return GetParts(NextOccurrence(r, day), at) && at.tm_year == wanted.tm_year && at.tm_yday == wanted.tm_yday;
}

}  // namespace Slow

// ---- the values the tables run over ----

uint64_t Bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// Equal in status and to the last bit of the day count.
::testing::AssertionResult Same(const COleDateTime& fast, const COleDateTime& slow) {
    // Plain == would take -0.0 for 0.0 and would call a NaN different from itself, so the bits are
    // compared.
    if (fast.m_status == slow.m_status && Bits(fast.m_dt) == Bits(slow.m_dt)) return ::testing::AssertionSuccess();
    std::ostringstream s;
    // Seventeen digits are enough to tell any two doubles apart.
    s.precision(17);
    s << "fast (" << fast.m_dt << ", " << fast.m_status << ") slow (" << slow.m_dt << ", " << slow.m_status << ")";
    return ::testing::AssertionFailure() << s.str();
}

std::string Describe(const COleDateTime& t) {
    std::ostringstream s;
    s.precision(17);
    s << t.m_dt << "/" << t.m_status;
    return s.str();
}

double Seconds(double s) { return s / 86400.0; }

// Day counts with a time: sign-aware, as a value before 1899-12-30 keeps its time after the day.
double DayAt(long day, double seconds) { return day >= 0 ? day + Seconds(seconds) : day - Seconds(seconds); }

// Valid values: the ends of the range, both sides of 1899-12-30, leap days and century years,
// times on, just before and just after the half second before midnight, and random ones.
std::vector<double> SampleDayCounts(size_t randomCount) {
    // 36585 and 45351 are the leap days of 2000 and 2024, while 60 and 61 are 28 February and 1
    // March 1900, a century year without one.
    const long days[] = {-657434, -657433, -693,  -36522, -36160, -2,    -1,    0,     1,       2,      59,
                         60,      61,      36584, 36585,  36586,  44620, 45351, 46447, 2958464, 2958465};
    const double times[] = {0,       0.25,  0.49,    0.5,      0.51,    1,       43200,
                            86398.5, 86399, 86399.4, 86399.49, 86399.5, 86399.6, 86399.99};
    std::vector<double> out;
    for (long d : days) {
        for (double t : times) out.push_back(DayAt(d, t));
    }
    // Some of these, such as -657434.000001, lie just outside the range although their status is
    // valid, and so do the first day's times after midnight. Users of the list therefore have to
    // cope with values that have no parts.
    const double extra[] = {-0.0,          1e-12,          -1e-12,         Seconds(0.5) - 1e-15, -Seconds(0.5) + 1e-15,
                            -0.5,          -1.75,          -1.9999,        Slow::kMinDate,       Slow::kMaxDate,
                            2958465.99998, 2958465.999994, 2958465.999995, -657434.000001,       2958465.999991};
    out.insert(out.end(), std::begin(extra), std::end(extra));
    // The fixed seed repeats the same values on every run with one standard library, so a failure
    // can be reproduced.
    std::mt19937_64 rng(20240517);
    std::uniform_real_distribution<double> any(Slow::kMinDate, Slow::kMaxDate);
    std::uniform_int_distribution<long> nearDay(-800, 48000);
    std::uniform_int_distribution<int> second(0, 86399);
    for (size_t i = 0; i < randomCount; ++i) {
        out.push_back(any(rng));
        // One in three gets a half second, right on the point where rounding turns. These days run
        // from about 1897 to 2031, where the uniform draw over the whole range seldom lands.
        out.push_back(DayAt(nearDay(rng), second(rng) + (i % 3 == 0 ? 0.5 : 0.0)));
    }
    return out;
}

// Values without parts: outside the range, not finite, or of another status.
std::vector<COleDateTime> PartlessValues() {
    // The values with another status have day counts inside the range, so only a test of the
    // status can turn them away.
    const double inf = std::numeric_limits<double>::infinity();
    return {COleDateTime(Slow::kMinDate - 1e-9),
            COleDateTime(Slow::kMaxDate + 1e-9),
            COleDateTime(1e9),
            COleDateTime(-1e9),
            COleDateTime(inf),
            COleDateTime(-inf),
            COleDateTime(std::numeric_limits<double>::quiet_NaN()),
            COleDateTime(45351.5, COleDateTime::invalid),
            COleDateTime(0.0, COleDateTime::invalid),
            COleDateTime(45351.5, COleDateTime::null),
            COleDateTime(-3.25, COleDateTime::null)};
}

void ExpectSameParts(const COleDateTime& t) {
    struct tm slow, fast;
    const bool slowOk = Slow::GetParts(t, slow);
    // Stops here on a mismatch, as one of the two structures would then hold unset parts.
    ASSERT_EQ(t.GetParts(fast), slowOk);
    if (slowOk) {
        EXPECT_EQ(fast.tm_year, slow.tm_year);
        EXPECT_EQ(fast.tm_mon, slow.tm_mon);
        EXPECT_EQ(fast.tm_mday, slow.tm_mday);
        EXPECT_EQ(fast.tm_hour, slow.tm_hour);
        EXPECT_EQ(fast.tm_min, slow.tm_min);
        EXPECT_EQ(fast.tm_sec, slow.tm_sec);
        EXPECT_EQ(fast.tm_wday, slow.tm_wday);
        EXPECT_EQ(fast.tm_yday, slow.tm_yday);
        EXPECT_EQ(fast.tm_isdst, slow.tm_isdst);
    }
    // Also asked without parts, where both sides have to answer -1.
    EXPECT_EQ(t.GetYear(), Slow::Year(t));
    EXPECT_EQ(t.GetMonth(), Slow::Month(t));
    EXPECT_EQ(t.GetDay(), Slow::Day(t));
    EXPECT_EQ(t.GetHour(), Slow::Hour(t));
    EXPECT_EQ(t.GetMinute(), Slow::Minute(t));
    EXPECT_EQ(t.GetSecond(), Slow::Second(t));
    EXPECT_EQ(t.GetDayOfWeek(), Slow::DayOfWeek(t));
    EXPECT_EQ(t.GetDayOfYear(), Slow::DayOfYear(t));
    EXPECT_TRUE(Same(t.DateOnly(), Slow::DateOnly(t)));

    const CPartedDateTime p(t);
    ASSERT_EQ(p.HasParts(), slowOk);
    // The wrapped value has to come back unrounded, even where its parts were rounded to the next
    // second or day.
    EXPECT_TRUE(Same(p.Value(), t));
    EXPECT_EQ(p.GetYear(), Slow::Year(t));
    EXPECT_EQ(p.GetMonth(), Slow::Month(t));
    EXPECT_EQ(p.GetDay(), Slow::Day(t));
    EXPECT_EQ(p.GetDayOfWeek(), Slow::DayOfWeek(t));
    EXPECT_TRUE(Same(p.DateOnlyValue(), Slow::DateOnly(t)));
    EXPECT_TRUE(Same(p.DateOnly().Value(), Slow::DateOnly(t)));
    if (slowOk) {
        // DayNumber, SecondOfDay and DayOfYear are asked only of a value with parts; the getters
        // above answer without them too.
        EXPECT_EQ(p.DayNumber(), static_cast<long>(Slow::DateOnly(t).m_dt));
        EXPECT_EQ(p.SecondOfDay(), slow.tm_hour * 3600 + slow.tm_min * 60 + slow.tm_sec);
        EXPECT_EQ(p.DayOfYear(), slow.tm_yday + 1);
        const COleDateTime::Parts parts = p.Parts();
        EXPECT_EQ(parts.year, slow.tm_year + 1900);
        EXPECT_EQ(parts.dayOfYear, slow.tm_yday + 1);
        EXPECT_EQ(parts.SecondOfDay(), p.SecondOfDay());
        // The day's own parts, whether converted again or carried over.
        const CPartedDateTime day = p.DateOnly();
        EXPECT_EQ(day.DayNumber(), p.DayNumber());
        EXPECT_EQ(day.SecondOfDay(), 0);
        EXPECT_EQ(day.Year(), slow.tm_year + 1900);
        EXPECT_EQ(day.Month(), slow.tm_mon + 1);
        EXPECT_EQ(day.Day(), slow.tm_mday);
    }
}

}  // namespace

TEST(FastPath, PartsMatchOneConversionPerPart) {
    for (double d : SampleDayCounts(3000)) {
        SCOPED_TRACE(Describe(COleDateTime(d)));
        ExpectSameParts(COleDateTime(d));
        // The same day counts under an invalid status, so parts must be refused on the status
        // although the number would convert.
        ExpectSameParts(COleDateTime(d, COleDateTime::invalid));
    }
    for (const COleDateTime& t : PartlessValues()) {
        SCOPED_TRACE(Describe(t));
        ExpectSameParts(t);
    }
}

TEST(FastPath, FormatWritesWhatStrftimeWrites) {
    const std::string longText(300, 'x');
    const std::string patterns[] = {"%Y-%m-%d %H:%M:%S",
                                    "%Y-%m-%d",
                                    "%H:%M",
                                    "%d.%m.%Y",
                                    "100%% %S%%",
                                    "%Y%",
                                    "plain",
                                    "%b %d, %Y",
                                    "%A %H:%M",
                                    "%EY %Od",
                                    "%y %e %j",
                                    longText + "%Y" + longText,
                                    longText + longText.substr(0, 200) + "%Y-%m-%d"};
    for (double d : SampleDayCounts(300)) {
        const COleDateTime t(d);
        struct tm parts;
        if (!Slow::GetParts(t, parts)) continue;
        for (const std::string& pattern : patterns) {
            char buf[512];
            // The last two patterns lie on either side of the buffer's size. One needs 300 + 4 +
            // 300 = 604 characters, so strftime returns 0 and an empty text is expected. The other
            // needs 300 + 200 + 10 = 510, which fits with its ending zero.
            const size_t n = std::strftime(buf, sizeof buf, pattern.c_str(), &parts);
            ASSERT_EQ(t.Format(pattern.c_str()), std::string(buf, n)) << Describe(t) << " " << pattern;
        }
    }
}

TEST(FastPath, HalfSecondBeforeMidnightRoundsToTheNextDay) {
    const long day = COleDateTime::DayNumber(2024, 2, 28);
    // Adding the half second to 86399.6 passes 86400, so the value moves on to the 29th, which
    // exists in 2024. With 86399.4 the sum is 86399.9, which is cut to 86399.
    const CPartedDateTime late(COleDateTime(DayAt(day, 86399.6)));
    EXPECT_EQ(late.DayNumber(), day + 1);
    EXPECT_EQ(late.SecondOfDay(), 0);
    EXPECT_EQ(late.GetDay(), 29);
    const CPartedDateTime justBefore(COleDateTime(DayAt(day, 86399.4)));
    EXPECT_EQ(justBefore.DayNumber(), day);
    EXPECT_EQ(justBefore.SecondOfDay(), 86399);
    // Before 1899-12-30 the time counts away from zero, and so does the rounding.
    const CPartedDateTime negative(COleDateTime(DayAt(-10, 86399.6)));
    EXPECT_EQ(negative.DayNumber(), -11);
    EXPECT_EQ(negative.SecondOfDay(), 0);
}

TEST(FastPath, DaysAndDatesBuildWhatSetDateBuilds) {
    std::vector<long> days;
    // A step of 97 is no multiple of 7, so the sweep meets all weekdays in some 37000 days. The
    // loops after it fill in the stretches around day 0 and at both ends of the range, day by day.
    for (long d = -657434; d <= 2958465; d += 97) days.push_back(d);
    for (long d = -1500; d <= 1500; ++d) days.push_back(d);
    for (long d = 2958465 - 800; d <= 2958465; ++d) days.push_back(d);
    for (long d = -657434; d <= -657434 + 800; ++d) days.push_back(d);
    for (long d : days) {
        int y, m, dd;
        Slow::CivilFromDays(d - Slow::kEpochOffset, y, m, dd);
        SCOPED_TRACE(d);
        COleDateTime::Parts parts;
        COleDateTime::DayParts(d, parts);
        EXPECT_EQ(parts.dayNumber, d);
        EXPECT_EQ(parts.year, y);
        EXPECT_EQ(parts.month, m);
        EXPECT_EQ(parts.day, dd);
        EXPECT_EQ(parts.dayOfWeek, Slow::DayOfWeek(COleDateTime(static_cast<double>(d))));
        EXPECT_EQ(parts.dayOfYear, Slow::DayOfYear(COleDateTime(static_cast<double>(d))));
        EXPECT_EQ(COleDateTime::DayNumber(y, m, dd), Slow::DayNumber(y, m, dd));
        COleDateTime::Parts fromDate;
        // The opposite way, from date to day, has to arrive at the same number, weekday and day of
        // the year as DayParts.
        COleDateTime::DateParts(y, m, dd, fromDate);
        EXPECT_EQ(fromDate.dayNumber, d);
        EXPECT_EQ(fromDate.dayOfWeek, parts.dayOfWeek);
        EXPECT_EQ(fromDate.dayOfYear, parts.dayOfYear);
        const CPartedDateTime ofDate = CPartedDateTime::OfDate(y, m, dd);
        EXPECT_TRUE(Same(ofDate.Value(), Slow::Make(y, m, dd, 0, 0, 0)));
        EXPECT_EQ(ofDate.DayNumber(), d);
        EXPECT_EQ(ofDate.DayOfWeek(), parts.dayOfWeek);
        // Both sides of a minute, of noon and of the day's end, where a rounding slip in the time
        // fraction would show first.
        for (int second : {0, 1, 59, 3600, 43199, 43200, 86340, 86398, 86399}) {
            const COleDateTime slow = Slow::Make(y, m, dd, second / 3600, (second / 60) % 60, second % 60);
            EXPECT_TRUE(Same(COleDateTime::FromDayNumber(d, second), slow)) << second;
            EXPECT_TRUE(Same(COleDateTime(y, m, dd, second / 3600, (second / 60) % 60, second % 60), slow)) << second;
            // A day at another value's time of day: the value SetDateTime builds, with that
            // value's parts; the first day after midnight lies outside the range.
            const CPartedDateTime time(COleDateTime(DayAt(1000, second)));
            const CPartedDateTime at = ofDate.AtTimeOf(time);
            const CPartedDateTime unconverted = CPartedDateTime(COleDateTime(static_cast<double>(d))).AtTimeOf(time);
            EXPECT_TRUE(Same(at.Value(), slow)) << second;
            EXPECT_TRUE(Same(unconverted.Value(), slow)) << second;
            struct tm slowParts;
            // On the first day of the range any time after midnight takes the value below the
            // lower limit. It keeps a valid status but has no parts, and both routes have to agree
            // on that.
            const bool slowOk = Slow::GetParts(slow, slowParts);
            ASSERT_EQ(at.HasParts(), slowOk) << second;
            ASSERT_EQ(unconverted.HasParts(), slowOk) << second;
            if (slowOk) {
                EXPECT_EQ(at.DayNumber(), static_cast<long>(Slow::DateOnly(slow).m_dt));
                EXPECT_EQ(at.SecondOfDay(), second);
                EXPECT_EQ(at.Parts().day, slowParts.tm_mday);
                EXPECT_EQ(unconverted.Parts().dayOfYear, slowParts.tm_yday + 1);
                EXPECT_EQ(unconverted.Parts().hour, slowParts.tm_hour);
            }
        }
    }
}

namespace {

std::vector<std::unique_ptr<CRePattern>> SamplePatterns() {
    std::vector<std::unique_ptr<CRePattern>> out;
    // The largest int leaves the start as practically the only occurrence and takes the sums to
    // dates far outside the range.
    for (int n : {1, 2, 3, 7, 10, 400, 2147483647}) {
        auto p = std::make_unique<CDailyRePattern>();
        p->SetInterval(n);
        out.push_back(std::move(p));
    }
    // 306783378 is the last interval whose sevenfold, 2147483646, still fits in 32 bits; the next
    // entry goes well beyond it.
    for (int n : {1, 2, 3, 306783378, 2147483647}) {
        // Bit 0 is Sunday: 0x22 is Monday and Friday, 0x41 the weekend, 0x54 Tuesday, Thursday and
        // Saturday. A value of 0 selects no day and tests the answer when nothing is found.
        for (int days : {0, 1, 0x22, 0x41, 0x54, 127}) {
            auto p = std::make_unique<CWeeklyRePattern>();
            p->SetInterval(n);
            p->SetDays(days);
            out.push_back(std::move(p));
        }
    }
    for (int n : {1, 2, 5, 12}) {
        // Day 0 fits no month, while 29, 30 and 31 have to be shortened in some of them.
        for (int dom : {0, 1, 15, 28, 29, 30, 31}) {
            auto p = std::make_unique<CMonthlyRePattern>();
            p->SetInterval(n);
            p->SetDayOfMonth(dom);
            p->SetMode(1);
            out.push_back(std::move(p));
        }
        for (int ordinal = 1; ordinal <= 5; ++ordinal) {
            for (int weekday : {1, 4, 7}) {
                auto p = std::make_unique<CMonthlyRePattern>();
                p->SetInterval(n);
                p->SetOrdinal(ordinal);
                p->SetWeekday(weekday);
                p->SetMode(0);
                out.push_back(std::move(p));
            }
        }
    }
    for (int month : {1, 2, 3, 12}) {
        // Days 29 to 31 meet February here, so the shortening has to follow the leap years.
        for (int dom : {1, 28, 29, 30, 31}) {
            auto p = std::make_unique<CYearlyRePattern>();
            p->SetMonth(month);
            p->SetDayOfMonth(dom);
            p->SetMode(1);
            out.push_back(std::move(p));
        }
        for (int ordinal : {1, 4, 5}) {
            for (int weekday : {1, 3, 7}) {
                auto p = std::make_unique<CYearlyRePattern>();
                p->SetMonth(month);
                p->SetOrdinal(ordinal);
                p->SetWeekday(weekday);
                p->SetMode(0);
                out.push_back(std::move(p));
            }
        }
    }
    return out;
}

// Series anchors: ordinary times, midnight, a fraction of a second before midnight, before
// 1899-12-30, at both ends of the range, and anchors without parts.
std::vector<COleDateTime> SampleStarts() {
    // 31 days after this base is 2024-02-29, so one anchor sits on a leap day.
    const long base = COleDateTime::DayNumber(2024, 1, 29);
    std::vector<COleDateTime> out;
    for (double d : {DayAt(base, 34200), DayAt(base, 0), DayAt(base, 86399.6), DayAt(base + 31, 86399.4),
                     DayAt(base - 400, 60), DayAt(-3, 43200), DayAt(-1, 86399.6), DayAt(0, 0), DayAt(-40, 0),
                     DayAt(-657434, 0), DayAt(2958465, 3600), DayAt(2958400, 0)}) {
        out.emplace_back(d);
    }
    // This one has a usable day count but a null status; the next two have a valid status but lie
    // far outside the range.
    out.emplace_back(DayAt(base, 3600), COleDateTime::null);
    out.emplace_back(1e9);
    out.emplace_back(-1e9);
    return out;
}

// Days asked about: around each anchor, before it, across month and year ends, the last days
// of the range, and days before 1899-12-30.
std::vector<COleDateTime> SampleFroms(const COleDateTime& start) {
    std::vector<COleDateTime> out;
    const CPartedDateTime s(start);
    // An anchor without parts has no day of its own, so the base day of SampleStarts takes its
    // place.
    const long anchor = s.HasParts() ? s.DayNumber() : COleDateTime::DayNumber(2024, 1, 29);
    // Goes day by day up to 40, past a month's end from any anchor, then in fives up to 70.
    for (long offset = -3; offset <= 70; offset += offset < 40 ? 1 : 5) {
        const long d = anchor + offset;
        if (d < -657434 || d > 2958465) continue;
        out.emplace_back(static_cast<double>(d));
    }
    for (long offset : {366L, 400L, 731L, 1461L, 3000L}) {
        if (anchor + offset <= 2958465) out.emplace_back(DayAt(anchor + offset, 50000));
    }
    // These are not held to the range: next to an anchor at either end some fall outside it and
    // ask about a day without parts.
    for (double d :
         {DayAt(anchor, 86399.6), DayAt(anchor - 1, 86399.6), DayAt(anchor + 1, 0.4), DayAt(-2, 7200), DayAt(-1, 0),
          DayAt(2958465, 0), DayAt(2958464, 86399.6), DayAt(-657434, 0), DayAt(-657433, 100)}) {
        out.emplace_back(d);
    }
    out.emplace_back(DayAt(anchor + 2, 0), COleDateTime::invalid);
    out.emplace_back(DayAt(anchor + 2, 0), COleDateTime::null);
    out.emplace_back(1e9);
    return out;
}

}  // namespace

TEST(FastPath, PatternSearchesMatchThePlainSearches) {
    const auto patterns = SamplePatterns();
    for (const COleDateTime& start : SampleStarts()) {
        for (const COleDateTime& from : SampleFroms(start)) {
            for (const auto& p : patterns) {
                // The text is built only when a check fails, because the macros evaluate what is
                // streamed into them in that case alone. Passing runs, which are many here, pay
                // nothing for it.
                const auto where = [&] {
                    return "kind " + std::to_string(p->GetKind()) + " " + p->GetDescription() + " start " +
                           Describe(start) + " from " + Describe(from);
                };
                // The argument order differs between the two calls: IsOccurrence takes the day
                // before the start, NextOccurrence the start before the day.
                ASSERT_EQ(p->IsOccurrence(from, start), Slow::IsOccurrence(*p, from, start)) << where();
                ASSERT_TRUE(Same(p->NextOccurrence(start, from), Slow::NextOccurrence(*p, start, from))) << where();
            }
        }
    }
}

TEST(FastPath, OccurrencesAndDayTestsMatchThePlainOnes) {
    const auto patterns = SamplePatterns();
    for (const COleDateTime& start : SampleStarts()) {
        const CPartedDateTime s(start);
        const long anchor = s.HasParts() ? s.DayNumber() : 45320;
        // The ends lie on the start, after it, just before a midnight, before 1899-12-30, and
        // without parts in two ways: by status and by range.
        const std::vector<COleDateTime> ends = {start,
                                                COleDateTime(static_cast<double>(anchor + 20)),
                                                COleDateTime(DayAt(anchor + 20, 86399.6)),
                                                COleDateTime(DayAt(-5, 43200)),
                                                COleDateTime(0.0, COleDateTime::invalid),
                                                COleDateTime(1e9)};
        const std::vector<COleDateTime> froms = SampleFroms(start);
        // Runs one past the last pattern; that extra round is the series without a pattern.
        for (size_t pi = 0; pi <= patterns.size(); ++pi) {
            for (int endsOn : {0, 1}) {
                // Without an end date the end only matters as the answer of a series without
                // pattern; with one, a sample of the patterns meets every kind of end.
                if (endsOn != 0 && pi % 5 != 0 && pi != patterns.size()) continue;
                for (size_t ei = 0; ei < (endsOn != 0 ? ends.size() : 2); ++ei) {
                    CReCurrence r;
                    r.SetStart(start);
                    r.SetEnd(ends[ei]);
                    r.SetEndsOn(endsOn);
                    // Clears any pattern the new recurrence came with, so the extra round really
                    // has none.
                    r.RemovePattern();
                    std::string kind = "no pattern";
                    if (pi < patterns.size()) {
                        // Makes an empty pattern of the right kind first, since the stored fields
                        // below are read into an object that has to match them.
                        r.SetPatternKind(patterns[pi]->GetKind());
                        // Copies the fields through the stored form.
                        CArchive out;
                        patterns[pi]->Serialize(out);
                        CArchive in(out.Buffer().data(), out.Buffer().size());
                        r.GetPattern()->Serialize(in);
                        kind = "pattern " + std::to_string(pi) + " " + r.GetPattern()->GetDescription();
                    }
                    for (const COleDateTime& from : froms) {
                        const auto where = [&] {
                            return kind + " endsOn " + std::to_string(endsOn) + " end " + Describe(ends[ei]) +
                                   " start " + Describe(start) + " from " + Describe(from);
                        };
                        const COleDateTime slow = Slow::NextOccurrence(r, from);
                        ASSERT_TRUE(Same(r.NextOccurrence(from), slow)) << where();
                        // The overload for a value already converted has to give the same day, and
                        // its parts have to match those converted anew from the slow answer.
                        const CPartedDateTime parted = r.NextOccurrence(CPartedDateTime(from));
                        ASSERT_TRUE(Same(parted.Value(), slow)) << where();
                        struct tm slowParts;
                        // Also guards what follows: slowParts is filled only when both sides have
                        // parts.
                        ASSERT_EQ(parted.HasParts(), Slow::GetParts(slow, slowParts)) << where();
                        if (parted.HasParts()) {
                            ASSERT_EQ(parted.DayNumber(), static_cast<long>(Slow::DateOnly(slow).m_dt)) << where();
                            ASSERT_EQ(parted.SecondOfDay(),
                                      slowParts.tm_hour * 3600 + slowParts.tm_min * 60 + slowParts.tm_sec)
                                << where();
                        }
                        const CPartedDateTime day(from);
                        if (day.HasParts()) {
                            const bool slowOn = Slow::OccursOn(r, from);
                            // Asked first with a freshly wrapped day and then with one whose date
                            // has been read, so the answer may not depend on what was worked out
                            // before.
                            ASSERT_EQ(r.OccursOn(CPartedDateTime(from)), slowOn) << where();
                            day.Year();  // as the day views do: the day's civil date worked out first
                            ASSERT_EQ(r.OccursOn(day), slowOn) << where();
                        }
                    }
                }
            }
        }
    }
}
