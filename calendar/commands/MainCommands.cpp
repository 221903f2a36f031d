/*
 * Turns command ids into shared actions, menus and keys for one window, with the rules for a
 * command's state kept in free functions that read only a context. The constructor builds one
 * action for each id in its table and keeps it in a map, from which menus take it and where keys
 * are looked up. A trigger goes through Run, which asks the context again and emits the signal
 * only if the rule allows the command. Menus refresh their items as they open; the shared actions
 * also change with Update. An application-wide event filter settles which keys belong to a text
 * field, a command or the focused widget.
 */
#include "MainCommands.h"

#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "CommandIcons.h"
#include "CommandIds.h"
#include "TypeMenu.h"
#include "UiStrings.h"

using namespace MainCmd;

namespace {

// ToolTip cuts a longer text at this length without an ellipsis.
constexpr int kMaxToolTip = 79;

struct ViewCommand {
    int view;
    int command;
};
// Read in both directions, by ViewOfCommand and CommandOfView. Each view and each command stands
// here once, so the two lookups are each other's inverse; a view added here also makes its action
// checkable.
constexpr ViewCommand kViewCommands[] = {
    {kViewDaily, kDaily},     {kViewWeekday, kWeekday}, {kViewWeekly, kWeekly},
    {kViewMonthly, kMonthly}, {kViewFind, kFind},       {kViewAllEvents, kAllEvents},
};

// A command's id is the id of its prompt's string. The strings of Goto Today and Goto This Day
// hold the title strip's "All" and the question before deleting several events, so their prompts
// live under ids of their own.
StringId PromptId(int id) {
    if (id == kGotoToday) return IDS_PROMPT_GOTO_TODAY;
    if (id == kGotoThisDay) return IDS_PROMPT_GOTO_THIS_DAY;
    // The number is taken as a string id as it is, so a new command needs its prompt stored under
    // the same number or a case of its own above.
    return StringId(id);
}

// A line break separates prompt, tooltip and button text. Splitting gives at least one part even
// for an empty text, which ButtonText relies on when it takes the last one.
QStringList PromptLines(int id) { return UiStrings::Load(PromptId(id)).split(QLatin1Char('\n')); }

// A menu text with the command's first key after a tab, where menus show keys; the texts of the
// menu bar name theirs already, those of the context menu and of the New submenus do not.
QString WithKey(const QString& text, int id) {
    // Only the first key is shown, so the order within Keys matters: Modify is shown with Ctrl+M,
    // and not with Return or Enter, which work too.
    const QList<QKeySequence> keys = MainCommands::Keys(id);
    if (keys.isEmpty()) return text;
    return text + QLatin1Char('\t') + keys.front().toString(QKeySequence::NativeText);
}

bool IsTextField(const QObject* widget) {
    // Spin boxes count as well because date and time editors derive from them. A null widget gives
    // false, as each cast then yields null.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// The keys a text field keeps for itself although a command has them too: selecting all,
// copying, pasting, cutting, undoing, redoing and deleting edit the text (not Accept, Print
// Preview, Undo, Redo or Delete), and Enter is the field's own (the Find pane's text searches on it).
bool IsFieldKey(const QKeyEvent& key) {
    // The keypad flag is dropped because the keypad's Enter carries it and would otherwise not
    // compare equal to no modifier.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
            return mods == Qt::ControlModifier;
        case Qt::Key_Z:
            return mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return mods == Qt::NoModifier;
        default:
            return false;
    }
}

}  // namespace

