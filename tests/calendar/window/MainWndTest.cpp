// The calendar window: first opening, what survives closing and restarting, the engine's three
// notifications, the placement, keys, menus, toolbar, title strip and the open-window service.
#include <gmock/gmock.h>

#include <QDir>
#include <cmath>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "AppMessages.h"
#include "BaseView.h"
#include "CommandIds.h"
#include "DailyView.h"
#include "MainCommands.h"
#include "MainToolBar.h"
#include "MainWnd.h"
#include "MonthlyView.h"
#include "ReminderDlg.h"
#include "SelectDateDlg.h"
#include "ViewTitleBar.h"
#include "WindowPlacement.h"
#include "dialogs/DialogTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Creates the folder first, because saving a pixmap does not make missing directories. The picture
// is rendered from the widget itself, so other windows lying over it do not show.
void SaveShot(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/") + name);
}

// Slots are half hours counted from midnight: 10:00 is slot 20, 12:00 is slot 24 and 15:30 is slot
// 31. The cast is unchecked, so the view passed in must be the window's Daily view.
std::vector<uint32_t> SlotIds(CBaseView* view, int slot) {
    std::vector<uint32_t> ids;
    for (const CEventItem& item : static_cast<CDailyView*>(view)->SlotItems(slot)) ids.push_back(item.eventId);
    return ids;
}

int Setting(const char* key) { return GetWindowSetting(QString::fromLatin1(key)); }

// The texts of a menu's items in order, "-" for a separator.
QStringList Texts(const QMenu* menu) {
    // The texts come back raw, with the ampersand of the mnemonic and, after a tab, the key the
    // menu shows, so the expected lists below spell out both.
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The search goes through all descendants, so submenus such as ImportMenu and NewMenu are found as
// well; a name that matches nothing gives null.
QMenu* MenuNamed(QWidget* window, const char* name) { return window->findChild<QMenu*>(QString::fromLatin1(name)); }

}  // namespace

