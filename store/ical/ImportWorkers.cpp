/*
 * Keeps threads asleep between jobs. Run publishes a job under the mutex, does share 0 itself and
 * waits until the busy count is zero. Runs must not overlap, as they would share one job pointer
 * and count.
 */
#include "ImportWorkers.h"

#include <system_error>

namespace ICalendarFile::detail {

ImportWorkers::ImportWorkers(unsigned count) {
    try {
        // A count of 4 starts shares 1 to 3; 0 or 1 starts none.
        for (unsigned t = 1; t < count; ++t) m_threads.emplace_back([this, t] { Serve(t); });
    } catch (const std::system_error&) {
        // Fewer threads do the work: Count() says how many there are.
    }
}

ImportWorkers::~ImportWorkers() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void ImportWorkers::Run(const std::function<void(unsigned)>& job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        m_busy = static_cast<unsigned>(m_threads.size());
        ++m_generation;
    }
    m_wake.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_job = nullptr;
}

void ImportWorkers::Serve(unsigned t) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(unsigned)>* job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The generation tells a new job from one already done, so a thread that starts late
            // still finds its first job.
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop) return;
            seen = m_generation;
            job = m_job;
        }
        (*job)(t);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_busy;
        }
        m_done.notify_one();
    }
}

}  // namespace ICalendarFile::detail