namespace MainCommands {

// Works from its arguments alone, so menus, keys and Run get the same answer for the same context.
// An id without a case keeps the default state, disabled and unticked, so a new command stays off
// until it has a rule here.
CCommandState StateOf(int id, const CCommandContext& c) {
    CCommandState s;
    const bool calendar = IsCalendarView(c.view);
    const bool eventSelected = calendar && c.hasSelectedEvent;
    // The entries of the type menus are numbered in one run that ends with Customize. They are
    // enabled in any view, so this range must not overlap the ids of the switch below.
    if (id >= kFirstType && id <= kCustomize) {
        s.enabled = true;
    } else {
        switch (id) {
            case kNew:
            case kGoto:
                s.enabled = c.view != kViewFind;
                break;
            case kModify:
                // Modify takes exactly one row of a list while Delete takes one or more: with
                // three rows selected, Modify is off and Delete is on.
                s.enabled = calendar ? c.hasSelectedEvent : c.selectedRows == 1;
                break;
            case kDelete:
                s.enabled = calendar ? c.hasSelectedEvent : c.selectedRows > 0;
                break;
            case kAccept:
            case kEnable:
            case kDisable:
                // Rows count only in All Events. In any other view that is not a calendar view
                // eventSelected is false, so these commands are off even with rows selected.
                s.enabled = c.view == kViewAllEvents ? c.selectedRows > 0 : eventSelected;
                // The tick follows the first selected event alone. With three rows of which the
                // first is disabled, Disable is ticked and Enable is not; the value -1 ticks
                // neither.
                if (s.enabled && id == kEnable) s.checked = c.firstSelectedEnabled == 1;
                if (s.enabled && id == kDisable) s.checked = c.firstSelectedEnabled == 0;
                break;
            case kPrevious:
            case kNext:
                // Outside the calendar views these are off, which lets eventFilter leave Page Up
                // and Page Down to the focused list.
                s.enabled = calendar;
                break;
            case kUndo:
                s.enabled = c.canUndo;
                break;
            case kRedo:
                s.enabled = c.canRedo;
                break;
            case kGotoThisDay:
                s.enabled = c.view == kViewWeekday || c.view == kViewWeekly || c.view == kViewMonthly ||
                            c.view == kViewAllEvents;
                break;
            case kDaily:
            case kWeekday:
            case kWeekly:
            case kMonthly:
            case kAllEvents:
            case kFind:
                s.enabled = true;
                s.checked = ViewOfCommand(id) == c.view;
                break;
            case kPrint:
            case kPrintPreview:
            case kImportHoliday:
            case kImportExp:
            case kImportTessivo:
            case kExport:
            case kExportICalendar:
            case kImportICalendar:
            case kBackup:
            case kRestore:
            case kClose:
            case kGotoToday:
            case kConflicts:
            case kOptions:
            case kHelp:
            case kAbout:
                s.enabled = true;
                break;
            default:
                break;  // no handler
        }
    }
    return s;
}

int ViewOfCommand(int id) {
    for (const ViewCommand& v : kViewCommands) {
        if (v.command == id) return v.view;
    }
    // Not 0, because view numbers start at 0 and callers test for view >= 0.
    return -1;
}

int CommandOfView(int view) {
    for (const ViewCommand& v : kViewCommands) {
        if (v.view == view) return v.command;
    }
    return 0;
}

QString Prompt(int id) { return PromptLines(id).value(0); }

// value() gives an empty string when the text has no second line, so such a command gets an empty
// tooltip rather than an out-of-range access.
QString ToolTip(int id) { return PromptLines(id).value(1).left(kMaxToolTip); }

// For a text of a single line this is the same line that Prompt returns.
QString ButtonText(int id) { return PromptLines(id).last(); }

// No key is given to two commands, and this must stay so: ActionOfKey returns the first match, and
// Qt treats a shortcut shared by two enabled actions in one window as ambiguous and triggers
// neither.
QList<QKeySequence> Keys(int id) {
    switch (id) {
        case kNew:
            return {QKeySequence(Qt::CTRL | Qt::Key_N)};
        case kModify:
            return {QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
        case kDelete:
            return {QKeySequence(Qt::Key_Delete)};
        case kAccept:
            return {QKeySequence(Qt::CTRL | Qt::Key_A)};
        case kEnable:
            return {QKeySequence(Qt::CTRL | Qt::Key_E)};
        case kDisable:
            return {QKeySequence(Qt::CTRL | Qt::Key_D)};
        case kPrint:
            return {QKeySequence(Qt::CTRL | Qt::Key_P)};
        case kPrintPreview:
            return {QKeySequence(Qt::CTRL | Qt::Key_V)};
        case kDaily:
            return {QKeySequence(Qt::ALT | Qt::Key_D)};
        case kWeekday:
            return {QKeySequence(Qt::ALT | Qt::Key_E)};
        case kWeekly:
            return {QKeySequence(Qt::ALT | Qt::Key_W)};
        // The menu promises Alt+M, so the key gives it.
        case kMonthly:
            return {QKeySequence(Qt::ALT | Qt::Key_M)};
        case kAllEvents:
            return {QKeySequence(Qt::ALT | Qt::Key_A)};
        case kFind:
            return {QKeySequence(Qt::Key_F3)};
        case kGotoToday:
            return {QKeySequence(Qt::CTRL | Qt::Key_T)};
        case kGotoThisDay:
            return {QKeySequence(Qt::CTRL | Qt::Key_I)};
        case kGoto:
            return {QKeySequence(Qt::CTRL | Qt::Key_G)};
        // The page keys step the calendar views by their period; the scroll bar still pages.
        case kPrevious:
            return {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_PageUp)};
        case kNext:
            return {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_PageDown)};
        case kUndo:
            return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
        case kRedo:
            return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        case kOptions:
            return {QKeySequence(Qt::CTRL | Qt::Key_O)};
        case kHelp:
            return {QKeySequence(Qt::Key_F1)};
        default:
            return {};
    }
}

}  // namespace MainCommands

