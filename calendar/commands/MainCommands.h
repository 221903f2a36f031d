#pragma once
// The calendar window's commands: their texts, keys and pictures, the rules that enable and tick
// them, and the menus, toolbar actions and keys that carry them. Every way in (menu bar, context
// menu, toolbar, key) ends in one commandTriggered(id), and only for an enabled command.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

#include "Strings.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// What the rules look at: the shown pane and its selection.
struct CCommandContext {
    int view = 0;  // the shown view number, 0..5
    bool hasSelectedEvent = false;  // calendar view: an item is selected
    int selectedRows = 0;  // list view: rows selected
    int firstSelectedEnabled = -1;  // the (first) selected event: 1 enabled, 0 disabled, -1 none
    bool canUndo = false;  // a change of this run can be taken back
    bool canRedo = false;  // a change taken back can be made again
};

struct CCommandState {
    bool enabled = false;
    bool checked = false;
};

namespace MainCommands {

// The command's rule for enabling and ticking it: what the menus, keys and buttons show and do.
CCommandState StateOf(int id, const CCommandContext& context);

// The view a command shows (-1 for other commands) and the command that shows a view.
int ViewOfCommand(int id);
int CommandOfView(int view);

// The status-bar prompt (first line of the command's string), the tooltip (its second line, at
// most 79 characters) and the toolbar text (the part after its last line break).
QString Prompt(int id);
QString ToolTip(int id);
QString ButtonText(int id);
// The keys of the accelerator table that give the command.
QList<QKeySequence> Keys(int id);

}  // namespace MainCommands

class CMainCommands : public QObject {
    Q_OBJECT

public:
    // The actions carry their keys in window; context() is asked whenever states are brought up
    // to date.
    CMainCommands(QWidget* window, std::function<CCommandContext()> context);
    ~CMainCommands() override;

    // The action of a command as the menu bar and the toolbar show it; null for an unknown id.
    QAction* Action(int id) const;

    // The popups "&Event", "Ed&it", "&View", "&Tool" and "&Help".
    void FillMenuBar(QMenuBar* bar);
    // The context menu's "Event" popup, for one showing.
    QMenu* NewContextMenu(QWidget* parent);
    // A menu that lists the event types whenever it opens (the New submenus and the New button's
    // drop-down).
    QMenu* NewTypeMenu(QWidget* parent, const QString& title = QString());

    // Enables and ticks every action from the rules.
    void Update();
    // Carries out the command when its rule allows it; true when it was carried out.
    bool Run(int id);

signals:
    void commandTriggered(int id);

protected:
    // Keys of the accelerator table come before the menu bar's mnemonics (Alt+E is Week Day, not
    // the Event menu); greyed menu items show their prompts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* Make(int id, StringId textId);
    QAction* ActionOfKey(const QKeySequence& key) const;
    bool IsOurs(const QWidget* widget) const;
    void Apply(QAction* action, const CCommandContext& context) const;
    // Brings the menu's items up to date each time it opens.
    void Watch(QMenu* menu);

    QWidget* m_window;
    std::function<CCommandContext()> m_context;
    std::map<int, QAction*> m_actions;
};
