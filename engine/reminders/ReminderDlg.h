#pragma once
// The reminder popup of one due event: grows out of nothing in the middle of the screen, plays the
// event's sound once, shows the type's icon, the occurrence time, the name in the type's font and
// colour, and the note. Snooze, Accept and Delete are the only ways to close it.

#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>

#include "OleDateTime.h"
#include "PopupDlg.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class IAppServices;
class CDurationEdit;

class CReminderDlg : public CPopupDlg {
    Q_OBJECT
public:
    // Filled by the creator before Create(). The answers save the events and tell the calendar's
    // views through services.
    CReminderDlg(IAppServices& services, uint32_t eventId, uint32_t typeId, const std::string& name,
                 const std::string& note, const std::string& sound);

    // Which of the event's reminders the popup answers for (0, the record's own, unless set);
    // called before Create().
    void SetReminder(int reminder) { m_reminder = reminder; }
    int GetReminder() const { return m_reminder; }
    // Initialises and shows the popup modelessly; it deletes itself once answered.
    void Create();

    static constexpr int kGrowthSteps = 30;
    static constexpr int kGrowthPeriodMs = 30;
    static constexpr int32_t kDefaultSnoozeSeconds = 300;

    uint32_t GetEventId() const { return m_eventId; }
    QRect FinalRect() const { return m_finalRect; }
    const QString& TimeLine() const { return m_timeLine; }
    const QString& Note() const { return m_note; }
    bool IsAnswered() const { return m_answered; }

    // Places the popup with its top-left corner here instead of in the middle of the screen;
    // it then grows around the middle of that place. Called before Create().
    void PlaceAt(const QPoint& topLeft);
    // Where the popup is meant to stand once grown.
    QRect FinalPlace() const;
    // Where a new popup of this size goes when the last one still open stands at last (null:
    // none is open): a little lower and to the right, back to the top or the left edge of area
    // before it would leave it.
    static QPoint NextPlace(const QRect& area, const QSize& size, const QRect& last);
    static constexpr int kCascadeStep = 28;
    int GrowthStep() const { return m_growthStep; }

    void OnSnooze();
    void OnAccept();
    void OnDelete();
    // One step of the growth; the 30 ms timer calls it.
    void GrowStep();

signals:
    // Snooze, Accept or Delete answered the popup; it closes now.
    void answered();

protected:
    // Enter, Escape and the close box do nothing: only the three answers close the popup.
    void OnOK() override {}
    void OnCancel() override {}
    bool TransferData() override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void CentreOnScreen();
    void KeepFinalSize();
    // The name in the name font, elided to the label's width.
    void ShowName();
    void Answered();

    IAppServices& m_services;
    int32_t m_snoozeSeconds = kDefaultSnoozeSeconds;
    QString m_name;
    QString m_note;
    QString m_timeLine;
    uint32_t m_eventId;
    uint32_t m_typeId;
    int m_reminder = 0;
    COleDateTime m_occurrence{0.0, COleDateTime::invalid};  // the one this reminder rang for
    QFont m_nameFont;
    QString m_sound;
    QRect m_finalRect;
    int m_growthStep = 0;
    bool m_minimisedWhileGrowing = false;
    bool m_sizeRepaired = false;
    int m_growthTimer = 0;
    bool m_placed = false;
    QPoint m_placeCentre;
    bool m_answered = false;

    QLabel* m_icon = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QPlainTextEdit* m_noteView = nullptr;
    QPushButton* m_snoozeButton = nullptr;
    CDurationEdit* m_snoozeField = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_acceptButton = nullptr;
};
