/*
 * Checks what the program lists as missed after it was off or the computer slept. The span runs
 * from the saved last-seen moment to now: creating the clock window starts a look back that counts
 * occurrences without holding up the window, and the event loop later delivers the result to a
 * single CMissedDlg, after which last-seen moves on. Most tests therefore save a last-seen time,
 * start the clock window and wait for IsLookingBack to turn false before reading rows. The last
 * tests cover the popups themselves: how many due at once are placed, reached and answered.
 */
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "AppMessages.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "EngineFixture.h"
#include "MissedDlg.h"
#include "ReminderDlg.h"
#include "ReminderPopups.h"
#include "TypeIcons.h"

namespace {

// "Now" that the checker thread reads while the test moves it.
class SharedClock {
public:
    // The source captures this, so the object must outlive every thread that asks for the time;
    // the test declares it before the clock window so that it is destroyed after it.
    explicit SharedClock(const COleDateTime& t) : m_now(t) {
        Clock::SetSource([this] { return Get(); });
    }
    ~SharedClock() { Clock::SetSource(nullptr); }
    void Set(const COleDateTime& t) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now = t;
    }
    COleDateTime Get() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now;
    }

private:
    std::mutex m_mutex;
    COleDateTime m_now;
};

std::string Shown(const COleDateTime& t) { return t.Format("%Y-%m-%d %H:%M:%S"); }

void SaveShot(QWidget* w, const char* name) {
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/") + QString::fromLatin1(name));
}

// Turns the dialog's list into one string a row, with name, count and last time, so order and
// content are compared at once.
QStringList Rows(const CMissedDlg* dlg) {
    QStringList rows;
    for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = dlg->List()->topLevelItem(i);
        rows << item->text(0) + QStringLiteral(" | ") + item->text(1) + QStringLiteral(" | ") + item->text(2);
    }
    return rows;
}

// Finds popups by walking the application's windows, independent of the clock window's own
// bookkeeping. Qt promises no order here, so callers rely on the count or on a sole entry.
std::vector<CReminderDlg*> VisiblePopups() {
    std::vector<CReminderDlg*> popups;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* popup = qobject_cast<CReminderDlg*>(w);
        if (popup && popup->isVisible()) popups.push_back(popup);
    }
    return popups;
}

}  // namespace

class MissedRemindersTest : public EngineTest {
protected:
    ~MissedRemindersTest() override {
        // The dialog is reached through a static and would otherwise stay for the next test,
        // showing rows that test never caused.
        if (CMissedDlg* dlg = CMissedDlg::Current()) delete dlg;
    }

    uint32_t AddRepeating(const std::string& name, int kind, const COleDateTime& start,
                          const std::function<void(CQvEvent&)>& adjust = nullptr) {
        return AddEvent(name, start, [&](CQvEvent& e) {
            e.GetRecurrence().SetStart(start);
            e.GetRecurrence().SetPatternKind(kind);
            // A weekly pattern needs its day as a bit: GetDayOfWeek counts from Sunday as 1, so a
            // Monday start gives 2 and the mask 1 << 1.
            if (kind == kWeekly) {
                static_cast<CWeeklyRePattern*>(e.GetRecurrence().GetPattern())
                    ->SetDays(1 << (start.GetDayOfWeek() - 1));
            }
            if (adjust) adjust(e);
        });
    }

    // Writes the moment to storage and drops the loaded settings, so the next start has to read it
    // back as a new process would.
    void SetLastSeen(const COleDateTime& t) {
        services.Settings().SetLastSeen(t);
        ASSERT_TRUE(services.Settings().Save());
        services.ForgetSettings();
    }

    // A start of the program as far as the clock window goes, the settings read anew, once its
    // look back has listed what it found.
    std::unique_ptr<CClockWnd> Start(const CCheckerThread::Timing& timing = Idle()) {
        services.ForgetSettings();
        auto clock = std::make_unique<CClockWnd>(services, timing);
        clock->Create();
        // Tests that need to act during the look back build the window by hand, since this returns
        // after it is done.
        LookedBack(*clock);
        return clock;
    }
    static void LookedBack(const CClockWnd& clock) {
        EXPECT_TRUE(QTest::qWaitFor([&clock] { return !clock.Popups().IsLookingBack(); }, 10000));
    }
    static CCheckerThread::Timing Idle() {
        // With an hour before its first pass, the checker thread adds no popups or jumps of its
        // own during a test.
        CCheckerThread::Timing idle;
        idle.firstDelayMs = 3600 * 1000;
        return idle;
    }
};

