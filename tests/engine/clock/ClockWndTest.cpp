/*
 * Runs a whole clock window on the fixture's services and checks what it shows, plays, opens and
 * stores. Tests build the clock with MakeClock, then act on it through Tick, menu commands, posted
 * messages or synthetic mouse events. Results are read from the window itself, from recorders such
 * as player.played and boxes, or from the application's top-level widgets. Calendars and reminder
 * popups are found there by class, so one left open is counted by the next search. Where a test
 * does not wait, it flushes posted events and deferred deletions by hand before looking at the
 * outcome.
 */
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWidgetAction>
#include <functional>

#include "AppMessages.h"
#include "CalendarPopup.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "EngineFixture.h"
#include "EventToolTip.h"
#include "ReminderDlg.h"
#include "TypeIcons.h"

namespace {

// The directory macro must expand to a string literal, as it is joined to "/" at compile time. The
// result of save is not checked, so a picture that cannot be written does not fail a test.
void SaveShot(QWidget* w, const char* name) {
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/") + QString::fromLatin1(name));
}

// Every command of the menu has a picture: the icon theme's where it has one, else our own.
void ExpectIcons(const QMenu* menu) {
    // The order must match both the menu's commands and the indexes of MenuIcon: one counter, n,
    // walks all three.
    const char* themeNames[] = {"view-restore",  "document-new", "preferences-system",
                                "help-contents", "help-about",   "application-exit"};
    int n = 0;
    for (const QAction* a : menu->actions()) {
        // Separators and embedded widgets do not advance n, which therefore counts commands only.
        if (a->isSeparator() || qobject_cast<const QWidgetAction*>(a)) continue;
        // Stops before n can run past the icons when the menu has too many commands. The assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_LT(n, kMenuIconCount);
        SCOPED_TRACE(a->text().toStdString());
        ASSERT_FALSE(a->icon().isNull());
        // A theme's picture depends on the machine, so there the check for a non-null icon has to
        // do. Only our own icon can be compared pixel by pixel.
        if (!QIcon::hasThemeIcon(QString::fromLatin1(themeNames[n]))) {
            EXPECT_EQ(a->icon().pixmap(16, 16).toImage(), MenuIcon(n).pixmap(16, 16).toImage());
        }
        ++n;
    }
    // The loop catches a surplus command; this catches a missing one.
    EXPECT_EQ(n, kMenuIconCount);
}

// Separators become "-" and embedded widgets are left out, so a single list comparison checks
// texts, order and grouping together.
QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        if (qobject_cast<const QWidgetAction*>(a)) continue;
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
}

}  // namespace

class ClockWndTest : public EngineTest {
protected:
    static int VisibleCalendars() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<CCalendarPopup*>(w) && w->isVisible();
        return n;
    }
    // deleteLater only queues the deletion. Flushing the queue here destroys the calendars before
    // the next case counts them.
    static void CloseCalendars() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<CCalendarPopup*>(w)) w->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The first checker pass is put off by 3,600,000 ms, one hour, far longer than a test runs.
    // The clock needs Create after construction before it can be used.
    std::unique_ptr<CClockWnd> MakeClock() {
        CCheckerThread::Timing idle;
        idle.firstDelayMs = 3600 * 1000;  // no checker passes in these tests
        auto clock = std::make_unique<CClockWnd>(services, idle);
        clock->Create();
        return clock;
    }
};

