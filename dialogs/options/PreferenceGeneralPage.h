#pragma once
// The "General" page of the options: the desktop clock (shown or not, format, colours, font,
// chimes), the start with the session and the reminders kept on top.

#include <QString>
#include <QWidget>
#include <cstdint>

#include "EventType.h"  // LOGFONT
#include "Strings.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class CColorButton;

class CPreferenceGeneralPage : public QWidget {
    Q_OBJECT
public:
    // The ready-made templates of the Format button: command ids 1 to 9.
    static constexpr int kFormatCount = 9;
    struct FormatItem {
        const char* format;
        StringId example;  // the template's look at 15:31:23 on Monday, 21 January 2002
    };
    static const FormatItem kFormats[kFormatCount];

    explicit CPreferenceGeneralPage(QWidget* parent = nullptr);

    // Copies the settings into the page and its controls; runs once, when the page first shows.
    void Initialise();
    bool IsInitialised() const { return m_initialised; }
    // The sheet's OK: the page's values into the settings, the settings saved, then the autostart
    // entry written or removed. Does nothing for a page that never showed.
    void Apply();

    // The Format button's menu, filled: items "format<Tab>example" with ids 1..9 as data.
    QMenu* BuildFormatMenu(QWidget* parent) const;
    // A command of that menu: the template becomes that item's format; what else the user
    // changed on the page stays.
    void OnFormatCommand(int command);

    const LOGFONT& Font() const { return m_font; }
    const QString& SharpSound() const { return m_sharp; }
    const QString& HalfSound() const { return m_half; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PullFields();
    void PushFields();
    void OnFormat();
    void OnFont();
    void OnSound(QString& sound);

    QCheckBox* m_showClockBox;
    QLineEdit* m_formatEdit;
    QPushButton* m_formatButton;
    CColorButton* m_textColor;
    CColorButton* m_backColor;
    QPushButton* m_fontButton;
    QPushButton* m_sharpButton;
    QPushButton* m_halfButton;
    QCheckBox* m_runBox;
    QCheckBox* m_onTopBox;

    bool m_initialised = false;
    bool m_showClock = true;
    bool m_run = true;
    bool m_onTop = true;
    QString m_format;
    uint32_t m_textColour = 0;
    uint32_t m_backColour = 0;
    LOGFONT m_font;
    QString m_sharp;
    QString m_half;
};