// The window is also the QObject parent, so it deletes this object with itself. context is called
// before the constructor returns, by the Update at its end, so whatever it reads must be ready by
// then.
CMainCommands::CMainCommands(QWidget* window, std::function<CCommandContext()> context)
    : QObject(window), m_window(window), m_context(std::move(context)) {
    const struct {
        int id;
        StringId text;
    } commands[] = {
        {kNew, IDS_ITEM_NEW},
        {kModify, IDS_ITEM_MODIFY},
        {kDelete, IDS_ITEM_DELETE},
        {kAccept, IDS_ITEM_ACCEPT},
        {kEnable, IDS_ITEM_ENABLE},
        {kDisable, IDS_ITEM_DISABLE},
        {kPrint, IDS_ITEM_PRINT},
        {kPrintPreview, IDS_ITEM_PRINT_PREVIEW},
        {kImportHoliday, IDS_ITEM_IMPORT_HOLIDAY},
        {kImportExp, IDS_ITEM_IMPORT_EXP},
        {kImportTessivo, IDS_ITEM_IMPORT_TESSIVO},
        {kExport, IDS_ITEM_EXPORT},
        {kExportICalendar, IDS_ITEM_EXPORT_ICALENDAR},
        {kImportICalendar, IDS_ITEM_IMPORT_ICALENDAR},
        {kBackup, IDS_ITEM_BACKUP},
        {kRestore, IDS_ITEM_RESTORE},
        {kClose, IDS_ITEM_CLOSE},
        {kDaily, IDS_ITEM_DAILY},
        {kWeekday, IDS_ITEM_WEEKDAY},
        {kWeekly, IDS_ITEM_WEEKLY},
        {kMonthly, IDS_ITEM_MONTHLY},
        {kAllEvents, IDS_ITEM_ALL_EVENTS},
        {kFind, IDS_ITEM_FIND},
        {kGotoToday, IDS_ITEM_GOTO_TODAY},
        {kGotoThisDay, IDS_ITEM_GOTO_THIS_DAY},
        {kGoto, IDS_ITEM_GOTO},
        {kConflicts, IDS_CONFLICTS_MENU},
        {kPrevious, IDS_ITEM_PREVIOUS},
        {kNext, IDS_ITEM_NEXT},
        {kUndo, IDS_ITEM_UNDO},
        {kRedo, IDS_ITEM_REDO},
        {kOptions, IDS_ITEM_OPTIONS},
        {kHelp, IDS_ITEM_HELP},
        {kAbout, IDS_ITEM_ABOUT},
    };
    for (const auto& c : commands) {
        QAction* action = Make(c.id, c.text);
        action->setIconText(MainCommands::ButtonText(c.id));
        action->setToolTip(MainCommands::ToolTip(c.id));
        const QList<QKeySequence> keys = MainCommands::Keys(c.id);
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            // The menu's text already names the key.
            action->setShortcutVisibleInContextMenu(false);
            // A shortcut works only while its action belongs to a widget of the window. Adding it
            // to the window itself keeps the key alive whether or not a menu or toolbar holds the
            // action.
            window->addAction(action);
        }
        const int view = MainCommands::ViewOfCommand(c.id);
        // Apply ticks only checkable actions, so this has to be set before Update runs.
        if (view >= 0) action->setCheckable(true);
        if (c.id == kEnable || c.id == kDisable) action->setCheckable(true);
        m_actions[c.id] = action;
    }
    // Installed on the application because the keys arrive at whichever child has the focus and
    // the mouse moves at the menus. The filter therefore sees the events of other windows too and
    // has to sort them out itself.
    qApp->installEventFilter(this);
    Update();
}