TEST_F(MissedRemindersTest, WeeklyOccurrenceWhileOffIsListedOnceAtTheNextStartNotAfterARestart) {
    const uint32_t type = AddType("Meeting", 3);
    AddRepeating("Team meeting", kWeekly, COleDateTime(2027, 1, 4, 10, 0, 0),  // Mondays
                 [type](CQvEvent& e) { e.ApplyType(type); });
    SetLastSeen(COleDateTime(2027, 3, 7, 20, 0, 0));  // Sunday evening
    // The span holds one Monday, March 8 at 10:00, hence the count of 1 below.
    SetNow(COleDateTime(2027, 3, 9, 8, 0, 0));  // Tuesday morning

    {
        auto clock = Start();
        CMissedDlg* dlg = CMissedDlg::Current();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Missed reminders"));
        EXPECT_EQ(Rows(dlg), QStringList({"Team meeting | 1 | 10:00 - Mar 08,2027"}));
        EXPECT_EQ(dlg->List()->headerItem()->text(1), QStringLiteral("Missed"));
        EXPECT_EQ(dlg->List()->topLevelItem(0)->icon(0).pixmap(16, 16).toImage(),
                  TypeIconSmall(3).pixmap(16, 16).toImage());
        SaveShot(dlg, "missed-reminders.png");
        // Listing it saved the moment at once: a crash now does not list it again.
        EXPECT_EQ(Shown(CAppSettings().GetLastSeen()), "2027-03-09 08:00:00");
        dlg->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        // The closed dialog goes away by a deferred delete; flushing it here lets Current() be
        // checked at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CMissedDlg::Current(), nullptr);
        SetNow(COleDateTime(2027, 3, 9, 9, 30, 0));
        clock->Destroy();
    }
    services.Settings().Save();  // the exit sequence's save
    SetNow(COleDateTime(2027, 3, 9, 10, 0, 0));
    // The second span starts after the Monday already listed, so no dialog may appear.
    auto again = Start();
    EXPECT_EQ(CMissedDlg::Current(), nullptr);
    EXPECT_EQ(Shown(CAppSettings().GetLastSeen()), "2027-03-09 10:00:00");
}

TEST_F(MissedRemindersTest, AnAcceptedOccurrenceIsNotListedAndOneTimeEventsAreLeftToTheirPopups) {
    // Accepted five minutes after the occurrence of March 8, 10:00, which therefore does not count
    // as missed.
    AddRepeating("Accepted", kWeekly, COleDateTime(2027, 1, 4, 10, 0, 0),
                 [](CQvEvent& e) { e.GetRecurrence().SetLastAccepted(COleDateTime(2027, 3, 8, 10, 5, 0)); });
    // Falls in the same span, but its own popup still tells of it, so it gets no row.
    AddEvent("One-time", COleDateTime(2027, 3, 8, 10, 0, 0));
    SetLastSeen(COleDateTime(2027, 3, 7, 20, 0, 0));
    SetNow(COleDateTime(2027, 3, 9, 8, 0, 0));
    auto clock = Start();
    EXPECT_EQ(CMissedDlg::Current(), nullptr);
}

TEST_F(MissedRemindersTest, EachEventIsOneRowWithItsCountAndLastTimeLatestFirstAndAtMost366DaysBack) {
    AddRepeating("Pills", kDaily, COleDateTime(2024, 1, 1, 7, 0, 0));
    AddRepeating("Team meeting", kWeekly, COleDateTime(2027, 1, 4, 10, 0, 0));  // Mondays
    AddRepeating("Rent", kMonthly, COleDateTime(2026, 10, 1, 9, 0, 0), [](CQvEvent& e) {
        static_cast<CMonthlyRePattern*>(e.GetRecurrence().GetPattern())->SetDayOfMonth(1);
    });
    // Two years back, but the count starts 366 days before now, at noon on March 9, 2026. Daily at
    // 07:00 that gives March 10, 2026 to March 9, 2027, 365 times; this morning's 07:00 is not in
    // the row.
    SetLastSeen(COleDateTime(2025, 3, 10, 12, 0, 0));
    auto clock = Start();  // now: 2027-03-10 12:00, a Wednesday
    CMissedDlg* dlg = CMissedDlg::Current();
    ASSERT_NE(dlg, nullptr);
    // Ten Mondays from January 4 to March 8, and six firsts of the month from October to March;
    // rows are sorted by the last time, newest on top.
    EXPECT_EQ(Rows(dlg), QStringList({"Pills | 365 | 07:00 - Mar 09,2027", "Team meeting | 10 | 10:00 - Mar 08,2027",
                                      "Rent | 6 | 09:00 - Mar 01,2027"}));
    SaveShot(dlg, "missed-reminders-counted.png");
}

