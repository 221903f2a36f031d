// The calendar window's event commands as a user gives them: keys, menus, the toolbar's New
// drop-down, the context menu and double clicks; what each does to the event list, the events
// file and the shown pane; when they are greyed and ticked.
#include <gmock/gmock.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolButton>
#include <deque>

#include "DateTimeEdit.h"
#include "CommandIds.h"
#include "DailyView.h"
#include "DeleteEventsDlg.h"
#include "EventCommands.h"
#include "EventDlg.h"
#include "EventListModel.h"
#include "EventUndo.h"
#include "EventListView.h"
#include "FindDlg.h"
#include "ListPanes.h"
#include "MainCommands.h"
#include "MainToolBar.h"
#include "MainWnd.h"
#include "MonthlyView.h"
#include "OccurrenceScopeDlg.h"
#include "PrintCommands.h"
#include "SelectDateDlg.h"
#include "ViewTitleBar.h"
#include "WeekdayView.h"
#include "WeeklyView.h"
#include "dialogs/DialogTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Answers the modal dialogs that open, in order, one step each; a dialog that opens when no step
// is left is a failure and is cancelled, so that the test goes on.
class CDialogScript {
public:
    using Step = std::function<void(QWidget*)>;

    // The timer fires every 5 ms, also inside the nested event loop of a modal dialog. That is
    // what lets a test answer a dialog while its own code is still held up in the call that opened
    // it.
    explicit CDialogScript(std::deque<Step> steps = {}) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    // Steps left over mean that expected dialogs never came up. A script put in an inner block is
    // checked here right after the command that should have opened them, before the test goes on
    // to compare results.
    ~CDialogScript() { EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " dialogs did not open"; }

    void Add(Step step) { m_steps.push_back(std::move(step)); }
    int Seen() const { return m_seen; }

private:
    // Deals with at most one dialog per tick. A tick without a visible modal dialog does nothing,
    // a dialog seen on the last tick only has its waiting time counted, and a new one gets the
    // front step.
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (dialog == m_last) {
            // A step that did not close its dialog must not hang the test.
            if (++m_waited > 2000) {
                // At 5 ms a tick, more than 2000 ticks are about ten seconds. Rejecting the dialog
                // ends its nested loop, so the test fails with a message and carries on.
                ADD_FAILURE() << "dialog " << dialog->objectName().toStdString() << " stayed open";
                dialog->reject();
            }
            return;
        }
        // Remembered before the step runs, so that later ticks finding the same dialog still open
        // count its waiting time and do not spend the next step on it.
        m_last = dialog;
        m_waited = 0;
        ++m_seen;
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
            dialog->reject();
            return;
        }
        // The step leaves the queue before it runs. It counts as used even when it fails halfway,
        // and it may add further steps without disturbing itself.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(dialog);
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    // Becomes null when the dialog is destroyed, so a later dialog that happens to get the same
    // address is still taken for a new one.
    QPointer<QDialog> m_last;
    int m_waited = 0;
    int m_seen = 0;
};

// A Delete Events answer; the message it was asked with is kept.
CDialogScript::Step Answer(const ControlId& button, QStringList* messages) {
    // The list is kept as a bare pointer and written when the dialog opens, so it must outlive the
    // script. A failed ASSERT_NE leaves just this step; the dialog then stays open until Poll
    // gives up on it and rejects it.
    return [button, messages](QWidget* dialog) {
        auto* question = qobject_cast<CDeleteEventsDlg*>(dialog);
        ASSERT_NE(question, nullptr) << dialog->objectName().toStdString();
        messages->push_back(question->Message());
        Click(dialog, button);
    };
}

// A Repeating Event answer; the message it was asked with is kept.
CDialogScript::Step Scope(const ControlId& button, QStringList* messages = nullptr) {
    // Works like Answer, but the list may be null where a test does not care about the question's
    // wording.
    return [button, messages](QWidget* dialog) {
        auto* question = qobject_cast<COccurrenceScopeDlg*>(dialog);
        ASSERT_NE(question, nullptr) << dialog->objectName().toStdString();
        if (messages) messages->push_back(question->Message());
        Click(dialog, button);
    };
}

// Runs a real CMainWnd and gives the tests the user's means: selecting an event, pressing keys,
// opening menus. Results are read back in three places that can differ: the event list in memory,
// the shown view or list model, and the events file loaded afresh.
class EventCommandsTest : public EngineTest {
protected:
    EventCommandsTest() {
        // The calendar window and the event editor the program names.
        windows.makeCalendarWindow = [this](IAppServices& s) { return new CMainWnd(s, lastCalendarDate); };
        windows.editEvent = &EditEvent;
        // The order matters to the tests that name a type by its position: firstType is at
        // position 0 and is what a plain New uses, secondType is at position 1.
        firstType = AddType("Meeting", 2);
        secondType = AddType("Birthday", 1);
        // Drops whatever was reported during setup, so that a test which compares boxes sees its
        // own messages alone.
        boxes.clear();
    }
    ~EventCommandsTest() override {
        if (window) window->close();
        // No event loop runs here, so deletions that closing has posted are carried out by hand.
        // They must happen now, while the members the window was given, such as lastCalendarDate,
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the window as the Restore command does.
    CMainWnd* Open() {
        services.OpenCalendarWindow();
        // The cast relies on the constructor's makeCalendarWindow, which builds a CMainWnd.
        window = static_cast<CMainWnd*>(services.CalendarWindow());
        // Keys are sent to the focus widget, and there is none until the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Replaces the event editor: records what it was given and confirms, after edit has
    // changed the event, unless confirm is cleared.
    void FakeEditor(std::function<void(CQvEvent&)> edit = nullptr) {
        window->EventCommands()->SetEditor([this, edit](QWidget* parent, CQvEvent& event, bool isNew) {
            // The copy is taken before edit runs, so edited holds what the command handed to the
            // editor, not what came out of it. Both confirm and the window are read through the
            // fixture at the time of the call, so a test can clear confirm after installing the
            // editor.
            edited.push_back(event);
            editedAsNew.push_back(isNew);
            EXPECT_EQ(parent, window.data());
            if (edit) edit(event);
            return confirm;
        });
    }

    // Brings the commands' states up to date, as the event loop does after every input.
    static void Settle() { QCoreApplication::processEvents(); }

    // Clicks the event's item in the shown calendar view, as the user selects it.
    void SelectEvent(uint32_t id) {
        // Needs the window open on one of the calendar views, with the event on the date shown. It
        // finds the item's rectangle, turns its centre into a viewport point and clicks there.
        CBaseView* view = window->CurrentCalendarView();
        ASSERT_TRUE(IsCalendarView(window->ShownView()));
        const CRect rect = ItemRect(view, id);
        ASSERT_FALSE(rect.IsEmpty()) << "no item for " << id;
        // Items of the Daily and Week Day views are placed on the full scrolled day, so the scroll
        // position has to be subtracted to get a viewport point. The rectangles of the other two
        // views are used as they are.
        const bool scrolled = qobject_cast<CDailyView*>(view) || qobject_cast<CWeekdayView*>(view);
        // Brings the item to about 20 pixels below the top. The point below is computed from the
        // position read back, not from the one requested, because an item near the top of the day
        // asks for 0.
        if (scrolled) view->SetScrollPos(std::max(0, rect.top - 20));
        const QPoint at((rect.left + rect.right) / 2,
                        (rect.top + rect.bottom) / 2 - (scrolled ? view->ScrollPos() : 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
        // A failed ASSERT_ leaves only this function, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(view->GetSelectedEventId(), id);
    }

    // Searches the view slot by slot, cell by cell or day by day and returns the first item of the
    // event, in the view's own item coordinates. The rectangle is empty when the event is not
    // shown or the view is none of the four kinds.
    static CRect ItemRect(CBaseView* view, uint32_t id) {
        auto find = [id](const auto& items) {
            for (const auto& item : items) {
                if (item.eventId == id) return item.rect;
            }
            return CRect();
        };
        CRect found;
        // The first hit wins. A repeating or multi-day event can have items in several cells, and
        // a test that needs a particular day looks that cell up itself.
        auto keep = [&found](const CRect& r) {
            if (found.IsEmpty()) found = r;
        };
        if (auto* daily = qobject_cast<CDailyView*>(view)) {
            for (int s = 0; s < 48; ++s) keep(find(daily->SlotItems(s)));
        } else if (auto* weekday = qobject_cast<CWeekdayView*>(view)) {
            for (int r = 0; r < 48; ++r) {
                for (int c = 0; c < 5; ++c) keep(find(weekday->CellItems(r, c)));
            }
        } else if (auto* weekly = qobject_cast<CWeeklyView*>(view)) {
            for (int d = 0; d < 7; ++d) keep(find(weekly->DayItems(d)));
        } else if (auto* monthly = qobject_cast<CMonthlyView*>(view)) {
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 7; ++c) keep(find(monthly->CellItems(r, c)));
            }
        }
        return found;
    }

    // Reads the Daily view; for another view the result is empty. The ids come in slot order, so
    // an event at 15:00 stands before one at 16:00.
    std::vector<uint32_t> ShownIds() const {
        std::vector<uint32_t> ids;
        CBaseView* view = window->CurrentCalendarView();
        for (int s = 0; s < 48; ++s) {
            if (auto* daily = qobject_cast<CDailyView*>(view)) {
                for (const CEventItem& item : daily->SlotItems(s)) ids.push_back(item.eventId);
            }
        }
        return ids;
    }

    CEventListView& List() const { return *window->Lists()->AllEventsList(); }
    CEventListModel& Model() const { return *window->Lists()->AllEventsModel(); }
    // The ids follow the present row order, so comparing the result also checks the sorting.
    static std::vector<uint32_t> Rows(const CEventListModel& model) {
        std::vector<uint32_t> ids;
        for (int row = 0; row < model.Count(); ++row) {
            uint32_t id = 0;
            model.EventOfRow(row, id);
            ids.push_back(id);
        }
        return ids;
    }

    // The names of the events the events file holds now, in the order of ids; the file holds
    // no others.
    static std::vector<std::string> NamesInFile(std::initializer_list<uint32_t> ids) {
        // A new list loaded from disk, so that a change made only in memory cannot pass for a
        // saved one.
        CEventList fromFile;
        fromFile.LoadFile();
        std::vector<std::string> names;
        for (uint32_t id : ids) {
            CQvEvent e;
            if (fromFile.Lookup(id, e)) names.push_back(e.GetName());
        }
        // An id missing from the file is merely left out of the names. An event in the file beyond
        // the given ids makes the two counts differ and fails here.
        EXPECT_EQ(fromFile.GetCount(), names.size());
        return names;
    }
    // An id that is not in the file is recorded as a failure and yields a default event, so the
    // caller still runs on and its own comparisons fail as well.
    static CQvEvent InFile(uint32_t id) {
        CEventList fromFile;
        fromFile.LoadFile();
        CQvEvent e;
        EXPECT_TRUE(fromFile.Lookup(id, e)) << id;
        return e;
    }

    // Sends the key to whatever has the focus, as a keyboard would. A text field can therefore
    // claim it before it becomes a command, which is what some of the tests are about.
    void Key(QKeyCombination key) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            // The offscreen platform gives the activation back to no window once a dialog closes;
            // a window manager gives it to the calendar window.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            focus = QApplication::focusWidget();
        }
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        Settle();
    }

