/*
 * Takes one std::thread from start to end with three flags (resumed, stop, ended) under one mutex
 * and one condition variable. The thread sleeps in ThreadMain() until Resume(), runs Run() once
 * and raises the ended flag that Wait() sleeps on. Waiters on different flags share the variable,
 * so changes go out with notify_all and each wait tests its own flag.
 */
#include "WorkerThread.h"

#include <chrono>

CWorkerThread::~CWorkerThread() { Shutdown(5000); }

void CWorkerThread::Shutdown(int ms) {
    if (!m_started || !m_thread.joinable()) return;
    Stop();
    {
        // A thread that never ran would wait for Resume() forever: let it through to see the stop.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_resumed = true;
    }
    m_cv.notify_all();
    Wait(ms);
    // Wait() has joined a thread that ended in time. One that ended just after the time ran out is
    // still joined here, told apart by m_ended.
    if (m_thread.joinable()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_ended) {
            lock.unlock();
            m_thread.join();
        } else {
            m_thread.detach();
        }
    }
}

bool CWorkerThread::Start(QObject* target) {
    if (m_started) return false;
    m_target = target;
    try {
        m_thread = std::thread(&CWorkerThread::ThreadMain, this);
    } catch (const std::system_error&) {
        return false;
    }
    m_started = true;
    return true;
}

void CWorkerThread::Resume() {
    if (!m_started) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Forgets a Stop() made before this call, which is why Shutdown() raises m_resumed itself
        // instead of calling Resume().
        m_stop = false;
        m_resumed = true;
    }
    m_cv.notify_all();
}

void CWorkerThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
}

void CWorkerThread::Wait(int ms) {
    if (!m_started) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (ms < 0) {
        m_cv.wait(lock, [this] { return m_ended; });
    } else {
        m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ended; });
    }
    if (m_ended && m_thread.joinable()) {
        lock.unlock();
        m_thread.join();
    }
}

bool CWorkerThread::WaitForStop(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A stop signalled earlier is seen without sleeping. Taking it clears it, so Run() must act on
    // the first true answer.
    const bool signalled = m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
    if (signalled) m_stop = false;
    return signalled;
}

bool CWorkerThread::StopRequested() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool signalled = m_stop;
    m_stop = false;
    return signalled;
}

void CWorkerThread::ThreadMain() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_resumed; });
    }
    Run(m_target);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
    }
    m_cv.notify_all();
}
