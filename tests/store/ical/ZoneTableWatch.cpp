// libical's table of built-in time zones, made visible to ThreadSanitizer. libical is not built
// with it, so its own unguarded reads and writes of the table go unseen. These definitions take
// the place of libical's entry points that read or fill the table (the executable's symbols come
// first, for libical's own calls too), touch a variable of ours the way libical touches its
// table, and hand the call on to libical.
//
// In libical 3.0, the first call of any of them fills the table (guarded, but others only look
// whether it is there and read it while it is being filled), and looking up a location that the
// zone list lacks appends it to the table: so every lookup counts as a write.

#include <dlfcn.h>
#include <libical/ical.h>

#include <cstddef>

namespace {

bool g_filled = false;  // libical's table pointer: set once, read by every call
size_t g_lookups = 0;  // the table's contents, which a lookup may change

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Fill() {
    if (!g_filled) g_filled = true;
}

}  // namespace

extern "C" {

icaltimezone* icaltimezone_get_utc_timezone(void) {
    static const auto real = Real<icaltimezone* (*)(void)>("icaltimezone_get_utc_timezone");
    Fill();
    return real();
}

icalarray* icaltimezone_get_builtin_timezones(void) {
    static const auto real = Real<icalarray* (*)(void)>("icaltimezone_get_builtin_timezones");
    Fill();
    return real();
}

icaltimezone* icaltimezone_get_builtin_timezone(const char* location) {
    static const auto real = Real<icaltimezone* (*)(const char*)>("icaltimezone_get_builtin_timezone");
    Fill();
    ++g_lookups;
    return real(location);
}

icaltimezone* icaltimezone_get_builtin_timezone_from_tzid(const char* tzid) {
    static const auto real = Real<icaltimezone* (*)(const char*)>("icaltimezone_get_builtin_timezone_from_tzid");
    Fill();
    ++g_lookups;
    return real(tzid);
}

}  // extern "C"