    // The recurrence has a start of its own, copied from the event's, so the event's start must be
    // set before this is called.
    static void MakeDaily(CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    }

    // The date every calendar window of the run starts from.
    COleDateTime lastCalendarDate;
    // Turns null when the window is deleted, so the destructor can ask it whether there is still
    // something to close.
    QPointer<CMainWnd> window;
    uint32_t firstType = 0;
    uint32_t secondType = 0;
    std::vector<CQvEvent> edited;
    std::vector<bool> editedAsNew;
    bool confirm = true;
};

TEST_F(EventCommandsTest, EachPaneEnablesTheCommandsByItsRulesAndFindGreysNewAcceptEnableDisableAndGoto) {
    const uint32_t id = AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0));
    CMainWnd* w = Open();
    // Should one of the greyed commands get through, the fake editor records the call in edited,
    // where the end of the test looks for it.
    FakeEditor();
    const int ids[] = {MainCmd::kNew,    MainCmd::kModify,  MainCmd::kDelete, MainCmd::kAccept,
                       MainCmd::kEnable, MainCmd::kDisable, MainCmd::kGoto,   MainCmd::kGotoThisDay};
    struct Case {
        int view;
        bool select;
        bool enabled[8];  // in the order of ids
    };
    // Some rows are easy to get wrong. Goto This Day is off in the Daily pane even with a
    // selection, yet on in the Monthly and All Events panes without one. In the Find pane a
    // selected result turns on Modify and Delete and nothing else.
    const Case cases[] = {
        {kViewDaily, false, {true, false, false, false, false, false, true, false}},
        {kViewDaily, true, {true, true, true, true, true, true, true, false}},
        {kViewWeekday, true, {true, true, true, true, true, true, true, true}},
        {kViewWeekly, true, {true, true, true, true, true, true, true, true}},
        {kViewMonthly, false, {true, false, false, false, false, false, true, true}},
        {kViewMonthly, true, {true, true, true, true, true, true, true, true}},
        {kViewFind, false, {false, false, false, false, false, false, false, false}},
        {kViewFind, true, {false, true, true, false, false, false, false, false}},
        {kViewAllEvents, false, {true, false, false, false, false, false, true, true}},
        {kViewAllEvents, true, {true, true, true, true, true, true, true, true}},
    };
    // Nothing here clears a selection, so where a pane has both cases, the one without a selection
    // comes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.select ? " with" : " without") << " a selection");
        w->ShowView(c.view);
        if (c.select) {
            if (IsCalendarView(c.view)) {
                ASSERT_NO_FATAL_FAILURE(SelectEvent(id));
            } else {
                // The lists are given a row instead of a click; with a single event stored, that
                // is row 0.
                window->Lists()->ListOf(c.view)->selectRow(0);
            }
        }
        Settle();
        for (size_t i = 0; i < std::size(ids); ++i) {
            EXPECT_EQ(w->Commands()->Action(ids[i])->isEnabled(), c.enabled[i]) << ids[i];
        }
        // The toolbar's buttons follow the same rules.
        EXPECT_EQ(w->ToolBar()->Button(MainCmd::kNew)->isEnabled(), c.enabled[0]);
        EXPECT_EQ(w->ToolBar()->Button(MainCmd::kModify)->isEnabled(), c.enabled[1]);
        EXPECT_EQ(w->ToolBar()->Button(MainCmd::kDelete)->isEnabled(), c.enabled[2]);
    }

    // In the Find pane, with a result selected and the focus on the results, the keys of the
    // greyed commands do nothing: no editor, no date dialog, no change.
    w->ShowView(kViewFind);
    CEventListView* results = w->Lists()->ListOf(kViewFind);
    results->selectRow(0);
    results->setFocus();
    Settle();
    // It has no steps, so a dialog opened by one of the keys below counts as a failure and is
    // closed.
    CDialogScript none;
    for (QKeyCombination key : {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_D,
                                Qt::CTRL | Qt::Key_G, Qt::CTRL | Qt::Key_I}) {
        Key(key);
    }
    // The checks match the keys: New would leave an entry in edited, Disable would clear the
    // enabled flag, Accept would change the state, and Goto This Day would switch to the Daily
    // pane. The date dialog of Goto is caught by the script above.
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(Stored(id).GetEnabled(), 1);
    EXPECT_EQ(Stored(id).GetState(), kActive);
    EXPECT_EQ(w->ShownView(), kViewFind);
}

