/*
 * Runs the reminder loop on a worker thread: it counts ticks, and on each pass collects the due
 * events and posts their ids to the target one by one. CollectDue touches the list only under its
 * lock and returns plain ids, so reporting needs no lock. The pauses go through WaitForStop, which
 * lets a stop request end the loop from within them.
 */
#include "CheckerThread.h"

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
    // Both cursors went out of scope with the block above, so no walk over the collections is
    // under way when Modify changes them.
    for (uint32_t id : due) {
        CQvEvent copy;
        if (!events.Lookup(id, copy)) continue;
        copy.SetPopupOpen();
        events.Modify(id, copy);
    }
    events.Unlock();
    return due;
}

int CCheckerThread::Run(QObject* target) {
    if (WaitForStop(m_timing.firstDelayMs)) return 0;
    int counter = 0;
    for (;;) {
        // With the defaults ten ticks only count and the eleventh makes the pass, so passes
        // without reports are about 11 * 500 = 5500 ms apart. The first comes about 5000 + 10 *
        // 500 = 10000 ms after the start.
        if (counter < m_timing.ticksPerPass - 1) {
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
