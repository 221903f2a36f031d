#pragma once
// Date-time field: an automation-date value edited as date and time, date alone or time alone,
// with an optional empty state that reads as the zero date. Digits typed one after the other fill
// the section under the cursor and move on when it is full; typing a date as it is written,
// separators and all ("2026-12-21 10:00"), gives that date.

#include <QDateTimeEdit>

#include "OleDateTime.h"

class CDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    enum Mode { DateAndTime, DateOnly, TimeOnly };

    explicit CDateTimeEdit(QWidget* parent = nullptr) : CDateTimeEdit(DateAndTime, parent) {}
    explicit CDateTimeEdit(Mode mode, QWidget* parent = nullptr);

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);

    // The value as an automation date. In TimeOnly mode the date part is always the zero date;
    // the empty state reads as the zero date (0.0, valid). Once the user has changed a field that
    // shows the time, the value is on a whole minute: seconds nobody can see are not the user's.
    COleDateTime GetValue() const;
    // Does not emit changed(). An invalid value, or the zero date while empty is allowed, shows
    // the empty state when it is allowed and the zero date otherwise. Seconds are kept even
    // though the display stops at minutes, until the user changes the value.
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
    // Whether the cursor, selection, section and text are as the last typed digit (or Backspace)
    // left them.
    bool WhereTypingLeftOff() const;
    void NoteTyping(bool movedOn);

    // Where the last typed digit or Backspace left the field, so that the next key can tell
    // whether it goes on with the same number and whether the field has just moved on by itself.
    struct TypingMark {
        int section = -1;
        int cursor = -1;
        int selectionStart = -1;
        QString text;
        bool movedOn = false;
    };

    Mode m_mode = DateAndTime;
    bool m_allowEmpty = false;
    bool m_programmatic = false;
    QDateTime m_given;  // as the program last set it, hidden seconds and all
    TypingMark m_typed;
};
