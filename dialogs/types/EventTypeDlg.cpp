/*
 * Edits one event type through a working copy in members, so the caller's object changes only in
 * Store(). Load() copies a type in and shows it, PullFields() and the handlers bring the user's
 * changes into the copy, and Store() copies it out. accept() does the last pull, so after OK the
 * copy matches the controls. The icon, font and sound change through dialogs of their own, while
 * the background colour passes from Load() to Store() unchanged.
 */
#include "EventTypeDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DateTimeEdit.h"
#include "DurationEdit.h"
#include "ColorButton.h"
#include "DialogUtil.h"
#include "FontConvert.h"
#include "MessageBoxes.h"
#include "SelectIconDlg.h"
#include "SoundDlg.h"
#include "SoundLabel.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

// A null buddy is allowed and gives a plain label, as in the hidden background group.
QLabel* MakeLabel(StringId textId, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(UiStrings::Load(textId), parent);
    if (buddy != nullptr) label->setBuddy(buddy);
    return label;
}

}  // namespace

CEventTypeDlg::CEventTypeDlg(QWidget* parent) : QDialog(parent) {
    NameControl(this, EventTypeDlgIds::kDialog);
    MessageBoxes::KeepInFront(this);
    setWindowTitle(UiStrings::Load(IDS_CREATE_TYPE));

    m_nameEdit = new QLineEdit(this);
    NameControl(m_nameEdit, EventTypeDlgIds::kName);
    m_useStartBox = new QCheckBox(this);
    NameControl(m_useStartBox, EventTypeDlgIds::kUseStart);
    // The box has no text, and the label in its row is the start field's buddy, so the accessible
    // name and the tip are what say its purpose.
    m_useStartBox->setAccessibleName(UiStrings::Load(IDS_USE_START));
    m_useStartBox->setToolTip(UiStrings::Load(IDS_USE_START));
    m_startField = new CDateTimeEdit(CDateTimeEdit::DateAndTime, this);
    NameControl(m_startField, EventTypeDlgIds::kStart);
    m_durationField = new CDurationEdit(this);
    NameControl(m_durationField, EventTypeDlgIds::kDuration);
    m_remindField = new CDurationEdit(this);
    NameControl(m_remindField, EventTypeDlgIds::kRemindBefore);
    m_repeatList = new QComboBox(this);
    NameControl(m_repeatList, EventTypeDlgIds::kRepeat);
    // In the order of the pattern kinds, after "Does not repeat".
    for (const StringId text : {IDS_REPEAT_NONE, IDS_DAILY, IDS_WEEKLY, IDS_MONTHLY, IDS_YEARLY})
        m_repeatList->addItem(UiStrings::Load(text));
    m_allDayBox = new QCheckBox(UiStrings::Load(IDS_ALL_DAY), this);
    NameControl(m_allDayBox, EventTypeDlgIds::kAllDay);

    m_picture = new QLabel(this);
    NameControl(m_picture, EventTypeDlgIds::kPicture);
    // A 32 pixel icon in 36 pixels leaves 2 on each side, which gives the frame room.
    m_picture->setFixedSize(36, 36);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAccessibleName(UiStrings::Load(IDS_ICON));
    m_iconButton = MakeButton(IDS_ICON_BUTTON, EventTypeDlgIds::kIcon, this);

    auto* textBox = new QGroupBox(UiStrings::Load(IDS_TEXT), this);
    m_textColor = new CColorButton(textBox);
    NameControl(m_textColor, EventTypeDlgIds::kTextColor);
    m_textColor->setAccessibleName(UiStrings::Load(IDS_COLOUR));
    m_fontButton = MakeButton(IDS_FONT_BUTTON, EventTypeDlgIds::kFont, textBox);
    auto* textGrid = new QGridLayout(textBox);
    textGrid->addWidget(MakeLabel(IDS_COLOUR, m_textColor, textBox), 0, 0);
    textGrid->addWidget(m_textColor, 0, 1);
    textGrid->addWidget(MakeLabel(IDS_FONT, m_fontButton, textBox), 1, 0);
    textGrid->addWidget(m_fontButton, 1, 1);
    textGrid->setColumnStretch(2, 1);

    auto* soundBox = new QGroupBox(UiStrings::Load(IDS_SOUND), this);
    m_soundLabel = new CSoundLabel(soundBox);
    NameControl(m_soundLabel, EventTypeDlgIds::kSound);
    m_soundButton = MakeButton(IDS_SOUND_BUTTON, EventTypeDlgIds::kSetSound, soundBox);
    auto* soundRow = new QHBoxLayout(soundBox);
    soundRow->addWidget(m_soundLabel, 1);
    soundRow->addWidget(m_soundButton);

    // The background colour is kept but not offered: the group exists, hidden, as in the
    // dialog's layout of old.
    auto* backBox = new QGroupBox(UiStrings::Load(IDS_BACKGROUND), this);
    NameControl(backBox, EventTypeDlgIds::kBackgroundGroup);
    auto* backSample = new QLabel(backBox);
    NameControl(backSample, EventTypeDlgIds::kBackground);
    auto* backRow = new QHBoxLayout(backBox);
    backRow->addWidget(MakeLabel(IDS_COLOUR, nullptr, backBox));
    backRow->addWidget(backSample);
    backRow->addWidget(MakeButton(IDS_SET_BACKGROUND, EventTypeDlgIds::kSetBackground, backBox));
    backBox->hide();

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(m_useStartBox);
    startRow->addWidget(m_startField, 1);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(m_picture);
    iconRow->addWidget(m_iconButton);
    iconRow->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel(IDS_NAME, m_nameEdit, this), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(MakeLabel(IDS_START, m_startField, this), 1, 0);
    grid->addLayout(startRow, 1, 1);
    grid->addWidget(MakeLabel(IDS_DURATION, m_durationField, this), 2, 0);
    grid->addWidget(m_durationField, 2, 1);
    grid->addWidget(MakeLabel(IDS_REMIND_BEFORE, m_remindField, this), 3, 0);
    grid->addWidget(m_remindField, 3, 1);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(m_repeatList, 1);
    presetRow->addWidget(m_allDayBox);
    grid->addWidget(MakeLabel(IDS_PRESET_REPEAT, m_repeatList, this), 4, 0);
    grid->addLayout(presetRow, 4, 1);
    grid->addLayout(iconRow, 5, 1);
    grid->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(textBox);
    column->addWidget(soundBox);
    column->addWidget(backBox);
    column->addWidget(MakeOkCancel(this, IDS_OK, IDS_CANCEL));
    column->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);

    connect(m_useStartBox, &QCheckBox::toggled, this, &CEventTypeDlg::OnUseStart);
    // Keeps m_start in step with the field between pulls, whenever the field reports a change.
    connect(m_startField, &CDateTimeEdit::changed, this, [this] { m_start = m_startField->GetValue(); });
    connect(m_fontButton, &QPushButton::clicked, this, &CEventTypeDlg::OnFont);
    connect(m_iconButton, &QPushButton::clicked, this, &CEventTypeDlg::OnIcon);
    connect(m_soundButton, &QPushButton::clicked, this, &CEventTypeDlg::OnSound);

    // Comes last because it fills the controls built above. The dialog shows a default type until
    // the caller loads another.
    Load(CEventType());
}

