// The calendar window from the keyboard alone: Tab and the arrows walk the events of the shown
// view, Enter opens one (or makes one in an empty slot), Delete deletes it, Shift+F10 and the
// menu key open the item menu at it, and Alt+arrows, the page keys and the title strip's buttons
// step the view by its period.
#include <gmock/gmock.h>

#include <QDir>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

#include "BaseView.h"
#include "CommandIds.h"
#include "DailyView.h"
#include "EventListView.h"
#include "ListPanes.h"
#include "MainCommands.h"
#include "MonthlyView.h"
#include "UndoNotice.h"
#include "ViewTitleBar.h"
#include "WeekdayView.h"
#include "WeeklyView.h"
#include "window/WindowFixture.h"

namespace {

class KeyboardTest : public WindowTest {
protected:
    // Wednesday 10 March 2027 is today: two events side by side at 09:00, one at 14:00, and
    // one on Thursday at 14:00.
    void AddWeek() {
        AddEvent("Standup", COleDateTime(2027, 3, 10, 9, 0, 0));
        AddEvent("Call", COleDateTime(2027, 3, 10, 9, 0, 0));
        AddEvent("Review", COleDateTime(2027, 3, 10, 14, 0, 0));
        AddEvent("Lunch", COleDateTime(2027, 3, 11, 14, 0, 0));
    }
};

void SaveShot(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/") + name);
}

const char* const kViewNames[] = {"Daily", "Week Day", "Weekly", "Monthly"};
const COleDateTime kWednesday(2027, 3, 10, 0, 0, 0);

}  // namespace

TEST_F(KeyboardTest, TabWalksTheEventsInTimeOrderThenAcrossDaysAndStaysInTheView) {
    AddWeek();
    const std::vector<std::string> week = {"Standup", "Call", "Review", "Lunch"};
    const struct {
        int view;
        std::vector<std::string> order;
    } cases[] = {
        {kViewDaily, {"Standup", "Call", "Review"}},
        {kViewWeekday, week},
        {kViewWeekly, week},
        {kViewMonthly, week},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(kViewNames[c.view]);
        window->SetCurrentDate(kWednesday);
        window->ShowView(c.view);
        Settle();
        CBaseView* view = window->CurrentCalendarView();
        ASSERT_EQ(QApplication::focusWidget(), view);
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.order.size(); ++i) {
            Key(Qt::Key_Tab);
            seen.push_back(SelectedName());
        }
        EXPECT_EQ(seen, c.order);
        // At the end Tab keeps the last event, and the focus stays in the view.
        Key(Qt::Key_Tab);
        EXPECT_EQ(SelectedName(), c.order.back());
        EXPECT_EQ(QApplication::focusWidget(), view);
        Key(Qt::SHIFT | Qt::Key_Backtab);
        EXPECT_EQ(SelectedName(), c.order[c.order.size() - 2]);
        // The toolbar and menus follow: the selected event can be modified.
        EXPECT_TRUE(window->Commands()->Action(MainCmd::kModify)->isEnabled());
    }
}

TEST_F(KeyboardTest, ArrowsMoveThroughACellsEventsThenToTheNextCellsEvent) {
    AddWeek();
    const struct {
        int view;
        int tabs;  // Tabs from nothing selected to the first event of the walk
        std::vector<Qt::Key> keys;
        std::vector<std::string> names;  // selected after each key; "" for an empty cell
    } cases[] = {
        // Daily: Left and Right in time order; Down into the empty half hour below.
        {kViewDaily, 1, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}, {"Call", "Review", "Call", ""}},
        // Week Day: Right through the two of 09:00, on into Thursday's empty 09:00; from Review
        // to Thursday's event at the same time and back.
        {kViewWeekday, 1, {Qt::Key_Right, Qt::Key_Right}, {"Call", ""}},
        {kViewWeekday, 3, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up}, {"Lunch", "Review", ""}},
        // Weekly: Down through Wednesday's events, on into Thursday's, Up back to Wednesday's last.
        {kViewWeekly,
         1,
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up},
         {"Call", "Review", "Lunch", "Review", "Call"}},
        // Monthly: Down within the day, Right to Thursday, Left to Wednesday's first.
        {kViewMonthly, 1, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}, {"Call", "Lunch", "Standup"}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(kViewNames[c.view]);
        // A fresh start at the day's beginning: the views that select a cell at the current date
        // select the first of Wednesday, before every event.
        window->ShowView(kViewAllEvents);
        window->SetCurrentDate(kWednesday);
        window->ShowView(c.view);
        Settle();
        for (int i = 0; i < c.tabs; ++i) Key(Qt::Key_Tab);
        std::vector<std::string> seen;
        for (Qt::Key key : c.keys) {
            Key(key);
            seen.push_back(SelectedName());
        }
        EXPECT_EQ(seen, c.names);
    }
}

