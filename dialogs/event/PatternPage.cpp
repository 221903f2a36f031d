#include "PatternPage.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include "DialogStrings.h"
#include "DialogUtil.h"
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

QComboBox* CPatternPage::MakeList(const ControlId& control, const unsigned* textIds, int count) {
    auto* list = new QComboBox(this);
    NameControl(list, control);
    for (int i = 0; i < count; ++i) list->addItem(DlgString(textIds[i]));
    list->setCurrentIndex(0);
    return list;
}

QComboBox* CPatternPage::MakeMonthList(const ControlId& control) {
    unsigned ids[12];
    for (unsigned i = 0; i < 12; ++i) ids[i] = DlgText::kJanuary + i;
    return MakeList(control, ids, 12);
}

QComboBox* CPatternPage::MakeWeekdayList(const ControlId& control) {
    unsigned ids[7];
    for (unsigned i = 0; i < 7; ++i) ids[i] = DlgText::kSunday + i;
    return MakeList(control, ids, 7);
}

QComboBox* CPatternPage::MakeOrdinalList(const ControlId& control) {
    return MakeList(control, DlgText::kOrdinals, 5);
}

QLabel* CPatternPage::MakeLabel(unsigned textId) { return new QLabel(DlgString(textId), this); }

bool CPatternPage::ReadInt(QLineEdit* edit, int min, int max, int& value) {
    bool number = false;
    const int read = edit->text().trimmed().toInt(&number);
    if (number && read >= min && read <= max) {
        value = read;
        return true;
    }
    const QString text = number ? UiStrings::Format(DlgText::kEnterIntegerRange, QString::number(min),
                                                    QString::number(max))
                                : DlgString(DlgText::kEnterInteger);
    m_services.ShowText(text, window(), QMessageBox::Ok, QMessageBox::Warning);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}

void CPatternPage::SetNumber(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }
