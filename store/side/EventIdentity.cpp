#include "EventIdentity.h"

#include "ExtrasCodec.h"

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

std::string UidFromRecord(const CQvEvent& event) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx-%x@orlenta", static_cast<unsigned long long>(ExtrasCodec::RecordKey(event)),
                  event.GetId());
    return buf;
}

std::string UidOf(const CQvEvent& event) {
    const CEventExtras* x = event.GetExtras();
    return x && !x->uid.empty() ? x->uid : UidFromRecord(event);
}

void Touch(const CQvEvent& before, CQvEvent& after, int64_t now) {
    const CEventExtras* old = before.GetExtras();
    const CEventExtras* neu = after.GetExtras();
    if (!old || !neu) return;
    if (old->uid != neu->uid || old->sequence != neu->sequence || old->lastModified != neu->lastModified ||
        old->created != neu->created) {
        return;  // the caller set the identity itself (an import)
    }
    // What the event says, without its identity, nor how its reminders were answered: that is
    // this computer's own and no change to tell other calendars of.
    CEventExtras a = *old;
    CEventExtras b = *neu;
    a.reminderAnswers.clear();
    b.reminderAnswers.clear();
    a.uid = b.uid = std::string();
    a.sequence = b.sequence = 0;
    a.created = b.created = a.lastModified = b.lastModified = 0;
    if (a == b && ExtrasCodec::RecordKey(before) == ExtrasCodec::RecordKey(after)) return;
    CEventExtras& x = after.EditExtras();
    x.lastModified = now;
    ++x.sequence;
}

void GiveNew(CEventExtras& extras, const std::string& calendarKey, int64_t now) {
    if (extras.uid.empty()) extras.uid = NewUid(calendarKey);
    if (extras.created == 0) extras.created = now;
    if (extras.lastModified == 0) extras.lastModified = now;
}

}  // namespace EventIdentity
