/*
 * Builds the clock's menu and carries out what is picked in it. Fill() can run again on the same
 * menu: it drops the earlier entries and makes new ones, so the entries that depend on open
 * reminders and event types match the moment of filling. The entries' triggered signals meet in
 * OnCommand(), which first separates the range of type commands from the fixed ones. The work
 * itself goes to the services and the reminder popups, while exit is only announced by a signal
 * once the user has agreed.
 */
#include "ClockMenu.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include "AppServices.h"
#include "EventList.h"
#include "EventToolTip.h"
#include "EventTypeList.h"
#include "QvEvent.h"
#include "ReminderPopups.h"
#include "TypeIcons.h"
#include "TypeMenu.h"
#include "UiStrings.h"

CClockMenu::CClockMenu(IAppServices& services, CReminderPopups& popups, CEventToolTip& toolTip, QObject* parent)
    : QObject(parent), m_services(services), m_popups(popups), m_toolTip(toolTip) {}

QMenu* CClockMenu::Build(QWidget* parent) {
    auto* menu = new QMenu(parent);
    Fill(menu);
    return menu;
}

void CClockMenu::Fill(QMenu* menu) {
    // Submenus and title widgets of an earlier filling are children of the menu: drop them too.
    menu->clear();
    // Deletion is put off with deleteLater() because deleting a child at once would change the
    // list this loop is walking.
    for (QObject* child : menu->children()) {
        if (qobject_cast<QMenu*>(child) || qobject_cast<QAction*>(child)) child->deleteLater();
    }
    menu->setObjectName(QStringLiteral("ClockMenu"));
    // The coming-events popup stays above every window: it would cover the menu.
    connect(menu, &QMenu::aboutToShow, &m_toolTip, &CEventToolTip::Cancel, Qt::UniqueConnection);

    // The menu's title band.
    auto* title = new QLabel(UiStrings::Load(IDS_PRODUCT), menu);
    title->setObjectName(QStringLiteral("MenuTitle"));
    // Where the named face is missing, fontconfig would stand in a script face of its kind; the
    // style hint asks for a plain sans-serif instead.
    QFont titleFont;
    titleFont.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Arial")});
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(
        QStringLiteral("QLabel { color: white; padding: 3px 8px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #1c3f7a, stop:1 #6a8fcf); }"));
    auto* titleAction = new QWidgetAction(menu);
    // The action takes ownership of the label and deletes it along with itself.
    titleAction->setDefaultWidget(title);
    // Disabled, so that the band cannot be picked like an entry.
    titleAction->setEnabled(false);
    menu->addAction(titleAction);

    // The command number is stored twice: as the action's data, where it can be read from outside,
    // and in the connection, which is what a click uses. With this object as the connection's
    // context, an entry that outlives it triggers nothing.
    auto add = [this, menu](StringId textId, int command, const char* icon, int ownIcon) {
        QAction* action = menu->addAction(ThemedMenuIcon(icon, ownIcon), UiStrings::Load(textId));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    QAction* restore = add(IDS_CLOCK_RESTORE, kCmdRestore, "view-restore", kMenuRestore);
    menu->setDefaultAction(restore);  // drawn bold
    // Counted when the menu is filled: one open popup gives no such entry, two or more do. A popup
    // that opens later does not change a menu already filled.
    if (m_popups.OpenPopups().size() >= 2) {
        QAction* acceptAll =
            menu->addAction(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")), UiStrings::Load(IDS_ACCEPT_ALL));
        acceptAll->setObjectName(QStringLiteral("AcceptAll"));
        acceptAll->setData(int(kCmdAcceptAll));
        connect(acceptAll, &QAction::triggered, this, [this] { OnCommand(kCmdAcceptAll); });
    }

    QMenu* newEvent =
        menu->addMenu(ThemedMenuIcon("document-new", kMenuNewEvent), UiStrings::Load(IDS_CLOCK_NEW_EVENT));
    newEvent->setObjectName(QStringLiteral("NewEventMenu"));
    TypeMenu::Fill(newEvent);
    // The type entries come from TypeMenu::Fill() with their command as data. It is read here
    // once, so data changed after this loop would not reach OnCommand().
    for (QAction* action : newEvent->actions()) {
        if (action->isSeparator()) continue;
        const int command = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }

    add(IDS_CLOCK_OPTION, kCmdOption, "preferences-system", kMenuOption);
    add(IDS_CLOCK_HELP, kCmdHelp, "help-contents", kMenuHelp);
    add(IDS_ITEM_ABOUT, kCmdAbout, "help-about", kMenuAbout);
    menu->addSeparator();
    add(IDS_CLOCK_EXIT, kCmdExit, "application-exit", kMenuExit);
}

void CClockMenu::OnCommand(int command) {
    // Both ends belong to the range, and the offset from its start is the position in the type
    // list: kFirstTypeCommand + 2 stands for position 2, the third type.
    if (command >= TypeMenu::kFirstTypeCommand && command <= TypeMenu::kLastTypeCommand) {
        NewEventOfType(command - TypeMenu::kFirstTypeCommand);
        return;
    }
    switch (command) {
        case kCmdRestore:
            // The coming-events popup would cover the calendar window.
            m_toolTip.Cancel();
            m_services.OpenCalendarWindow();
            break;
        // Its number has to lie outside the type range, which is tested first and would otherwise
        // take it for a type.
        case TypeMenu::kCustomizeCommand:
            m_services.Run(IAppServices::Command::eventTypes);
            break;
        case kCmdOption:
            // Running the options opens the calendar window first, which the coming-events popup
            // would cover.
            m_toolTip.Cancel();
            m_services.Run(IAppServices::Command::options);
            break;
        case kCmdHelp:
            m_services.Run(IAppServices::Command::help);
            break;
        case kCmdAbout:
            m_services.Run(IAppServices::Command::about);
            break;
        case kCmdExit:
            ConfirmExit();
            break;
        case kCmdAcceptAll:
            m_popups.AcceptAll();
            break;
        case kCmdPrint:
            if (QWidget* calendar = m_services.CalendarWindow()) calendar->update();
            break;
        default:
            break;
    }
}

// Ends nothing itself: the signal goes out only on Yes, and whoever is connected to it ends the
// run.
void CClockMenu::ConfirmExit() {
    if (m_services.ShowId(IDS_EXIT_QUESTION, nullptr, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) ==
        QMessageBox::Yes) {
        emit exitRequested();
    }
}

void CClockMenu::NewEventOfType(int position) {
    CEventTypeList& types = GetEventTypeList();
    // The position was fixed when the menu was filled, and the list may have become shorter since.
    // With five types, 0 to 4 pass and 5 does nothing.
    if (position < 0 || static_cast<size_t>(position) >= types.GetCount()) return;
    const CEventType type = types.GetAt(position);
    CQvEvent event;
    // The name and type are set before the editor opens, so the user starts from the chosen type's
    // values.
    event.SetName(type.GetName());
    event.ApplyType(type.GetId());
    // The event stays a local object until the edit is confirmed, so a cancel leaves the list
    // untouched. If the list then refuses it, nothing is saved and no view is told.
    if (!m_services.EditEvent(nullptr, event, true)) return;
    if (!GetEventList().Add(event)) return;
    m_services.SaveEvents();
    m_services.TellViews(AppMessage::Refresh);
}