TEST_F(EventCommandsTest, DisableTicksDisableUnticksEnableAndIsSavedAtOnceInEveryPane) {
    const uint32_t id = AddEvent("Yoga", COleDateTime(2027, 3, 10, 18, 0, 0));
    CMainWnd* w = Open();
    ASSERT_NO_FATAL_FAILURE(SelectEvent(id));
    // These actions are kept for the whole test: the same two objects have to show the right ticks
    // for a calendar view and for the list.
    QAction* enable = w->Commands()->Action(MainCmd::kEnable);
    QAction* disable = w->Commands()->Action(MainCmd::kDisable);
    EXPECT_TRUE(enable->isChecked());
    EXPECT_FALSE(disable->isChecked());

    Key(Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(Stored(id).GetEnabled(), 0);
    EXPECT_EQ(InFile(id).GetEnabled(), 0);  // not left for a later save
    EXPECT_TRUE(disable->isChecked());
    EXPECT_FALSE(enable->isChecked());
    // The selection stays, so the context menu ticks the same.
    ASSERT_EQ(w->CurrentCalendarView()->GetSelectedEventId(), id);
    QMenu* context = w->Commands()->NewContextMenu(w);
    // The menu is never popped up here, so the signal that a real opening would send is given by
    // hand before the ticks are read.
    emit context->aboutToShow();
    for (QAction* a : context->actions()) {
        const int command = a->data().toInt();
        if (command == MainCmd::kDisable || command == MainCmd::kEnable) {
            EXPECT_EQ(a->isChecked(), command == MainCmd::kDisable);
        }
    }
    delete context;

    // Enable from the Event menu.
    enable->trigger();
    Settle();
    EXPECT_EQ(InFile(id).GetEnabled(), 1);
    EXPECT_TRUE(enable->isChecked());
    EXPECT_FALSE(disable->isChecked());

    // The same in the All Events list, for every selected row.
    const uint32_t second = AddEvent("Swim", COleDateTime(2027, 3, 11, 7, 0, 0));
    w->ShowView(kViewAllEvents);
    List().selectAll();
    List().setFocus();
    Settle();
    Key(Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(InFile(id).GetEnabled(), 0);
    // Both rows were selected, so one key press has to reach the second event as well, and in the
    // file too.
    EXPECT_EQ(InFile(second).GetEnabled(), 0);
    EXPECT_TRUE(disable->isChecked());
    EXPECT_FALSE(enable->isChecked());
    // A change to several rows must leave the list repainting.
    EXPECT_TRUE(List().updatesEnabled());
    // The rows show it: the status icon of a disabled event.
    int status = -1, type = -1, extra = -1;
    List().GetRowIcons(0, status, type, extra);
    EXPECT_EQ(status, 1);
}

TEST_F(EventCommandsTest, DeletingSelectedRowsAsksOnceForTheBatchThenPerRecurringEventUnlessYesToAll) {
    namespace Ids = DeleteEventsIds;
    struct Case {
        const char* what;
        int batchAnswer;
        std::vector<ControlId> answers;  // one per Delete Events dialog expected
        std::vector<std::string> left;  // names still in the list
        bool saved;  // the file follows the list
    };
    // The rows stand in the order daily, once, weekly. In the first case Yes removes "a daily", "b
    // once" goes without a question of its own, and No keeps "c weekly". In the last, No keeps "a
    // daily", "b once" goes, and Cancel at "c weekly" ends the batch with the removal not yet
    // saved.
    const Case cases[] = {
        {"Yes, then Yes and No", QMessageBox::Yes, {Ids::kYes, Ids::kNo}, {"c weekly"}, true},
        {"Yes, then Yes to All", QMessageBox::Yes, {Ids::kYesToAll}, {}, true},
        {"No to the batch", QMessageBox::No, {}, {"a daily", "b once", "c weekly"}, true},
        {"Yes, then No and Cancel", QMessageBox::Yes, {Ids::kNo, Ids::kCancel}, {"a daily", "c weekly"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets three new events under the same names, so it does not depend on what the
        // one before deleted.
        GetEventList().RemoveAll();
        const uint32_t daily = AddEvent("a daily", COleDateTime(2027, 3, 11, 9, 0, 0), MakeDaily);
        const uint32_t once = AddEvent("b once", COleDateTime(2027, 3, 12, 9, 0, 0));
        const uint32_t weekly = AddEvent("c weekly", COleDateTime(2027, 3, 13, 9, 0, 0), [](CQvEvent& e) {
            e.GetRecurrence().SetStart(e.GetStart());
            e.GetRecurrence().SetPatternKind(kWeekly);
        });
        // Writes the starting state to the file. Without it the cancelled case could not show that
        // the file still holds all three names.
        ASSERT_TRUE(GetEventList().SaveFile());
        // The first case opens the window and the later ones go on using it.
        CMainWnd* w = window ? window.data() : Open();
        w->ShowView(kViewAllEvents);
        // By name: the one-time event lies between the two recurring ones.
        emit List().horizontalHeader()->sectionClicked(0);
        // The questions come in row order, so the answers in the table fit only while the rows
        // stand like this.
        ASSERT_EQ(Rows(Model()), (std::vector<uint32_t>{daily, once, weekly}));
        List().selectAll();
        List().setFocus();
        Settle();

        boxes.clear();
        // Two channels answer here: the batch question is a message box and takes this value,
        // while the question for a repeating event is a dialog and takes a step from the script.
        answer = c.batchAnswer;
        QStringList messages;
        {
            std::deque<CDialogScript::Step> steps;
            for (const ControlId& a : c.answers) steps.push_back(Answer(a, &messages));
            // The script ends with this block, and its destructor confirms that each planned
            // question was asked before the messages are compared.
            CDialogScript script(std::move(steps));
            Key(Qt::Key_Delete);
        }
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Warning: Do you really want to delete the selected events?")});
        // This builds as many copies of the text as there are answers; for "No to the batch" that
        // is none, so no question may have been asked.
        EXPECT_EQ(messages,
                  QStringList(int(c.answers.size()),
                              QStringLiteral("This is a Recurrence Event, do you really want to delete it?")));
        std::vector<std::string> left;
        for (uint32_t id : {daily, once, weekly}) {
            // For an event that is gone, Stored returns one with id 0, so comparing the ids tells
            // whether it is still in the list.
            if (Stored(id).GetId() == id) left.push_back(Stored(id).GetName());
        }
        EXPECT_EQ(left, c.left);
        // The rows of the deleted events went, the others kept their order.
        EXPECT_EQ(Model().Count(), int(left.size()));
        // left was collected in the order daily, once, weekly, the same order in which the names
        // are now read from the file.
        if (c.saved) {
            EXPECT_EQ(NamesInFile({daily, once, weekly}), left);
        } else {
            // Cancelled: what was removed reaches the file with the next save.
            EXPECT_EQ(NamesInFile({daily, once, weekly}), (std::vector<std::string>{"a daily", "b once", "c weekly"}));
        }
    }

    // One row alone is deleted without the batch question; a one-time event without any.
    boxes.clear();
    const uint32_t single = AddEvent("single", COleDateTime(2027, 3, 14, 9, 0, 0));
    window->ShowView(kViewAllEvents);
    int row = -1;
    // The last case leaves two events behind, so the row of the new one is looked up instead of
    // assumed.
    ASSERT_TRUE(Model().RowOfEvent(single, row));
    List().selectRow(row);
    Settle();
    Key(Qt::Key_Delete);
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_FALSE(Model().RowOfEvent(single, row));
    EXPECT_EQ(Stored(single).GetId(), 0u);
}

// Goes from the most questions to none: a whole series refused at the warning, the same series
// confirmed from the context menu, then a one-time event from the toolbar.
TEST_F(EventCommandsTest, DeletingInACalendarViewAsksOnlyForARecurringEvent) {
    const uint32_t once = AddEvent("Haircut", COleDateTime(2027, 3, 10, 15, 0, 0));
    const uint32_t daily = AddEvent("Walk", COleDateTime(2027, 3, 1, 16, 0, 0), MakeDaily);
    CMainWnd* w = Open();
    // The window opens on 10 March. "Walk" began on the 1st and repeats daily, so it is there too,
    // an hour after "Haircut".
    ASSERT_THAT(ShownIds(), ElementsAre(once, daily));

    // A recurring event: which occurrences, and for the whole series the warning box; No keeps it.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    answer = QMessageBox::No;
    {
        QStringList asked;
        // Two questions follow each other: the script picks the whole series in the dialog, and
        // then the warning box gets the value of answer.
        CDialogScript script({Scope(OccurrenceScopeIds::kWholeSeries, &asked)});
        Key(Qt::Key_Delete);
        EXPECT_EQ(asked, QStringList{QStringLiteral("“Walk” repeats. Which occurrences do you want to delete?")});
    }
    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("Warning: This is a Recurrence Event, do you really want to delete it?")});
    EXPECT_EQ(Stored(daily).GetId(), daily);
    EXPECT_THAT(ShownIds(), ElementsAre(once, daily));

    // Yes, through the context menu's "D&elete": gone from the list, the view and the file.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    answer = QMessageBox::Yes;
    boxes.clear();
    QMenu* context = w->Commands()->NewContextMenu(w);
    emit context->aboutToShow();
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kWholeSeries)});
        // The entry is found by its command id, so the test does not hang on the label or its
        // place in the menu.
        for (QAction* a : context->actions()) {
            if (a->data().toInt() == MainCmd::kDelete) a->trigger();
        }
        // The menu is the test's to delete, and not before the loop over its actions has ended.
        delete context;
        Settle();
    }
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(Stored(daily).GetId(), 0u);
    EXPECT_THAT(ShownIds(), ElementsAre(once));
    EXPECT_FALSE(w->CurrentCalendarView()->HasSelectedEvent());
    // "Walk" is named among the ids but missing from the names, so the deletion has reached the
    // file.
    EXPECT_EQ(NamesInFile({once, daily}), std::vector<std::string>{"Haircut"});

    // A one-time event goes without a question, from the toolbar.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(once));
    boxes.clear();
    w->ToolBar()->Button(MainCmd::kDelete)->click();
    Settle();
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_THAT(ShownIds(), IsEmpty());
    EXPECT_THAT(NamesInFile({once, daily}), IsEmpty());
}

TEST_F(EventCommandsTest, DraggingABlockMovesTheEventOrTheWholeSeriesAndItsEdgeChangesTheLength) {
    const uint32_t once = AddEvent("Haircut", COleDateTime(2027, 3, 10, 15, 0, 0));
    const uint32_t daily = AddEvent("Walk", COleDateTime(2027, 3, 1, 8, 0, 0), MakeDaily);
    CMainWnd* w = Open();
    auto* view = qobject_cast<CDailyView*>(w->CurrentCalendarView());
    ASSERT_NE(view, nullptr);
    view->SetDate(COleDateTime(2027, 3, 10, 0, 0, 0));
    // Drags from the middle of the block (or its lower edge) by dy pixels, 20 a half hour.
    auto drag = [&](uint32_t id, int dy, bool edge) {
        const CRect rect = ItemRect(view, id);
        ASSERT_FALSE(rect.IsEmpty());
        // Leaves up to 100 pixels above the block, so that a drag upwards stays inside the
        // viewport.
        view->SetScrollPos(std::max(0, rect.top - 100));
        // Two pixels above the bottom takes hold of the lower edge and changes the length; five
        // below the top takes the block itself and moves it.
        const QPoint from((rect.left + rect.right) / 2, (edge ? rect.bottom - 2 : rect.top + 5) - view->ScrollPos());
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view->viewport(), from + QPoint(0, dy / 2));
        QTest::mouseMove(view->viewport(), from + QPoint(0, dy));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy));
        Settle();
    };
    // 60 pixels are three half hours, which takes 15:00 to 16:30.
    drag(once, 60, false);  // an hour and a half later
    EXPECT_EQ(Stored(once).GetStart(), COleDateTime(2027, 3, 10, 16, 30, 0));
    EXPECT_EQ(Stored(once).GetDuration(), 1800);
    // 40 pixels are two half hours, so the length grows from 1800 to 1800 + 2 * 1800 = 5400
    // seconds while the start stays.
    drag(once, 40, true);  // an hour longer
    EXPECT_EQ(Stored(once).GetStart(), COleDateTime(2027, 3, 10, 16, 30, 0));
    EXPECT_EQ(Stored(once).GetDuration(), 5400);
    // A series moves as a whole when asked to, as editing its start does.
    {
        QStringList asked;
        CDialogScript script({Scope(OccurrenceScopeIds::kWholeSeries, &asked)});
        drag(daily, -40, false);
        EXPECT_EQ(asked, QStringList{QStringLiteral("“Walk” repeats. Which occurrences do you want to move?")});
    }
    // The block dragged was the one on the 10th, but the shift applies to the series: an hour up
    // takes its start on the 1st from 8:00 to 7:00. The date stays the 1st, and the recurrence and
    // the event keep the same start.
    EXPECT_EQ(Stored(daily).GetRecurrence().GetStart(), COleDateTime(2027, 3, 1, 7, 0, 0));
    EXPECT_EQ(Stored(daily).GetStart(), COleDateTime(2027, 3, 1, 7, 0, 0));
    // Undo takes a drag back.
    w->Undo()->Undo();
    // Lets the window catch up with the undo before the result is read.
    Settle();
    EXPECT_EQ(Stored(daily).GetStart(), COleDateTime(2027, 3, 1, 8, 0, 0));
    w->Undo()->Redo();
    Settle();
    EXPECT_EQ(Stored(daily).GetStart(), COleDateTime(2027, 3, 1, 7, 0, 0));
    // Saved at once, and shown where it went.
    EXPECT_EQ(ItemRect(view, once).top, 33 * 20);
    // Loaded into a separate list, so the length is compared with what the drag has written to
    // disk.
    CEventList reread;
    ASSERT_TRUE(reread.LoadFile(false));
    CQvEvent stored;
    ASSERT_TRUE(reread.Lookup(once, stored));
    EXPECT_EQ(stored.GetDuration(), 5400);
}