TEST_F(MissedRemindersTest, TheLookBackLeavesTheClockAndTheWindowsFreeWhileItCounts) {
    AddRepeating("Pills", kDaily, COleDateTime(2024, 1, 1, 7, 0, 0));
    SetLastSeen(COleDateTime(2027, 3, 8, 12, 0, 0));
    // Another thread has the event list (as a long count over a large calendar would): the start
    // must not wait for it.
    std::mutex m;
    std::condition_variable cv;
    bool started = false, release = false;
    std::atomic<bool> released{false};
    // Takes the event list first and signals second, so once started is seen the list is surely
    // held. The ten-second limit turns a start that does block into a failed check instead of a
    // deadlock.
    std::thread holder([&] {
        CEventList::Guard guard(GetEventList());
        std::unique_lock<std::mutex> lock(m);
        started = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        released = true;
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return started; });
    }
    services.ForgetSettings();
    // Not Start(), which would wait for a look back that cannot finish while the list is held.
    auto clock = std::make_unique<CClockWnd>(services, Idle());
    clock->Create();
    // Results are kept in variables until the thread is joined: returning early with a joinable
    // std::thread would end the program.
    const bool startedWhileHeld = !released;
    QCoreApplication::processEvents();
    const bool paintedWhileHeld = !clock->grab().isNull() && !released;
    EXPECT_EQ(CMissedDlg::Current(), nullptr);
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    holder.join();
    EXPECT_TRUE(startedWhileHeld);
    EXPECT_TRUE(paintedWhileHeld);
    LookedBack(*clock);
    ASSERT_NE(CMissedDlg::Current(), nullptr);
    EXPECT_EQ(Rows(CMissedDlg::Current()), QStringList({"Pills | 1 | 07:00 - Mar 09,2027"}));
}

TEST_F(MissedRemindersTest, ALaterLookBackAddsToTheEventsRowAndCountsNothingTwice) {
    AddRepeating("Pills", kDaily, COleDateTime(2024, 1, 1, 7, 0, 0));
    SetLastSeen(COleDateTime(2027, 3, 10, 12, 0, 0));
    auto clock = Start();
    ASSERT_EQ(CMissedDlg::Current(), nullptr);
    clock->Popups().ShowMissed(COleDateTime(2027, 3, 1, 12, 0, 0),
                               COleDateTime(2027, 3, 5, 12, 0, 0));  // the 2nd to the 4th
    LookedBack(*clock);
    ASSERT_NE(CMissedDlg::Current(), nullptr);
    EXPECT_EQ(Rows(CMissedDlg::Current()), QStringList({"Pills | 3 | 07:00 - Mar 04,2027"}));
    // The clock set back to the 3rd, then on to the 8th: the 6th and the 7th are new.
    clock->Popups().ShowMissed(COleDateTime(2027, 3, 3, 12, 0, 0), COleDateTime(2027, 3, 8, 12, 0, 0));
    LookedBack(*clock);
    // The new span covers the 4th to the 7th, but the time up to noon on the 5th was looked at
    // before, so 3 grows by 2 and the last time moves on.
    EXPECT_EQ(Rows(CMissedDlg::Current()), QStringList({"Pills | 5 | 07:00 - Mar 07,2027"}));
}

TEST_F(MissedRemindersTest, AnEventDeletedWhileTheLookBackCountsIsNotListed) {
    const uint32_t gone = AddRepeating("Gone", kDaily, COleDateTime(2024, 1, 1, 7, 0, 0));
    AddRepeating("Kept", kDaily, COleDateTime(2024, 1, 1, 8, 0, 0));
    SetLastSeen(COleDateTime(2027, 3, 8, 12, 0, 0));
    services.ForgetSettings();
    auto clock = std::make_unique<CClockWnd>(services, Idle());
    clock->Create();
    // Its result is delivered by the event loop, so this comes first.
    GetEventList().Remove(gone);
    LookedBack(*clock);
    ASSERT_NE(CMissedDlg::Current(), nullptr);
    // The removed id is dropped when the result is taken in, even if the count had already found
    // it.
    EXPECT_EQ(Rows(CMissedDlg::Current()), QStringList({"Kept | 1 | 08:00 - Mar 09,2027"}));
}