// Opens the calendar window through the services, as the program does, instead of constructing it
// directly. The services know the current window and forget it once it is closed, which lets a
// test close and reopen at will. The last date lives here in the fixture and outlasts each window,
// while the view and the placement travel through the stored settings.
class MainWndTest : public EngineTest {
protected:
    MainWndTest() {
        // The window is handed the fixture's own date and writes back to it, which is how a later
        // window starts where the earlier one stopped. The lambda is called at each opening that
        // finds no window, so a test can put its own in its place.
        windows.makeCalendarWindow = [this](IAppServices& s) { return new CMainWnd(s, lastCalendarDate); };
    }
    ~MainWndTest() override {
        // A test that closed its window leaves null here. Otherwise the window has to be gone
        // before lastCalendarDate is destroyed, hence the flush: Qt carries out deferred deletes
        // outside an event loop only when they are asked for by type.
        if (QWidget* w = services.CalendarWindow()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the window as the open-calendar service does and waits until it can take keys.
    CMainWnd* Open() {
        // The cast holds because the factory set in the constructor makes a CMainWnd. Waiting for
        // activation matters for the key tests, which send their keys to the application's focus
        // widget; an inactive window would have none.
        services.OpenCalendarWindow();
        auto* w = static_cast<CMainWnd*>(services.CalendarWindow());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // When this returns the window object itself is destroyed, not merely hidden, so the pointer
    // passed in must not be used again.
    static void Close(QWidget* w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What a restart of the program forgets: the last date and everything loaded.
    void Restart() {
        lastCalendarDate = COleDateTime();
        DeleteEventList();
        DeleteEventTypeList();
        services.ForgetSettings();
    }

    // Delivers what is queued for any receiver, which is how a message posted with PostAppMessage
    // reaches the window. Deferred deletes are not carried out by this call; they need the flush
    // by type that Close does.
    static void Deliver() { QCoreApplication::sendPostedEvents(); }

    // The date every calendar window of the run starts from.
    COleDateTime lastCalendarDate;
};

TEST_F(MainWndTest, FirstOpeningIsCentredAt640x500InTheDailyViewWithToday) {
    CMainWnd* w = Open();
    EXPECT_EQ(w->objectName(), QStringLiteral("KVMainWnd"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Main"));
    EXPECT_EQ(w->size(), QSize(640, 500));
    // Its outer corner is where a 640x500 window sits centred on the screen.
    QRect centred(QPoint(0, 0), QSize(640, 500));
    // The position of a top-level window is that of its frame, while its size leaves the frame
    // out. The expected corner therefore comes from centring a bare 640x500 rectangle, without the
    // frame's thickness.
    centred.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(w->pos(), centred.topLeft());

    EXPECT_EQ(w->ShownView(), kViewDaily);
    EXPECT_EQ(w->CurrentCalendarView(), w->CalendarView(kViewDaily));
    EXPECT_EQ(static_cast<CDailyView*>(w->CalendarView(kViewDaily))->GetDate(), now);
    EXPECT_EQ(w->CurrentDate(), now);
    EXPECT_EQ(lastCalendarDate, now);
    EXPECT_EQ(w->TitleBar()->ViewNumber(), kViewDaily);
    EXPECT_EQ(w->TitleBar()->Date(), now);
    // Hidden panes are laid out too: their geometry has to match the Daily pane's although only
    // that one is visible, so switching views moves nothing.
    for (int n = 0; n < kViewCount; ++n) {
        EXPECT_EQ(w->Pane(n)->isVisible(), n == kViewDaily) << n;
        // The six panes share one rectangle, under the title strip.
        EXPECT_EQ(w->Pane(n)->geometry(), w->Pane(kViewDaily)->geometry()) << n;
    }
    EXPECT_EQ(w->Pane(kViewDaily)->geometry().top(), CViewTitleBar::kHeight);
    EXPECT_EQ(w->TitleBar()->height(), CViewTitleBar::kHeight);
    EXPECT_EQ(w->TitleBar()->width(), w->Pane(kViewDaily)->width());
    SaveShot(w, QStringLiteral("mainwnd-first.png"));
}

TEST_F(MainWndTest, ClosedInMonthlyReopensInMonthlyAtTheLastDateAlsoAfterARestart) {
    CMainWnd* w = Open();
    w->ShowView(kViewMonthly);
    const COleDateTime chosen(2027, 7, 21, 0, 0, 0);
    // Emitting the view's signal stands in for the user picking a day in it; the window has to
    // pass the date on to lastCalendarDate at once, not only on closing.
    emit w->CalendarView(kViewMonthly)->viewDateChanged(chosen);
    EXPECT_EQ(lastCalendarDate, chosen);
    Close(w);
    EXPECT_EQ(services.CalendarWindow(), nullptr);
    EXPECT_EQ(Setting("ViewType"), kViewMonthly);

    // A view of its own, outside the window, supplies the title that the Monthly view should show
    // for a date, so no title text is written out here.
    CMonthlyView expected;
    expected.SetDate(chosen);
    w = Open();
    EXPECT_EQ(w->ShownView(), kViewMonthly);
    EXPECT_TRUE(w->CalendarView(kViewMonthly)->isVisible());
    EXPECT_EQ(w->CurrentCalendarView(), w->CalendarView(kViewMonthly));
    EXPECT_EQ(w->CurrentDate(), chosen);
    EXPECT_EQ(w->CurrentCalendarView()->GetTitle(), expected.GetTitle());
    SaveShot(w, QStringLiteral("mainwnd-monthly.png"));
    Close(w);

    // A new run reads the view back from the settings file; the date starts again from today
    // (the Monthly view gives back the day at midnight).
    Restart();
    w = Open();
    EXPECT_EQ(w->ShownView(), kViewMonthly);
    // The clock of the test stands at 10 March 2027, and the time of day is lost on the way
    // through the Monthly view. The first opening in the Daily view, by contrast, keeps the full
    // time.
    EXPECT_EQ(w->CurrentDate(), COleDateTime(2027, 3, 10, 0, 0, 0));
    expected.SetDate(now);
    EXPECT_EQ(w->CurrentCalendarView()->GetTitle(), expected.GetTitle());
}

TEST_F(MainWndTest, TheCurrentDateFollowsTheViewsAndOutlivesTheWindow) {
    CMainWnd* w = Open();
    w->ShowView(kViewWeekday);
    // The time of day is part of what is checked: 14:30 has to pass from the Week Day view to the
    // Daily view and through closing, not just 12 March.
    const COleDateTime slot(2027, 3, 12, 14, 30, 0);
    emit w->CalendarView(kViewWeekday)->viewDateChanged(slot);
    EXPECT_EQ(w->CurrentDate(), slot);
    // The next view shown starts at that date.
    w->ShowView(kViewDaily);
    EXPECT_EQ(static_cast<CDailyView*>(w->CalendarView(kViewDaily))->GetDate(), slot);
    // A list keeps the last calendar view current.
    w->ShowView(kViewAllEvents);
    EXPECT_EQ(w->CurrentCalendarView(), w->CalendarView(kViewDaily));
    Close(w);

    w = Open();
    EXPECT_EQ(w->ShownView(), kViewAllEvents);
    EXPECT_EQ(w->CurrentDate(), slot);
    // The reopened window starts on the list, so the Daily view has not been shown in it yet; it
    // still has to pick up the date of the earlier window.
    w->ShowView(kViewDaily);
    EXPECT_EQ(static_cast<CDailyView*>(w->CalendarView(kViewDaily))->GetDate(), slot);
}

TEST_F(MainWndTest, RefreshReloadsInvalidateLeavesAndAPopupsDeleteRemovesFromTheShownView) {
    const uint32_t dentist = AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0));
    CMainWnd* w = Open();
    CBaseView* daily = w->CalendarView(kViewDaily);
    // Slot 20 is 10:00. This shows that the opened view did load the event, so the empty slot
    // after the deletion means something.
    ASSERT_THAT(SlotIds(daily, 20), ElementsAre(dentist));

    // Added behind the window's back (the clock's New Event): shown after "KAVROLE-REFRESH".
    const uint32_t call = AddEvent("Call the bank", COleDateTime(2027, 3, 10, 15, 30, 0));
    EXPECT_THAT(SlotIds(daily, 31), IsEmpty());
    // The message is only queued here; without Deliver the view would still show its old contents.
    ASSERT_TRUE(PostAppMessage(services.CalendarWindow(), AppMessage::Refresh, 1));
    Deliver();
    EXPECT_THAT(SlotIds(daily, 31), ElementsAre(call));

    // "KAVROLE-INVALIDATE" redraws list rows only: a calendar view is not reloaded for it.
    const uint32_t lunch = AddEvent("Lunch", COleDateTime(2027, 3, 10, 12, 0, 0));
    ASSERT_TRUE(PostAppMessage(services.CalendarWindow(), AppMessage::Invalidate, lunch));
    Deliver();
    // Slot 24 is 12:00. Lunch is already in the engine but stays out of the view until the
    // deletion below causes a reload, where it appears together with the dentist's disappearance.
    EXPECT_THAT(SlotIds(daily, 24), IsEmpty());

    // The reminder popup's Delete posts "KAVROLE-EVENT_DEL": the view reloads without it.
    CQvEvent e = Stored(dentist);
    auto* popup = new CReminderDlg(services, dentist, e.GetTypeId(), e.GetName(), e.GetNote(), e.GetSound());
    popup->Create();
    popup->findChild<QPushButton*>(QStringLiteral("Delete"))->click();
    // Two steps, as the popup's click leaves two kinds of work behind: deferred deletions, which
    // have to be asked for by type, and the posted message, which Deliver brings to the calendar
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Deliver();
    EXPECT_THAT(SlotIds(daily, 20), IsEmpty());
    EXPECT_THAT(SlotIds(daily, 24), ElementsAre(lunch));
    EXPECT_THAT(SlotIds(daily, 31), ElementsAre(call));

    // With the list shown the messages reach the list; the calendar view waits for its next
    // showing, which reloads it.
    w->ShowView(kViewAllEvents);
    GetEventList().Remove(call);
    ASSERT_TRUE(PostAppMessage(services.CalendarWindow(), AppMessage::EventDel, call));
    Deliver();
    // The view still shows an event that the engine no longer has, because the message went to the
    // shown list. Showing Daily again is what reloads it.
    EXPECT_THAT(SlotIds(daily, 31), ElementsAre(call));
    w->ShowView(kViewDaily);
    EXPECT_THAT(SlotIds(daily, 31), IsEmpty());
}

TEST_F(MainWndTest, ClosingWritesTheEventsFileAndForgetsTheWindow) {
    CMainWnd* w = Open();
    // The event is added behind the open window's back and nothing else here saves it, so finding
    // it in the file shows that closing writes the engine's whole list.
    const uint32_t id = AddEvent("Renew passport", COleDateTime(2027, 4, 2, 9, 0, 0));
    Close(w);
    EXPECT_EQ(services.CalendarWindow(), nullptr);
    // A separate list loaded from the file, so the lookup cannot be answered from the events still
    // in memory.
    CEventList fromFile;
    fromFile.LoadFile();
    CQvEvent e;
    EXPECT_TRUE(fromFile.Lookup(id, e));
    EXPECT_EQ(e.GetName(), "Renew passport");
}

TEST_F(MainWndTest, PlacementRoundTripIncludingAWindowClosedWhileMaximised) {
    CMainWnd* w = Open();
    // Wholly on the screen with the frame the platform puts around it.
    const QRect normal(100, 120, 650, 450);
    w->setGeometry(normal);
    QCoreApplication::processEvents();
    Close(w);
    // The stored right and bottom edges lie one past the rectangle: 100 + 650 = 750 and 120 + 450
    // = 570, where QRect's own right() and bottom() would give 749 and 569.
    EXPECT_EQ(Setting("InfoLeft"), 100);
    EXPECT_EQ(Setting("InfoTop"), 120);
    EXPECT_EQ(Setting("InfoRight"), 750);
    EXPECT_EQ(Setting("InfoBottom"), 570);
    EXPECT_EQ(Setting("InfoShow"), CWindowPlacement::kShowNormal);
    EXPECT_EQ(Setting("InfoFlag"), 0);

    w = Open();
    EXPECT_EQ(w->geometry(), normal);
    w->showMaximized();
    QCoreApplication::processEvents();
    // Some platforms ignore the request to maximise; stopping here keeps the checks below from
    // passing or failing for that reason.
    ASSERT_TRUE(w->isMaximized());
    ASSERT_NE(w->geometry(), normal);
    EXPECT_EQ(w->NormalRect(), normal);
    Close(w);
    // Closing while maximised records the state but stores the normal rectangle, 100 to 750, and
    // not the screen-filling one. The next opening uses the rectangle and leaves the state aside.
    EXPECT_EQ(Setting("InfoShow"), CWindowPlacement::kShowMaximized);
    EXPECT_EQ(Setting("InfoLeft"), 100);
    EXPECT_EQ(Setting("InfoRight"), 750);
    EXPECT_EQ(Setting("InfoBottom"), 570);

    // Back at its normal rectangle, shown normally.
    w = Open();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->geometry(), normal);
}

TEST_F(MainWndTest, HandEditedSettingsStillGiveAWindowOnScreenInAView) {
    // Far off every screen, and a view number no view has.
    ASSERT_TRUE(SetWindowSettings({{QStringLiteral("InfoLeft"), 6000},
                                   {QStringLiteral("InfoRight"), 6640},
                                   {QStringLiteral("InfoTop"), 5000},
                                   {QStringLiteral("InfoBottom"), 5500},
                                   {QStringLiteral("ViewType"), 9}}));
    // The stored edges still describe a size, 6640 - 6000 = 640 by 5500 - 5000 = 500, so only the
    // position has to be corrected. View 9 lies beyond kViewCount and falls back to Daily.
    CMainWnd* w = Open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.intersects(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
    EXPECT_EQ(w->size(), QSize(640, 500));
    EXPECT_EQ(w->ShownView(), kViewDaily);
}

TEST_F(MainWndTest, AStoredPlacementNotWhollyOnTheScreenOpensWhollyOnIt) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored rectangles describe the window without its frame. A top edge equal to the
    // screen's available top therefore puts the title bar above it, which is the third case. Only
    // the last case cannot keep its size, being larger than the screen.
    const struct {
        const char* what;
        QRect stored;
        bool sizeKept;
    } cases[] = {
        {"only its top-left corner on the screen", {available.right() - 150, available.bottom() - 100, 640, 500}, true},
        {"hanging off the left edge", {-300, 50, 640, 500}, true},
        {"its title bar above the screen", {50, available.top(), 640, 500}, true},
        {"larger than the screen", {0, 0, available.width() + 400, available.height() + 300}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWindowPlacement p;
        // Writes the placement straight to the settings, as an earlier closing would have. The
        // Close at the end of each round stores a placement as well, but the next round overwrites
        // it before opening.
        p.SetNormalRect(c.stored);
        ASSERT_TRUE(p.Write(kViewDaily));
        CMainWnd* w = Open();
        // Checks the frame and not just the contents: a window whose title bar lies off the screen
        // could not be dragged back.
        EXPECT_TRUE(available.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
            << w->frameGeometry().height();
        EXPECT_EQ(w->size() == c.stored.size(), c.sizeKept);
        Close(w);
    }
}

TEST_F(MainWndTest, KeysShowTheViewsAndGoToTodayWhereverTheFocusIs) {
    CMainWnd* w = Open();
    const struct {
        QKeyCombination key;
        int view;
    } cases[] = {
        {Qt::ALT | Qt::Key_E, kViewWeekday},  // before the Event menu's mnemonic
        {Qt::ALT | Qt::Key_W, kViewWeekly},    {Qt::ALT | Qt::Key_M, kViewMonthly},
        {Qt::ALT | Qt::Key_A, kViewAllEvents}, {Qt::Key_F3, kViewFind},
        {Qt::ALT | Qt::Key_D, kViewDaily},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // Fetched anew in each round, because the view shown by the previous key has taken the
        // focus. The keys are thus tried from different panes; Alt+D, the last, is sent from
        // inside the Find pane.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(w->ShownView(), c.view);
        // The shown pane takes the focus (the Find pane gives it to its text field).
        QWidget* pane = w->Pane(c.view);
        EXPECT_TRUE(QApplication::focusWidget() == pane || pane->isAncestorOf(QApplication::focusWidget()));
    }

    w->ShowView(kViewMonthly);
    emit w->CalendarView(kViewMonthly)->viewDateChanged(COleDateTime(2027, 9, 1, 0, 0, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    const COleDateTime today(2027, 3, 10, 0, 0, 0);
    // Today keeps the view the user is looking at.
    EXPECT_EQ(w->ShownView(), kViewMonthly);
    EXPECT_EQ(w->CurrentDate(), today);
    EXPECT_EQ(w->TitleBar()->Date(), today);
    EXPECT_EQ(lastCalendarDate, today);
    auto* monthly = static_cast<CMonthlyView*>(w->CalendarView(kViewMonthly));
    // The month's grid covers five weeks, 35 days from its first date, so today must lie at or
    // after the first date and before the one 35 days on.
    EXPECT_LE(monthly->GetFirstDate(), today);
    EXPECT_GT(monthly->GetFirstDate() + COleDateTimeSpan(35.0), today);

    // From a list it shows the calendar view last shown.
    w->ShowView(kViewAllEvents);
    // Find and All Events are no calendar views, so Today cannot keep them; the window goes back
    // to Monthly, which it still holds as its current calendar view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(w->ShownView(), kViewMonthly);
}

TEST_F(MainWndTest, MenuBarHasItsFourPopupsWithEveryItem) {
    CMainWnd* w = Open();
    QStringList titles;
    for (QAction* a : w->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&Event", "Ed&it", "&View", "&Tool", "&Help"}));

    // The whole list is compared, order and separators included, so an item added to or moved
    // within a menu has to be entered here at the same place.
    EXPECT_EQ(
        Texts(MenuNamed(w, "EventMenu")),
        QStringList({"&New\tCtrl+N", "&Modify...\tCtrl+M", "&Delete\tDel", "-", "&Accept\tCtrl+A", "&Enable\tCtrl+E",
                     "Di&sable\tCtrl+D", "-", "&Print...\tCtrl+P", "Print Pre&view...\tCtrl+V", "-", "Import",
                     "Export...", "Export to iCalendar...", "-", "&Backup...", "&Restore...", "-", "&Close"}));
    EXPECT_EQ(Texts(MenuNamed(w, "ImportMenu")), QStringList({"Import &Holiday...", "&Import Exp File...",
                                                              "Import from Tessivo 2.3...", "iCalendar File..."}));
    EXPECT_EQ(Texts(MenuNamed(w, "ViewMenu")),
              QStringList({"&Daily\tAlt+D", "W&eek Day\tAlt+E", "&Weekly\tAlt+W", "&Monthly\tAlt+M",
                           "&All Events\tAlt+A", "&Find\tF3", "-", "Goto &Today\tCtrl+T", "Goto T&his Day\tCtrl+I",
                           "Goto ...\tCtrl+G", "-", "&Previous\tAlt+Left", "&Next\tAlt+Right", "-", "C&onflicts..."}));
    EXPECT_EQ(Texts(MenuNamed(w, "EditMenu")),
              QStringList({"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z", "-", "&Quick Add"}));
    // The menu shows the key the field's action has.
    EXPECT_EQ(MenuNamed(w, "EditMenu")->actions().back()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(Texts(MenuNamed(w, "ToolMenu")), QStringList({"&Options...\tCtrl+O"}));
    EXPECT_EQ(Texts(MenuNamed(w, "HelpMenu")), QStringList({"&Help...\tF1", "&About..."}));

    // Opening a popup brings its items up to date: the shown view ticked, and with nothing
    // selected every item of the View menu still enabled in Weekly.
    w->ShowView(kViewWeekly);
    QMenu* view = MenuNamed(w, "ViewMenu");
    // Emitting the signal runs the update that precedes a real opening, without putting a popup on
    // the screen. Each action carries its command number as data, which is how the ticked item is
    // recognised.
    emit view->aboutToShow();
    for (QAction* a : view->actions()) {
        if (a->isSeparator()) continue;
        const int id = a->data().toInt();
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_EQ(a->isChecked(), id == MainCmd::kWeekly);
        EXPECT_TRUE(a->isEnabled());
    }
    QMenu* newMenu = MenuNamed(w, "NewMenu");
    // The type is added after the window was opened, so it can only appear if the menu is filled
    // again when it is about to show. Comparing the last three items leaves the items above them
    // out of it.
    AddType("Birthday", 1);
    emit newMenu->aboutToShow();
    const QStringList types = Texts(newMenu);
    EXPECT_EQ(types.mid(types.size() - 3), QStringList({"Birthday", "-", "Customize..."}));
}

TEST_F(MainWndTest, ToolbarButtonsCarryTheirTextsTooltipsAndFitTheFirstWidth) {
    CMainWnd* w = Open();
    CMainToolBar* bar = w->ToolBar();
    QStringList texts;
    for (QAction* a : bar->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->iconText());
    EXPECT_EQ(texts, QStringList({"New", "Delete", "-", "Modify", "-", "Daily", "Weekday", "Weekly", "Monthly", "All",
                                  "-", "Find"}));
    for (int id : {MainCmd::kNew, MainCmd::kDelete, MainCmd::kModify, MainCmd::kDaily, MainCmd::kWeekday,
                   MainCmd::kWeekly, MainCmd::kMonthly, MainCmd::kAllEvents, MainCmd::kFind}) {
        QToolButton* button = bar->Button(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_FALSE(button->icon().isNull()) << id;
        EXPECT_EQ(button->toolTip(), MainCommands::ToolTip(id));
        EXPECT_FALSE(button->toolTip().isEmpty());
        // Every button shows at the first size, none hides behind the bar's overflow arrow.
        EXPECT_TRUE(button->isVisible()) << id;
        // Compares right edges inside the bar at the first width of 640. A longer button text or a
        // new button that no longer fits fails here, even where the platform would still call it
        // visible.
        EXPECT_LE(button->geometry().right(), bar->contentsRect().right()) << id;
    }
    QToolButton* newButton = bar->Button(MainCmd::kNew);
    // In this mode the button's body carries out New while a separate arrow opens its menu.
    EXPECT_EQ(newButton->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_NE(newButton->menu(), nullptr);
    EXPECT_TRUE(bar->Button(MainCmd::kDaily)->isChecked());
    SaveShot(bar, QStringLiteral("mainwnd-toolbar.png"));
}

TEST_F(MainWndTest, StatusBarShowsThePromptOfTheCommandPointedAt) {
    CMainWnd* w = Open();
    QStatusBar* status = w->statusBar();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Ready"));
    // Sends the status tip that pointing at the action would send, to the toolbar; from there it
    // travels up to the window, whose status bar shows it.
    w->Commands()->Action(MainCmd::kWeekday)->showStatusText(w->ToolBar());
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Show the working week, Monday to Friday"));
    w->Commands()->Action(MainCmd::kPrint)->showStatusText(w->ToolBar());
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Print current View"));
    // Goto Today's string holds the title strip's "All": its prompt is its own.
    EXPECT_EQ(MainCommands::Prompt(MainCmd::kGotoToday), QStringLiteral("Show today in the shown view"));
    status->clearMessage();
    // Clearing the message does not leave the bar blank: "Ready" has to come back as the resting
    // text.
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Ready"));

    // Pointing at a greyed item of an open menu tells its prompt as well.
    QMenu* event = MenuNamed(w, "EventMenu");
    event->popup(w->mapToGlobal(QPoint(10, 10)));
    // The menu has to be really on the screen, because the mouse move below must land on the item.
    // Delete is disabled as nothing is selected, which makes it the greyed item to point at.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(event));
    QAction* del = w->Commands()->Action(MainCmd::kDelete);
    ASSERT_FALSE(del->isEnabled());
    QTest::mouseMove(event, event->actionGeometry(del).center());
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Delete the selected events"));
    event->close();
}

// Needs no window: StateOf works out a command's state from its number and a context alone, so the
// rules are checked here as a table.
TEST(MainCommands, RulesEnableAndTickByPaneAndSelection) {
    struct Case {
        const char* what;
        CCommandContext context;
        int id;
        bool enabled;
        bool checked;
    };
    // The values are, in order, the shown view, whether a calendar view has an event selected, the
    // number of selected list rows, and the state of the selected event: 1 enabled, 0 disabled, -1
    // for no selection.
    const CCommandContext daily{kViewDaily, false, 0, -1};
    const CCommandContext dailySelected{kViewDaily, true, 0, 1};
    const CCommandContext monthlyDisabledEvent{kViewMonthly, true, 0, 0};
    const CCommandContext find{kViewFind, false, 0, -1};
    const CCommandContext findRows{kViewFind, false, 2, 1};
    const CCommandContext listOne{kViewAllEvents, false, 1, 1};
    const CCommandContext listTwo{kViewAllEvents, false, 2, 0};
    // Enabled and ticked are separate answers: Enable stays available for an event already
    // enabled, only with a tick. In Find, New itself is off while its types and Customize stay on.
    // A number that is no command gets neither.
    const Case cases[] = {
        {"New in a calendar view", daily, MainCmd::kNew, true, false},
        {"New in Find", find, MainCmd::kNew, false, false},
        {"a type in Find", find, MainCmd::kFirstType + 3, true, false},
        {"Customize in Find", find, MainCmd::kCustomize, true, false},
        {"Modify without selection", daily, MainCmd::kModify, false, false},
        {"Modify with an event", dailySelected, MainCmd::kModify, true, false},
        {"Modify of one row", listOne, MainCmd::kModify, true, false},
        {"Modify of two rows", listTwo, MainCmd::kModify, false, false},
        {"Delete of two rows", listTwo, MainCmd::kDelete, true, false},
        {"Delete of Find rows", findRows, MainCmd::kDelete, true, false},
        {"Accept in Find", findRows, MainCmd::kAccept, false, false},
        {"Accept of rows", listTwo, MainCmd::kAccept, true, false},
        {"Accept without selection", daily, MainCmd::kAccept, false, false},
        {"Enable of an enabled event", dailySelected, MainCmd::kEnable, true, true},
        {"Disable of an enabled event", dailySelected, MainCmd::kDisable, true, false},
        {"Enable of a disabled event", monthlyDisabledEvent, MainCmd::kEnable, true, false},
        {"Disable of a disabled event", monthlyDisabledEvent, MainCmd::kDisable, true, true},
        {"Disable of disabled rows", listTwo, MainCmd::kDisable, true, true},
        {"Goto in Find", find, MainCmd::kGoto, false, false},
        {"Goto in a list", listOne, MainCmd::kGoto, true, false},
        {"Goto This Day in Daily", daily, MainCmd::kGotoThisDay, false, false},
        {"Goto This Day in Monthly", monthlyDisabledEvent, MainCmd::kGotoThisDay, true, false},
        {"Goto This Day in the list", listOne, MainCmd::kGotoThisDay, true, false},
        {"Goto This Day in Find", find, MainCmd::kGotoThisDay, false, false},
        {"Print in Find", find, MainCmd::kPrint, true, false},
        {"Monthly ticked", monthlyDisabledEvent, MainCmd::kMonthly, true, true},
        {"Daily unticked in Monthly", monthlyDisabledEvent, MainCmd::kDaily, true, false},
        {"Find ticked", find, MainCmd::kFind, true, true},
        {"All Events ticked", listOne, MainCmd::kAllEvents, true, true},
        {"an unknown command", daily, 12345, false, false},
    };
    for (const Case& c : cases) {
        const CCommandState s = MainCommands::StateOf(c.id, c.context);
        EXPECT_EQ(s.enabled, c.enabled) << c.what;
        EXPECT_EQ(s.checked, c.checked) << c.what;
    }
    // Every command with a rule is carried out: its state is its rule.
    EXPECT_TRUE(MainCommands::StateOf(MainCmd::kNew, daily).enabled);
    EXPECT_TRUE(MainCommands::StateOf(MainCmd::kLastType, find).enabled);
    EXPECT_FALSE(MainCommands::StateOf(MainCmd::kNew, find).enabled);
    EXPECT_TRUE(MainCommands::StateOf(MainCmd::kWeekly, daily).enabled);
    EXPECT_TRUE(MainCommands::StateOf(MainCmd::kGotoToday, find).enabled);
}

TEST(MainCommands, ViewCommandsAndTextsPairUp) {
    // Going from view to command and back must return the same view, so a pane added without its
    // command, or two views sharing one, fails here.
    for (int view = 0; view < kViewCount; ++view) {
        EXPECT_EQ(MainCommands::ViewOfCommand(MainCommands::CommandOfView(view)), view);
    }
    EXPECT_EQ(MainCommands::ButtonText(MainCmd::kWeekday), QStringLiteral("Weekday"));
    EXPECT_EQ(MainCommands::ButtonText(MainCmd::kAllEvents), QStringLiteral("All"));
    EXPECT_EQ(MainCommands::ToolTip(MainCmd::kNew), QStringLiteral("New"));
    EXPECT_EQ(MainCommands::Keys(MainCmd::kMonthly), QList<QKeySequence>({QKeySequence(Qt::ALT | Qt::Key_M)}));
}

TEST_F(MainWndTest, ACommandItsRuleDisablesIsNotCarriedOut) {
    CMainWnd* w = Open();
    // Counts what is actually carried out: of the three calls to Run, the two refused ones must
    // emit nothing, leaving Weekly as the one signal.
    QSignalSpy spy(w->Commands(), &CMainCommands::commandTriggered);
    EXPECT_FALSE(w->Commands()->Run(MainCmd::kModify));  // nothing selected
    EXPECT_FALSE(w->Commands()->Run(MainCmd::kGotoThisDay));  // not in the Daily view
    EXPECT_TRUE(w->Commands()->Run(MainCmd::kWeekly));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), MainCmd::kWeekly);
    EXPECT_EQ(w->ShownView(), kViewWeekly);
}

TEST_F(MainWndTest, ContextMenuShowsOverTheCalendarPanesButNotOverFind) {
    CMainWnd* w = Open();
    CBaseView* daily = w->CalendarView(kViewDaily);
    emit daily->viewContextMenu(daily->mapToGlobal(QPoint(200, 100)));
    // The menu is open and control is already back here, so it is shown without waiting for a
    // choice. A change to a blocking menu would hang this test.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("ContextMenu"));
    // Each item names its key, as the menu bar's do.
    EXPECT_EQ(Texts(menu), QStringList({"&New\tCtrl+N", "&Modify...\tCtrl+M", "D&elete\tDel", "-", "&Accept\tCtrl+A",
                                        "&Enable\tCtrl+E", "&Disable\tCtrl+D", "-", "Goto &Today\tCtrl+T",
                                        "Goto T&his Day\tCtrl+I", "Goto ...\tCtrl+G"}));
    menu->close();
    // Carries out the deletions the closed menu has left pending, so the checks for no popup below
    // start from a clean state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w->ShowView(kViewFind);
    // The request still comes from the Daily view, now hidden, with a point over the Find pane;
    // the window has to refuse it whoever the sender is.
    emit daily->viewContextMenu(w->Pane(kViewFind)->mapToGlobal(QPoint(200, 100)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Outside the panes (over the toolbar) there is none either.
    w->ShowView(kViewDaily);
    emit daily->viewContextMenu(w->ToolBar()->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWndTest, TitleStripNamesTheViewAndOffersTheDateButton) {
    const QString names[kViewCount] = {"Daily", "Week Day", "Weekly", "Monthly", "Find", "All"};
    for (int n = 0; n < kViewCount; ++n) EXPECT_EQ(CViewTitleBar::ViewName(n), names[n]);
    EXPECT_EQ(CViewTitleBar::TitleFont().families().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(CViewTitleBar::TitleFont().styleHint(), QFont::SansSerif);

    CMainWnd* w = Open();
    CViewTitleBar* title = w->TitleBar();
    // The white names stand on a band dark enough to read them (contrast 4.5:1 at least).
    const QColor band = title->grab().toImage().pixelColor(3, 8);
    // Relative luminance as WCAG defines it: each sRGB channel is made linear first, then the
    // three are weighted, green the most.
    auto luminance = [](const QColor& c) {
        auto f = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * f(c.redF()) + 0.7152 * f(c.greenF()) + 0.0722 * f(c.blueF());
    };
    // White has luminance 1, so 1.05 is 1 + 0.05 and the ratio is white against the band. To reach
    // 4.5 the band's luminance may be at most 1.05 / 4.5 - 0.05, about 0.183.
    EXPECT_GE(1.05 / (luminance(band) + 0.05), 4.5) << band.name().toStdString();
    const QString text = w->CurrentCalendarView()->GetTitle();
    const int textWidth = QFontMetrics(title->Font()).horizontalAdvance(text);
    const QRect button = title->DateButtonRect();
    // The title's text ends 10 pixels from the right edge and the button reaches 6 beyond it on
    // both sides, so it is 12 wider than the text and ends 4 from the edge. Left plus width is
    // used because QRect's right() is one less.
    EXPECT_EQ(button.left(), title->width() - 10 - textWidth - 6);
    EXPECT_EQ(button.left() + button.width(), title->width() - 10 + 6);
    EXPECT_EQ(button.top(), 6);
    EXPECT_EQ(button.top() + button.height(), title->height() - 5);

    QSignalSpy clicks(title, &CViewTitleBar::dateButtonClicked);
    QTest::mouseMove(title, QPoint(1, 1));
    EXPECT_FALSE(title->IsButtonHot());
    QTest::mouseMove(title, button.center());
    EXPECT_TRUE(title->IsButtonHot());
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_TRUE(title->IsButtonPressed());
    // The click chooses a date as Goto does: the Select Date dialog opens, here to be cancelled.
    bool chosen = false;
    // Has to be set up before the button is released: the release opens the dialog, and the test
    // goes on only once that dialog is closed.
    WhenShown<CSelectDateDlg>([&chosen](CSelectDateDlg* dialog) {
        chosen = true;
        dialog->reject();
    });
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(title->IsButtonPressed());
    EXPECT_EQ(clicks.count(), 1);
    // A press that ends away from the button is no click.
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, button.center());
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(20, 15));
    // Still 1: both press and release must fall on the button. No handler is waiting for a dialog
    // here, so a click counted by mistake would also open one that nobody closes.
    EXPECT_EQ(clicks.count(), 1);

    // The date button keeps its distance from the right edge when the window grows.
    w->resize(900, 500);
    QCoreApplication::processEvents();
    // Paints the strip at its new width before the button's rectangle is read again; it is
    // compared with the 4 pixels worked out above, 10 - 6.
    title->grab();
    EXPECT_EQ(title->DateButtonRect().left() + title->DateButtonRect().width(), title->width() - 4);
    EXPECT_EQ(title->DateButtonRect().width(), button.width());

    w->ShowView(kViewFind);
    title->grab();
    // Find has no date to choose, so there is no button and its rectangle is empty.
    EXPECT_TRUE(title->DateButtonRect().isEmpty());
    SaveShot(title, QStringLiteral("mainwnd-title-find.png"));
}

TEST_F(MainWndTest, OpeningServiceMakesOneWindowAndRestoresIt) {
    int made = 0;
    // Replaces the fixture's factory with one that also counts, so reusing a window can be told
    // from making a new one. The counter is a local taken by reference, so the factory must not be
    // called after this test's body.
    windows.makeCalendarWindow = [this, &made](IAppServices& s) {
        ++made;
        return new CMainWnd(s, lastCalendarDate);
    };
    services.OpenCalendarWindow();
    QWidget* w = services.CalendarWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(made, 1);

    w->showMinimized();
    QCoreApplication::processEvents();
    // Opening again while the window is minimised brings the same window back; the count stays at
    // 1. Only after Close, when the services hold no window, does the next opening make a second.
    services.OpenCalendarWindow();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(services.CalendarWindow(), w);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());

    Close(w);
    EXPECT_EQ(services.CalendarWindow(), nullptr);
    services.OpenCalendarWindow();
    EXPECT_EQ(made, 2);
    EXPECT_NE(services.CalendarWindow(), nullptr);
}