TEST_F(EventCommandsTest, DeletingAnOccurrenceOfASeriesSkipsItEndsTheSeriesOrKeepsItAsAnswered) {
    // The question is asked on 10 March. "This occurrence" takes out that day alone, "this and
    // later" also takes the 11th, and in both cases the 9th stays.
    const struct {
        const char* answer;
        ControlId button;
        bool before, on, after;  // occurs on March 9, 10 and 11 once answered
    } cases[] = {
        {"this occurrence", OccurrenceScopeIds::kThisOccurrence, true, false, true},
        {"this and later", OccurrenceScopeIds::kThisAndLater, true, false, false},
        {"cancel", OccurrenceScopeIds::kCancel, true, true, true},
    };
    const uint32_t daily = AddEvent("Walk", COleDateTime(2027, 3, 1, 16, 0, 0), MakeDaily);
    CMainWnd* w = Open();
    auto occursIn = [](const CQvEvent& e, int day) {
        return e.OccursOn(CPartedDateTime(COleDateTime(2027, 3, day, 0, 0, 0)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
        {
            CDialogScript script({Scope(c.button)});
            Key(Qt::Key_Delete);
        }
        // No warning: the series stays, only its occurrences change.
        EXPECT_THAT(boxes, IsEmpty());
        const CQvEvent saved = InFile(daily);
        EXPECT_EQ(occursIn(saved, 9), c.before);
        EXPECT_EQ(occursIn(saved, 10), c.on);
        EXPECT_EQ(occursIn(saved, 11), c.after);
        // The Daily view shows the 10th, so it is empty exactly when that day's occurrence has
        // been taken out.
        EXPECT_EQ(ShownIds().empty(), !c.on);
        // Cancel has changed nothing, so this case has no deletion for an undo to take back.
        if (c.on) continue;
        // Undone, the occurrence is back, in the file too.
        w->Undo()->Undo();
        Settle();
        EXPECT_TRUE(occursIn(InFile(daily), 10));
        EXPECT_TRUE(occursIn(InFile(daily), 11));
        // With the series whole again, the next case can select the same event on the same day.
        EXPECT_THAT(ShownIds(), ElementsAre(daily));
    }

    // This and later on the series' first day leaves nothing earlier: it is the whole series,
    // with its warning.
    w->CurrentCalendarView()->SetDate(COleDateTime(2027, 3, 1, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    answer = QMessageBox::Yes;
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kThisAndLater)});
        Key(Qt::Key_Delete);
    }
    // The cases before left no boxes, so the single one counted here is the warning for the whole
    // series.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_THAT(NamesInFile({daily}), IsEmpty());
}

TEST_F(EventCommandsTest, DraggingOneOccurrenceOfASeriesMovesItAloneAndUndoTakesItBack) {
    const uint32_t daily = AddEvent("Walk", COleDateTime(2027, 3, 1, 8, 0, 0), [](CQvEvent& e) {
        MakeDaily(e);
        e.SetDuration(3600);
        // The recurrence has a length of its own, so it is set to the same hour as the event.
        e.GetRecurrence().SetDuration(3600);
    });
    CMainWnd* w = Open();
    auto* view = qobject_cast<CDailyView*>(w->CurrentCalendarView());
    ASSERT_NE(view, nullptr);
    view->SetDate(COleDateTime(2027, 3, 10, 0, 0, 0));
    // Like the drag of the test before last, but for the series alone; the question it raises is
    // answered by the script around each call.
    auto drag = [&](int dy, bool edge) {
        const CRect rect = ItemRect(view, daily);
        ASSERT_FALSE(rect.IsEmpty());
        view->SetScrollPos(std::max(0, rect.top - 100));
        const QPoint from((rect.left + rect.right) / 2, (edge ? rect.bottom - 2 : rect.top + 5) - view->ScrollPos());
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view->viewport(), from + QPoint(0, dy / 2));
        QTest::mouseMove(view->viewport(), from + QPoint(0, dy));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy));
        Settle();
    };
    // Gives the first occurrence from midnight of that March day on. If the day itself has none,
    // the result lies on a later day, so comparing it checks the day as well as the time.
    auto occurrenceFrom = [](const CQvEvent& e, int day) {
        return e.GetOccurrence(CPartedDateTime(COleDateTime(2027, 3, day, 0, 0, 0))).Value();
    };
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kThisOccurrence)});
        // 80 pixels are four half hours, from 8:00 to 10:00.
        drag(80, false);  // two hours later
    }
    // The other occurrences stay where the series has them; the series itself is untouched.
    CQvEvent saved = InFile(daily);
    EXPECT_EQ(saved.GetRecurrence().GetStart(), COleDateTime(2027, 3, 1, 8, 0, 0));
    EXPECT_EQ(occurrenceFrom(saved, 10), COleDateTime(2027, 3, 10, 10, 0, 0));
    EXPECT_EQ(occurrenceFrom(saved, 11), COleDateTime(2027, 3, 11, 8, 0, 0));
    // 10:00 is slot 20, and a slot is 20 pixels high, so the block starts at 400.
    EXPECT_EQ(ItemRect(view, daily).top, 20 * 20);

    // The moved occurrence is dragged again, its length this time: still the same occurrence.
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kThisOccurrence)});
        drag(40, true);
    }
    saved = InFile(daily);
    EXPECT_EQ(occurrenceFrom(saved, 10), COleDateTime(2027, 3, 10, 10, 0, 0));
    // The occurrence is asked for by its moved start. Its 3600 seconds grew by 40 pixels, two half
    // hours, to 7200, while the 11th keeps the length of the series.
    EXPECT_EQ(saved.GetDurationOn(COleDateTime(2027, 3, 10, 10, 0, 0)), 7200);
    EXPECT_EQ(saved.GetDurationOn(COleDateTime(2027, 3, 11, 8, 0, 0)), 3600);
    ASSERT_NE(saved.GetExtras(), nullptr);
    // The second drag has to update the change already recorded for this occurrence. A second
    // entry would mean that the moved occurrence was taken for a different one.
    EXPECT_EQ(saved.GetExtras()->changes.size(), 1u);

    // Cancel leaves it; undo takes both drags back.
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kCancel)});
        drag(40, false);
    }
    EXPECT_EQ(occurrenceFrom(InFile(daily), 10), COleDateTime(2027, 3, 10, 10, 0, 0));
    // Two undos answer two completed drags. If the cancelled one had left an undo step, the
    // occurrence would not be back at 8:00 after these.
    w->Undo()->Undo();
    w->Undo()->Undo();
    Settle();
    EXPECT_EQ(occurrenceFrom(InFile(daily), 10), COleDateTime(2027, 3, 10, 8, 0, 0));
    // 8:00 is slot 16, so the block is back at 320.
    EXPECT_EQ(ItemRect(view, daily).top, 16 * 20);
}