TEST_F(KeyboardTest, EnterOpensDeleteDeletesAndTheMenuKeysOpenTheItemMenuAtTheEvent) {
    AddWeek();
    Open();
    window->ShowView(kViewWeekly);
    Settle();
    CBaseView* view = window->CurrentCalendarView();
    Key(Qt::Key_Tab);
    ASSERT_EQ(SelectedName(), "Standup");

    Key(Qt::Key_Return);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0].GetName(), "Standup");
    EXPECT_FALSE(editedAsNew[0]);
    // The view reloads after the change and forgets the item, its day stays: Tab finds it again.
    EXPECT_EQ(SelectedName(), "");
    Key(Qt::Key_Tab);
    ASSERT_EQ(SelectedName(), "Standup");

    // The item menu opens under the selected event, from either key.
    for (QKeyCombination key : {QKeyCombination(Qt::SHIFT | Qt::Key_F10), QKeyCombination(Qt::Key_Menu)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const QRect item = view->PlaceBox(view->SelectedPlace());
        ASSERT_FALSE(item.isEmpty());
        QSignalSpy asked(view, &CBaseView::viewContextMenu);
        Key(key);
        ASSERT_EQ(asked.count(), 1);
        // Asked for at the item's lower left (the screen may move the menu to fit).
        const QPoint at = view->viewport()->mapFromGlobal(asked.at(0).at(0).toPoint());
        EXPECT_EQ(at.y(), item.bottom());
        EXPECT_NEAR(at.x(), item.left(), 8);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("ContextMenu"));
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(SelectedName(), "Standup");
    }

    // Delete: a one-time event goes at once, and the status bar offers to undo it.
    Key(Qt::Key_Delete);
    EXPECT_THAT(boxes, ::testing::IsEmpty());
    EXPECT_EQ(SelectedName(), "");
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"Call", "Review", "Lunch"}));
    EXPECT_TRUE(window->DeletedNotice()->isVisible());
    EXPECT_EQ(window->DeletedNotice()->Text(), QStringLiteral("Deleted \u201cStandup\u201d \u2014 Undo"));
    Key(Qt::Key_Tab);
    SaveShot(window, QStringLiteral("keyboard-weekly-after-delete.png"));
    // The menus with their keys, as they show.
    for (const char* name : {"EditMenu", "ViewMenu", "EventMenu"}) {
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(name));
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        SaveShot(menu, QStringLiteral("keyboard-menu-%1.png").arg(QString::fromLatin1(name)));
        menu->close();
    }
}

TEST_F(KeyboardTest, EnterOnAnEmptySlotMakesAnEventThere) {
    AddWeek();
    Open();
    ASSERT_EQ(window->ShownView(), kViewDaily);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(SelectedName(), "Review");
    Key(Qt::Key_Down);  // 14:30, empty
    ASSERT_EQ(SelectedName(), "");
    edit = [](CQvEvent& e) { e.SetName("Retro"); };
    Key(Qt::Key_Enter);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_TRUE(editedAsNew[0]);
    EXPECT_EQ(edited[0].GetStart(), COleDateTime(2027, 3, 10, 14, 30, 0));
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"Standup", "Call", "Review", "Lunch", "Retro"}));
}

