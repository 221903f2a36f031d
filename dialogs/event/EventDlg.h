#pragma once
// The event editor: creates or changes one event record with its name, note, start, duration,
// remind-before, type, sound, recurrence and enabled and accepted state, and of its extras the
// location, all-day, since-year and further reminders. It works on the record it is given and
// never touches the event list: the caller adds or replaces the record there,
// saves the events file and refreshes its view.
//
// The short way, for the calendar window's commands and the clock menu:
//
//     CQvEvent event;                  // or a copy of the stored event
//     event.ApplyType(typeId);
//     if (EditEvent(services, this, event, true)) { /* add (or, with isNew false, replace) it */ }
//
// The long way, when the caller wants the dialog itself: CEventDlg dlg(services, parent); dlg.Load(event);
// dlg.ClearNewFlag() for a change; if (dlg.exec() == QDialog::Accepted) dlg.Store(event).

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "OleDateTime.h"
#include "ReCurrence.h"
#include "TypePreset.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class IAppServices;
class CDateTimeEdit;
class CDurationEdit;
class CQvEvent;
class CReminderLeads;
class CSoundLabel;

// Runs the editor modally on event (a parent of nullptr centres it on the screen). isNew chooses
// the title word, "New" or "Modify", before the type's name. True when the user confirmed: the
// edited fields are then stored into event, in the order CEventDlg::Store gives.
bool EditEvent(IAppServices& services, QWidget* parent, CQvEvent& event, bool isNew);

class CEventDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 255;

    // services ask the questions and run "Customize..." of the type menu.
    explicit CEventDlg(IAppServices& services, QWidget* parent = nullptr);
    ~CEventDlg() override;

    // Name, note, enabled flag, start, duration, remind-before, a copy of the recurrence, sound
    // and type id; Accepted ticked when the event's reminder is finished; location, all-day,
    // since-year and further reminders from the extras.
    void Load(const CQvEvent& event);
    // For a change of an existing event: the title says "Modify".
    void ClearNewFlag() { m_isNew = false; }
    bool IsNew() const { return m_isNew; }
    // After Accepted: the type id first, then name, note, enabled flag, start (a snoozed event
    // whose start changes becomes active), duration, remind-before, sound, the recurrence (with
    // the same duration as the event), the accepted state, and last the extras the editor shows;
    // the rest of the event's extras (its identity, changed occurrences, kept text) stay as the
    // event has them, so store into the event that was loaded or a copy of it. An all-day event
    // starts at 00:00 and lasts whole days; its remind-before counts from that midnight.
    void Store(CQvEvent& event) const;

    // The editor's working values, as the controls last gave them or as the editor set them.
    // A new event's start, and a start the editor takes from a type, are on a whole minute.
    uint32_t TypeId() const { return m_typeId; }
    const COleDateTime& Start() const { return m_start; }
    const CReCurrence& Recurrence() const { return m_recurrence; }
    const QString& Sound() const { return m_sound; }
    int32_t Duration() const { return m_duration; }
    bool AllDay() const { return m_allDay; }

    // The type at this position of the type list: its default start (when it has one), duration,
    // remind-before, sound and id; name, note, flags and recurrence stay. A new event takes the
    // type's preset too: all day, and its repeat when it has none yet.
    void ApplyTypeAt(int position);
    // A command of the type button's menu: a type (2024 + position) or "Customize..." (3025).
    void OnTypeCommand(int command);

    // Checks the name and, for a one-time event, a start in the past, then closes with OK.
    void accept() override;
    void setVisible(bool visible) override;

private:
    void Initialise();
    void PullFields();
    void PushFields();
    void RefreshRecurrenceState();
    void UpdateTitleAndIcons();
    void OnTypeButton();
    void OnTimeMenu();
    void OnSetRecurrence();
    void OnSetSound();
    void OnAllDay(bool allDay);
    void ApplyPreset(const CTypePreset& preset);
    // The fields an all-day event shows (a date, its last day) or a timed one (date and time,
    // duration).
    void ShowAllDayMode();
    // The last day of an all-day event from its start and duration.
    void ShowLastDay();
    void OnLastDayChanged();
    // Since-year open only for a yearly repeat, with the age its next occurrence reaches.
    void RefreshSinceYear();
    int32_t SinceYearTyped() const;

    IAppServices& m_services;
    QLineEdit* m_nameEdit;
    QPushButton* m_typeButton;
    CDateTimeEdit* m_startField;
    QToolButton* m_timeButton;
    CDurationEdit* m_durationField;
    CDurationEdit* m_remindField;
    QCheckBox* m_allDayBox;
    QLabel* m_durationLabel;
    QLabel* m_lastDayLabel;
    CDateTimeEdit* m_lastDayField;
    QLineEdit* m_locationEdit;
    QPlainTextEdit* m_noteEdit;
    CReminderLeads* m_leads;
    QLineEdit* m_sinceYearEdit;
    QLabel* m_sinceAgeLabel;
    QLabel* m_recurrenceLabel;
    QPushButton* m_setRecurrence;
    CSoundLabel* m_soundLabel;
    QPushButton* m_setSound;
    QCheckBox* m_enableBox;
    QCheckBox* m_acceptedBox;

    QString m_name;
    QString m_note;
    COleDateTime m_start;
    int32_t m_duration = 1800;
    int32_t m_remindBefore = 0;
    QString m_sound;
    bool m_enabled = true;
    bool m_accepted = false;
    CReCurrence m_recurrence;
    QString m_recurrenceText;
    uint32_t m_typeId = 0;
    QString m_location;
    bool m_allDay = false;
    int32_t m_sinceYear = 0;
    std::vector<int32_t> m_moreReminders;
    // The time of day and length a timed event had before All day was ticked, for when it is
    // cleared again.
    bool m_timedKnown = false;
    int32_t m_timedSecondOfDay = 0;
    int32_t m_timedDuration = 1800;
    bool m_isNew = true;
    bool m_initialised = false;
};