void CEventTypeDlg::Load(const CEventType& type) {
    m_name = QString::fromStdString(type.GetName());
    m_useStart = type.GetUseStart() != 0;
    m_start = type.GetStart();
    m_duration = type.GetDuration();
    m_remindBefore = type.GetRemindBefore();
    m_icon = type.GetIcon();
    m_textColour = type.GetTextColor();
    m_backColour = type.GetBackColor();
    type.GetFont(m_font);
    m_sound = QString::fromStdString(type.GetSound());
    m_preset = type.GetPreset();
    // The members must be complete by now: this shows them, and ShowIcon() then draws m_icon,
    // which PushFields() leaves out.
    PushFields();
    ShowIcon();
}

// Writes the members, not the controls, so an edit that has not been pulled yet is not included.
void CEventTypeDlg::Store(CEventType& type) const {
    type.SetName(m_name.toStdString());
    type.SetUseStart(m_useStart ? 1 : 0);
    type.SetStart(m_start);
    type.SetDuration(m_duration);
    type.SetRemindBefore(m_remindBefore);
    type.SetFont(m_font);
    type.SetTextColor(m_textColour);
    type.SetBackColor(m_backColour);
    type.SetSound(m_sound.toStdString());
    type.SetIcon(m_icon);
    type.SetPreset(m_preset);
}

