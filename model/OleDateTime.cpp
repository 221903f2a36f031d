#include "OleDateTime.h"

#include <cmath>

namespace {

constexpr double kMinDate = COleDateTime::kMinDate;
constexpr double kMaxDate = COleDateTime::kMaxDate;

// Civil date of a day count from 1970-01-01, with the 0-based day of the year.
void CivilFromDays(long z, int& y, int& m, int& d, int& yday) {
    // Moves the origin to 0000-03-01, so that a leap day ends its counted year. For 1970-01-01, z
    // becomes 719468: era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives day 1, month 1
    // and, as January belongs to the next civil year, 1969 + 1.
    z += 719468;
    // An era is 400 years, 146097 days. Division truncates toward zero, so negative z is shifted
    // first to round down and keep doe within 0..146096.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // 0 = 1 March
    // Months from March run 31, 30, 31, 30, 31 days, 153 to every five. For doy 31 this gives 157
    // / 153 = 1, which is April.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
    // The year counted from 1 March puts January and February at its end; the leap day, if any,
    // is the day before 1 March.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    yday = doy >= 306 ? static_cast<int>(doy - 306) : static_cast<int>(doy) + 59 + (leap ? 1 : 0);
}

constexpr long kEpochOffset = 25569;  // 1970-01-01 minus 1899-12-30, in days

bool IsLeap(int y) { return COleDateTime::IsLeapYear(y); }

// Turns a linear count into the stored form, where the fraction counts forward from the start of
// the day even when the day is negative. Linear -0.75 is 06:00 on day -1: whole is -1 and the
// result -1.25.
double DateFromLinear(double x) {
    if (x >= 0) return x;
    const double whole = std::floor(x);
    return whole + (whole - x);
}

int WeekdayOf(long dayNumber) {
    long dow = (dayNumber + 6) % 7;  // day 0 (1899-12-30) was a Saturday
    // The remainder takes the sign of the dividend, so early days need 7 added. The result runs
    // from 1, Sunday, to 7, Saturday: day 2 gives 8 % 7 + 1 = 2, a Monday.
    if (dow < 0) dow += 7;
    return static_cast<int>(dow) + 1;
}

}  // namespace

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const double date = static_cast<double>(DayNumber(year, month, day));
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    m_dt = date >= 0 ? date + time : date - time;
    m_status = valid;
    return 0;
}

// On false, out is left untouched, so callers must test the result.
bool COleDateTime::GetParts(Parts& out) const {
    if (m_status != valid || !InRange(m_dt)) return false;
    long days, secs;
    SplitRounded(m_dt, days, secs);
    // Must come before the time fields are filled, since DayParts zeroes them.
    DayParts(days, out);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>((secs / 60) % 60);
    out.second = static_cast<int>(secs % 60);
    return true;
}

void COleDateTime::DayParts(long dayNumber, Parts& out) {
    int yday;
    CivilFromDays(dayNumber - kEpochOffset, out.year, out.month, out.day, yday);
    out.dayNumber = dayNumber;
    out.hour = out.minute = out.second = 0;
    out.dayOfWeek = WeekdayOf(dayNumber);
    out.dayOfYear = yday + 1;
}

// Checks nothing: month indexes kBefore and has to be 1..12.
void COleDateTime::DateParts(int year, int month, int day, Parts& out) {
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    out.dayNumber = DayNumber(year, month, day);
    out.year = year;
    out.month = month;
    out.day = day;
    out.hour = out.minute = out.second = 0;
    out.dayOfWeek = WeekdayOf(out.dayNumber);
    // For 1 March 2024 this is 59 + 1 + 1 = 61.
    out.dayOfYear = kBefore[month - 1] + day + (month > 2 && IsLeap(year) ? 1 : 0);
}

bool COleDateTime::GetParts(struct tm& out) const {
    Parts p;
    if (!GetParts(p)) return false;
    out = {};
    out.tm_year = p.year - 1900;
    out.tm_mon = p.month - 1;
    out.tm_mday = p.day;
    out.tm_hour = p.hour;
    out.tm_min = p.minute;
    out.tm_sec = p.second;
    out.tm_wday = p.dayOfWeek - 1;
    out.tm_yday = p.dayOfYear - 1;
    out.tm_isdst = -1;
    return true;
}

#define ORLENTA_PART(expr)       \
    Parts p;                     \
    if (!GetParts(p)) return -1; \
    return (expr)

int COleDateTime::GetYear() const { ORLENTA_PART(p.year); }
int COleDateTime::GetMonth() const { ORLENTA_PART(p.month); }
int COleDateTime::GetDay() const { ORLENTA_PART(p.day); }
int COleDateTime::GetDayOfWeek() const { ORLENTA_PART(p.dayOfWeek); }
int COleDateTime::GetDayOfYear() const { ORLENTA_PART(p.dayOfYear); }
#undef ORLENTA_PART

// The time parts need no calendar conversion.
#define ORLENTA_TIME_PART(expr)                         \
    if (m_status != valid || !InRange(m_dt)) return -1; \
    long days, secs;                                    \
    SplitRounded(m_dt, days, secs);                     \
    return static_cast<int>(expr)

int COleDateTime::GetHour() const { ORLENTA_TIME_PART(secs / 3600); }
int COleDateTime::GetMinute() const { ORLENTA_TIME_PART((secs / 60) % 60); }
int COleDateTime::GetSecond() const { ORLENTA_TIME_PART(secs % 60); }
#undef ORLENTA_TIME_PART

