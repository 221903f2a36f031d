/*
 * Presents a Qt month calendar in terms of COleDateTime, converting dates both ways and starting
 * on the program clock's day.
 */
#include "MonthCalendar.h"

#include "Clock.h"

CMonthCalendar::CMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("MonthCalendar"));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // "Today" is the program's clock, so it follows the same (replaceable) now as everything else.
    const COleDateTime now = Clock::Now();
    // Runs before the connect below, so choosing the initial day emits no selected().
    if (now.IsValid()) SetSelectedDate(now);
    connect(this, &QCalendarWidget::selectionChanged, this, &CMonthCalendar::selected);
}

COleDateTime CMonthCalendar::GetSelectedDate() const {
    const QDate d = selectedDate();
    if (!d.isValid()) return COleDateTime(0.0, COleDateTime::invalid);
    COleDateTime v;
    v.SetDate(d.year(), d.month(), d.day());
    return v;
}

void CMonthCalendar::SetSelectedDate(const COleDateTime& value) {
    struct tm t;
    if (!value.GetParts(t)) return;
    const QDate d(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    setSelectedDate(d);
    // The view may have been paged away from a day that is still selected, so the page is set as
    // well.
    setCurrentPage(d.year(), d.month());
}
