#pragma once
// The reminder checker: every few seconds it finds the events that have fallen due, marks their
// popups open so each fires once, and reports them to the clock window one message at a time.

#include <cstdint>
#include <vector>

#include "OleDateTime.h"
#include "WorkerThread.h"

class CEventList;

class CCheckerThread : public CWorkerThread {
public:
    struct Timing {
        int firstDelayMs = 5000;   // before the first tick
        int tickMs = 500;
        int ticksPerPass = 11;     // a pass on every eleventh tick
        int messageGapMs = 2000;   // between two reports of one pass
    };

    CCheckerThread() = default;
    explicit CCheckerThread(const Timing& timing) : m_timing(timing) {}
    ~CCheckerThread() override;

    // One pass at now: under the list's lock, the due events (first collection first, in list
    // order) get their popup-open flag set; their ids are returned for reporting.
    static std::vector<uint32_t> CollectDue(CEventList& events, const COleDateTime& now);

protected:
    int Run(QObject* target) override;
    // Posts "KAVROLE-EVENT-POP" for the event to the target.
    virtual void Report(QObject* target, uint32_t eventId);

private:
    Timing m_timing;
};
