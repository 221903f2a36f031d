/*
 * Edits the clock, autostart and reminder settings through a working copy held in members.
 * Initialise() fills the copy at the first show, PushFields() puts it on the controls and
 * PullFields() reads the controls back. Handlers that end in a push pull first, so that edits not
 * yet applied survive. The font and the two sounds have no editable control and change through
 * their dialogs. Apply() pulls once more before it stores the copy.
 */
#include "PreferenceGeneralPage.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "ColorButton.h"
#include "DialogUtil.h"
#include "Folders.h"
#include "FontConvert.h"
#include "MessageBoxes.h"
#include "SoundDlg.h"
#include "UiStrings.h"

// An entry's position is its menu command id less one: id 4 is kFormats[3], "hh:nn - dd,m,yyyy".
// An entry added or taken out needs kFormatCount changed with it, since a list shorter than the
// count would end in null formats.
const CPreferenceGeneralPage::FormatItem CPreferenceGeneralPage::kFormats[kFormatCount] = {
    {"hh:nn:ss - dd,m,yyyy", IDS_FORMAT_EXAMPLE_1},   {"hh:nn:ss - dd,M,yyyy", IDS_FORMAT_EXAMPLE_2},
    {"hh:nn:ss - dd,mm,yyyy", IDS_FORMAT_EXAMPLE_3},  {"hh:nn - dd,m,yyyy", IDS_FORMAT_EXAMPLE_4},
    {"hh:nn:ss - m,dd,yyyy", IDS_FORMAT_EXAMPLE_5},   {"hh:nn:ss - m,dd", IDS_FORMAT_EXAMPLE_6},
    {"hh:nn:ss - M,dd", IDS_FORMAT_EXAMPLE_7},        {"hh:nn:ss -ww- dd,M,yyyy", IDS_FORMAT_EXAMPLE_8},
    {"hh:nn:ss -w- dd,M,yyyy", IDS_FORMAT_EXAMPLE_9},
};

namespace {

QLabel* MakeLabel(StringId textId, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(UiStrings::Load(textId), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CPreferenceGeneralPage::CPreferenceGeneralPage(CAppSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    NameControl(this, GeneralPageIds::kPage);

    auto* clockBox = new QGroupBox(UiStrings::Load(IDS_CLOCK), this);
    m_showClockBox = new QCheckBox(UiStrings::Load(IDS_SHOW_CLOCK), clockBox);
    NameControl(m_showClockBox, GeneralPageIds::kShowClock);
    m_formatEdit = new QLineEdit(clockBox);
    NameControl(m_formatEdit, GeneralPageIds::kFormatEdit);
    m_formatEdit->setAccessibleName(UiStrings::Load(IDS_FORMAT));
    m_formatButton = MakeButton(IDS_FORMAT, GeneralPageIds::kFormat, clockBox);
    m_textColor = new CColorButton(clockBox);
    NameControl(m_textColor, GeneralPageIds::kTextColor);
    m_textColor->setAccessibleName(UiStrings::Load(IDS_TEXT_COLOUR));
    m_backColor = new CColorButton(clockBox);
    NameControl(m_backColor, GeneralPageIds::kBackColor);
    m_backColor->setAccessibleName(UiStrings::Load(IDS_BACKGROUND_COLOUR));
    m_fontButton = MakeButton(IDS_CLOCK_FONT_BUTTON, GeneralPageIds::kFont, clockBox);
    m_sharpButton = MakeButton(IDS_SET_BUTTON, GeneralPageIds::kSharp, clockBox);
    m_halfButton = MakeButton(IDS_SET_BUTTON, GeneralPageIds::kHalf, clockBox);

    auto* clockGrid = new QGridLayout(clockBox);
    clockGrid->addWidget(m_showClockBox, 0, 0, 1, 3);
    clockGrid->addWidget(m_formatEdit, 1, 0, 1, 2);
    clockGrid->addWidget(m_formatButton, 1, 2);
    const struct {
        StringId label;
        QWidget* control;
    } rows[] = {
        {IDS_TEXT_COLOUR, m_textColor},   {IDS_BACKGROUND_COLOUR, m_backColor}, {IDS_TEXT_FONT, m_fontButton},
        {IDS_SHARP_SOUND, m_sharpButton}, {IDS_HALF_SOUND, m_halfButton},
    };
    // Rows 0 and 1 hold the check box and the format line, so the five labelled controls take rows
    // 2 to 6.
    int row = 2;
    for (const auto& r : rows) {
        clockGrid->addWidget(MakeLabel(r.label, r.control, clockBox), row, 0);
        clockGrid->addWidget(r.control, row, 2);
        ++row;
    }
    clockGrid->setColumnStretch(1, 1);
    clockGrid->setColumnMinimumWidth(1, 20);

    m_runBox = new QCheckBox(UiStrings::Load(IDS_RUN_AT_STARTUP), this);
    NameControl(m_runBox, GeneralPageIds::kRun);
    m_onTopBox = new QCheckBox(UiStrings::Load(IDS_REMINDER_ON_TOP), this);
    NameControl(m_onTopBox, GeneralPageIds::kOnTop);

    auto* column = new QVBoxLayout(this);
    column->addWidget(clockBox);
    column->addWidget(m_runBox);
    column->addWidget(m_onTopBox);
    column->addStretch();

    connect(m_formatButton, &QPushButton::clicked, this, &CPreferenceGeneralPage::OnFormat);
    connect(m_fontButton, &QPushButton::clicked, this, &CPreferenceGeneralPage::OnFont);
    // Both sound buttons share one handler, which gets the member to change by reference.
    connect(m_sharpButton, &QPushButton::clicked, this, [this] { OnSound(m_sharp); });
    connect(m_halfButton, &QPushButton::clicked, this, [this] { OnSound(m_half); });
}

void CPreferenceGeneralPage::showEvent(QShowEvent* event) {
    Initialise();
    QWidget::showEvent(event);
}

void CPreferenceGeneralPage::Initialise() {
    if (m_initialised) return;
    m_initialised = true;
    const CAppSettings& settings = m_settings;
    m_onTop = settings.GetReminderOnTop();
    m_run = settings.GetRun();
    m_showClock = settings.GetShowClock();
    settings.GetFont(m_font);
    m_textColour = settings.GetClockText();
    m_backColour = settings.GetClockBk();
    m_sharp = QString::fromStdString(settings.GetSharpSound());
    m_half = QString::fromStdString(settings.GetHalfSound());
    m_format = QString::fromStdString(settings.GetTimeFormat());
    // Comes last because it shows what the members above have just been given.
    PushFields();
}

// Leaves out the font and the two sounds: no control is read for them, so the members are their
// only copy until Apply().
void CPreferenceGeneralPage::PullFields() {
    m_showClock = m_showClockBox->isChecked();
    m_format = m_formatEdit->text();
    m_textColour = FontConvert::FromQColor(m_textColor->GetColor());
    m_backColour = FontConvert::FromQColor(m_backColor->GetColor());
    m_run = m_runBox->isChecked();
    m_onTop = m_onTopBox->isChecked();
}

void CPreferenceGeneralPage::PushFields() {
    m_showClockBox->setChecked(m_showClock);
    // setText() moves the cursor to the end and clears the undo history, so it is skipped when the
    // text is already right.
    if (m_formatEdit->text() != m_format) m_formatEdit->setText(m_format);
    m_textColor->SetColor(FontConvert::ToQColor(m_textColour));
    m_backColor->SetColor(FontConvert::ToQColor(m_backColour));
    m_runBox->setChecked(m_run);
    m_onTopBox->setChecked(m_onTop);
    // The chosen chimes are seen on the buttons' tips ("" when there is none).
    m_sharpButton->setToolTip(m_sharp);
    m_halfButton->setToolTip(m_half);
}

// The menu belongs to parent, but the caller may delete it sooner, as OnFormat() does. The tab in
// the text makes Qt set the example in the column used for shortcuts.
QMenu* CPreferenceGeneralPage::BuildFormatMenu(QWidget* parent) const {
    auto* menu = new QMenu(UiStrings::Load(IDS_TIME_FORMAT), parent);
    menu->setObjectName(QStringLiteral("TimeFormatMenu"));
    for (int i = 0; i < kFormatCount; ++i) {
        QAction* item = menu->addAction(QString::fromLatin1(kFormats[i].format) + QLatin1Char('\t') +
                                        UiStrings::Load(kFormats[i].example));
        // Ids start at 1 so that 0 can mean no choice.
        item->setData(i + 1);
    }
    return menu;
}

void CPreferenceGeneralPage::OnFormat() {
    QMenu* menu = BuildFormatMenu(this);
    const QAction* chosen = menu->exec(m_formatButton->mapToGlobal(QPoint(0, m_formatButton->height())));
    // exec() gives null when the menu is dismissed. The id is read before the delete because the
    // action belongs to the menu and goes with it.
    const int command = chosen != nullptr ? chosen->data().toInt() : 0;
    delete menu;
    OnFormatCommand(command);
}

// The pull keeps what the user has typed or ticked from being overwritten by the push. An id
// outside 1 to 9, such as 0 for a dismissed menu, leaves the format as it stands in the field.
void CPreferenceGeneralPage::OnFormatCommand(int command) {
    PullFields();
    if (command >= 1 && command <= kFormatCount) m_format = QString::fromLatin1(kFormats[command - 1].format);
    PushFields();
}

void CPreferenceGeneralPage::OnFont() {
    QFontDialog dialog(FontConvert::ToQFont(m_font), this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    MessageBoxes::KeepInFront(&dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // No control shows the font, so neither a pull nor a push is needed; after Cancel m_font is as
    // it was.
    m_font = FontConvert::FromQFont(dialog.selectedFont());
}

void CPreferenceGeneralPage::OnSound(QString& sound) {
    CSoundDlg dialog(this);
    dialog.SetSound(sound);
    if (dialog.exec() != QDialog::Accepted) return;
    // Without this, the push below would put older member values over edits made on the page. It
    // does not touch sound, which refers to m_sharp or m_half.
    PullFields();
    sound = dialog.GetSound();
    PushFields();
}

void CPreferenceGeneralPage::Apply() {
    // A page never shown still has the member defaults, m_run true among them; storing those would
    // overwrite the real settings and ask for an autostart entry.
    if (!m_initialised) return;
    PullFields();
    CAppSettings& settings = m_settings;
    settings.SetReminderOnTop(m_onTop);
    settings.SetRun(m_run);
    settings.SetShowClock(m_showClock);
    settings.SetFont(m_font);
    settings.SetClockBk(m_backColour);
    settings.SetClockText(m_textColour);
    settings.SetSharpSound(m_sharp.toStdString());
    settings.SetHalfSound(m_half.toStdString());
    settings.SetTimeFormat(m_format.toStdString());
    settings.Save();
    // The installed program where there is one, so that an entry made from a build folder still
    // starts the program the next session has.
    SetAutostartEntry(m_run, Folders::AutostartExecutable());
}