// Leaves the icon, font, sound and background colour alone, since no control is read for them.
void CEventTypeDlg::PullFields() {
    m_name = m_nameEdit->text();
    m_useStart = m_useStartBox->isChecked();
    m_start = m_startField->GetValue();
    m_duration = m_durationField->GetValue();
    m_remindBefore = m_remindField->GetValue();
    m_textColour = FontConvert::FromQColor(m_textColor->GetColor());
    // Row 0 of the list is "Does not repeat", so row 1 gives 1 - 1 + kDaily, which is kDaily; row
    // 3 gives kDaily + 2 and row 0 gives kDaily - 1. The kinds must therefore be consecutive and
    // in the list's order.
    m_preset.repeat = m_repeatList->currentIndex() - 1 + kDaily;
    m_preset.allDay = m_allDayBox->isChecked();
}

void CEventTypeDlg::PushFields() {
    if (m_nameEdit->text() != m_name) m_nameEdit->setText(m_name);
    // A change of the tick runs OnUseStart() at once, which reads the same value back into
    // m_useStart.
    m_useStartBox->setChecked(m_useStart);
    m_startField->SetValue(m_start);
    // Needed besides OnUseStart(), because toggled is not sent when the tick stays as it was: a
    // new dialog given a type without a start would otherwise leave the field enabled.
    m_startField->setEnabled(m_useStart);
    m_durationField->SetValue(m_duration);
    m_remindField->SetValue(m_remindBefore);
    m_textColor->SetColor(FontConvert::ToQColor(m_textColour));
    m_soundLabel->SetText(m_sound);
    // A kind outside kDaily to kYearly shows as "Does not repeat". The member keeps its value
    // until the next PullFields() replaces it with kDaily - 1.
    const int repeat = m_preset.repeat >= kDaily && m_preset.repeat <= kYearly ? m_preset.repeat : kNoPattern;
    // The reverse of the sum in PullFields(): kDaily selects row 1 and kDaily + 3 row 4.
    // kNoPattern has to be kDaily - 1 to land on row 0.
    m_repeatList->setCurrentIndex(repeat - kDaily + 1);
    m_allDayBox->setChecked(m_preset.allDay);
}

// The window icon carries both sizes, so the desktop can pick the one that fits; the picture on
// the dialog takes the large one.
void CEventTypeDlg::ShowIcon() {
    QIcon icons;
    icons.addPixmap(TypeIconSmall(m_icon).pixmap(16, 16));
    icons.addPixmap(TypeIconLarge(m_icon).pixmap(32, 32));
    setWindowIcon(icons);
    m_picture->setPixmap(TypeIconLarge(m_icon).pixmap(32, 32));
}

void CEventTypeDlg::ApplyIcon(int icon) {
    // Icon numbers run from 0 to kTypeIconCount - 1; any other leaves the present icon and its
    // picture in place.
    if (icon < 0 || icon >= kTypeIconCount) return;
    m_icon = icon;
    ShowIcon();
}

void CEventTypeDlg::OnUseStart() {
    // The start keeps the last value shown, ticked or not.
    m_useStart = m_useStartBox->isChecked();
    // Disabling only stops input; the field's value and m_start stay, so ticking the box again
    // brings back the same start.
    m_startField->setEnabled(m_useStart);
}

void CEventTypeDlg::OnFont() {
    QFontDialog dialog(FontConvert::ToQFont(m_font), this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    MessageBoxes::KeepInFront(&dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // No control shows the font, so nothing is pushed; Store() takes it from m_font.
    m_font = FontConvert::FromQFont(dialog.selectedFont());
}

void CEventTypeDlg::OnIcon() {
    CSelectIconDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyIcon(dialog.Result());
}

void CEventTypeDlg::OnSound() {
    // Pulled before the sound dialog opens, so the push after it does not put older values over
    // what the user has entered. When nothing is picked, the controls already match the members
    // and no push is needed.
    PullFields();
    if (CSoundDlg::Pick(this, m_sound)) PushFields();
}

void CEventTypeDlg::accept() {
    // No checks of its own: an empty name is accepted.
    PullFields();
    // Ends exec(), so the pull has to come before it: a caller that then uses Store() gets the
    // members, not the controls.
    QDialog::accept();
}
