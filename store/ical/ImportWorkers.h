#pragma once
// The threads that read the events of an import: a few beside the caller that run one job each
// time, each thread its own share, and then wait for the next: the same threads every time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ICalendarFile::detail {

class ImportWorkers {
public:
    // count threads in all, the caller's among them; fewer when the system gives no more.
    explicit ImportWorkers(unsigned count);
    ~ImportWorkers();
    ImportWorkers(const ImportWorkers&) = delete;
    ImportWorkers& operator=(const ImportWorkers&) = delete;

    unsigned Count() const { return static_cast<unsigned>(m_threads.size()) + 1; }

    // job(t) for every t below Count(), job(0) on the calling thread; returns when all are done.
    void Run(const std::function<void(unsigned)>& job);

private:
    void Serve(unsigned t);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(unsigned)>* m_job = nullptr;
    uint64_t m_generation = 0;
    unsigned m_busy = 0;
    bool m_stop = false;
};

}  // namespace ICalendarFile::detail