COleDateTime COleDateTime::DateOnly() const {
    // A status other than valid is passed on; a valid date out of range comes back invalid.
    if (m_status != valid || !InRange(m_dt)) return COleDateTime(0.0, m_status == valid ? invalid : m_status);
    // The rounded day count is the day's own count: no calendar conversion is needed.
    long days, secs;
    SplitRounded(m_dt, days, secs);
    return COleDateTime(static_cast<double>(days), valid);
}

CPartedDateTime CPartedDateTime::OfDate(int year, int month, int day) {
    const long dayNumber = COleDateTime::DayNumber(year, month, day);
    CPartedDateTime r(COleDateTime::FromDayNumber(dayNumber, 0), true);
    r.m_day = static_cast<int32_t>(dayNumber);
    // The date is known already, so marking it filled spares the conversion in FillCivil.
    r.m_hasCivil = true;
    r.m_year = static_cast<int16_t>(year);
    r.m_month = static_cast<int8_t>(month);
    r.m_dayOfMonth = static_cast<int8_t>(day);
    return r;
}

void CPartedDateTime::FillCivil() const {
    // CivilFromDays on unsigned 32-bit numbers: every count of the representable range lies
    // after 0000-03-01, so the era is never negative.
    const uint32_t z = static_cast<uint32_t>(m_day - kEpochOffset + 719468);
    const uint32_t era = z / 146097;
    const uint32_t doe = z - era * 146097;
    const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const uint32_t mp = (5 * doy + 2) / 153;
    const uint32_t m = mp < 10 ? mp + 3 : mp - 9;
    m_year = static_cast<int16_t>(yoe + era * 400 + (m <= 2));
    m_month = static_cast<int8_t>(m);
    m_dayOfMonth = static_cast<int8_t>(doy - (153 * mp + 2) / 5 + 1);
    m_hasCivil = true;
}

int CPartedDateTime::DayOfYear() const {
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Has to run before the fields are read, as they may not be filled yet.
    Civil();
    return kBefore[m_month - 1] + m_dayOfMonth + (m_month > 2 && IsLeap(m_year) ? 1 : 0);
}

COleDateTime::Parts CPartedDateTime::Parts() const {
    COleDateTime::Parts p;
    p.dayNumber = m_day;
    p.year = Year();
    p.month = Month();
    p.day = Day();
    p.hour = m_second / 3600;
    p.minute = (m_second / 60) % 60;
    p.second = m_second % 60;
    p.dayOfWeek = DayOfWeek();
    p.dayOfYear = DayOfYear();
    return p;
}

namespace {

constexpr size_t kFormatLimit = 512;  // strftime's buffer: a longer text comes out empty

void AppendTwoDigits(std::string& out, int n) {
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

// The text strftime writes for a pattern of numeric codes (%Y %m %d %H %M %S %%) and plain
// characters, which no locale changes; false for any other pattern. Listings format many
// dates, and strftime is slow at it.
bool FormatNumeric(const char* pattern, const struct tm& t, std::string& out) {
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        switch (*++p) {
            case 'Y':
                out += std::to_string(t.tm_year + 1900);
                break;  // no padding, as glibc writes it
            case 'm':
                AppendTwoDigits(out, t.tm_mon + 1);
                break;
            case 'd':
                AppendTwoDigits(out, t.tm_mday);
                break;
            case 'H':
                AppendTwoDigits(out, t.tm_hour);
                break;
            case 'M':
                AppendTwoDigits(out, t.tm_min);
                break;
            case 'S':
                AppendTwoDigits(out, t.tm_sec);
                break;
            case '%':
                out += '%';
                break;
            default:
                return false;
        }
    }
    if (out.size() >= kFormatLimit) out.clear();
    return true;
}

}  // namespace

std::string COleDateTime::Format(const char* pattern) const {
    struct tm t;
    if (!GetParts(t) || pattern == nullptr || *pattern == '\0') return std::string();
    std::string fast;
    // After a false result, fast may hold half a text; it is dropped and strftime formats the
    // whole pattern.
    if (FormatNumeric(pattern, t, fast)) return fast;
    char buf[kFormatLimit];
    const size_t n = std::strftime(buf, sizeof buf, pattern, &t);
    return std::string(buf, n);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime r(DateFromLinear(LinearFromDate(m_dt) + span.m_span));
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid || !(r.m_dt >= kMinDate && r.m_dt <= kMaxDate)) {
        r.m_status = invalid;
    }
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    COleDateTimeSpan neg(-span.m_span, span.m_status);
    return *this + neg;
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds) {
    m_span = static_cast<double>(days) + static_cast<double>(hours) / 24 + static_cast<double>(minutes) / (24 * 60) +
             static_cast<double>(seconds) / (24 * 60 * 60);
    m_status = valid;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
    COleDateTimeSpan r(m_span + o.m_span);
    if (m_status != valid || o.m_status != valid) r.m_status = invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const {
    COleDateTimeSpan r(m_span - o.m_span);
    if (m_status != valid || o.m_status != valid) r.m_status = invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::FromSeconds(int32_t seconds) {
    return COleDateTimeSpan(static_cast<long>(seconds / 86400), (seconds % 86400) / 3600, (seconds % 3600) / 60,
                            seconds % 60);
}
