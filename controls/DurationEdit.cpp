/*
 * Keeps a duration as signed whole seconds in m_value and shows it as text in the line edit,
 * converting with FormatSeconds and ParseText. Typed text passes validate, which can refuse a
 * keystroke, and then OnTextEdited, which updates m_value and emits changed; stepping computes the
 * value first and rewrites the text from it. ShowValue brings the text back in line with m_value
 * when editing ends. The text stops at minutes, so leftover seconds live in m_value alone.
 */
#include "DurationEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <limits>

#include "Strings.h"

namespace {

// The unit between the days and the time, " Day(s) " in English; its words without the space after
// them mark where the days end.
QString DaysText() { return QString::fromStdString(Strings::Load(IDS_DURATION_DAYS)); }
// Drops the last character, so the loaded string has to end in exactly one space.
QString DaysMark() { return DaysText().chopped(1); }

// Every part may be empty while the user is typing; hours and minutes stay below 24 and 60.
QRegularExpression Pattern() {
    // The unit text is escaped because brackets in it would otherwise form a group and shift the
    // capture numbers: 1 sign, 2 days, 3 hours, 4 minutes.
    return QRegularExpression(
        QStringLiteral("^\\s*(-?)(\\d{0,5})%1(\\d{0,2}):(\\d{0,2})\\s*$").arg(QRegularExpression::escape(DaysText())));
}

// The limit serves both signs; 2147483647 seconds is 24855 days 03:14:07.
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

}  // namespace

CDurationEdit::CDurationEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setObjectName(QStringLiteral("DurationEdit"));
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CDurationEdit::OnTextEdited);
    connect(this, &QAbstractSpinBox::editingFinished, this, &CDurationEdit::ShowValue);
    ShowValue();
}

QString CDurationEdit::FormatSeconds(int32_t seconds) {
    // Widened before negating, since the negated INT32_MIN does not fit in 32 bits. The divisions
    // truncate: 90061 gives 1 day 01:01 and drops the last second.
    const int64_t abs = seconds < 0 ? -static_cast<int64_t>(seconds) : seconds;
    const int64_t days = abs / 86400;
    const int hours = static_cast<int>(abs % 86400 / 3600);
    const int minutes = static_cast<int>(abs % 3600 / 60);
    return QStringLiteral("%1%2%3%4:%5")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(days)
        .arg(DaysText())
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

bool CDurationEdit::ParseText(const QString& text, int64_t& seconds) {
    const QRegularExpressionMatch m = Pattern().match(text);
    if (!m.hasMatch()) return false;
    // An empty part converts to 0, so " Day(s) 00:05" parses as 300. Five day digits reach 99999 *
    // 86400, beyond 32 bits, hence the 64-bit sum; range checks are left to the callers.
    const int64_t days = m.captured(2).toLongLong();
    const int64_t hours = m.captured(3).toLongLong();
    const int64_t minutes = m.captured(4).toLongLong();
    if (hours > 23 || minutes > 59) return false;
    const int64_t total = days * 86400 + hours * 3600 + minutes * 60;
    seconds = m.captured(1).isEmpty() ? total : -total;
    return true;
}

void CDurationEdit::SetValue(int32_t seconds) {
    m_value = seconds;
    ShowValue();
}

void CDurationEdit::ShowValue() {
    const QString text = FormatSeconds(m_value);
    // Equal text is left alone, which keeps the selection. setText moves the cursor to the end, so
    // its position is put back, capped at the new length.
    if (lineEdit()->text() != text) {
        const int pos = lineEdit()->cursorPosition();
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(qMin(pos, static_cast<int>(text.size())));
    }
}

QValidator::State CDurationEdit::validate(QString& input, int& /*pos*/) const {
    const QRegularExpressionMatch m = Pattern().match(input);
    if (!m.hasMatch()) return QValidator::Invalid;
    if (m.captured(3).toInt() > 23 || m.captured(4).toInt() > 59) return QValidator::Invalid;
    if (m.captured(2).isEmpty() || m.captured(3).isEmpty() || m.captured(4).isEmpty()) return QValidator::Intermediate;
    int64_t seconds = 0;
    if (!ParseText(input, seconds) || seconds > kMax || seconds < -kMax) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void CDurationEdit::fixup(QString& input) const { input = FormatSeconds(m_value); }

void CDurationEdit::OnTextEdited(const QString& text) {
    int64_t shown = 0;
    if (!ParseText(text, shown)) return;
    const QString current = FormatSeconds(m_value);
    // -30 shows as "-0 Day(s) 00:00", which parses to 0; comparing the texts first keeps such a
    // value from being replaced when the text says the same.
    if (text == current) return;
    // The seconds the display cannot show stay with the value while its sign stays.
    const bool negativeText = text.trimmed().startsWith(QLatin1Char('-'));
    // The remainder has the sign of m_value: with -90, typing two minutes after the minus gives
    // -120 + -30 = -150. When the sign changes, the seconds are dropped.
    const int64_t value = shown + (negativeText == (m_value < 0) ? m_value % 60 : 0);
    if (value > kMax || value < -kMax) return;
    if (value == m_value) return;
    m_value = static_cast<int32_t>(value);
    emit changed(m_value);
}

CDurationEdit::Section CDurationEdit::CurrentSection() const {
    const QString text = lineEdit()->text();
    const int pos = lineEdit()->cursorPosition();
    const int daysEnd = text.indexOf(DaysMark());
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (daysEnd >= 0 && pos <= daysEnd) return DaysSection;
    if (colon >= 0 && pos > colon) return MinutesSection;
    return HoursSection;
}

void CDurationEdit::SelectSection(Section section) {
    const QString text = lineEdit()->text();
    const int daysEnd = text.indexOf(DaysMark());
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (daysEnd < 0 || colon < 0) return;
    const int digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    switch (section) {
        case DaysSection:
            // The negative length selects backwards and leaves the cursor at the section's start,
            // where CurrentSection finds the same section again, so repeated steps stay on it.
            lineEdit()->setSelection(daysEnd, digitsStart - daysEnd);
            break;
        case HoursSection: {
            const int start = daysEnd + DaysText().size();
            lineEdit()->setSelection(colon, start - colon);
            break;
        }
        case MinutesSection:
            lineEdit()->setSelection(text.size(), colon + 1 - text.size());
            break;
    }
}

void CDurationEdit::stepBy(int steps) {
    // Read before the text is rewritten, since setText moves the cursor.
    const Section section = CurrentSection();
    const int64_t unit = section == DaysSection ? 86400 : section == HoursSection ? 3600 : 60;
    int64_t value = static_cast<int64_t>(m_value) + unit * steps;
    // Stepping never makes a duration negative nor overflows the 32-bit count.
    value = qBound<int64_t>(0, value, kMax);
    if (value != m_value) {
        m_value = static_cast<int32_t>(value);
        // setText does not emit textEdited, so OnTextEdited stays out of it and changed is emitted
        // once.
        lineEdit()->setText(FormatSeconds(m_value));
        emit changed(m_value);
    } else {
        ShowValue();
    }
    SelectSection(section);
}

QAbstractSpinBox::StepEnabled CDurationEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    StepEnabled e = StepNone;
    if (m_value < kMax) e |= StepUpEnabled;
    if (m_value > 0) e |= StepDownEnabled;
    return e;
}

void CDurationEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    ShowValue();
}

QSize CDurationEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(QStringLiteral("9999%100:00").arg(DaysText())) + 4;
    const int h = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, QSize(w, h), this);
}

QSize CDurationEdit::minimumSizeHint() const { return sizeHint(); }