TEST_F(MissedRemindersTest, AnExitWhileTheLookBackCountsKeepsItsStartForTheNextStart) {
    AddRepeating("Pills", kDaily, COleDateTime(2024, 1, 1, 7, 0, 0));
    SetLastSeen(COleDateTime(2027, 3, 8, 12, 0, 0));
    services.ForgetSettings();
    {
        auto clock = std::make_unique<CClockWnd>(services, Idle());
        clock->Create();
        clock->Destroy();  // before the event loop could deliver what it found
    }
    EXPECT_EQ(CMissedDlg::Current(), nullptr);
    // The unfinished look back must not move last-seen on, or the missed occurrence of March 9
    // would be lost for good.
    EXPECT_EQ(Shown(services.Settings().GetLastSeen()), "2027-03-08 12:00:00");
    ASSERT_TRUE(services.Settings().Save());
    auto again = Start();
    ASSERT_NE(CMissedDlg::Current(), nullptr);
    EXPECT_EQ(Rows(CMissedDlg::Current()), QStringList({"Pills | 1 | 07:00 - Mar 09,2027"}));
}

TEST_F(MissedRemindersTest, OpenCalendarUsesTheProgramsServiceAndCloses) {
    int opened = 0;
    // Puts a plain widget in place of the calendar and counts the calls, so a second window would
    // show up as 2.
    windows.makeCalendarWindow = [&opened](IAppServices&) {
        ++opened;
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    AddRepeating("Pills", kDaily, COleDateTime(2024, 1, 1, 7, 0, 0));
    SetLastSeen(COleDateTime(2027, 3, 8, 12, 0, 0));
    auto clock = Start();
    CMissedDlg* dlg = CMissedDlg::Current();
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QPushButton*>(QStringLiteral("OpenCalendar"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(CMissedDlg::Current(), nullptr);
    if (QWidget* calendar = services.CalendarWindow()) delete calendar;
}

TEST_F(MissedRemindersTest, AThreeHourJumpListsWhatFellInBetweenAndPassesAtOnce) {
    SharedClock shared(COleDateTime(2027, 3, 10, 22, 30, 0));
    SetLastSeen(COleDateTime(2027, 3, 10, 22, 30, 0));
    AddRepeating("Late call", kDaily, COleDateTime(2027, 1, 1, 23, 0, 0));
    const uint32_t wakeUp = AddEvent("Wake up", COleDateTime(2027, 3, 11, 0, 30, 0));

    CCheckerThread::Timing timing;
    timing.firstDelayMs = 0;
    timing.tickMs = 5;
    timing.ticksPerPass = 1 << 30;  // no regular pass: only the jump's
    timing.messageGapMs = 0;
    auto clock = Start(timing);
    // Several ticks pass at the old time, giving the thread a moment to measure the jump from and
    // showing that nothing is listed without one.
    QTest::qWait(50);
    EXPECT_EQ(CMissedDlg::Current(), nullptr);
    EXPECT_TRUE(VisiblePopups().empty());

    shared.Set(COleDateTime(2027, 3, 11, 1, 30, 0));  // asleep for three hours
    ASSERT_TRUE(QTest::qWaitFor([] { return CMissedDlg::Current() != nullptr && !VisiblePopups().empty(); }, 5000));
    // 23:00 lies between 22:30 and 01:30 and is listed; the one-time event at 00:30 in the same
    // gap comes as a popup instead.
    EXPECT_EQ(Rows(CMissedDlg::Current()), QStringList({"Late call | 1 | 23:00 - Mar 10,2027"}));
    const std::vector<CReminderDlg*> popups = VisiblePopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->GetEventId(), wakeUp);
    EXPECT_EQ(Shown(CAppSettings().GetLastSeen()), "2027-03-11 01:30:00");
    clock->Destroy();
}

TEST_F(MissedRemindersTest, ThirtyDueAtOnceGiveThirtyReachablePopupsAndAcceptAllAnswersThem) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(AddEvent("Due " + std::to_string(i), COleDateTime(2027, 3, 10, 9, 0, 0)));
    auto clock = Start();
    {
        std::unique_ptr<QMenu> menu(clock->Menu().Build(nullptr));
        EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("AcceptAll")), nullptr);
    }
    // Does by hand what a pass of the checker thread does: CollectDue marks each popup open and
    // every result is posted as a message.
    for (const CCheckerThread::Due& d : CCheckerThread::CollectDue(GetEventList(), now))
        PostAppMessage(clock.get(), AppMessage::EventPop, d.eventId, d.reminder);
    QCoreApplication::sendPostedEvents(clock.get());
    ASSERT_EQ(clock->Popups().OpenPopups().size(), 30u);
    // Open does not yet mean on screen, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return VisiblePopups().size() == 30; }, 5000));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::set<std::pair<int, int>> corners;
    const std::vector<CReminderDlg*> popups = clock->Popups().OpenPopups();
    for (size_t i = 0; i < popups.size(); ++i) {
        const QRect place = popups[i]->FinalPlace();
        EXPECT_TRUE(area.contains(place)) << i;
        corners.insert({place.x(), place.y()});
        // The two axes are checked apart, because one can wrap to its edge while the other steps
        // on.
        if (i > 0) {
            const QRect last = popups[i - 1]->FinalPlace();
            // Lower and to the right of the one before, unless it wrapped back to the edge.
            EXPECT_TRUE(place.y() == last.y() + CReminderDlg::kCascadeStep || place.y() == area.top()) << i;
            EXPECT_TRUE(place.x() == last.x() + CReminderDlg::kCascadeStep || place.x() == area.left()) << i;
        }
    }
    EXPECT_EQ(corners.size(), 30u);  // no popup hides another whole
    QTest::qWait(1200);  // grown
    QPixmap desktop(area.size());
    desktop.fill(Qt::darkCyan);
    {
        QPainter painter(&desktop);
        for (CReminderDlg* popup : popups)
            painter.drawPixmap(popup->FinalPlace().topLeft() - area.topLeft(), popup->grab());
    }
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    desktop.save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/reminder-flood.png"));

    // The menu is built anew because Accept All is put in at Build, depending on the popups open
    // then.
    std::unique_ptr<QMenu> menu(clock->Menu().Build(nullptr));
    QAction* acceptAll = menu->findChild<QAction*>(QStringLiteral("AcceptAll"));
    ASSERT_NE(acceptAll, nullptr);
    EXPECT_EQ(acceptAll->text(), QStringLiteral("Accept &All"));
    acceptAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clock->Popups().OpenPopups().empty());
    EXPECT_TRUE(VisiblePopups().empty());
    // Closing the windows is not enough: state and open mark are read from the stored events.
    for (uint32_t id : ids) {
        EXPECT_EQ(Stored(id).GetState(), 0) << id;
        EXPECT_FALSE(Stored(id).IsPopupOpen()) << id;
    }
}

