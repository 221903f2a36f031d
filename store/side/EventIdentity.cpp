#include "EventIdentity.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace EventIdentity {

namespace {

std::string RandomHex() {
    // The system's entropy, not a seeded generator: two processes started in the same moment
    // must not make the same UIDs.
    std::random_device device;
    const uint64_t v = (static_cast<uint64_t>(device()) << 32) ^ device();
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

std::string NewCalendarKey() { return RandomHex(); }

std::string NewUid(const std::string& calendarKey) { return RandomHex() + "-" + calendarKey + "@orlenta"; }

int64_t NowUtc() { return static_cast<int64_t>(std::time(nullptr)); }

void GiveNew(CEventExtras& extras, const std::string& calendarKey, int64_t now) {
    if (extras.uid.empty()) extras.uid = NewUid(calendarKey);
    if (extras.created == 0) extras.created = now;
    if (extras.lastModified == 0) extras.lastModified = now;
}

}  // namespace EventIdentity
