#include "OleDateTime.h"

#include <cmath>

namespace {

constexpr double kHalfSecond = 1.0 / 172800.0;
constexpr double kMinDate = -657434.0;   // 0100-01-01
constexpr double kMaxDate = 2958465.99999;  // 9999-12-31 23:59:59

// Days from 1970-01-01 of a civil date (proleptic Gregorian), exact for all years.
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long kEpochOffset = 25569;  // 1970-01-01 minus 1899-12-30, in days

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The day count on a linear scale: negative values keep their time fraction as a positive
// offset after the (negative) day, so arithmetic must unfold them first.
double LinearFromDate(double dt) {
    if (dt >= 0) return dt;
    const double whole = std::ceil(dt);
    return whole - (dt - whole);
}

double DateFromLinear(double x) {
    if (x >= 0) return x;
    const double whole = std::floor(x);
    return whole + (whole - x);
}

}  // namespace

int COleDateTime::DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

long COleDateTime::DayNumber(int year, int month, int day) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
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

bool COleDateTime::GetParts(struct tm& out) const {
    if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate)) return false;
    double dbl = m_dt + (m_dt > 0.0 ? kHalfSecond : -kHalfSecond);
    const long days = static_cast<long>(dbl);  // truncates toward zero
    dbl = std::fabs(dbl);
    long secs = static_cast<long>((dbl - std::floor(dbl)) * 86400.0);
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
    long dow = (days - kEpochOffset + 4) % 7;  // 1970-01-01 was a Thursday
    if (dow < 0) dow += 7;
    out.tm_wday = static_cast<int>(dow);
    out.tm_yday = static_cast<int>(DayNumber(y, m, d) - DayNumber(y, 1, 1));
    out.tm_isdst = -1;
    return true;
}

#define ORLENTA_PART(expr)          \
    struct tm t;                    \
    if (!GetParts(t)) return -1;    \
    return (expr)

int COleDateTime::GetYear() const { ORLENTA_PART(t.tm_year + 1900); }
int COleDateTime::GetMonth() const { ORLENTA_PART(t.tm_mon + 1); }
int COleDateTime::GetDay() const { ORLENTA_PART(t.tm_mday); }
int COleDateTime::GetHour() const { ORLENTA_PART(t.tm_hour); }
int COleDateTime::GetMinute() const { ORLENTA_PART(t.tm_min); }
int COleDateTime::GetSecond() const { ORLENTA_PART(t.tm_sec); }
int COleDateTime::GetDayOfWeek() const { ORLENTA_PART(t.tm_wday + 1); }
int COleDateTime::GetDayOfYear() const { ORLENTA_PART(t.tm_yday + 1); }
#undef ORLENTA_PART

COleDateTime COleDateTime::DateOnly() const {
    struct tm t;
    if (!GetParts(t)) return COleDateTime(0.0, m_status == valid ? invalid : m_status);
    return COleDateTime(static_cast<double>(DayNumber(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)), valid);
}

std::string COleDateTime::Format(const char* pattern) const {
    struct tm t;
    if (!GetParts(t) || pattern == nullptr || *pattern == '\0') return std::string();
    char buf[512];
    const size_t n = std::strftime(buf, sizeof buf, pattern, &t);
    return std::string(buf, n);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    COleDateTimeSpan span(LinearFromDate(m_dt) - LinearFromDate(other.m_dt));
    if (m_status != valid || other.m_status != valid) span.m_status = COleDateTimeSpan::invalid;
    return span;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime r(DateFromLinear(LinearFromDate(m_dt) + span.m_span));
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid ||
        !(r.m_dt >= kMinDate && r.m_dt <= kMaxDate)) {
        r.m_status = invalid;
    }
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    COleDateTimeSpan neg(-span.m_span, span.m_status);
    return *this + neg;
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds) {
    m_span = static_cast<double>(days) + static_cast<double>(hours) / 24 +
             static_cast<double>(minutes) / (24 * 60) + static_cast<double>(seconds) / (24 * 60 * 60);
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
    return COleDateTimeSpan(static_cast<long>(seconds / 86400), (seconds % 86400) / 3600,
                            (seconds % 3600) / 60, seconds % 60);
}
