#pragma once
// The clock menu, which the tray icon shows too: a title band, Restore (drawn bold), Accept All
// while two or more reminder popups are open, New Event with a submenu of the event types, Option,
// Help, About and Exit. A menu is filled afresh at each opening, so it lists the types as they
// are now; opening one closes the coming-events popup.

#include <QObject>

class QMenu;
class QWidget;
class IAppServices;
class CEventToolTip;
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

    CClockMenu(IAppServices& services, CReminderPopups& popups, CEventToolTip& toolTip, QObject* parent = nullptr);

    // A new menu, filled, owned by parent.
    QMenu* Build(QWidget* parent);
    // Empties menu and fills it as the clock menu.
    void Fill(QMenu* menu);
    void OnCommand(int command);
    // "New Event" of the type at this position of the type list: the editor, without owner, on
    // the new record; confirmed, it is added and saved and the calendar's view reloads.
    void NewEventOfType(int position);

signals:
    // Exit was confirmed.
    void exitRequested();

private:
    void ConfirmExit();

    IAppServices& m_services;
    CReminderPopups& m_popups;
    CEventToolTip& m_toolTip;
};
