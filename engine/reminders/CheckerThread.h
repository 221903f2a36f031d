#pragma once
// The reminder checker: every few seconds it finds the events that have fallen due, marks their
// popups open so each fires once, and reports them to the clock window one message at a time.

#include <QEvent>
#include <chrono>
#include <cstdint>
#include <vector>

#include "OleDateTime.h"
#include "WorkerThread.h"

class CEventList;

// Posted by the checker to its target when the wall clock moved unlike the time that passed
// between two ticks (sleep and resume, a clock set forward or back): before is the last moment
// the checker saw ahead of the move, after the first one behind it.
class CTimeJumpEvent : public QEvent {
public:
    CTimeJumpEvent(const COleDateTime& before, const COleDateTime& after)
        : QEvent(EventType()), m_before(before), m_after(after) {}
    static QEvent::Type EventType();
    const COleDateTime& Before() const { return m_before; }
    const COleDateTime& After() const { return m_after; }

private:
    COleDateTime m_before;
    COleDateTime m_after;
};

class CCheckerThread : public CWorkerThread {
public:
    struct Timing {
        int firstDelayMs = 5000;  // before the first tick
        int tickMs = 500;
        int ticksPerPass = 11;  // a pass on every eleventh tick
        int messageGapMs = 2000;  // between two reports of one pass
    };
    // A wall clock that moved this much more (or less) than the time that passed has jumped.
    static constexpr double kJumpSeconds = 120.0;

    CCheckerThread() = default;
    explicit CCheckerThread(const Timing& timing) : m_timing(timing) {}
    ~CCheckerThread() override;

    // One reminder that fell due: of which event, and which of its reminders (0 the record's own).
    struct Due {
        uint32_t eventId = 0;
        int reminder = 0;
        bool operator==(const Due& other) const { return eventId == other.eventId && reminder == other.reminder; }
    };
    // One pass at now: under the list's lock, the due reminders (first collection first, in list
    // order, an event's in the order of its reminders) get their popup-open flag set; they are
    // returned for reporting.
    static std::vector<Due> CollectDue(CEventList& events, const COleDateTime& now);

protected:
    int Run(QObject* target) override;
    // Posts "KAVROLE-EVENT-POP" for the event's reminder to the target.
    virtual void Report(QObject* target, uint32_t eventId, int reminder);
    // Posts a CTimeJumpEvent to the target.
    virtual void ReportJump(QObject* target, const COleDateTime& before, const COleDateTime& after);
    // Time as it passes for the thread: it leaves out the computer's sleep and never moves when
    // the clock is set.
    virtual std::chrono::steady_clock::time_point Elapsed() const { return std::chrono::steady_clock::now(); }

private:
    Timing m_timing;
};
