#pragma once
// The "Other" page of the options: the office hours that the day views draw, and whether the
// reminders also go to the desktop's notifications.

#include <QWidget>

#include "OleDateTime.h"

class QCheckBox;
class QToolButton;
class CAppSettings;
class CDateTimeEdit;

class COtherPage : public QWidget {
    Q_OBJECT
public:
    // Shows and changes settings.
    explicit COtherPage(CAppSettings& settings, QWidget* parent = nullptr);

    // Shows StartTime, EndTime and the notifications switch; runs once, when the page first shows.
    void Initialise();
    bool IsInitialised() const { return m_initialised; }
    // The sheet's OK: StartTime and EndTime from the fields (in any order), the switch, then the
    // settings saved. Does nothing for a page that never showed.
    void Apply();

    CDateTimeEdit* StartField() const { return m_startField; }
    CDateTimeEdit* EndField() const { return m_endField; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CAppSettings& m_settings;
    CDateTimeEdit* m_startField;
    CDateTimeEdit* m_endField;
    QToolButton* m_startMenu;
    QToolButton* m_endMenu;
    QCheckBox* m_notifyBox;
    bool m_initialised = false;
};
