#pragma once
// Date-time field: an automation-date value edited as date and time, date alone or time alone,
// with an optional empty state that reads as the zero date.

#include <QDateTimeEdit>

#include "OleDateTime.h"

class CBCGDateTime : public QDateTimeEdit {
    Q_OBJECT
public:
    enum Mode { DateAndTime, DateOnly, TimeOnly };

    explicit CBCGDateTime(QWidget* parent = nullptr) : CBCGDateTime(DateAndTime, parent) {}
    explicit CBCGDateTime(Mode mode, QWidget* parent = nullptr);

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);

    // The value as an automation date. In TimeOnly mode the date part is always the zero date;
    // the empty state reads as the zero date (0.0, valid).
    COleDateTime GetValue() const;
    // Does not emit changed(). An invalid value, or the zero date while empty is allowed, shows
    // the empty state when it is allowed and the zero date otherwise. Seconds are kept even
    // though the display stops at minutes.
    void SetValue(const COleDateTime& value);

    // Lets the field be left blank (date modes only). Delete clears it; stepping, typing a digit
    // or opening the calendar on a blank field starts from today.
    void SetAllowEmpty(bool allow);
    bool GetAllowEmpty() const { return m_allowEmpty; }
    bool IsEmpty() const;
    void SetEmpty();  // does not emit changed()

    // Drops the calendar down (date modes); F4 and Alt+Down do the same.
    void OpenCalendar();

    static QDateTime ToQDateTime(const COleDateTime& value);  // invalid QDateTime when out of range
    static COleDateTime FromQDateTime(const QDateTime& value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After the user changed the value (typing, stepping, calendar), never after SetValue.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyRange();
    void SetQuietly(const QDateTime& value);
    // Leaves the blank state for "today" (for TimeOnly never blank) before a user edit.
    void LeaveEmpty();
    QDateTime Today() const;

    Mode m_mode = DateAndTime;
    bool m_allowEmpty = false;
    bool m_programmatic = false;
};
