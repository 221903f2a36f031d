#pragma once
// The clock menu, which the tray icon shows too: a title band, Restore (drawn bold), Accept All
// while two or more reminder popups are open, New Event with a submenu of the event types, Option,
// Help, About and Exit. A menu is filled afresh at each opening, so it lists the types as they
// are now; opening one closes the coming-events popup.

#include <QObject>
#include <functional>

class QMenu;
class QWidget;
class CEventToolTip;
class CQvEvent;
class CReminderPopups;

class CClockMenu : public QObject {
    Q_OBJECT
public:
    // Command ids of the menu.
    enum Command {
        kCmdRestore = 32771,
        kCmdOption = 32807,
        kCmdHelp = 57670,
        kCmdAbout = 32810,
        kCmdExit = 32774,
        kCmdPrint = 57607,
        kCmdAcceptAll = 33100,  // shown while two or more reminder popups are open
    };

    CClockMenu(CReminderPopups& popups, CEventToolTip& toolTip, QObject* parent = nullptr);

    // A new menu, filled, owned by parent.
    QMenu* Build(QWidget* parent);
    // Empties menu and fills it as the clock menu.
    void Fill(QMenu* menu);
    void OnCommand(int command);
    // "New Event" of the type at this position of the type list.
    void NewEventOfType(int position);

    // Opens the event editor on a new event; true when the user confirmed it. The program sets
    // it (the engine cannot know the dialogs); left unset, nothing is confirmed.
    std::function<bool(CQvEvent&)> editEvent;

signals:
    // Exit was confirmed.
    void exitRequested();

private:
    void ConfirmExit();

    CReminderPopups& m_popups;
    CEventToolTip& m_toolTip;
};
