#pragma once
// The one "Missed reminders" window: the repeating events whose reminders came while the program
// was not running or the computer slept, one row for each event (its type's icon, its name, how
// many of its reminders were missed and the time of the last), latest first. Later finds join
// the window that is open rather than opening another.

#include <QDialog>
#include <unordered_map>
#include <vector>

#include "MissedReminders.h"

class QTreeWidget;

class CMissedDlg : public QDialog {
    Q_OBJECT
public:
    // Lists missed in the open window, or in a new one. Nothing when missed is empty (or every
    // event of it is gone). Returns the window shown, or null.
    static CMissedDlg* ShowMissed(const std::vector<CMissedReminder>& missed);
    // The window while it is open.
    static CMissedDlg* Current();

    QTreeWidget* List() const { return m_list; }
    // The events listed, in list order.
    const std::vector<CMissedReminder>& Listed() const { return m_listed; }

    void OnOpenCalendar();
    ~CMissedDlg() override;

private:
    CMissedDlg();
    // Adds what is not listed yet to the rows of its events; false when nothing was added.
    bool Add(const std::vector<CMissedReminder>& missed);
    void Fill();

    QTreeWidget* m_list = nullptr;
    std::vector<CMissedReminder> m_listed;
};