TEST_F(ClockWndTest, FirstStartPlacesTheClockAtHalfTheScreenWidthSizedToItsText) {
    auto clock = MakeClock();
    EXPECT_EQ(clock->objectName(), QStringLiteral("KVClock"));
    EXPECT_EQ(clock->x(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    EXPECT_EQ(clock->y(), 0);
    EXPECT_EQ(clock->ClockText(), QStringLiteral("12:00:00 - Mar 10,2027"));
    const QFontMetrics m(clock->ClockFont());
    // The size is derived from the font the clock really uses, so the test holds on any machine: a
    // text 150 pixels wide must give a window of 150 plus one margin on each side.
    EXPECT_EQ(clock->width(), m.horizontalAdvance(clock->ClockText()) + 2 * CClockWnd::kMargin);
    EXPECT_EQ(clock->height(), m.height() + 2 * CClockWnd::kMargin);
    EXPECT_TRUE(clock->isVisible());
    SaveShot(clock.get(), "clock.png");
}

TEST_F(ClockWndTest, SizeFollowsTheFontAndTheTemplateAtTheNextTick) {
    auto clock = MakeClock();
    const QSize before = clock->size();
    LOGFONT big;
    services.Settings().GetFont(big);
    big.lfHeight = 40;
    services.Settings().SetFont(big);
    // Changed settings are picked up by Tick, so both font and template need a tick before the
    // size is read.
    clock->Tick(now);
    EXPECT_GT(clock->width(), before.width());
    EXPECT_GT(clock->height(), before.height());

    services.Settings().SetTimeFormat("");
    clock->Tick(now);
    EXPECT_EQ(clock->ClockText(), QString());
    // With no text the line height goes too, not just the width: only the margins remain in both
    // directions.
    EXPECT_EQ(clock->size(), QSize(2 * CClockWnd::kMargin, 2 * CClockWnd::kMargin));
}

TEST_F(ClockWndTest, ChimesOnTheHourAndTheHalfHourOnly) {
    auto clock = MakeClock();
    struct Case {
        int h, m, s;
        QStringList played;
    } cases[] = {
        {12, 0, 0, {QStringLiteral("Sen.WAV")}},
        {12, 30, 0, {QStringLiteral("Chime.WAV")}},
        {12, 15, 0, {}},
        {12, 0, 1, {}},  // a late tick skips the chime
        {12, 30, 59, {}},
    };
    // The time is handed to Tick directly, so nothing waits for a real hour. The recorder adds up
    // what was played and is cleared before each case; comparing whole lists also catches a sound
    // played twice.
    for (const auto& c : cases) {
        player.played.clear();
        clock->Tick(COleDateTime(2027, 3, 10, c.h, c.m, c.s));
        EXPECT_EQ(player.played, c.played) << c.h << ":" << c.m << ":" << c.s;
    }
    // An emptied Half setting stops the half-hour chime from the next tick on.
    services.Settings().SetHalfSound("");
    player.played.clear();
    clock->Tick(COleDateTime(2027, 3, 10, 12, 30, 0));
    EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(ClockWndTest, MenuHasRestoreInBoldAndTheTypesUnderNewEvent) {
    AddType("Birthday", 1);
    AddType("Meeting", 5);
    auto clock = MakeClock();
    std::unique_ptr<QMenu> menu(clock->Menu().Build(nullptr));
    EXPECT_EQ(Texts(menu.get()),
              (QStringList{"&Restore", "New Event", "&Option...", "&Help...", "&About...", "-", "&Exit"}));
    EXPECT_EQ(menu->defaultAction()->text(), QStringLiteral("&Restore"));
    const QMenu* types = menu->findChild<QMenu*>(QStringLiteral("NewEventMenu"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(Texts(types), (QStringList{"Birthday", "Meeting", "-", "Customize..."}));
    EXPECT_EQ(types->actions()[1]->data().toInt(), 2025);
    ExpectIcons(menu.get());

    // The title band's face is the named one or a plain sans-serif, never a script stand-in.
    const auto* title = menu->findChild<QLabel*>(QStringLiteral("MenuTitle"));
    ASSERT_NE(title, nullptr);
    // The last installed name in the list wins: with both fonts present Comic Sans MS is expected,
    // with only Arial present Arial, with neither the system's sans-serif. QFontInfo gives the
    // family really used, not the one asked for.
    QString expected = QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
    for (const QString& named : {QStringLiteral("Arial"), QStringLiteral("Comic Sans MS")}) {
        if (QFontDatabase::hasFamily(named)) expected = named;
    }
    EXPECT_EQ(QFontInfo(title->font()).family().toStdString(), expected.toStdString());
    EXPECT_TRUE(QFontInfo(title->font()).bold());
    // popup returns at once, unlike exec, so the open menu can be grabbed.
    menu->popup(QPoint(0, 0));
    SaveShot(menu.get(), "clock-menu.png");
    menu->hide();

    // The tray's menu is filled again at each opening and must come out the same.
    AddType("Payment", 6);
    // Fill works on the same menu object. A submenu discarded with deleteLater stays a child until
    // the deferred deletions are flushed, and would spoil the count of one below.
    clock->Menu().Fill(menu.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Texts(menu.get()),
              (QStringList{"&Restore", "New Event", "&Option...", "&Help...", "&About...", "-", "&Exit"}));
    EXPECT_EQ(menu->findChildren<QMenu*>().size(), 1);
    EXPECT_EQ(Texts(menu->findChild<QMenu*>()), (QStringList{"Birthday", "Meeting", "Payment", "-", "Customize..."}));
    ExpectIcons(menu.get());
}

TEST_F(ClockWndTest, ExitAnsweredNoLeavesEverythingRunning) {
    auto clock = MakeClock();
    bool exited = false;
    QObject::connect(clock.get(), &CClockWnd::exitRequested, [&] { exited = true; });
    answer = QMessageBox::No;
    // The fixture's answer stands for the user's choice in the question box. Only Yes may lead to
    // exitRequested.
    clock->Menu().OnCommand(CClockMenu::kCmdExit);
    EXPECT_FALSE(exited);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Orlenta: Do you really want to exit this programme?"));
    answer = QMessageBox::Yes;
    clock->Menu().OnCommand(CClockMenu::kCmdExit);
    EXPECT_TRUE(exited);
}

TEST_F(ClockWndTest, EventPopMessageOpensOnePopupPerMessageAndIgnoresUnknownIds) {
    const uint32_t type = AddType("Meeting", 5);
    const uint32_t id =
        AddEvent("Standup", COleDateTime(2027, 3, 10, 11, 0, 0), [&](CQvEvent& e) { e.SetTypeId(type); });
    auto clock = MakeClock();
    PostAppMessage(clock.get(), AppMessage::EventPop, id);
    PostAppMessage(clock.get(), AppMessage::EventPop, id);
    PostAppMessage(clock.get(), AppMessage::EventPop, 4242);
    // Delivers the three queued messages now. The repeated id gives a second popup and 4242 gives
    // none, hence two.
    QCoreApplication::sendPostedEvents(clock.get());
    QList<CReminderDlg*> popups;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<CReminderDlg*>(w)) popups << p;
    }
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(popups[0]->windowTitle(), QStringLiteral("Meeting - Standup"));
    // The popups are top-level widgets that would otherwise outlive this test's clock.
    qDeleteAll(popups);
}

TEST_F(ClockWndTest, SingleClickOpensTheMonthCalendarAfterTheDoubleClickTimeDoubleClickDoesNot) {
    auto clock = MakeClock();
    QTest::mouseDClick(clock.get(), Qt::LeftButton);
    // Waits 100 ms beyond the interval, so an opening that was merely delayed would show: 500 ms
    // where the interval is 400.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    EXPECT_EQ(VisibleCalendars(), 0);

    QTest::mouseClick(clock.get(), Qt::LeftButton);
    // Nothing may open yet, as a second click could still turn this one into a double click.
    EXPECT_EQ(VisibleCalendars(), 0);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    ASSERT_EQ(VisibleCalendars(), 1);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CCalendarPopup*>(w)) {
            // The calendar's top left corner touches the clock's lower left: a clock at (960, 0)
            // and 22 high puts it at (960, 22).
            EXPECT_EQ(w->pos(), clock->mapToGlobal(QPoint(0, clock->height())));
            SaveShot(w, "month-popup.png");
        }
    }
}

TEST_F(ClockWndTest, APressThatMovesPastTheDragDistanceDragsAndNeverOpensTheMonthCalendar) {
    const int wait = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    const int far = QApplication::startDragDistance();
    struct Case {
        const char* what;
        QList<QPoint> moves;  // pointer offsets from the press while the button is down
        bool holdPastDoubleClickTime;
        bool opens;
        QPoint moved;
    };
    // With a drag distance of 10, the slow drag passes x offsets 1, 5, 10, 40 and 70, and the
    // clock ends 70 to the right: the pixels used up in reaching the distance count too. The drag
    // back reaches 10 and returns to 0; it leaves the clock in place but still counts as a drag.
    // The jitter stops at 9, so it remains a click.
    const Case cases[] = {
        {"slow drag held longer than the double-click time",
         {{1, 0}, {far / 2, 1}, {far, 2}, {far + 30, 10}, {far + 60, 20}},
         true,
         false,
         {far + 60, 20}},
        {"quick drag", {{far + 5, 0}}, false, false, {far + 5, 0}},
        {"drag back to where it started", {{far, 0}, {0, 0}}, true, false, {0, 0}},
        {"jitter within the drag distance", {{1, 1}, {far - 1, 0}}, false, true, {0, 0}},
        {"long press without moving", {}, true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clock = MakeClock();
        const QPoint start = clock->pos();
        const QPoint press = clock->mapToGlobal(QPoint(5, 5));
        // Offsets are kept in global coordinates because the clock moves under the pointer. The
        // local position is worked out afresh for each event from where the clock is then.
        auto send = [&](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(clock->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(clock.get(), &e);
        };
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        for (const QPoint& offset : c.moves) send(QEvent::MouseMove, press + offset, Qt::LeftButton);
        // Holding alone must not open the calendar; the long press opens it only after the
        // release.
        if (c.holdPastDoubleClickTime) {
            QTest::qWait(wait);
            EXPECT_EQ(VisibleCalendars(), 0) << "opened while the button was still down";
        }
        const QPoint releaseAt = press + (c.moves.isEmpty() ? QPoint() : c.moves.last());
        send(QEvent::MouseButtonRelease, releaseAt, Qt::NoButton);
        QTest::qWait(wait);
        EXPECT_EQ(VisibleCalendars(), c.opens ? 1 : 0);
        EXPECT_EQ(clock->pos() - start, c.moved);
        CloseCalendars();
    }
}

TEST_F(ClockWndTest, PositionIsWrittenAtDestructionAndRestoredAtTheNextStart) {
    {
        auto clock = MakeClock();
        clock->move(123, 45);
        // Destroy writes the position, so it must come after the move and before the settings are
        // read.
        clock->Destroy();
    }
    EXPECT_EQ(GetWindowSetting(QStringLiteral("ClockLeft")), 123);
    EXPECT_EQ(GetWindowSetting(QStringLiteral("ClockTop")), 45);
    auto clock = MakeClock();
    EXPECT_EQ(clock->pos(), QPoint(123, 45));
}

TEST_F(ClockWndTest, TheComingEventsPopupClosesWhenTheCalendarWindowOrAMenuOpens) {
    int opened = 0;
    // A plain widget replaces the real calendar window and counts how often one is made. It
    // deletes itself when closed.
    windows.makeCalendarWindow = [&opened](IAppServices&) {
        ++opened;
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    auto clock = MakeClock();
    clock->show();
    CEventToolTip* tip = clock->ToolTip();
    QPoint cursor = clock->frameGeometry().center();
    // The popup asks this hook for the mouse position. It refers to the local variable, so
    // assigning cursor moves the pretended mouse.
    tip->cursorPos = [&cursor] { return cursor; };
    // Rests the mouse on the clock without real waiting. While the popup is held back the move
    // starts no delay, so OnDelay is not called and nothing opens.
    const auto rest = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(clock->mapFromGlobal(cursor)), QPointF(cursor), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(clock.get(), &move);
        if (tip->IsDelayRunning()) tip->OnDelay();  // the wait, run out at once
    };
    const struct {
        const char* what;
        std::function<void()> open;
        int calendars;
    } cases[] = {
        {"double click on the clock", [&] { QTest::mouseDClick(clock.get(), Qt::LeftButton); }, 1},
        {"Restore from the menu", [&] { clock->Menu().OnCommand(CClockMenu::kCmdRestore); }, 1},
        {"the clock menu",
         [&] {
             // The click returns with the menu still open, so the menu is closed here before the
             // checks go on.
             QTest::mouseClick(clock.get(), Qt::RightButton);
             for (QWidget* w : QApplication::topLevelWidgets()) {
                 if (qobject_cast<QMenu*>(w) && w->isVisible()) w->close();
             }
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened = 0;
        cursor = clock->frameGeometry().center();
        rest();
        // Without this the later check for a closed popup would also pass if it had never opened.
        ASSERT_TRUE(tip->isVisible());
        c.open();
        EXPECT_EQ(opened, c.calendars);
        EXPECT_FALSE(tip->isVisible());
        // The mouse still rests on the clock: the popup stays closed.
        rest();
        EXPECT_FALSE(tip->isVisible());
        if (QWidget* calendar = services.CalendarWindow()) calendar->close();
        // Finishes the deletion begun by close, so the next case has to make a new window and
        // opened reaches 1 again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Takes the mouse off the clock and runs the watch step by hand. That lifts the hold,
        // without which the next case could not open the popup.
        cursor = clock->frameGeometry().topLeft() - QPoint(40, 40);
        tip->OnWatch();
        ASSERT_FALSE(tip->IsHeldBack());
    }
    clock->Destroy();
}
