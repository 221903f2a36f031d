/*
 * Counts missed reminders on a thread of its own and brings the result back through Qt's event
 * queue. Count copies the candidates under the list's lock and works on the copies, while m_stop
 * lets the destructor cut it short.
 */
#include "MissedLookBack.h"

#include <QMetaObject>

#include "EventList.h"
#include "QvEvent.h"

CMissedLookBack::CMissedLookBack(CEventList& events, std::vector<CUnseenSpan> spans, Done done, QObject* parent)
    : QObject(parent), m_spans(std::move(spans)) {
    // Started in the body, when m_spans and m_stop, which the thread reads, are already
    // constructed.
    m_thread = std::thread([this, &events, done = std::move(done)] {
        std::vector<CMissedReminder> missed = Count(events, m_spans, m_stop);
        if (m_stop) return;
        // Queued to this object: dropped if it is deleted before the call is delivered.
        QMetaObject::invokeMethod(
            this, [this, done, missed = std::move(missed)]() mutable { done(*this, std::move(missed)); },
            Qt::QueuedConnection);
    });
}

CMissedLookBack::~CMissedLookBack() {
    m_stop = true;
    // The thread uses this object's members, so it must end before they go; destroying a joinable
    // std::thread would also terminate the program.
    if (m_thread.joinable()) m_thread.join();
}

std::vector<CMissedReminder> CMissedLookBack::Count(CEventList& events, const std::vector<CUnseenSpan>& spans,
                                                    const std::atomic<bool>& stop) {
    std::vector<CQvEvent> candidates;
    {
        CEventList::Guard guard(events);
        // One-time events stay due until answered: their reminders are the checker's.
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) {
            if (e->GetEnabled() && e->GetState() != 0 && e->IsRecurring()) candidates.push_back(*e);
        }
    }
    std::vector<CMissedReminder> missed;
    for (const CQvEvent& e : candidates) {
        if (stop) break;
        CMissedReminder m;
        bool any = false;
        // Count stands left of || on purpose: the other way round, the first hit would skip the
        // remaining spans and their counts.
        for (const CUnseenSpan& span : spans) any = MissedReminders::Count(e, span.since, span.now, m) || any;
        if (any) missed.push_back(std::move(m));
    }
    MissedReminders::SortNewestFirst(missed);
    return missed;
}
