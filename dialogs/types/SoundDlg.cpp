/*
 * Lets the user choose a sound file from a combo box and try it out. The result is m_sound, not
 * the row shown: SetSound stores the name it is given, even an unlisted one, and a change of row
 * replaces it. Play goes by the row shown. OK and Cancel both silence the player before the dialog
 * closes.
 */
#include "SoundDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "Folders.h"
#include "SoundPlayer.h"
#include "UiStrings.h"

CSoundDlg::CSoundDlg(QWidget* parent) : QDialog(parent) {
    NameControl(this, SoundDlgIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_SET_SOUND));

    m_list = new QComboBox(this);
    NameControl(m_list, SoundDlgIds::kList);
    m_list->addItem(UiStrings::Load(IDS_NO_SOUND));
    m_list->addItems(Folders::SoundFiles());
    m_list->setMinimumContentsLength(24);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* label = new QLabel(UiStrings::Load(IDS_SELECT_SOUND_FILE), this);
    label->setBuddy(m_list);

    QPushButton* play = MakeButton(IDS_PLAY, SoundDlgIds::kPlay, this);
    play->setAutoDefault(false);
    connect(play, &QPushButton::clicked, this, &CSoundDlg::Play);

    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addWidget(play);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addLayout(row);
    column->addWidget(MakeOkCancel(this, IDS_OK, IDS_CANCEL));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the list is filled: only the user's choices change the result.
    connect(m_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_sound = ListedName(index); });
}

// Finds the row by name without regard to case; an empty or unlisted name falls back to row 0, "no
// sound". Moving the index may fire the connected lambda, which overwrites m_sound with the listed
// name, so m_sound has to be assigned after setCurrentIndex.
void CSoundDlg::SetSound(const QString& name) {
    int found = 0;
    for (int i = 1; i < m_list->count(); ++i) {
        if (m_list->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    m_list->setCurrentIndex(found);
    // A name that is not listed is kept until the user picks another.
    m_sound = name;
}

// Covers -1, a combo box without a current row, as well as row 0.
QString CSoundDlg::ListedName(int index) const { return index <= 0 ? QString() : m_list->itemText(index); }

void CSoundDlg::Play() {
    ISoundPlayer& player = GetSoundPlayer();
    player.Play(QString());
    const QString name = ListedName(m_list->currentIndex());
    if (!name.isEmpty()) player.Play(name);
}

void CSoundDlg::accept() {
    GetSoundPlayer().Play(QString());
    QDialog::accept();
}

// Escape and the window's close button end here too, so a sound being tried out stops however the
// dialog is left.
void CSoundDlg::reject() {
    GetSoundPlayer().Play(QString());
    QDialog::reject();
}

// On Cancel the caller's sound is not touched.
bool CSoundDlg::Pick(QWidget* parent, QString& sound) {
    CSoundDlg dialog(parent);
    dialog.SetSound(sound);
    if (dialog.exec() != QDialog::Accepted) return false;
    sound = dialog.GetSound();
    return true;
}