// Runs three drags that end two days later, one per kind of surface, through the same sequence:
// move one occurrence and undo, move the series and undo, then cancel. "Walk" serves the first two
// cases and the all-day "Duty" the strip.
TEST_F(EventCommandsTest, DraggingToAnotherDayInWeeklyMonthlyAndTheStripAsksOfASeriesAndUndoes) {
    // Wednesday's occurrence of each series is dragged two days on, to Friday 12 March.
    const uint32_t walk = AddEvent("Walk", COleDateTime(2027, 3, 1, 8, 0, 0), [](CQvEvent& e) {
        MakeDaily(e);
        e.SetDuration(3600);
        e.GetRecurrence().SetDuration(3600);
    });
    const uint32_t duty = AddEvent("Duty", COleDateTime(2027, 3, 1, 0, 0, 0), [](CQvEvent& e) {
        MakeDaily(e);
        e.EditExtras().allDay = true;
    });
    CMainWnd* w = Open();
    const COleDateTime wednesday(2027, 3, 10, 0, 0, 0);
    // Takes the widget to press on, since the strip of the Week Day view is a widget apart from
    // the viewport and gets its own mouse events.
    auto press = [](QWidget* surface, QPoint from, QPoint to) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
        Settle();
    };
    auto centre = [](const CRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    // Searches the items of one chosen day. ItemRect would return the first day on which the daily
    // series appears, which need not be Wednesday.
    auto itemOn = [](const auto& items, uint32_t id) {
        for (const auto& item : items) {
            if (item.eventId == id) return item.rect;
        }
        return CRect();
    };
    struct Case {
        const char* what;
        int view;
        uint32_t id;
        int hour;  // of the series' start
        std::function<void()> drag;
    };
    const Case cases[] = {
        {"Weekly", kViewWeekly, walk, 8,
         [&] {
             auto* weekly = static_cast<CWeeklyView*>(w->CurrentCalendarView());
             // The Weekly view counts its days from Monday, so day 2 is Wednesday and day 4 is
             // Friday.
             const CRect friday = CWeeklyView::DayBox(weekly->ClientRect(), 4);
             press(weekly->viewport(), centre(itemOn(weekly->DayItems(2), walk)), centre(friday));
         }},
        {"Monthly", kViewMonthly, walk, 8,
         [&] {
             auto* monthly = static_cast<CMonthlyView*>(w->CurrentCalendarView());
             // The Monthly view counts columns from Sunday: 3 is Wednesday and 5 is Friday. Row 0
             // is the week of the date shown, 10 March.
             const CRect friday = CMonthlyView::CellRect(monthly->ClientRect(), 0, 5);
             press(monthly->viewport(), centre(itemOn(monthly->CellItems(0, 3), walk)), centre(friday));
         }},
        {"the Week Day strip", kViewWeekday, duty, 0,
         [&] {
             auto* weekday = static_cast<CWeekdayView*>(w->CurrentCalendarView());
             QWidget* strip = weekday->findChild<QWidget*>(QStringLiteral("LongEventStrip"));
             ASSERT_NE(strip, nullptr);
             CRect bar;
             // The series has a bar for several days of the week, all with the same event id, so
             // the begin time picks out Wednesday's.
             for (const CEventItem& item : weekday->StripItems()) {
                 if (item.eventId == duty && item.begin == COccurrenceSpan::SecondsOf(CPartedDateTime(wednesday)))
                     bar = item.rect;
             }
             ASSERT_FALSE(bar.IsEmpty());
             // A day's column is 8 pixels wider than its bar, so two such widths to the right of
             // Wednesday's centre is Friday.
             press(strip, centre(bar), centre(bar) + QPoint(2 * (bar.right - bar.left + 8), 0));
         }},
    };
    auto occurrenceFrom = [](const CQvEvent& e, int day) {
        return e.GetOccurrence(CPartedDateTime(COleDateTime(2027, 3, day, 0, 0, 0))).Value();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->ShowView(c.view);
        w->CurrentCalendarView()->SetDate(wednesday);
        Settle();
        const COleDateTime seriesStart(2027, 3, 1, c.hour, 0, 0);
        const COleDateTime onWednesday(2027, 3, 10, c.hour, 0, 0);
        // A case must hand the series back as it found it; this stops early if the one before did
        // not.
        ASSERT_EQ(occurrenceFrom(Stored(c.id), 10), onWednesday);
        {
            QStringList asked;
            CDialogScript script({Scope(OccurrenceScopeIds::kThisOccurrence, &asked)});
            c.drag();
            // One drop, one question: the moves along the way must not ask.
            EXPECT_EQ(asked.size(), 1);
        }
        // Wednesday's occurrence is gone to Friday; Thursday's and the series stay.
        CQvEvent saved = InFile(c.id);
        EXPECT_EQ(saved.GetRecurrence().GetStart(), seriesStart);
        // Wednesday has no occurrence of its own any more, so the first one from the 10th on is
        // Thursday's, at the usual hour.
        EXPECT_EQ(occurrenceFrom(saved, 10), COleDateTime(2027, 3, 11, c.hour, 0, 0));
        ASSERT_NE(saved.GetExtras(), nullptr);
        EXPECT_EQ(saved.GetExtras()->changes.size(), 1u);
        w->Undo()->Undo();
        Settle();
        EXPECT_EQ(occurrenceFrom(InFile(c.id), 10), onWednesday);

        {
            CDialogScript script({Scope(OccurrenceScopeIds::kWholeSeries)});
            c.drag();
        }
        saved = InFile(c.id);
        // The series moves by the same two days as the block, so its start goes from 1 to 3 March.
        EXPECT_EQ(saved.GetRecurrence().GetStart(), COleDateTime(2027, 3, 3, c.hour, 0, 0));
        // Only "Walk" was given a length at the start of the test, so it alone is compared.
        if (c.id == walk) {
            EXPECT_EQ(saved.GetDuration(), 3600);
        }
        w->Undo()->Undo();
        Settle();
        EXPECT_EQ(Stored(c.id).GetRecurrence().GetStart(), seriesStart);

        // Cancel leaves the series as it was.
        {
            CDialogScript script({Scope(OccurrenceScopeIds::kCancel)});
            c.drag();
        }
        // Compared after the undo above, so any shift found here would come from the cancelled
        // drag.
        EXPECT_EQ(Stored(c.id).GetRecurrence().GetStart(), seriesStart);
        EXPECT_EQ(occurrenceFrom(Stored(c.id), 10), onWednesday);
    }
}

