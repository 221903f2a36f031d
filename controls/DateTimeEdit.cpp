#include "DateTimeEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "Clock.h"

namespace {

// Automation dates cover years 100 to 9999. While the empty state is allowed, the very first
// moment of that range stands for "blank" (the spin box shows its special text there).
const QDateTime kFirst(QDate(100, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime kLast(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
// The one day a time-only field lives on; it never reaches the value.
const QDate kTimeDay(2000, 1, 1);

// A blank special text must not be empty: Qt treats an empty one as "none".
const QString kBlankText = QStringLiteral(" ");

}  // namespace

CDateTimeEdit::CDateTimeEdit(Mode mode, QWidget* parent) : QDateTimeEdit(parent) {
    // Automation dates are wall-clock values; local time would lose the hours that daylight
    // saving skips.
    setTimeSpec(Qt::UTC);
    setObjectName(QStringLiteral("DateTimeEdit"));
    // Text left unfinished (a year of one digit) goes back to the value before it; the spin box's
    // "nearest value" of such a date is its default, 2000-01-01 00:00.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_programmatic) emit changed();
    });
    m_mode = mode == DateAndTime ? DateOnly : DateAndTime;  // force SetMode to do its work
    SetMode(mode);
    SetValue(COleDateTime());
}

void CDateTimeEdit::SetMode(Mode mode) {
    if (mode == m_mode) return;
    const COleDateTime value = GetValue();
    const bool wasEmpty = IsEmpty();
    m_mode = mode;
    m_programmatic = true;
    switch (mode) {
        case DateAndTime:
            setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
            break;
        case DateOnly:
            setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            break;
        case TimeOnly:
            setDisplayFormat(QStringLiteral("HH:mm"));
            break;
    }
    const bool hasDate = mode != TimeOnly;
    setCalendarPopup(hasDate);
    if (hasDate && calendarWidget()) calendarWidget()->installEventFilter(this);
    m_programmatic = false;
    ApplyRange();
    if (wasEmpty && m_allowEmpty && hasDate)
        SetEmpty();
    else
        SetValue(value);
}

void CDateTimeEdit::ApplyRange() {
    m_programmatic = true;
    if (m_mode == TimeOnly) {
        setDateTimeRange(QDateTime(kTimeDay, QTime(0, 0), Qt::UTC),
                         QDateTime(kTimeDay, QTime(23, 59, 59, 999), Qt::UTC));
        setSpecialValueText(QString());
    } else {
        setDateTimeRange(kFirst, kLast);
        setSpecialValueText(m_allowEmpty ? kBlankText : QString());
    }
    m_programmatic = false;
}

void CDateTimeEdit::SetAllowEmpty(bool allow) {
    if (allow == m_allowEmpty) return;
    const COleDateTime value = GetValue();
    m_allowEmpty = allow;
    ApplyRange();
    SetValue(value);
}

bool CDateTimeEdit::IsEmpty() const { return m_allowEmpty && m_mode != TimeOnly && dateTime() == minimumDateTime(); }

void CDateTimeEdit::SetEmpty() {
    if (m_allowEmpty && m_mode != TimeOnly)
        SetQuietly(minimumDateTime());
    else
        SetValue(COleDateTime());
}

void CDateTimeEdit::SetQuietly(const QDateTime& value) {
    m_programmatic = true;
    setDateTime(value);
    m_programmatic = false;
    m_given = dateTime();
}

QDateTime CDateTimeEdit::ToQDateTime(const COleDateTime& value) {
    struct tm t;
    if (!value.GetParts(t)) return QDateTime();
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC);
}

COleDateTime CDateTimeEdit::FromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return COleDateTime(0.0, COleDateTime::invalid);
    const QDate d = value.date();
    const QTime t = value.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

