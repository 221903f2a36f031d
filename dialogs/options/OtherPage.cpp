/*
 * Edits the office hours and the desktop notification switch on a page that is filled late and
 * saved on demand. The constructor only builds the controls; the first show event reads the
 * settings into them, and Apply() writes them back. In between, the controls themselves hold the
 * edited values, and the initialised flag tells filled controls from untouched ones.
 */
#include "OtherPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "DateTimeEdit.h"
#include "DialogUtil.h"
#include "TypeMenu.h"
#include "UiStrings.h"

namespace {

// The lambda keeps a bare pointer to the field, so the field must live as long as the button; here
// both are children of the same group box. The button is also the connection's context, so the
// connection ends with it.
QToolButton* MakeTimeButton(const ControlId& id, CDateTimeEdit* field, QWidget* parent) {
    auto* button = new QToolButton(parent);
    NameControl(button, id);
    button->setText(UiStrings::Load(IDS_ELLIPSIS));
    button->setToolTip(UiStrings::Load(IDS_TIME_OF_DAY));
    button->setAccessibleName(UiStrings::Load(IDS_TIME_OF_DAY));
    button->setFocusPolicy(Qt::StrongFocus);
    // A square as tall as its field.
    const int side = field->sizeHint().height();
    button->setFixedSize(side, side);
    QObject::connect(button, &QToolButton::clicked, button, [button, field] { TimeOfDayMenu::Run(button, field); });
    return button;
}

// A time of day as the settings keep it: on the zero date, without seconds.
COleDateTime TimeOfDay(const COleDateTime& t) { return COleDateTime(1899, 12, 30, t.GetHour(), t.GetMinute(), 0); }

}  // namespace

COtherPage::COtherPage(CAppSettings& settings, QWidget* parent) : QWidget(parent), m_settings(settings) {
    NameControl(this, OtherPageIds::kPage);

    auto* officeBox = new QGroupBox(UiStrings::Load(IDS_OFFICE_HOUR), this);
    m_startField = new CDateTimeEdit(CDateTimeEdit::TimeOnly, officeBox);
    NameControl(m_startField, OtherPageIds::kStart);
    m_endField = new CDateTimeEdit(CDateTimeEdit::TimeOnly, officeBox);
    NameControl(m_endField, OtherPageIds::kEnd);
    m_startMenu = MakeTimeButton(OtherPageIds::kStartMenu, m_startField, officeBox);
    m_endMenu = MakeTimeButton(OtherPageIds::kEndMenu, m_endField, officeBox);

    auto* grid = new QGridLayout(officeBox);
    const struct {
        StringId label;
        CDateTimeEdit* field;
        QToolButton* button;
    } rows[] = {{IDS_START, m_startField, m_startMenu}, {IDS_END, m_endField, m_endMenu}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(UiStrings::Load(r.label), officeBox);
        label->setBuddy(r.field);
        // The "..." sits 5 pixels right of its field, top-aligned.
        auto* fieldRow = new QHBoxLayout;
        fieldRow->setSpacing(5);
        fieldRow->addWidget(r.field, 0, Qt::AlignTop);
        fieldRow->addWidget(r.button, 0, Qt::AlignTop);
        // The stretch takes the spare width, so the button stays beside its field instead of
        // drifting to the right.
        fieldRow->addStretch();
        grid->addWidget(label, row, 0);
        grid->addLayout(fieldRow, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    m_notifyBox = new QCheckBox(UiStrings::Load(IDS_DESKTOP_NOTIFY), this);
    NameControl(m_notifyBox, OtherPageIds::kDesktopNotify);

    auto* column = new QVBoxLayout(this);
    column->addWidget(officeBox);
    column->addWidget(m_notifyBox);
    column->addStretch();
}

void COtherPage::showEvent(QShowEvent* event) {
    Initialise();
    QWidget::showEvent(event);
}

void COtherPage::Initialise() {
    // A later show, such as coming back from another tab, must not read the settings again, or it
    // would wipe edits not yet applied.
    if (m_initialised) return;
    m_initialised = true;
    const CAppSettings& settings = m_settings;
    m_startField->SetValue(settings.GetStartTime());
    m_endField->SetValue(settings.GetEndTime());
    m_notifyBox->setChecked(settings.IsDesktopNotifyOn());
}

void COtherPage::Apply() {
    if (!m_initialised) return;
    CAppSettings& settings = m_settings;
    // With 18:45:30 in the field, 30 December 1899, 18:45:00 is stored. Start and end are not
    // compared with each other.
    settings.SetStartTime(TimeOfDay(m_startField->GetValue()));
    settings.SetEndTime(TimeOfDay(m_endField->GetValue()));
    settings.SetDesktopNotify(m_notifyBox->isChecked() ? 1 : 0);
    settings.Save();
}
