/*
 * Supplies what the recurrence pattern pages share: building named number edits, drop-down lists
 * and labels, finding a date's ordinal within its month, and reading a number back with a check.
 * The controls are created as children of the page, which therefore deletes them; the derived page
 * places them in its layout. ReadInt is the one step here that talks to the user, through the
 * services given to the constructor.
 */
#include "PatternPage.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include "DialogUtil.h"
#include "OleDateTime.h"
#include "AppServices.h"
#include "UiStrings.h"

CPatternPage::CPatternPage(IAppServices& services, const ControlId& page, QWidget* parent)
    : QWidget(parent), m_services(services) {
    NameControl(this, page);
}

QLineEdit* CPatternPage::MakeNumberEdit(const ControlId& control, int value) {
    auto* edit = new QLineEdit(this);
    NameControl(edit, control);
    // Room for three digits and the frame: the widest value any page allows.
    const QFontMetrics metrics(edit->font());
    edit->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("0000")) + 16);
    SetNumber(edit, value);
    return edit;
}

// The order matters: a day's position plus 1 is the weekday number that pages store, so Sunday is
// 1 and Saturday 7.
const StringId CPatternPage::kDayNames[7] = {IDS_SUNDAY,   IDS_MONDAY, IDS_TUESDAY, IDS_WEDNESDAY,
                                             IDS_THURSDAY, IDS_FRIDAY, IDS_SATURDAY};

QComboBox* CPatternPage::MakeList(const ControlId& control, const StringId* textIds, int count) {
    auto* list = new QComboBox(this);
    NameControl(list, control);
    for (int i = 0; i < count; ++i) list->addItem(UiStrings::Load(textIds[i]));
    list->setCurrentIndex(0);
    return list;
}

QComboBox* CPatternPage::MakeMonthList(const ControlId& control) {
    static const StringId kMonths[12] = {IDS_JANUARY,   IDS_FEBRUARY, IDS_MARCH,    IDS_APRIL,
                                         IDS_MAY,       IDS_JUNE,     IDS_JULY,     IDS_AUGUST,
                                         IDS_SEPTEMBER, IDS_OCTOBER,  IDS_NOVEMBER, IDS_DECEMBER};
    return MakeList(control, kMonths, 12);
}

QComboBox* CPatternPage::MakeWeekdayList(const ControlId& control) { return MakeList(control, kDayNames, 7); }

QComboBox* CPatternPage::MakeOrdinalList(const ControlId& control) {
    // The lists say "Fourth"; the data model's descriptions keep their own "Fouth".
    static const StringId kOrdinals[5] = {IDS_FIRST, IDS_SECOND, IDS_THIRD, IDS_ORDINAL_FOURTH, IDS_LAST};
    return MakeList(control, kOrdinals, 5);
}

void CPatternPage::Preset(const COleDateTime&) {}

// The test for the last one comes first and wins over the count. In a 30-day month, day 24 gives 5
// because 31 is past the end, while day 23 gives 22 / 7 + 1 = 4.
int CPatternPage::OrdinalInMonth(const COleDateTime& date) {
    const int day = date.GetDay();
    if (day + 7 > COleDateTime::DaysInMonth(date.GetYear(), date.GetMonth())) return 5;
    return (day - 1) / 7 + 1;
}

QLabel* CPatternPage::MakeLabel(StringId textId) { return new QLabel(UiStrings::Load(textId), this); }

// On failure value keeps what it had. With a range of 1 to 12, "13" gets the message naming the
// range; empty text, letters or a number too large for an int make toInt fail and get the plain
// one.
bool CPatternPage::ReadInt(QLineEdit* edit, int min, int max, int& value) {
    bool number = false;
    const int read = edit->text().trimmed().toInt(&number);
    if (number && read >= min && read <= max) {
        value = read;
        return true;
    }
    const QString text = number ? UiStrings::Format(IDS_ENTER_INTEGER_RANGE, QString::number(min), QString::number(max))
                                : UiStrings::Load(IDS_ENTER_INTEGER);
    m_services.ShowText(text, window(), QMessageBox::Ok, QMessageBox::Warning);
    edit->setFocus(Qt::OtherFocusReason);
    // With the text selected, the next typing replaces the rejected entry.
    edit->selectAll();
    return false;
}

void CPatternPage::SetNumber(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }
