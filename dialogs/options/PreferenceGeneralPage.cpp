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
#include "DialogStrings.h"
#include "DialogUtil.h"
#include "Folders.h"
#include "FontConvert.h"
#include "MessageBoxes.h"
#include "SoundDlg.h"

const CPreferenceGeneralPage::FormatItem CPreferenceGeneralPage::kFormats[kFormatCount] = {
    {"hh:nn:ss - dd,m,yyyy", "15:31:23 - 21,Jan,2002"},
    {"hh:nn:ss - dd,M,yyyy", "15:31:23 - 21,1,2002"},
    {"hh:nn:ss - dd,mm,yyyy", "15:31:23 - 21,January,2002"},
    {"hh:nn - dd,m,yyyy", "15:31 - 21,Jan,2002"},
    {"hh:nn:ss - m,dd,yyyy", "15:31:23 - Jan,21,2002"},
    {"hh:nn:ss - m,dd", "15:31:23 - Jan,21"},
    {"hh:nn:ss - M,dd", "15:31:23 - 1,21"},
    {"hh:nn:ss -ww- dd,M,yyyy", "15:31:23 -Monday- 21,1,2002"},
    {"hh:nn:ss -w- dd,M,yyyy", "15:31:23 -Mon- 21,1,2002"},
};

namespace {

QLabel* MakeLabel(unsigned textId, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(DlgString(textId), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CPreferenceGeneralPage::CPreferenceGeneralPage(CAppSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    NameControl(this, GeneralPageIds::kPage);

    auto* clockBox = new QGroupBox(DlgString(DlgText::kClock), this);
    m_showClockBox = new QCheckBox(DlgString(DlgText::kShowClock), clockBox);
    NameControl(m_showClockBox, GeneralPageIds::kShowClock);
    m_formatEdit = new QLineEdit(clockBox);
    NameControl(m_formatEdit, GeneralPageIds::kFormatEdit);
    m_formatEdit->setAccessibleName(DlgString(DlgText::kFormat));
    m_formatButton = MakeButton(DlgText::kFormat, GeneralPageIds::kFormat, clockBox);
    m_textColor = new CColorButton(clockBox);
    NameControl(m_textColor, GeneralPageIds::kTextColor);
    m_textColor->setAccessibleName(DlgString(DlgText::kTextColor));
    m_backColor = new CColorButton(clockBox);
    NameControl(m_backColor, GeneralPageIds::kBackColor);
    m_backColor->setAccessibleName(DlgString(DlgText::kBackgroundColor));
    m_fontButton = MakeButton(DlgText::kFontPlain, GeneralPageIds::kFont, clockBox);
    m_sharpButton = MakeButton(DlgText::kSetPlain, GeneralPageIds::kSharp, clockBox);
    m_halfButton = MakeButton(DlgText::kSetPlain, GeneralPageIds::kHalf, clockBox);

    auto* clockGrid = new QGridLayout(clockBox);
    clockGrid->addWidget(m_showClockBox, 0, 0, 1, 3);
    clockGrid->addWidget(m_formatEdit, 1, 0, 1, 2);
    clockGrid->addWidget(m_formatButton, 1, 2);
    const struct {
        unsigned label;
        QWidget* control;
    } rows[] = {
        {DlgText::kTextColor, m_textColor},     {DlgText::kBackgroundColor, m_backColor},
        {DlgText::kTextFont, m_fontButton},     {DlgText::kSharpSound, m_sharpButton},
        {DlgText::kHalfSound, m_halfButton},
    };
    int row = 2;
    for (const auto& r : rows) {
        clockGrid->addWidget(MakeLabel(r.label, r.control, clockBox), row, 0);
        clockGrid->addWidget(r.control, row, 2);
        ++row;
    }
    clockGrid->setColumnStretch(1, 1);
    clockGrid->setColumnMinimumWidth(1, 20);

    m_runBox = new QCheckBox(DlgString(DlgText::kRunAtStartup), this);
    NameControl(m_runBox, GeneralPageIds::kRun);
    m_onTopBox = new QCheckBox(DlgString(DlgText::kReminderOnTop), this);
    NameControl(m_onTopBox, GeneralPageIds::kOnTop);

    auto* column = new QVBoxLayout(this);
    column->addWidget(clockBox);
    column->addWidget(m_runBox);
    column->addWidget(m_onTopBox);
    column->addStretch();

    connect(m_formatButton, &QPushButton::clicked, this, &CPreferenceGeneralPage::OnFormat);
    connect(m_fontButton, &QPushButton::clicked, this, &CPreferenceGeneralPage::OnFont);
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
    PushFields();
}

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
    if (m_formatEdit->text() != m_format) m_formatEdit->setText(m_format);
    m_textColor->SetColor(FontConvert::ToQColor(m_textColour));
    m_backColor->SetColor(FontConvert::ToQColor(m_backColour));
    m_runBox->setChecked(m_run);
    m_onTopBox->setChecked(m_onTop);
    // The chosen chimes are seen on the buttons' tips ("" when there is none).
    m_sharpButton->setToolTip(m_sharp);
    m_halfButton->setToolTip(m_half);
}

QMenu* CPreferenceGeneralPage::BuildFormatMenu(QWidget* parent) const {
    auto* menu = new QMenu(DlgString(DlgText::kTimeFormat), parent);
    menu->setObjectName(QStringLiteral("TimeFormatMenu"));
    for (int i = 0; i < kFormatCount; ++i) {
        QAction* item = menu->addAction(QString::fromLatin1(kFormats[i].format) + QLatin1Char('\t') +
                                        QString::fromLatin1(kFormats[i].example));
        item->setData(i + 1);
    }
    return menu;
}

void CPreferenceGeneralPage::OnFormat() {
    QMenu* menu = BuildFormatMenu(this);
    const QAction* chosen = menu->exec(m_formatButton->mapToGlobal(QPoint(0, m_formatButton->height())));
    const int command = chosen != nullptr ? chosen->data().toInt() : 0;
    delete menu;
    OnFormatCommand(command);
}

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
    m_font = FontConvert::FromQFont(dialog.selectedFont());
}

void CPreferenceGeneralPage::OnSound(QString& sound) {
    CSoundDlg dialog(this);
    dialog.SetSound(sound);
    if (dialog.exec() != QDialog::Accepted) return;
    PullFields();
    sound = dialog.GetSound();
    PushFields();
}

void CPreferenceGeneralPage::Apply() {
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
