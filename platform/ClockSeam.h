#pragma once
// The Qt side of the program's one clock: "now" always comes from Clock::Now(), so tests that
// replace the clock source move the GUI's time too. Conversions between COleDateTime and Qt's
// date-time types, both in local time.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "OleDateTime.h"

namespace ClockSeam {

// Clock::Now() as a local QDateTime.
QDateTime Now();

// An invalid or null value (or one outside Qt's range) gives an invalid QDateTime / QDate.
QDateTime ToQDateTime(const COleDateTime& value);
QDate ToQDate(const COleDateTime& value);
QTime ToQTime(const COleDateTime& value);
// Whole seconds; an invalid QDateTime gives an invalid COleDateTime.
COleDateTime FromQDateTime(const QDateTime& value);
COleDateTime FromQDate(const QDate& date, const QTime& time = QTime(0, 0));

}  // namespace ClockSeam