TEST_F(KeyboardTest, StepDateMovesByTheViewsPeriodKeepingTheTime) {
    const struct {
        COleDateTime from;
        int view;
        int steps;
        COleDateTime to;
    } cases[] = {
        {COleDateTime(2027, 3, 10, 12, 0, 0), kViewDaily, 1, COleDateTime(2027, 3, 11, 12, 0, 0)},
        {COleDateTime(2027, 3, 1, 8, 30, 0), kViewDaily, -1, COleDateTime(2027, 2, 28, 8, 30, 0)},
        {COleDateTime(2027, 3, 10, 12, 0, 0), kViewWeekday, 1, COleDateTime(2027, 3, 17, 12, 0, 0)},
        {COleDateTime(2027, 1, 3, 0, 0, 0), kViewWeekly, -1, COleDateTime(2026, 12, 27, 0, 0, 0)},
        {COleDateTime(2027, 3, 10, 0, 0, 0), kViewMonthly, 1, COleDateTime(2027, 4, 10, 0, 0, 0)},
        // A day the next month lacks becomes its last day.
        {COleDateTime(2027, 1, 31, 0, 0, 0), kViewMonthly, 1, COleDateTime(2027, 2, 28, 0, 0, 0)},
        {COleDateTime(2028, 1, 31, 0, 0, 0), kViewMonthly, 1, COleDateTime(2028, 2, 29, 0, 0, 0)},
        {COleDateTime(2027, 5, 31, 0, 0, 0), kViewMonthly, -1, COleDateTime(2027, 4, 30, 0, 0, 0)},
        // Across the years, both ways.
        {COleDateTime(2027, 12, 15, 0, 0, 0), kViewMonthly, 1, COleDateTime(2028, 1, 15, 0, 0, 0)},
        {COleDateTime(2027, 1, 15, 0, 0, 0), kViewMonthly, -1, COleDateTime(2026, 12, 15, 0, 0, 0)},
        {COleDateTime(2027, 1, 15, 0, 0, 0), kViewMonthly, -13, COleDateTime(2025, 12, 15, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMainWnd::StepDate(c.from, c.view, c.steps), c.to)
            << c.from.Format("%Y-%m-%d") << " " << kViewNames[c.view] << " " << c.steps;
    }
}

TEST_F(KeyboardTest, AltArrowsPageKeysButtonsAndMenuStepTheShownViewAndTodayKeepsIt) {
    Open();
    const COleDateTime start = kWednesday;
    const struct {
        int view;
        COleDateTime next;  // the date one period on from the start
    } cases[] = {
        {kViewDaily, COleDateTime(2027, 3, 11, 0, 0, 0)},
        {kViewWeekday, COleDateTime(2027, 3, 17, 0, 0, 0)},
        {kViewWeekly, COleDateTime(2027, 3, 17, 0, 0, 0)},
        {kViewMonthly, COleDateTime(2027, 4, 10, 0, 0, 0)},
    };
    CViewTitleBar* title = window->TitleBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(kViewNames[c.view]);
        window->SetCurrentDate(start);
        window->ShowView(c.view);
        Settle();
        const QString shownTitle = window->CurrentCalendarView()->GetTitle();
        for (int step = -1; step <= 1; ++step) EXPECT_TRUE(title->StepButton(step)->isVisible());

        Key(Qt::ALT | Qt::Key_Right);
        EXPECT_EQ(window->CurrentDate(), c.next);
        EXPECT_EQ(title->Date(), c.next);
        EXPECT_NE(window->CurrentCalendarView()->GetTitle(), shownTitle);
        Key(Qt::ALT | Qt::Key_Left);
        EXPECT_EQ(window->CurrentDate(), start);
        Key(Qt::Key_PageDown);
        EXPECT_EQ(window->CurrentDate(), c.next);
        Key(Qt::Key_PageUp);
        EXPECT_EQ(window->CurrentDate(), start);
        EXPECT_EQ(window->CurrentCalendarView()->GetTitle(), shownTitle);

        title->StepButton(1)->click();
        Settle();
        EXPECT_EQ(window->CurrentDate(), c.next);
        title->StepButton(-1)->click();
        Settle();
        EXPECT_EQ(window->CurrentDate(), start);
        Pick("ViewMenu", MainCmd::kNext);
        EXPECT_EQ(window->CurrentDate(), c.next);
        Pick("ViewMenu", MainCmd::kPrevious);
        EXPECT_EQ(window->CurrentDate(), start);

        // Today, from the button, in the same view.
        window->SetCurrentDate(c.next);
        title->StepButton(0)->click();
        Settle();
        EXPECT_EQ(window->ShownView(), c.view);
        EXPECT_EQ(window->CurrentDate(), COleDateTime(2027, 3, 10, 0, 0, 0));
    }
}

TEST_F(KeyboardTest, InAListThePageKeysPageTheListAndStepNothing) {
    for (int i = 0; i < 60; ++i) AddEvent("Event " + std::to_string(i), COleDateTime(2027, 3, 1 + i % 28, 9, 0, 0));
    Open();
    window->ShowView(kViewAllEvents);
    Settle();
    const COleDateTime date = window->CurrentDate();
    CEventListView* list = window->Lists()->AllEventsList();
    ASSERT_EQ(QApplication::focusWidget(), list);
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_FALSE(window->Commands()->Action(MainCmd::kNext)->isEnabled());
    for (int step = -1; step <= 1; ++step) EXPECT_FALSE(window->TitleBar()->StepButton(step)->isVisible());
    Key(Qt::Key_PageDown);
    EXPECT_GT(list->currentIndex().row(), 0);
    EXPECT_EQ(window->CurrentDate(), date);
    Key(Qt::ALT | Qt::Key_Right);
    EXPECT_EQ(window->CurrentDate(), date);
}
