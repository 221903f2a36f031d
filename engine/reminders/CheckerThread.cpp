#include "CheckerThread.h"

#include <QCoreApplication>
#include <cmath>

#include "AppMessages.h"
#include "Clock.h"
#include "EventList.h"
#include "EventReminders.h"
#include "QvEvent.h"

CCheckerThread::~CCheckerThread() {
    // Stop here, while Run()'s virtuals still belong to this class.
    Shutdown(5000);
}

std::vector<CCheckerThread::Due> CCheckerThread::CollectDue(CEventList& events, const COleDateTime& now) {
    std::vector<Due> due;
    std::vector<CDueReminder> scratch;
    events.Lock();
    {
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) {
            EventReminders::EachDue(*e, now, scratch, [&](int reminder) { due.push_back({e->GetId(), reminder}); });
        }
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) {
            EventReminders::EachDue(*e, now, scratch, [&](int reminder) { due.push_back({e->GetId(), reminder}); });
        }
    }
    for (const Due& d : due) {
        CQvEvent copy;
        if (!events.Lookup(d.eventId, copy)) continue;
        copy.SetPopupOpen(d.reminder);
        events.Modify(d.eventId, copy);
    }
    events.Unlock();
    return due;
}

QEvent::Type CTimeJumpEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

int CCheckerThread::Run(QObject* target) {
    if (WaitForStop(m_timing.firstDelayMs)) return 0;
    int counter = 0;
    COleDateTime lastWall = Clock::Now();
    auto lastElapsed = Elapsed();
    for (;;) {
        // The monotonic clock leaves out sleep and is not moved by setting the clock, so the wall
        // clock's move beyond it is the jump; a long pass with its pauses is none.
        const COleDateTime wall = Clock::Now();
        const auto elapsed = Elapsed();
        const double moved = (wall.m_dt - lastWall.m_dt) * 86400.0;
        const double passed = std::chrono::duration<double>(elapsed - lastElapsed).count();
        const bool jumped = std::fabs(moved - passed) > kJumpSeconds;
        if (jumped) ReportJump(target, lastWall, wall);
        lastWall = wall;
        lastElapsed = elapsed;
        // After a jump the pass comes at once: what fell due meanwhile pops up without waiting.
        if (counter < m_timing.ticksPerPass - 1 && !jumped) {
            ++counter;
        } else {
            counter = 0;
            // The lock is held only while collecting: the pauses between reports below must not
            // keep the calendar window from the list.
            for (const Due& d : CollectDue(GetEventList(), Clock::Now())) {
                Report(target, d.eventId, d.reminder);
                if (WaitForStop(m_timing.messageGapMs)) return 0;
            }
        }
        if (StopRequested()) return 0;
        if (WaitForStop(m_timing.tickMs)) return 0;
    }
}

void CCheckerThread::Report(QObject* target, uint32_t eventId, int reminder) {
    PostAppMessage(target, AppMessage::EventPop, eventId, reminder);
}

void CCheckerThread::ReportJump(QObject* target, const COleDateTime& before, const COleDateTime& after) {
    if (target != nullptr) QCoreApplication::postEvent(target, new CTimeJumpEvent(before, after));
}
