#pragma once
// "Set Sound": picks a sound file from the sound folders, "<No Sound>" first, with Play to hear
// it. Set the current name before exec(); after Accepted, GetSound() is the chosen file name
// without folder, empty for no sound, or the name set when the list was left untouched.

#include <QDialog>

class QComboBox;

class CSoundDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSoundDlg(QWidget* parent = nullptr);

    void SetSound(const QString& name);
    const QString& GetSound() const { return m_sound; }

    // Runs the dialog on sound; on OK sound is the chosen name and the result is true.
    static bool Pick(QWidget* parent, QString& sound);

    // Stop what is playing, then play the listed sound, if any.
    void Play();

    void accept() override;
    void reject() override;

private:
    // The list's text as a file name: "<No Sound>" is the empty name.
    QString ListedName(int index) const;

    QComboBox* m_list;
    QString m_sound;
};