COleDateTime CDateTimeEdit::GetValue() const {
    if (IsEmpty()) return COleDateTime();
    QDateTime v = dateTime();
    // A date field keeps the time it cannot show; the others show minutes, so a value the user
    // changed has no seconds.
    if (m_mode != DateOnly && v != m_given) v.setTime(QTime(v.time().hour(), v.time().minute()));
    if (m_mode == TimeOnly) {
        const QTime t = v.time();
        return COleDateTime((t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0);
    }
    return FromQDateTime(v);
}

void CDateTimeEdit::SetValue(const COleDateTime& value) {
    if (m_mode == TimeOnly) {
        struct tm t;
        const QTime time = value.GetParts(t) ? QTime(t.tm_hour, t.tm_min, t.tm_sec) : QTime(0, 0);
        SetQuietly(QDateTime(kTimeDay, time, Qt::UTC));
        return;
    }
    const QDateTime v = ToQDateTime(value);
    if (m_allowEmpty && (!v.isValid() || value == COleDateTime())) {
        SetQuietly(minimumDateTime());
        return;
    }
    // Outside the range (or invalid) falls back to the zero date rather than to a clamped year 100.
    SetQuietly(v.isValid() ? v : ToQDateTime(COleDateTime()));
}

QDateTime CDateTimeEdit::Today() const {
    const COleDateTime now = Clock::Now();
    QDateTime v = ToQDateTime(m_mode == DateOnly ? now.DateOnly() : now);
    if (!v.isValid()) v = QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
    if (m_mode == DateAndTime) v.setTime(QTime(v.time().hour(), v.time().minute()));
    return v;
}

void CDateTimeEdit::LeaveEmpty() {
    if (!IsEmpty()) return;
    setDateTime(Today());  // a user edit: emits changed()
    setCurrentSectionIndex(0);
}

void CDateTimeEdit::stepBy(int steps) {
    if (IsEmpty()) {
        LeaveEmpty();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

void CDateTimeEdit::OpenCalendar() {
    if (!calendarPopup() || isReadOnly() || !isEnabled()) return;
    // The spin box opens its calendar only from a press on the arrow; do just that.
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QDateTimeEdit::mousePressEvent(&press);
}

void CDateTimeEdit::keyPressEvent(QKeyEvent* event) {
    // The keys that drop down a combo box open the calendar too.
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
        OpenCalendar();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typed =
        text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool digit = typed && text.at(0).isDigit();
    if (m_allowEmpty && m_mode != TimeOnly) {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            if (!IsEmpty()) {
                setDateTime(minimumDateTime());  // a user edit: emits changed()
                selectAll();
            }
            m_typed = TypingMark();
            event->accept();
            return;
        }
        if (IsEmpty() && digit) {
            // Typing into the blank field starts with today's date and replaces its first section.
            LeaveEmpty();
            setSelectedSection(sectionAt(0));
        }
    }
    const bool continuing = WhereTypingLeftOff();
    if (digit) {
        // A digit typed where the cursor merely stands (after a click or an arrow key) starts a
        // new number for that section, as if the section were selected; only digits typed one
        // after the other add up to one number.
        if (!continuing && !lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
        const int section = currentSectionIndex();
        QDateTimeEdit::keyPressEvent(event);
        NoteTyping(currentSectionIndex() != section);
        return;
    }
    if (typed && continuing && m_typed.movedOn && !text.at(0).isLetterOrNumber()) {
        // The section filled up and the field moved on by itself: the separator typed next (as
        // in "2026-12-21") belongs to the section just finished and must not skip the next one.
        m_typed = TypingMark();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        // A correction: the digits typed next go on from what is left.
        QDateTimeEdit::keyPressEvent(event);
        NoteTyping(false);
        return;
    }
    m_typed = TypingMark();
    QDateTimeEdit::keyPressEvent(event);
}

bool CDateTimeEdit::WhereTypingLeftOff() const {
    const QLineEdit* edit = lineEdit();
    return m_typed.section >= 0 && m_typed.section == currentSectionIndex() &&
           m_typed.cursor == edit->cursorPosition() && m_typed.selectionStart == edit->selectionStart() &&
           m_typed.text == edit->text();
}

void CDateTimeEdit::NoteTyping(bool movedOn) {
    const QLineEdit* edit = lineEdit();
    m_typed.section = currentSectionIndex();
    m_typed.cursor = edit->cursorPosition();
    m_typed.selectionStart = edit->selectionStart();
    m_typed.text = edit->text();
    m_typed.movedOn = movedOn;
}

bool CDateTimeEdit::eventFilter(QObject* watched, QEvent* event) {
    // The drop-down calendar of a blank field opens on today instead of year 100.
    if (event->type() == QEvent::Show && watched == calendarWidget() && IsEmpty()) {
        const QDate today = Today().date();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

namespace {

// The spin box sizes itself by its special text when there is one; a blank field should be as
// wide as a filled one so dialogs do not jump.
QSize WidenForBlank(QSize hint, const CDateTimeEdit& field, const QString& full) {
    if (field.specialValueText().isEmpty()) return hint;
    const QFontMetrics fm(field.font());
    const int missing = fm.horizontalAdvance(full) - fm.horizontalAdvance(field.specialValueText());
    if (missing > 0) hint.rwidth() += missing;
    return hint;
}

}  // namespace

QSize CDateTimeEdit::sizeHint() const {
    return WidenForBlank(QDateTimeEdit::sizeHint(), *this, textFromDateTime(maximumDateTime()));
}

QSize CDateTimeEdit::minimumSizeHint() const {
    return WidenForBlank(QDateTimeEdit::minimumSizeHint(), *this, textFromDateTime(maximumDateTime()));
}
