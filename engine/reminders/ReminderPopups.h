#pragma once
// The reminder popups of the run and the "Missed reminders" list. Opens one popup for each due
// event the checker reports, each a little lower and to the right of the last still open so that
// all of them can be reached, answers them all at once on Accept All, and lists what reminded
// unseen while the program was off or the computer slept. It keeps the settings' LastSeen: the
// moment up to which everything unseen has been listed.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "MissedReminders.h"
#include "OleDateTime.h"

class IAppServices;
class CMissedLookBack;
class CReminderDlg;

class CReminderPopups : public QObject {
    Q_OBJECT
public:
    // LastSeen is saved at least this often while the program runs.
    static constexpr int kLastSeenSaveSeconds = 300;

    explicit CReminderPopups(IAppServices& services, QObject* parent = nullptr);
    ~CReminderPopups() override;

    // Opens the popup of a due reminder of an event (0 its record's own); an id no longer in the
    // event list opens nothing.
    void Open(uint32_t eventId, int reminder = 0);
    // The popups still waiting for an answer, oldest first.
    std::vector<CReminderDlg*> OpenPopups();
    // Accept on every open popup.
    void AcceptAll();

    // Lists in the "Missed reminders" window what reminded between since and now unseen, once
    // the look back, which runs on a thread of its own, has counted it. What an earlier look
    // back of this run saw is not counted again.
    void ShowMissed(const COleDateTime& since, const COleDateTime& now);
    // True while a look back is still counting.
    bool IsLookingBack() const { return !m_lookBacks.empty(); }
    // The wall clock jumped from before to after (the computer slept, or the clock was set).
    void OnTimeJump(const COleDateTime& before, const COleDateTime& after);
    // Moves LastSeen up to now, or to the start of a look back still counting; saves it when save
    // says so or when the last save is kLastSeenSaveSeconds old.
    void KeepLastSeen(const COleDateTime& now, bool save);
    // The end of the run: LastSeen stays where listing stopped (the exit sequence saves it with
    // the settings), and a look back still counting ends unlisted, so that the next start looks
    // back from where it began.
    void Finish();

signals:
    // A popup was made and shown.
    void popupOpened(CReminderDlg* popup);

private:
    void OnMissedFound(CMissedLookBack& lookBack, std::vector<CMissedReminder> missed);
    // The moment up to which everything unseen has been listed: now, or the start of the
    // earliest look back still counting.
    COleDateTime SeenUntil(const COleDateTime& now) const;

    IAppServices& m_services;
    std::vector<QPointer<CReminderDlg>> m_popups;
    COleDateTime m_lastSeenSaved{0.0, COleDateTime::invalid};
    std::vector<std::unique_ptr<CMissedLookBack>> m_lookBacks;
    std::vector<CUnseenSpan> m_lookedAt;  // by the look backs of this run
};