TEST_F(MissedRemindersTest, AnsweredPopupsMakeRoomAndTheNextStandsInTheMiddleAgain) {
    const uint32_t a = AddEvent("a", COleDateTime(2027, 3, 10, 9, 0, 0));
    const uint32_t b = AddEvent("b", COleDateTime(2027, 3, 10, 9, 0, 0));
    const uint32_t c = AddEvent("c", COleDateTime(2027, 3, 10, 9, 0, 0));
    auto clock = Start();
    PostAppMessage(clock.get(), AppMessage::EventPop, a);
    PostAppMessage(clock.get(), AppMessage::EventPop, b);
    QCoreApplication::sendPostedEvents(clock.get());
    const std::vector<CReminderDlg*> two = clock->Popups().OpenPopups();
    ASSERT_EQ(two.size(), 2u);
    const QRect middle = two[0]->FinalPlace();
    // The second popup shifts by one step on both axes while the first is open.
    EXPECT_EQ(two[1]->FinalPlace().topLeft(),
              middle.topLeft() + QPoint(CReminderDlg::kCascadeStep, CReminderDlg::kCascadeStep));
    two[0]->OnAccept();
    two[1]->OnAccept();
    PostAppMessage(clock.get(), AppMessage::EventPop, c);
    QCoreApplication::sendPostedEvents(clock.get());
    ASSERT_EQ(clock->Popups().OpenPopups().size(), 1u);
    // The cascade depends on the popups still open, not on how many came before, so with both
    // answered the third starts afresh.
    EXPECT_EQ(clock->Popups().OpenPopups()[0]->FinalPlace(), middle);
}
