#pragma once
// Month calendar whose selection reads as an automation date.

#include <QCalendarWidget>

#include "OleDateTime.h"

class CMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CMonthCalendar(QWidget* parent = nullptr);

    // The selected day at 00:00.
    COleDateTime GetSelectedDate() const;
    // Selects the day of the value (its time is ignored) and shows its month; an invalid value
    // is ignored. Emits selected() like a user's choice would.
    void SetSelectedDate(const COleDateTime& value);

signals:
    // The selection changed; read it with GetSelectedDate().
    void selected();
};