CMainCommands::~CMainCommands() {
    // The application object may already be gone when the window is destroyed late in shutdown,
    // and qApp is then null.
    if (qApp) qApp->removeEventFilter(this);
}

// The action is owned by this object. Its id is stored as data, from which Apply finds the rule,
// and is also captured for Run, so both must be the same number.
QAction* CMainCommands::Make(int id, StringId textId) {
    auto* action = new QAction(CommandIcons::Icon(id), UiStrings::Load(textId), this);
    action->setData(id);
    action->setStatusTip(MainCommands::Prompt(id));
    // A disabled icon in the menus stays recognisable.
    action->setIconVisibleInMenu(true);
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    return action;
}

QAction* CMainCommands::Action(int id) const {
    const auto it = m_actions.find(id);
    // Type ids are not in the map, as their actions belong to the type menus; they give null here
    // like any unknown id.
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainCommands::FillMenuBar(QMenuBar* bar) {
    QMenu* event = bar->addMenu(UiStrings::Load(IDS_MENU_EVENT));
    event->setObjectName(QStringLiteral("EventMenu"));
    // New appears as a submenu of types instead of its shared action, so its key has to be written
    // into the title by hand. The action itself still carries the key through the window.
    QMenu* newMenu = NewTypeMenu(event, WithKey(UiStrings::Load(IDS_ITEM_NEW), kNew));
    newMenu->setObjectName(QStringLiteral("NewMenu"));
    event->addMenu(newMenu);
    event->addAction(Action(kModify));
    event->addAction(Action(kDelete));
    event->addSeparator();
    event->addAction(Action(kAccept));
    event->addAction(Action(kEnable));
    event->addAction(Action(kDisable));
    event->addSeparator();
    event->addAction(Action(kPrint));
    event->addAction(Action(kPrintPreview));
    event->addSeparator();
    QMenu* import = event->addMenu(UiStrings::Load(IDS_MENU_IMPORT));
    import->setObjectName(QStringLiteral("ImportMenu"));
    import->addAction(Action(kImportHoliday));
    import->addAction(Action(kImportExp));
    import->addAction(Action(kImportTessivo));
    import->addAction(Action(kImportICalendar));
    // The submenu needs its own watch, because the one on the Event menu passes over entries that
    // open a submenu.
    Watch(import);
    event->addAction(Action(kExport));
    event->addAction(Action(kExportICalendar));
    event->addSeparator();
    event->addAction(Action(kBackup));
    event->addAction(Action(kRestore));
    event->addSeparator();
    event->addAction(Action(kClose));
    Watch(event);

    QMenu* edit = bar->addMenu(UiStrings::Load(IDS_MENU_EDIT));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(Action(kUndo));
    edit->addAction(Action(kRedo));
    Watch(edit);

    QMenu* view = bar->addMenu(UiStrings::Load(IDS_MENU_VIEW));
    view->setObjectName(QStringLiteral("ViewMenu"));
    for (int id : {kDaily, kWeekday, kWeekly, kMonthly, kAllEvents, kFind}) view->addAction(Action(id));
    view->addSeparator();
    for (int id : {kGotoToday, kGotoThisDay, kGoto}) view->addAction(Action(id));
    view->addSeparator();
    for (int id : {kPrevious, kNext}) view->addAction(Action(id));
    view->addSeparator();
    view->addAction(Action(kConflicts));
    Watch(view);

    QMenu* tool = bar->addMenu(UiStrings::Load(IDS_MENU_TOOL));
    tool->setObjectName(QStringLiteral("ToolMenu"));
    tool->addAction(Action(kOptions));
    Watch(tool);

    QMenu* help = bar->addMenu(UiStrings::Load(IDS_MENU_HELP));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(Action(kHelp));
    help->addAction(Action(kAbout));
    Watch(help);
}

// The items are new actions rather than the shared ones because their texts differ. They show
// their key as text only and set no shortcut, which would compete with the shared action's. The
// menu owns them, so they go when it is deleted.
QMenu* CMainCommands::NewContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ContextMenu"));
    menu->addMenu(NewTypeMenu(menu, WithKey(UiStrings::Load(IDS_ITEM_NEW), kNew)));
    auto add = [this, menu](int id, StringId text) {
        QAction* action = menu->addAction(CommandIcons::Icon(id), WithKey(UiStrings::Load(text), id));
        action->setData(id);
        action->setStatusTip(MainCommands::Prompt(id));
        // Set before the menu opens, since Apply leaves the tick of an action that is not
        // checkable alone.
        action->setCheckable(id == kEnable || id == kDisable);
        connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    };
    add(kModify, IDS_CONTEXT_MODIFY);
    add(kDelete, IDS_CONTEXT_DELETE);
    menu->addSeparator();
    add(kAccept, IDS_CONTEXT_ACCEPT);
    add(kEnable, IDS_CONTEXT_ENABLE);
    add(kDisable, IDS_CONTEXT_DISABLE);
    menu->addSeparator();
    add(kGotoToday, IDS_CONTEXT_GOTO_TODAY);
    add(kGotoThisDay, IDS_CONTEXT_GOTO_THIS_DAY);
    add(kGoto, IDS_CONTEXT_GOTO);
    Watch(menu);
    return menu;
}

