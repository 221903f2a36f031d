#include "CheckerThread.h"

#include <QCoreApplication>
#include <cmath>

#include "AppMessages.h"
#include "Clock.h"
#include "EventList.h"
#include "QvEvent.h"

CCheckerThread::~CCheckerThread() {
    // Stop here, while Run()'s virtuals still belong to this class.
    Shutdown(5000);
}

std::vector<uint32_t> CCheckerThread::CollectDue(CEventList& events, const COleDateTime& now) {
    std::vector<uint32_t> due;
    events.Lock();
    {
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) {
            if (e->IsDue(now)) due.push_back(e->GetId());
        }
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) {
            if (e->IsDue(now)) due.push_back(e->GetId());
        }
    }
    for (uint32_t id : due) {
        CQvEvent copy;
        if (!events.Lookup(id, copy)) continue;
        copy.SetPopupOpen();
        events.Modify(id, copy);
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
            for (uint32_t id : CollectDue(GetEventList(), Clock::Now())) {
                Report(target, id);
                if (WaitForStop(m_timing.messageGapMs)) return 0;
            }
        }
        if (StopRequested()) return 0;
        if (WaitForStop(m_timing.tickMs)) return 0;
    }
}

void CCheckerThread::Report(QObject* target, uint32_t eventId) {
    PostAppMessage(target, AppMessage::EventPop, eventId, 0);
}

void CCheckerThread::ReportJump(QObject* target, const COleDateTime& before, const COleDateTime& after) {
    if (target != nullptr) QCoreApplication::postEvent(target, new CTimeJumpEvent(before, after));
}
