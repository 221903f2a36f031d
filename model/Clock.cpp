/*
 * Gives the current local time from a replaceable source, or from the system clock when none is
 * set.
 */
#include "Clock.h"

#include <ctime>
#include <mutex>

namespace {
std::mutex g_mutex;
std::function<COleDateTime()> g_source;
}  // namespace

namespace Clock {

COleDateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    struct tm lt;
    if (localtime_r(&t, &lt) == nullptr) return COleDateTime(0.0, COleDateTime::invalid);
    // A leap second, 60, becomes 59, the highest second SetDateTime accepts.
    return COleDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                        lt.tm_sec > 59 ? 59 : lt.tm_sec);
}

COleDateTime Now() {
    std::function<COleDateTime()> source;
    {
        // Only the copy is locked, so a source may call back into Clock without deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        source = g_source;
    }
    return source ? source() : SystemNow();
}

void SetSource(std::function<COleDateTime()> source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

}  // namespace Clock