QMenu* CMainCommands::NewTypeMenu(QWidget* parent, const QString& title) {
    auto* menu = new QMenu(title, parent);
    menu->setIcon(CommandIcons::Icon(kNew));
    menu->menuAction()->setStatusTip(MainCommands::Prompt(kNew));
    // The types are read afresh each time the menu opens: the list may have changed since.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // Filling comes first, since the loop below works on the entries it puts in. Each opening
        // connects the entries it finds, so Fill must supply new actions: one kept from the last
        // opening would run its command twice.
        TypeMenu::Fill(menu);
        const CCommandContext context = m_context();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const int id = action->data().toInt();
            Apply(action, context);
            connect(action, &QAction::triggered, this, [this, id] { Run(id); });
        }
    });
    return menu;
}

// Covers the shared actions and those of the context menu alike, since both carry their id as
// data. The context is asked once for each opening, so all items are judged by the same selection.
void CMainCommands::Watch(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const CCommandContext context = m_context();
        for (QAction* action : menu->actions()) {
            // Separators and submenu titles carry no command id, so the rules have nothing to
            // judge them by.
            if (!action->isSeparator() && action->menu() == nullptr) Apply(action, context);
        }
    });
}

void CMainCommands::Apply(QAction* action, const CCommandContext& context) const {
    const CCommandState state = MainCommands::StateOf(action->data().toInt(), context);
    action->setEnabled(state.enabled);
    // setChecked does not emit triggered, so bringing a tick up to date never runs the command.
    if (action->isCheckable()) action->setChecked(state.checked);
}

