#pragma once
// One look back for missed reminders, counted on a thread of its own: on a large calendar the
// count takes long enough to freeze the clock and every window if it ran on theirs. What it
// found comes back on the thread that started it.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "MissedReminders.h"

class CEventList;

class CMissedLookBack : public QObject {
    Q_OBJECT
public:
    // Gets the look back that has ended and the events that missed something in its spans,
    // newest first.
    using Done = std::function<void(CMissedLookBack& lookBack, std::vector<CMissedReminder> missed)>;

    // Starts counting at once over the repeating events of events, which must outlive this
    // object. done runs on this object's thread, once, unless the object is gone first.
    CMissedLookBack(CEventList& events, std::vector<CUnseenSpan> spans, Done done, QObject* parent = nullptr);
    // Stops the count where it is and waits for its thread.
    ~CMissedLookBack() override;

    const std::vector<CUnseenSpan>& Spans() const { return m_spans; }

    // The count itself, on any thread. The list's lock is held only to copy the events that can
    // have missed something, so the windows and the checker are kept from the list no longer
    // than that. Ends early, with what it has, once stop is set.
    static std::vector<CMissedReminder> Count(CEventList& events, const std::vector<CUnseenSpan>& spans,
                                              const std::atomic<bool>& stop);

private:
    std::vector<CUnseenSpan> m_spans;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
