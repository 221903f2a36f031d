#pragma once
// The one "Missed reminders" window: the occurrences of repeating events that reminded while the
// program was not running or the computer slept, newest first, each with its type's icon, its
// name and its time. Later finds join the window that is open rather than opening another.

#include <QDialog>
#include <vector>

#include "MissedReminders.h"

class QTreeWidget;
class CEventList;

class CMissedDlg : public QDialog {
    Q_OBJECT
public:
    // The missed occurrences of the list's events between since and now, newest first.
    static std::vector<CMissedReminder> Collect(CEventList& events, const COleDateTime& since,
                                                const COleDateTime& now);
    // Lists missed in the open window, or in a new one. Nothing when missed is empty (or every
    // event of it is gone). Returns the window shown, or null.
    static CMissedDlg* ShowMissed(const std::vector<CMissedReminder>& missed);
    // The window while it is open.
    static CMissedDlg* Current();

    QTreeWidget* List() const { return m_list; }
    // The occurrences listed, in list order.
    const std::vector<CMissedReminder>& Listed() const { return m_listed; }

    void OnOpenCalendar();
    ~CMissedDlg() override;

private:
    CMissedDlg();
    // Adds what is not listed yet; false when nothing was added.
    bool Add(const std::vector<CMissedReminder>& missed);
    void Fill();

    QTreeWidget* m_list = nullptr;
    std::vector<CMissedReminder> m_listed;
};
