#include <QCoreApplication>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "CheckerThread.h"
#include "EngineFixture.h"

namespace {

// Records what the run loop reports and how long it asks to wait, without waiting; stops after
// a given number of waits.
class RecordingChecker : public CCheckerThread {
public:
    explicit RecordingChecker(int waitsBeforeStop) : m_waitsLeft(waitsBeforeStop) {}
    ~RecordingChecker() override { Shutdown(5000); }

    std::vector<std::string> Log() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }

protected:
    void Report(QObject*, uint32_t id, int reminder) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back("report " + std::to_string(id) + (reminder != 0 ? "/" + std::to_string(reminder) : ""));
    }
    void ReportJump(QObject*, const COleDateTime& before, const COleDateTime& after) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back("jump " + before.Format("%H:%M") + " " + after.Format("%H:%M"));
    }
    bool WaitForStop(int ms) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back("wait " + std::to_string(ms));
        if (onWait) onWait(++m_waits);
        return --m_waitsLeft <= 0;
    }

public:
    // Called with the number of each wait, on the checker's thread.
    std::function<void(int)> onWait;

private:
    int m_waits = 0;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    int m_waitsLeft;
};

}  // namespace

class CheckerThreadTest : public EngineTest {};

TEST_F(CheckerThreadTest, OnePassReportsEachDueEventOnceInListOrder) {
    const COleDateTime past(2027, 3, 10, 9, 0, 0);
    const uint32_t a = AddEvent("a", past);
    const uint32_t daily = AddEvent("daily", COleDateTime(2027, 3, 1, 8, 0, 0), [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    });
    const uint32_t b = AddEvent("b", past);
    AddEvent("disabled", past, [](CQvEvent& e) { e.SetEnabled(0); });
    AddEvent("later", COleDateTime(2027, 3, 10, 18, 0, 0));
    AddEvent("open popup", past, [](CQvEvent& e) { e.SetPopupOpen(); });

    const std::vector<CCheckerThread::Due> due = CCheckerThread::CollectDue(GetEventList(), now);
    EXPECT_EQ(due, (std::vector<CCheckerThread::Due>{{a, 0}, {b, 0}, {daily, 0}}));  // one-time events first
    for (const CCheckerThread::Due& d : due) EXPECT_TRUE(Stored(d.eventId).IsPopupOpen());

    // An event whose popup is open is not reported again.
    EXPECT_TRUE(CCheckerThread::CollectDue(GetEventList(), now).empty());
}

TEST_F(CheckerThreadTest, EachReminderOfAnEventIsReportedOnItsOwn) {
    // At 12:00: an appointment at 12:10 reminded a day and a quarter of an hour before, and one
    // at 14:00 whose quarter-hour reminder is still to come.
    const uint32_t soon = AddEvent("soon", COleDateTime(2027, 3, 10, 12, 10, 0), [](CQvEvent& e) {
        e.SetRemindBefore(86400);
        e.EditExtras().moreReminders = {900};
    });
    const uint32_t later = AddEvent("later", COleDateTime(2027, 3, 10, 14, 0, 0), [](CQvEvent& e) {
        e.SetRemindBefore(86400);
        e.EditExtras().moreReminders = {900};
    });
    using Due = std::vector<CCheckerThread::Due>;
    EXPECT_EQ(CCheckerThread::CollectDue(GetEventList(), now), (Due{{soon, 0}, {soon, 1}, {later, 0}}));
    EXPECT_TRUE(Stored(soon).IsPopupOpen(0));
    EXPECT_TRUE(Stored(soon).IsPopupOpen(1));
    EXPECT_FALSE(Stored(later).IsPopupOpen(1));
    EXPECT_TRUE(CCheckerThread::CollectDue(GetEventList(), now).empty());
    // Its quarter hour come, the later one's second reminder rings beside the open first.
    EXPECT_EQ(CCheckerThread::CollectDue(GetEventList(), COleDateTime(2027, 3, 10, 13, 46, 0)), (Due{{later, 1}}));

    // The report carries which reminder it is.
    RecordingChecker checker(1 + 10 + 1);
    CQvEvent e = Stored(soon);
    e.ClearPopupOpen(1);
    GetEventList().Modify(soon, e);
    ASSERT_TRUE(checker.Start(nullptr));
    checker.Resume();
    checker.Wait();
    const std::vector<std::string> log = checker.Log();
    ASSERT_GE(log.size(), 12u);
    EXPECT_EQ(log[11], "report " + std::to_string(soon) + "/1");
}

TEST_F(CheckerThreadTest, RunLoopWaitsFiveSecondsThenPassesEveryEleventhTickSpacingReports) {
    const uint32_t a = AddEvent("a", COleDateTime(2027, 3, 10, 9, 0, 0));
    const uint32_t b = AddEvent("b", COleDateTime(2027, 3, 10, 9, 30, 0));
    const uint32_t c = AddEvent("c", COleDateTime(2027, 3, 10, 10, 0, 0));
    // first delay, 10 ticks, pass (3 reports, each followed by a 2 s gap), then 11 more ticks
    RecordingChecker checker(1 + 10 + 3 + 11);
    ASSERT_TRUE(checker.Start(nullptr));
    checker.Resume();
    checker.Wait();

    std::vector<std::string> expected = {"wait 5000"};
    for (int i = 0; i < 10; ++i) expected.push_back("wait 500");
    for (uint32_t id : {a, b, c}) {
        expected.push_back("report " + std::to_string(id));
        expected.push_back("wait 2000");
    }
    for (int i = 0; i < 11; ++i) expected.push_back("wait 500");
    EXPECT_EQ(checker.Log(), expected);
}

TEST_F(CheckerThreadTest, StopDuringTheGapsEndsTheThreadAndTheListStaysFree) {
    for (int i = 0; i < 3; ++i) AddEvent("due " + std::to_string(i), COleDateTime(2027, 3, 10, 9, 0, 0));
    CCheckerThread::Timing timing;
    timing.firstDelayMs = 0;
    timing.ticksPerPass = 1;
    timing.messageGapMs = 60000;

    struct Target : QObject {
        std::atomic<int> pops{0};
        void customEvent(QEvent*) override { ++pops; }
    } target;
    CCheckerThread checker(timing);
    ASSERT_TRUE(checker.Start(&target));
    checker.Resume();
    // Wait for the first report; the thread is now in a 60 s gap.
    while (target.pops == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The list is not held during the gap.
    {
        CEventList::Guard guard(GetEventList());
        EXPECT_EQ(GetEventList().GetCount(), 3u);
    }
    checker.Stop();
    checker.Wait();  // returns at once, not after the gap
    QCoreApplication::processEvents();
    EXPECT_EQ(target.pops, 1);
}

TEST_F(CheckerThreadTest, StopBeforeResumeEndsCleanly) {
    CCheckerThread checker;
    ASSERT_TRUE(checker.Start(nullptr));
    checker.Stop();
    // The destructor lets the suspended thread run into the stop and waits for it.
}

TEST_F(CheckerThreadTest, AJumpOfTheClockIsReportedAndThePassFollowsAtOnce) {
    std::mutex clockMutex;
    COleDateTime wall(2027, 3, 10, 6, 0, 0);
    Clock::SetSource([&] {
        std::lock_guard<std::mutex> lock(clockMutex);
        return wall;
    });
    const uint32_t early = AddEvent("early", COleDateTime(2027, 3, 10, 7, 0, 0));  // due after the sleep
    // The computer sleeps three hours in the third tick's wait, long before the eleventh tick's pass.
    RecordingChecker checker(1 + 3 + 1 + 3);
    checker.onWait = [&](int n) {
        if (n != 4) return;
        std::lock_guard<std::mutex> lock(clockMutex);
        wall.m_dt += 3.0 / 24.0;
    };
    ASSERT_TRUE(checker.Start(nullptr));
    checker.Resume();
    checker.Wait();
    const std::vector<std::string> expected = {
        "wait 5000", "wait 500", "wait 500", "wait 500", "jump 06:00 09:00", "report " + std::to_string(early),
        "wait 2000", "wait 500", "wait 500", "wait 500"};
    EXPECT_EQ(checker.Log(), expected);
}