// Needed after a change of view or selection, because keys and toolbar buttons go by the enabled
// flag set here. It also restores ticks: Qt flips a checkable action when it is clicked, so
// choosing the view already shown would leave it unticked.
void CMainCommands::Update() {
    const CCommandContext context = m_context();
    for (const auto& [id, action] : m_actions) Apply(action, context);
}

bool CMainCommands::Run(int id) {
    // A command that its rule disables is not carried out, however it was given.
    if (!MainCommands::StateOf(id, m_context()).enabled) {
        // The command was offered although its rule forbids it, so the actions were out of date;
        // they are brought in line before the refusal is reported.
        Update();
        return false;
    }
    // True tells that the signal went out, not that the command succeeded or that the user did not
    // cancel it.
    emit commandTriggered(id);
    return true;
}

// Climbs from the widget to the top, so a submenu is found through the menus that own it. Null
// gives false.
bool CMainCommands::IsOurs(const QWidget* widget) const {
    // A menu is a window of its own, so its owner is found along the parents, not by window().
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == m_window) return true;
    }
    return false;
}

QAction* CMainCommands::ActionOfKey(const QKeySequence& key) const {
    for (const auto& [id, action] : m_actions) {
        // The whole sequence must match, modifiers included: Ctrl+Z finds Undo and Ctrl+Shift+Z
        // finds Redo.
        if (action->shortcuts().contains(key)) return action;
    }
    return nullptr;
}

// A key arrives first as ShortcutOverride, where accepting it keeps it from the shortcut map, and
// then as KeyPress. Alt+E, for example, is accepted in the first step while Week Day is enabled,
// and the second step triggers the action. Returning true ends the event here; false lets it go on
// as usual.
bool CMainCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // Qt tells the prompt only of enabled items; a greyed one says what it would do too.
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu != nullptr && IsOurs(menu)) {
            QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (action != nullptr && !action->isEnabled() && !action->isSeparator()) action->showStatusText(m_window);
        }
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The application filter also sees objects that are not widgets, such as the native window,
    // and the widgets of dialogs. Keys there must not run commands of this window.
    if (widget == nullptr || widget->window() != m_window) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride && IsTextField(widget) && IsFieldKey(*key)) {
        // Accepting the override hands the key to the field instead of the window's shortcut.
        event->accept();
        return true;
    }
    QAction* action = ActionOfKey(QKeySequence(key->keyCombination()));
    if (event->type() == QEvent::ShortcutOverride && action != nullptr && !action->isEnabled() &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A plain key whose command is off here is the focused widget's: Page Up and Page Down
        // page a list, where they step no view.
        event->accept();
        return true;
    }
    // Only Alt keys can meet a menu-bar mnemonic; every other key goes the ordinary way.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    // Without an enabled command the key stays with the menu bar: no command has Alt+V, so it can
    // open a menu with that mnemonic.
    if (action == nullptr || !action->isEnabled()) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a key press here rather than left to the shortcut map, where the mnemonic of
        // the Event menu would make Alt+E ambiguous.
        event->accept();
        return true;
    }
    // Going through the action keeps one path to Run, which checks the rule once more. The event
    // ends here so that the mnemonic does not act on the same key.
    action->trigger();
    return true;
}
