// The calendar window's quick-add field, driven with keys as the user types: Ctrl+L reaches it
// from the views, it shows what it understood while one types, Enter adds the event as New and
// OK would, Escape gives the focus back.
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "CommandIds.h"
#include "DailyView.h"
#include "EventList.h"
#include "EventListModel.h"
#include "ListPanes.h"
#include "MainWnd.h"
#include "QuickAddBar.h"
#include "dialogs/DialogTest.h"

// Failures show the texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test opens a real CMainWnd through the services, sends keys to the widget that has the
// focus and then reads the results back from the label, the event list, the views or the events
// file. The destructor body runs before the members are destroyed, so the window is closed while
// lastCalendarDate and the factory's captured this are still valid.
class QuickAddBarTest : public EngineTest {
protected:
    QuickAddBarTest() {
        windows.makeCalendarWindow = [this](IAppServices& s) { return new CMainWnd(s, lastCalendarDate); };
    }
    ~QuickAddBarTest() override {
        if (QWidget* w = services.CalendarWindow()) w->close();
        // No event loop runs between tests, so a deletion that closing has posted would stay
        // pending. Sending it here carries it out while the fixture still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CMainWnd* Open() {
        services.OpenCalendarWindow();
        auto* w = static_cast<CMainWnd*>(services.CalendarWindow());
        // Without an active window QApplication::focusWidget() is null, and the tests send their
        // first key to it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Loads a fresh list from disk, so a match proves that the event was saved and not merely held
    // in memory. An unknown id fails the test with that id but doesn't stop it, and a default
    // event is returned.
    static CQvEvent InFile(uint32_t id) {
        CEventList fromFile;
        fromFile.LoadFile();
        CQvEvent e;
        EXPECT_TRUE(fromFile.Lookup(id, e)) << id;
        return e;
    }

    COleDateTime lastCalendarDate;
};

TEST_F(QuickAddBarTest, CtrlLTypingShowsWhatItUnderstoodAndEnterAddsItAsNewWould) {
    CMainWnd* w = Open();
    QLineEdit* field = w->QuickAddBar()->Field();
    QLabel* understood = w->QuickAddBar()->Understood();

    // The window's own action carries the key, and the key reaches it from the shown view.
    QAction* focus = w->findChild<QAction*>(QStringLiteral("QuickAddAction"));
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(w->actions().contains(focus));
    EXPECT_EQ(focus->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    ASSERT_TRUE(w->Pane(kViewDaily)->hasFocus());
    // Sent to the focused view rather than to the field, so that the shortcut itself has to move
    // the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(field->hasFocus());

    // Now is Wednesday 10 March 2027 at noon.
    QTest::keyClicks(field, QStringLiteral("Lunch with the team tomorrow"));
    // With no time or length typed, the event takes the current time of day, 12:00, and lasts 30
    // minutes.
    EXPECT_EQ(understood->text(), QString::fromUtf8("Lunch with the team — Thu 11 Mar 2027 12:00–12:30"));
    QTest::keyClicks(field, QStringLiteral(" 1pm for 1h"));
    EXPECT_EQ(understood->text(), QString::fromUtf8("Lunch with the team — Thu 11 Mar 2027 13:00–14:00"));

    // Enter must add exactly one event, since the last row of the list is then taken to be the new
    // one.
    const size_t before = GetEventList().GetCount();
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(GetEventList().GetCount(), before + 1);
    CEventListModel* all = w->Lists()->AllEventsModel();
    uint32_t added = 0;
    ASSERT_TRUE(all->EventOfRow(all->Count() - 1, added));
    const CQvEvent saved = InFile(added);
    EXPECT_EQ(saved.GetName(), "Lunch with the team");
    EXPECT_EQ(saved.GetStart(), COleDateTime(2027, 3, 11, 13, 0, 0));
    // In seconds: 1h is 3600.
    EXPECT_EQ(saved.GetDuration(), 3600);
    // The field is cleared for the next one and the view has the focus again.
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(understood->text().isEmpty());
    EXPECT_TRUE(w->Pane(kViewDaily)->hasFocus());
}

TEST_F(QuickAddBarTest, AnEventOfTheShownDayAppearsInTheViewAndARepeatAndLeadAreShown) {
    CMainWnd* w = Open();
    QLineEdit* field = w->QuickAddBar()->Field();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Standup every Wednesday at 9:30 for 15m remind 5m before"));
    // The series starts today although 9:30 has already passed at noon.
    EXPECT_EQ(w->QuickAddBar()->Understood()->text(),
              QString::fromUtf8("Standup — Wed 10 Mar 2027 09:30–09:45 · Weekly on Wednesday · reminder 5 min before"));
    // Key_Enter is the keypad's key; the first test confirms with Key_Return.
    QTest::keyClick(field, Qt::Key_Enter);
    CEventListModel* all = w->Lists()->AllEventsModel();
    uint32_t added = 0;
    ASSERT_TRUE(all->EventOfRow(all->Count() - 1, added));
    EXPECT_TRUE(Stored(added).IsRecurring());
    EXPECT_EQ(Stored(added).GetRemindBefore(), 300);
    auto* daily = static_cast<CDailyView*>(w->CalendarView(kViewDaily));
    // Counted in half hours from midnight, 9:30 is slot 9 * 2 + 1 = 19.
    EXPECT_THAT(daily->SlotItems(19), testing::Contains(testing::Field(&CEventItem::eventId, added)));
}

TEST_F(QuickAddBarTest, ASeriesShowsItsFirstDay) {
    CMainWnd* w = Open();
    QLineEdit* field = w->QuickAddBar()->Field();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Gym every other Monday 18:00"));
    // The first Monday after Wednesday 10 March is the 15th, and "every other" becomes an interval
    // of 2 weeks.
    EXPECT_EQ(w->QuickAddBar()->Understood()->text(),
              QString::fromUtf8("Gym — Mon 15 Mar 2027 18:00–18:30 · Every 2 weeks on Monday"));
}

TEST_F(QuickAddBarTest, EscapeLeavesTheFieldAndAddsNothing) {
    CMainWnd* w = Open();
    // A view other than the daily one shows that Escape returns the focus to the view in use.
    w->ShowView(kViewMonthly);
    QLineEdit* field = w->QuickAddBar()->Field();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("Dentist Friday 9am"));
    const size_t before = GetEventList().GetCount();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(GetEventList().GetCount(), before);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(w->Pane(kViewMonthly)->hasFocus());
    // An empty field's Enter adds nothing either.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    // Empties the field whether or not Escape has kept the typed text.
    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(GetEventList().GetCount(), before);

    // Saving a pixmap doesn't create missing directories, so the path must exist first.
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    // Typed without Enter, so that the picture shows the field together with what it understood.
    QTest::keyClicks(field, QStringLiteral("Lunch with the team tomorrow 1pm for 1h"));
    w->grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/quick-add.png"));
}

}  // namespace