TEST_F(EventCommandsTest, AnEventDraggedInMonthlyMovesItsDaysAndKeepsItsTimeAndLength) {
    const uint32_t once = AddEvent("Haircut", COleDateTime(2027, 3, 9, 15, 0, 0), [](CQvEvent& e) {
        e.SetDuration(2 * 86400);  // Tuesday 15:00 to Thursday 15:00
    });
    CMainWnd* w = Open();
    w->ShowView(kViewMonthly);
    auto* monthly = static_cast<CMonthlyView*>(w->CurrentCalendarView());
    monthly->SetDate(COleDateTime(2027, 3, 10, 0, 0, 0));
    Settle();
    // The bar taken by its Wednesday part and dropped on the next Monday's cell.
    CRect part;
    // The event covers three days and has a part in each day's cell; column 3 of the first row is
    // Wednesday's.
    for (const CEventLineItem& item : monthly->CellItems(0, 3)) {
        if (item.eventId == once) part = item.rect;
    }
    ASSERT_FALSE(part.IsEmpty());
    // A point near the left end of the part, at the same 20 pixels from the cell's side as the
    // drop point.
    const QPoint from(part.left + 20, (part.top + part.bottom) / 2);
    const CRect monday = CMonthlyView::CellRect(monthly->ClientRect(), 1, 1);
    QTest::mousePress(monthly->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(monthly->viewport(), QPoint(monday.left + 20, monday.top + 30));
    QTest::mouseRelease(monthly->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(monday.left + 20, monday.top + 30));
    Settle();
    // The event moves by the distance between the cell where it was taken and the cell where it
    // was dropped, not to the drop cell itself: from the 10th to the 15th is five days, so its
    // start goes from the 9th to the 14th and stays at 15:00.
    EXPECT_EQ(InFile(once).GetStart(), COleDateTime(2027, 3, 14, 15, 0, 0));
    EXPECT_EQ(InFile(once).GetDuration(), 2 * 86400);
    w->Undo()->Undo();
    Settle();
    EXPECT_EQ(Stored(once).GetStart(), COleDateTime(2027, 3, 9, 15, 0, 0));
}

TEST_F(EventCommandsTest, ADoubleClickOnAnEmptyPlaceOfEveryViewMakesAnEventThereAndOnAnEventOpensIt) {
    const uint32_t fair = AddEvent("Fair", COleDateTime(2027, 3, 9, 0, 0, 0), [](CQvEvent& e) {
        e.EditExtras().allDay = true;  // Tuesday, in the strips
    });
    CMainWnd* w = Open();
    FakeEditor();
    // The editor is cancelled throughout, so no case leaves an event in the place the next one
    // expects to be empty.
    confirm = false;
    // A double click as the mouse gives it: press, release, the double click, release.
    auto doubleClick = [](QWidget* surface, QPoint at) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    };
    // Looked up at each use, because the Daily and the Week Day view each have their own strip.
    auto strip = [w] { return w->CurrentCalendarView()->findChild<QWidget*>(QStringLiteral("LongEventStrip")); };
    struct Case {
        const char* what;
        int view;
        COleDateTime date;  // shown
        std::function<void()> give;
        bool isNew;
        COleDateTime start;  // of the new event; its day alone where the time is the clock's
        bool dayOnly;
    };
    const Case cases[] = {
        {"a Daily slot", kViewDaily, COleDateTime(2027, 3, 10, 0, 0, 0),
         [&] {
             CBaseView* v = w->CurrentCalendarView();
             v->SetScrollPos(28 * 20);
             // Slot 28, 14:00, is scrolled to the top, so 25 pixels down lies in the next slot,
             // 14:30.
             doubleClick(v->viewport(), QPoint(300, 20 + 5));
         },
         true, COleDateTime(2027, 3, 10, 14, 30, 0), false},
        {"a Week Day cell", kViewWeekday, COleDateTime(2027, 3, 10, 0, 0, 0),
         [&] {
             CBaseView* v = w->CurrentCalendarView();
             v->SetScrollPos(20 * 20);
             const int column = (v->viewport()->width() - CWeekdayView::kGutterWidth) / CWeekdayView::kDays;
             // Slot 20, 10:00, is at the top below the header. Columns count from Monday, so the
             // fourth one, index 3, is Thursday the 11th.
             doubleClick(v->viewport(),
                         QPoint(CWeekdayView::kGutterWidth + 3 * column + 20, CWeekdayView::kHeaderHeight + 5));
         },
         true, COleDateTime(2027, 3, 11, 10, 0, 0), false},
        {"a Weekly day", kViewWeekly, COleDateTime(2027, 3, 10, 0, 0, 0),
         [&] {
             CBaseView* v = w->CurrentCalendarView();
             // The click goes near the bottom of Friday's box, away from where its items would
             // stand; the new event is expected at the start of that day.
             const CRect friday = CWeeklyView::DayBox(v->ClientRect(), 4);
             doubleClick(v->viewport(), QPoint(friday.left + 50, friday.bottom - 10));
         },
         true, COleDateTime(2027, 3, 12, 0, 0, 0), false},
        {"a Monthly cell", kViewMonthly, COleDateTime(2027, 3, 10, 0, 0, 0),
         [&] {
             CBaseView* v = w->CurrentCalendarView();
             const CRect cell = CMonthlyView::CellRect(v->ClientRect(), 1, 2);  // Tuesday 16 March
             doubleClick(v->viewport(), QPoint(cell.left + 20, cell.bottom - 10));
         },
         true, COleDateTime(2027, 3, 16, 0, 0, 0), true},
        {"an all-day event in the Daily strip", kViewDaily, COleDateTime(2027, 3, 9, 0, 0, 0),
         [&] { doubleClick(strip(), QPoint(200, 10)); }, false, COleDateTime(), false},
        {"an all-day event in the Week Day strip", kViewWeekday, COleDateTime(2027, 3, 10, 0, 0, 0),
         [&] {
             // "Fair" is the one event in the calendar, so the strip's first item is its bar. The
             // date shown is the 10th, but the week includes Tuesday the 9th.
             const CRect bar = static_cast<CWeekdayView*>(w->CurrentCalendarView())->StripItems().at(0).rect;
             doubleClick(strip(), QPoint(bar.left + 20, 10));
         },
         false, COleDateTime(), false},
        {"an empty day of the Week Day strip", kViewWeekday, COleDateTime(2027, 3, 10, 9, 0, 0),
         [&] {
             // The strip has the same five columns as the grid below it; index 4 is Friday, so a
             // view set to the 10th at 9:00 should give the 12th at 9:00.
             const int column = (strip()->width() - CWeekdayView::kGutterWidth) / CWeekdayView::kDays;
             doubleClick(strip(), QPoint(CWeekdayView::kGutterWidth + 4 * column + 20, 10));
         },
         true, COleDateTime(2027, 3, 12, 9, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Apart from the last case's clicks, which would make this one's a triple click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        w->ShowView(c.view);
        w->CurrentCalendarView()->SetDate(c.date);
        Settle();
        // Emptied after the view has been switched, so the single entry expected below can only
        // come from this case's double click.
        edited.clear();
        editedAsNew.clear();
        c.give();
        ASSERT_EQ(edited.size(), 1u);
        EXPECT_EQ(editedAsNew[0], c.isNew);
        // An existing event is recognised by its id; a new one is judged by its start, in full or
        // by its day.
        if (!c.isNew) {
            EXPECT_EQ(edited[0].GetId(), fair);
        } else if (c.dayOnly) {
            EXPECT_EQ(edited[0].GetStart().DateOnly(), c.start);
        } else {
            EXPECT_EQ(edited[0].GetStart(), c.start);
        }
    }
}

TEST_F(EventCommandsTest, AcceptOfAOneTimeEventKeepsItButItRemindsNoMore) {
    const uint32_t id =
        AddEvent("Pay rent", COleDateTime(2027, 3, 10, 12, 30, 0), [](CQvEvent& e) { e.SetRemindBefore(3600); });
    // The reminder comes an hour ahead, at 11:30, and now is 12:00, so the event is due before it
    // is accepted.
    ASSERT_TRUE(Stored(id).IsDue(now));
    CMainWnd* w = Open();
    w->ShowView(kViewMonthly);
    ASSERT_NO_FATAL_FAILURE(SelectEvent(id));
    Key(Qt::CTRL | Qt::Key_A);
    const CQvEvent accepted = Stored(id);
    EXPECT_EQ(accepted.GetId(), id);
    EXPECT_EQ(accepted.GetState(), kFinished);
    EXPECT_FALSE(accepted.IsDue(now));
    // A minute after the start itself the accepted event must stay quiet too, not just during the
    // time before it.
    EXPECT_FALSE(accepted.IsDue(COleDateTime(2027, 3, 10, 12, 31, 0)));
    EXPECT_EQ(InFile(id).GetState(), kFinished);
    // Still shown where it was, still selected.
    EXPECT_EQ(w->CurrentCalendarView()->GetSelectedEventId(), id);

    // A recurring event accepted from the list waits for its next occurrence.
    const uint32_t daily = AddEvent("Pills", COleDateTime(2027, 3, 1, 11, 45, 0), MakeDaily);
    // Today's occurrence at 11:45 is fifteen minutes past, so it is due.
    ASSERT_TRUE(Stored(daily).IsDue(now));
    w->ShowView(kViewAllEvents);
    int row = -1;
    ASSERT_TRUE(Model().RowOfEvent(daily, row));
    List().selectRow(row);
    List().setFocus();
    Settle();
    Key(Qt::CTRL | Qt::Key_A);
    // Accepting does not finish a series as it does a one-time event: today's reminder is over,
    // but tomorrow's at 11:45 is due again by 11:46.
    EXPECT_EQ(InFile(daily).GetState(), kActive);
    EXPECT_FALSE(Stored(daily).IsDue(now));
    EXPECT_TRUE(Stored(daily).IsDue(COleDateTime(2027, 3, 11, 11, 46, 0)));
}

TEST_F(EventCommandsTest, GotoMovesTheShownViewToTheChosenDateAndTheWindowStaysThere) {
    const uint32_t august = AddEvent("Holiday", COleDateTime(2027, 8, 17, 9, 0, 0));
    CMainWnd* w = Open();
    w->ShowView(kViewMonthly);
    auto* monthly = static_cast<CMonthlyView*>(w->CurrentCalendarView());
    const COleDateTime chosen(2027, 8, 15, 0, 0, 0);
    {
        CDialogScript script({[&](QWidget* dialog) {
            ASSERT_NE(qobject_cast<CSelectDateDlg*>(dialog), nullptr);
            // The checks run while the dialog is open, as the preset value cannot be read any more
            // once it has closed.
            auto* field = Control<CDateTimeEdit>(dialog, SelectDateIds::kDate);
            // Preset with the title strip's date.
            EXPECT_EQ(field->GetValue().DateOnly(), COleDateTime(2027, 3, 10, 0, 0, 0));
            field->SetValue(chosen);
            QTest::keyClick(dialog, Qt::Key_Return);
        }});
        Key(Qt::CTRL | Qt::Key_G);
    }
    // A second view set to the chosen date supplies the expected title, so the test does not have
    // to repeat its wording.
    CMonthlyView expected;
    expected.SetDate(chosen);
    EXPECT_EQ(monthly->GetTitle(), expected.GetTitle());
    EXPECT_FALSE(ItemRect(monthly, august).IsEmpty());
    EXPECT_EQ(w->TitleBar()->Date(), chosen);
    EXPECT_EQ(w->CurrentDate().DateOnly(), chosen);
    // The next view shown starts there too.
    Key(Qt::ALT | Qt::Key_D);
    // The Daily view has not been told the date directly; it gets it from the window when it is
    // shown.
    EXPECT_EQ(static_cast<CDailyView*>(w->CurrentCalendarView())->GetDate().DateOnly(), chosen);

    // Cancel changes nothing.
    {
        CDialogScript script({[](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }});
        Key(Qt::CTRL | Qt::Key_G);
    }
    EXPECT_EQ(w->TitleBar()->Date(), chosen);
    EXPECT_EQ(static_cast<CDailyView*>(w->CurrentCalendarView())->GetDate().DateOnly(), chosen);

    // Goto This Day: the selected day of the Monthly view in the Daily view.
    w->ShowView(kViewMonthly);
    // Clicking the event on 17 August also selects that day, and it is this selection that Goto
    // This Day follows, not the 15th in the title bar.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(august));
    Key(Qt::CTRL | Qt::Key_I);
    EXPECT_EQ(w->ShownView(), kViewDaily);
    // The Monthly view's selected time is its day at a minute past now's time of day.
    const COleDateTime selected(2027, 8, 17, 12, 1, 0);
    EXPECT_EQ(static_cast<CDailyView*>(w->CurrentCalendarView())->GetDate(), selected);
    EXPECT_EQ(w->TitleBar()->Date(), selected);
    // The window has written the date back to the fixture's value, from which the next calendar
    // window would start.
    EXPECT_EQ(lastCalendarDate, selected);
}

TEST_F(EventCommandsTest, AClickOnAMoreLineShowsItsDayInTheDailyViewAndTheRestOfADoubleClickMakesNoEvent) {
    const COleDateTime friday(2027, 3, 12, 0, 0, 0);
    // Thirty events at 8:00, 8:01 and so on to 8:29, too many for one day's box, so the views have
    // to show the line that stands for the rest.
    for (int i = 0; i < 30; ++i) AddEvent("Busy " + std::to_string(i), friday + COleDateTimeSpan(0, 8, i, 0));
    CMainWnd* w = Open();
    FakeEditor();
    struct Case {
        int view;
        std::function<CRect(CBaseView*)> moreLine;
    };
    // Both functions point at Friday the 12th: day 4 counted from Monday in the Weekly view,
    // column 5 counted from Sunday in the Monthly view.
    const Case cases[] = {
        {kViewWeekly, [](CBaseView* v) { return static_cast<CWeeklyView*>(v)->DayMoreLine(4).rect; }},
        {kViewMonthly, [](CBaseView* v) { return static_cast<CMonthlyView*>(v)->CellMoreLine(0, 5).rect; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view);
        w->ShowView(c.view);
        CBaseView* view = w->CurrentCalendarView();
        const CRect more = c.moreLine(view);
        ASSERT_FALSE(more.IsEmpty());
        const QPoint at(more.left + 40, (more.top + more.bottom) / 2);
        // A double click: its first click shows the day, its second lands on the Daily view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The single click has already replaced the view, so the second half of the double click
        // below has to be sent to the Daily view, where it would otherwise ask for a new event.
        ASSERT_EQ(w->ShownView(), kViewDaily);
        auto* daily = static_cast<CDailyView*>(w->CurrentCalendarView());
        EXPECT_EQ(daily->GetDate(), friday);
        EXPECT_EQ(w->TitleBar()->Date(), friday);
        EXPECT_EQ(w->CurrentDate(), friday);
        QTest::mouseDClick(daily->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        Settle();
        EXPECT_TRUE(edited.empty()) << "a double click on the line opened an editor";
        // Back to the 10th, so that the next view opens on the week in which the test looks for
        // Friday.
        w->SetCurrentDate(COleDateTime(2027, 3, 10, 0, 0, 0));
    }
    // A double click on the Daily view later makes a new event as ever.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The date is the 10th again, which has no events, so the click meets an empty slot.
    QTest::mouseDClick(w->CurrentCalendarView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 5));
    Settle();
    EXPECT_EQ(edited.size(), 1u);
}

TEST_F(EventCommandsTest, NewComesFromEveryWayInWithItsTypeAndTheSelectedTime) {
    CMainWnd* w = Open();
    // The suffix is added after the event has been recorded. The name in edited is therefore what
    // the command proposed, and the stored name with "(new)" proves that the editor's result was
    // kept.
    FakeEditor([](CQvEvent& e) { e.SetName(e.GetName() + " (new)"); });
    auto* daily = static_cast<CDailyView*>(w->CurrentCalendarView());
    const COleDateTime slotTime(2027, 3, 10, 14, 30, 0);
    w->ShowView(kViewAllEvents);  // filled once, so that appended rows can be seen
    w->ShowView(kViewDaily);
    daily->SelectSlot(29);  // 14:30
    Settle();

    auto typeAction = [](QMenu* menu, int position) -> QAction* {
        // The signal a menu sends on opening is given by hand, so that its type entries are up to
        // date before one is looked for. Null means that no entry has that position.
        emit menu->aboutToShow();
        for (QAction* a : menu->actions()) {
            if (a->data().toInt() == MainCmd::kFirstType + position) return a;
        }
        return nullptr;
    };
    struct Way {
        const char* what;
        std::function<void()> give;
        uint32_t type;
    };
    const Way ways[] = {
        // First, while the slot is empty: a double click on an event would open that event.
        {"a double click on no event",
         [&] {
             // Slot 29 begins at 580 on the full day; taking off the scroll position gives the
             // viewport point, five pixels into the slot.
             const QPoint at(300, 29 * 20 + 5 - daily->ScrollPos());
             QTest::mouseDClick(daily->viewport(), Qt::LeftButton, Qt::NoModifier, at);
         },
         firstType},
        {"Ctrl+N", [&] { Key(Qt::CTRL | Qt::Key_N); }, firstType},
        {"Event > New > Birthday", [&] { typeAction(w->findChild<QMenu*>("NewMenu"), 1)->trigger(); }, secondType},
        {"the New button", [&] { w->ToolBar()->Button(MainCmd::kNew)->click(); }, firstType},
        {"the New button's drop-down", [&] { typeAction(w->ToolBar()->Button(MainCmd::kNew)->menu(), 1)->trigger(); },
         secondType},
        {"the context menu's New",
         [&] {
             QMenu* context = w->Commands()->NewContextMenu(w);
             // New is the first entry of the context menu and has the types as its submenu.
             typeAction(context->actions().front()->menu(), 0)->trigger();
             delete context;
         },
         firstType},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        edited.clear();
        editedAsNew.clear();
        // Events pile up from one way to the next, so the count is compared with the one just
        // before.
        const size_t before = GetEventList().GetCount();
        way.give();
        Settle();
        ASSERT_EQ(edited.size(), 1u);
        EXPECT_TRUE(editedAsNew.front());
        CEventType type;
        ASSERT_TRUE(GetEventTypeList().Lookup(way.type, type));
        EXPECT_EQ(edited.front().GetTypeId(), way.type);
        EXPECT_EQ(edited.front().GetName(), type.GetName());
        EXPECT_EQ(edited.front().GetStart(), slotTime);
        ASSERT_EQ(GetEventList().GetCount(), before + 1);
        // Added, saved, shown in its slot and appended to the All Events list.
        const uint32_t added = Rows(Model()).back();
        EXPECT_EQ(Stored(added).GetName(), type.GetName() + " (new)");
        EXPECT_EQ(InFile(added).GetName(), type.GetName() + " (new)");
        // The events made by the ways before are in the same slot, so this one need not be alone
        // there.
        EXPECT_THAT(daily->SlotItems(29), testing::Contains(testing::Field(&CEventItem::eventId, added)));
    }

    // In a list the new event starts now; a double click on no row makes one too.
    w->ShowView(kViewAllEvents);
    // Without a selected row the double click has no event to open, so it has to make one.
    List().clearSelection();
    edited.clear();
    emit List().listDoubleClicked();
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited.front().GetStart(), now);
    EXPECT_EQ(Stored(Rows(Model()).back()).GetStart(), now);

    // The editor's Cancel adds nothing; a position past the type list's end opens no editor.
    confirm = false;
    edited.clear();
    const size_t count = GetEventList().GetCount();
    Key(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(edited.size(), 1u);
    // There are two types, at positions 0 and 1, so this is one past the end. The command still
    // reports that it was handled, but no editor opens.
    EXPECT_TRUE(w->Commands()->Run(MainCmd::kFirstType + 2));
    EXPECT_EQ(edited.size(), 1u);
    EXPECT_EQ(GetEventList().GetCount(), count);
}

TEST_F(EventCommandsTest, ANewEventMadeWithTheEditorStartsOnTheMinuteTheEditorShowed) {
    // New pressed two seconds into a minute, in a list, where the new event starts now.
    SetNow(COleDateTime(2027, 3, 10, 12, 0, 2));
    CMainWnd* w = Open();
    w->ShowView(kViewAllEvents);
    Settle();
    QString shown;
    {
        CDialogScript script({[&](QWidget* dialog) {
            // Read while the dialog is open, as the text the user sees is what the stored start
            // has to match.
            shown = Control<CDateTimeEdit>(dialog, EventDlgIds::kStart)->text();
            Click(dialog, CommonIds::kOk);  // the start has just passed: answered Yes
        }});
        Key(Qt::CTRL | Qt::Key_N);
    }
    EXPECT_EQ(shown, QStringLiteral("2027-03-10 12:00"));
    ASSERT_EQ(Rows(Model()).size(), 1u);
    const uint32_t id = Rows(Model()).front();
    // The clock stood at 12:00:02, but the field shows whole minutes, so confirming it must store
    // 12:00:00.
    EXPECT_EQ(Stored(id).GetStart(), COleDateTime(2027, 3, 10, 12, 0, 0));
    EXPECT_EQ(InFile(id).GetStart(), COleDateTime(2027, 3, 10, 12, 0, 0));
}

TEST_F(EventCommandsTest, ModifyOpensTheEditorOnTheSelectedEventAndStoresItBack) {
    const uint32_t id =
        AddEvent("Dentist", COleDateTime(2027, 3, 12, 10, 0, 0), [this](CQvEvent& e) { e.SetTypeId(secondType); });
    CMainWnd* w = Open();
    w->ShowView(kViewWeekly);
    ASSERT_NO_FATAL_FAILURE(SelectEvent(id));
    // Enter opens the real editor; the user types a new name and confirms.
    QString title;
    {
        CDialogScript script({[&](QWidget* dialog) {
            // The title is copied out and compared later, because the dialog is gone by then.
            title = dialog->windowTitle();
            TypeInto(dialog, EventDlgIds::kName, QStringLiteral("Dentist, Dr. Wu"));
            QTest::keyClick(Control<QLineEdit>(dialog, EventDlgIds::kName), Qt::Key_Return);
        }});
        Key(Qt::Key_Return);
    }
    // The title names the event's type, not the event.
    EXPECT_EQ(title, QStringLiteral("Modify Birthday"));
    EXPECT_EQ(Stored(id).GetName(), "Dentist, Dr. Wu");
    EXPECT_EQ(InFile(id).GetName(), "Dentist, Dr. Wu");
    // Storing the event clears the selection, while its item is still in the view.
    EXPECT_FALSE(w->CurrentCalendarView()->HasSelectedEvent());
    EXPECT_FALSE(ItemRect(w->CurrentCalendarView(), id).IsEmpty());

    // In the list, Ctrl+M on the selected row; Cancel leaves the event as it was.
    w->ShowView(kViewAllEvents);
    List().selectRow(0);
    List().setFocus();
    Settle();
    {
        CDialogScript script({[&](QWidget* dialog) {
            TypeInto(dialog, EventDlgIds::kName, QStringLiteral("never"));
            QTest::keyClick(Control<QLineEdit>(dialog, EventDlgIds::kName), Qt::Key_Escape);
        }});
        Key(Qt::CTRL | Qt::Key_M);
    }
    // Escape came after the name had been typed over, so an unchanged name shows that the editor's
    // copy was thrown away.
    EXPECT_EQ(Stored(id).GetName(), "Dentist, Dr. Wu");
    // From here the fake editor stands in for the dialog, so edited starts counting at the next
    // Modify.
    FakeEditor([](CQvEvent& e) { e.SetName("Orthodontist"); });
    Key(Qt::CTRL | Qt::Key_M);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_FALSE(editedAsNew.front());
    EXPECT_EQ(List().GetCellText(0, CEventListView::kName), QStringLiteral("Orthodontist"));
    EXPECT_EQ(InFile(id).GetName(), "Orthodontist");

    // The row's event deleted behind the list's back (a reminder's Delete): nothing to edit.
    GetEventList().Remove(id);
    Key(Qt::CTRL | Qt::Key_M);
    // Still the one call from before: the row is there, but its event is not, and the editor must
    // not open on nothing.
    EXPECT_EQ(edited.size(), 1u);
}

TEST_F(EventCommandsTest, ModifyOfAnOccurrenceOfASeriesChangesItAloneTheSeriesFromItOrTheWholeSeries) {
    auto at = [](int day, int hour) { return COleDateTime(2027, 3, day, hour, 0, 0); };
    auto occurrenceFrom = [&at](const CQvEvent& e, int day) {
        return e.GetOccurrence(CPartedDateTime(at(day, 0))).Value();
    };
    // The series the file holds, in the order they were added.
    auto inFile = [] {
        CEventList fromFile;
        fromFile.LoadFile();
        std::vector<CQvEvent> all;
        // The index runs over the recurring events while GetCount counts the whole list. The two
        // agree because this test stores nothing but series.
        for (size_t i = 0; i < fromFile.GetCount(); ++i)
            all.push_back(fromFile.GetAt(CEventList::kRecurring, static_cast<int>(i)));
        return all;
    };
    const uint32_t daily = AddEvent("Walk", at(1, 16), [](CQvEvent& e) {
        MakeDaily(e);
        e.SetDuration(3600);
        e.GetRecurrence().SetDuration(3600);
    });
    CMainWnd* w = Open();
    // One edit serves all scopes and shows which one was used. A single occurrence reaches the
    // editor as a one-time event and is moved an hour later; a series gets the new name and note
    // but keeps its start.
    FakeEditor([](CQvEvent& e) {
        e.SetName("Run");
        e.SetNote("park");
        if (!e.IsRecurring()) e.SetStart(e.GetStart() + COleDateTimeSpan(0, 1, 0, 0));
    });

    // This occurrence: the editor has it as a one-time event at its own start; only it changes.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kThisOccurrence)});
        Key(Qt::CTRL | Qt::Key_M);
    }
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_FALSE(edited[0].IsRecurring());
    EXPECT_EQ(edited[0].GetStart(), at(10, 16));
    EXPECT_EQ(edited[0].GetDuration(), 3600);
    std::vector<CQvEvent> all = inFile();
    // The changed occurrence lives inside the series, so the file still holds one event.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].GetRecurrence().GetStart(), at(1, 16));
    EXPECT_EQ(occurrenceFrom(all[0], 10), at(10, 17));
    // The name is asked for by the occurrence's new start, 17:00; the next day still answers with
    // the name of the series.
    EXPECT_EQ(all[0].GetNameOn(at(10, 17)), "Run");
    EXPECT_EQ(all[0].GetNoteOn(at(10, 17)), "park");
    EXPECT_EQ(occurrenceFrom(all[0], 11), at(11, 16));
    EXPECT_EQ(all[0].GetNameOn(at(11, 16)), "Walk");

    // Modified again, the editor opens on what the occurrence now shows.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kThisOccurrence)});
        Key(Qt::CTRL | Qt::Key_M);
    }
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[1].GetStart(), at(10, 17));
    EXPECT_EQ(edited[1].GetName(), "Run");
    // The editor was given 17:00, the result of the first change, and added another hour. Had it
    // been given the original time, this would be 17:00 again.
    EXPECT_EQ(occurrenceFrom(inFile()[0], 10), at(10, 18));
    w->Undo()->Undo();
    w->Undo()->Undo();
    Settle();
    // Two changes, two undos: the time and the name are both those of the series again.
    EXPECT_EQ(occurrenceFrom(inFile()[0], 10), at(10, 16));
    EXPECT_EQ(inFile()[0].GetNameOn(at(10, 16)), "Walk");

    // This and later: the series ends on the 9th, a new one starts on the 10th with the edits.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kThisAndLater)});
        Key(Qt::CTRL | Qt::Key_M);
    }
    ASSERT_EQ(edited.size(), 3u);
    EXPECT_TRUE(edited[2].IsRecurring());
    // The editor gets the later part as a series that starts on the 10th, not the original with
    // its start on the 1st.
    EXPECT_EQ(edited[2].GetRecurrence().GetStart(), at(10, 16));
    all = inFile();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].GetId(), daily);
    EXPECT_TRUE(all[0].OccursOn(CPartedDateTime(at(9, 0))));
    EXPECT_FALSE(all[0].OccursOn(CPartedDateTime(at(10, 0))));
    EXPECT_FALSE(all[1].OccursOn(CPartedDateTime(at(9, 0))));
    EXPECT_EQ(occurrenceFrom(all[1], 10), at(10, 16));
    EXPECT_EQ(occurrenceFrom(all[1], 11), at(11, 16));
    EXPECT_EQ(all[1].GetName(), "Run");
    EXPECT_EQ(all[0].GetName(), "Walk");
    ASSERT_NE(all[0].GetExtras(), nullptr);
    ASSERT_NE(all[1].GetExtras(), nullptr);
    // The later series is an event of its own, so it must not carry the uid of the one it was
    // split from.
    EXPECT_NE(all[1].GetExtras()->uid, all[0].GetExtras()->uid);
    // The view shows the 10th, which now belongs to the new series alone.
    EXPECT_THAT(ShownIds(), ElementsAre(all[1].GetId()));
    // One undo takes back both the end and the new series.
    w->Undo()->Undo();
    Settle();
    all = inFile();
    ASSERT_EQ(all.size(), 1u);
    // A day well past the split shows that the original series no longer ends on the 9th.
    EXPECT_TRUE(all[0].OccursOn(CPartedDateTime(at(20, 0))));
    EXPECT_EQ(all[0].GetName(), "Walk");

    // The whole series and Cancel.
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kCancel)});
        Key(Qt::CTRL | Qt::Key_M);
    }
    // Still three: a cancelled question must not reach the editor.
    EXPECT_EQ(edited.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(SelectEvent(daily));
    {
        CDialogScript script({Scope(OccurrenceScopeIds::kWholeSeries)});
        Key(Qt::CTRL | Qt::Key_M);
    }
    ASSERT_EQ(edited.size(), 4u);
    EXPECT_TRUE(edited[3].IsRecurring());
    all = inFile();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].GetName(), "Run");
    // An occurrence before the selected one is looked at: the series has its new name, but its
    // time was not shifted.
    EXPECT_EQ(occurrenceFrom(all[0], 2), at(2, 16));
}

