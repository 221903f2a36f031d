#pragma once
// "Creat an event type": edits one event type record (name, default start with its use-start
// box, duration, remind-before, icon, text colour, font and sound) and its preset (a repeat, all
// day). The background colour is not offered and goes back unchanged. The caller adds or replaces the record in the
// type list.

#include <QDialog>
#include <QString>
#include <cstdint>

#include "EventType.h"
#include "OleDateTime.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CDateTimeEdit;
class CDurationEdit;
class CColorButton;
class CSoundLabel;

class CEventTypeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEventTypeDlg(QWidget* parent = nullptr);

    // Every field of the record, shown in the controls.
    void Load(const CEventType& type);
    // After Accepted: name, use-start flag, start, duration, remind-before, font, text colour,
    // background colour (as loaded), sound, icon number and preset; the id stays.
    void Store(CEventType& type) const;

    int Icon() const { return m_icon; }
    const LOGFONT& Font() const { return m_font; }
    void SetFont(const LOGFONT& font) { m_font = font; }
    // Applies a chosen icon number as "&Icon..." does; -1 (nothing picked) changes nothing.
    void ApplyIcon(int icon);

    void accept() override;

private:
    void PullFields();
    void PushFields();
    void ShowIcon();
    void OnUseStart();
    void OnFont();
    void OnIcon();
    void OnSound();

    QLineEdit* m_nameEdit;
    QCheckBox* m_useStartBox;
    CDateTimeEdit* m_startField;
    CDurationEdit* m_durationField;
    CDurationEdit* m_remindField;
    QComboBox* m_repeatList;
    QCheckBox* m_allDayBox;
    QLabel* m_picture;
    QPushButton* m_iconButton;
    CColorButton* m_textColor;
    QPushButton* m_fontButton;
    CSoundLabel* m_soundLabel;
    QPushButton* m_soundButton;

    QString m_name;
    bool m_useStart = false;
    COleDateTime m_start;
    int32_t m_duration = 0;
    int32_t m_remindBefore = 0;
    int m_icon = 0;
    uint32_t m_textColour = 0;
    uint32_t m_backColour = 0;
    LOGFONT m_font;
    QString m_sound;
    CTypePreset m_preset;
};
