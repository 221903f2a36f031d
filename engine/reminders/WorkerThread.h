#pragma once
// A small reusable thread wrapper: start suspended, resume, stop by an event, wait for the end.
// Derived classes supply the body in Run().

#include <condition_variable>
#include <mutex>
#include <thread>

class QObject;

class CWorkerThread {
public:
    CWorkerThread() = default;
    // Stop, then wait at most 5000 ms; a thread still running then is detached.
    virtual ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Creates the thread, which waits until Resume(). False when it cannot be created.
    bool Start(QObject* target);
    // Resets the stop event and lets the thread run. Nothing when there is no thread.
    void Resume();
    // Signals the stop event; returns at once.
    void Stop();
    // Waits for the thread's end, at most ms milliseconds (negative: no limit).
    void Wait(int ms = -1);

    bool IsStarted() const { return m_started; }

protected:
    // The thread body; its result is the exit code.
    virtual int Run(QObject* target) = 0;
    // Waits up to ms for the stop event; true when it was signalled (and consumes it).
    virtual bool WaitForStop(int ms);
    // Tests the stop event without waiting.
    bool StopRequested();
    // Stop, then wait at most ms; a thread still running then is detached. Derived destructors
    // call it so the thread ends while their Run() is still whole.
    void Shutdown(int ms);

private:
    void ThreadMain();

    std::thread m_thread;
    bool m_started = false;
    QObject* m_target = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_resumed = false;
    bool m_stop = false;  // the auto-reset stop event
    bool m_ended = false;
};