TEST_F(EventCommandsTest, ATextFieldKeepsTheEditingKeysAndEnterWhileTheOtherKeysStillWork) {
    const uint32_t tea = AddEvent("tea", COleDateTime(2027, 3, 12, 16, 0, 0));
    AddEvent("lunch", COleDateTime(2027, 3, 12, 12, 0, 0));
    CMainWnd* w = Open();
    FakeEditor();
    CDialogScript none;
    // Records each command the window gives, so a key that the text field should have kept shows
    // up here.
    QSignalSpy commands(w->Commands(), &CMainCommands::commandTriggered);
    Key(Qt::Key_F3);
    CFindDlg* find = w->Lists()->FindPane();
    CEventListView* results = find->ResultList();
    // Nothing has been searched for yet, and both events are listed.
    ASSERT_EQ(results->Model()->Count(), 2);
    results->selectRow(0);  // Modify and Delete are enabled now
    find->TextField()->setFocus();
    Settle();
    // F3 was a command itself, so the record is emptied before the keys under test.
    commands.clear();

    QTest::keyClicks(find->TextField(), QStringLiteral("te"));
    // In a list this key accepts the event; in the field it selects the text, which is then copied
    // and deleted.
    Key(Qt::CTRL | Qt::Key_A);
    Key(Qt::CTRL | Qt::Key_C);
    Key(Qt::Key_Delete);
    EXPECT_EQ(find->TextField()->text(), QString());
    Key(Qt::CTRL | Qt::Key_V);
    Key(Qt::CTRL | Qt::Key_V);
    // The text was pasted twice into the emptied field; one undo then takes back the second paste
    // alone.
    EXPECT_EQ(find->TextField()->text(), QStringLiteral("tete"));
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(find->TextField()->text(), QStringLiteral("te"));
    Key(Qt::CTRL | Qt::Key_A);
    Key(Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(find->TextField()->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("te"));
    // Enter searches instead of modifying the selected result.
    QTest::keyClicks(find->TextField(), QStringLiteral("tea"));
    results->selectRow(1);
    Settle();
    // Without an enabled Modify, Enter leaving the event alone would prove nothing.
    ASSERT_TRUE(w->Commands()->Action(MainCmd::kModify)->isEnabled());
    Key(Qt::Key_Return);
    // The search has narrowed the two results to "tea", so Enter did reach the field.
    EXPECT_EQ(Rows(*results->Model()), std::vector<uint32_t>{tea});
    EXPECT_EQ(commands.count(), 0);
    EXPECT_TRUE(edited.empty());
    // Delete and Ctrl+X were pressed while a result was selected, yet both events are still there.
    EXPECT_EQ(GetEventList().GetCount(), 2u);
    EXPECT_EQ(w->Lists()->Printing()->Preview(), nullptr);

    // Away from the field the same keys are commands again, and F1 asks for help.
    results->selectRow(0);
    results->setFocus();
    Settle();
    Key(Qt::Key_Return);
    EXPECT_EQ(edited.size(), 1u);
    Key(Qt::Key_F1);
    ASSERT_GE(commands.count(), 2);
    // The record was empty until the focus left the field, so its first entry is the Enter key and
    // its second is F1.
    EXPECT_EQ(commands.at(0).at(0).toInt(), MainCmd::kModify);
    EXPECT_EQ(commands.at(1).at(0).toInt(), MainCmd::kHelp);
}

}  // namespace
