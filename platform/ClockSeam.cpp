/*
 * Converts between COleDateTime and Qt's types by way of separate calendar fields. Failure travels
 * as an invalid value in either direction, so callers test the result instead of catching an
 * error.
 */
#include "ClockSeam.h"

#include "Clock.h"

namespace ClockSeam {

QDateTime Now() { return ToQDateTime(Clock::Now()); }

QDate ToQDate(const COleDateTime& value) {
    struct tm t;
    if (!value.GetParts(t)) return QDate();
    // struct tm counts years from 1900 and months from 0, so 124 and 1 mean February 2024.
    return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

QTime ToQTime(const COleDateTime& value) {
    struct tm t;
    if (!value.GetParts(t)) return QTime();
    return QTime(t.tm_hour, t.tm_min, t.tm_sec);
}

QDateTime ToQDateTime(const COleDateTime& value) {
    struct tm t;
    if (!value.GetParts(t)) return QDateTime();
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::LocalTime);
}

COleDateTime FromQDate(const QDate& date, const QTime& time) {
    COleDateTime out;
    if (!date.isValid() || !time.isValid()) {
        out.SetStatus(COleDateTime::invalid);
        return out;
    }
    out.SetDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    return out;
}

COleDateTime FromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return FromQDate(QDate());
    // Must precede the split into date and time: 23:30 UTC is 00:30 on the next day at UTC+1.
    const QDateTime local = value.toLocalTime();
    return FromQDate(local.date(), local.time());
}

}  // namespace ClockSeam
