#include "LibIcal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace LibIcal {

namespace {

constexpr const char* kZoneInfo = "/usr/share/zoneinfo/";

std::string Take(char* text) {
    if (!text) return std::string();
    std::string s(text);
    std::free(text);
    return s;
}

bool IsZoneFile(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
    struct stat st {};
    return ::stat((kZoneInfo + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The zone's location name as the C library sees it, or empty when it has none.
std::string SystemZoneName() {
    if (const char* tz = std::getenv("TZ")) {
        std::string s = tz;
        if (!s.empty() && s[0] == ':') s.erase(0, 1);
        if (s.empty()) return "UTC";  // the C library's reading of an empty TZ
        const std::string dir = kZoneInfo;
        if (s.compare(0, dir.size(), dir) == 0) s.erase(0, dir.size());
        // Anything else is a rule ("CET-1CEST,M3.5.0,M10.5.0/3") or a file of no known name.
        return IsZoneFile(s) ? s : std::string();
    }
    std::ifstream timezone("/etc/timezone");
    std::string line;
    if (std::getline(timezone, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (IsZoneFile(line)) return line;
    }
    char link[4096];
    const ssize_t n = ::readlink("/etc/localtime", link, sizeof link - 1);
    if (n > 0) {
        const std::string target(link, static_cast<size_t>(n));
        const size_t at = target.find("zoneinfo/");
        if (at != std::string::npos && IsZoneFile(target.substr(at + 9))) return target.substr(at + 9);
    }
    return std::string();
}

bool IsUtcName(const std::string& name) {
    static const char* const kNames[] = {"UTC",  "UCT",   "Universal", "Zulu",     "GMT",
                                         "GMT0", "GMT+0", "GMT-0",     "Greenwich"};
    const std::string bare = name.compare(0, 4, "Etc/") == 0 ? name.substr(4) : name;
    for (const char* n : kNames) {
        if (bare == n) return true;
    }
    return false;
}

void CollectStart(icalcomponent*, struct icaltime_span* span, void* data) {
    static_cast<std::vector<time_t>*>(data)->push_back(span->start);
}

// libical appends a zone that its zone list lacks (an old name such as "US/Eastern") to its
// table when it is first looked up, without a lock of its own: every lookup takes this one.
std::mutex g_lookupMutex;

icaltimezone* LookUp(const char* location) {
    std::lock_guard<std::mutex> guard(g_lookupMutex);
    return icaltimezone_get_builtin_timezone(location);
}

}  // namespace

void Init() {
    static std::once_flag once;
    std::call_once(once, [] {
        icalerror_set_errors_are_fatal(0);
        // libical fills its table of zones on the first call that needs it, and a thread that
        // finds the table begun reads it while another is still filling it: the parser of every
        // thread asks for the UTC zone. Filled here, before any thread can ask.
        icaltimezone_get_builtin_timezones();
    });
}

std::string Serialize(icalcomponent* component) { return Take(icalcomponent_as_ical_string_r(component)); }

namespace {

// Hands libical the text a piece at a time. libical's own string reader looks for the end of the
// line anew for every piece it takes, which makes a line of many megabytes take hours; here
// each line's end is found once.
struct LineSource {
    const char* pos;
    const char* end;
    const char* lineEnd;
};

char* NextPiece(char* out, size_t size, void* data) {
    auto* src = static_cast<LineSource*>(data);
    if (src->pos >= src->end || size < 2) return nullptr;
    if (!src->lineEnd || src->lineEnd <= src->pos) {
        const void* nl = std::memchr(src->pos, '\n', static_cast<size_t>(src->end - src->pos));
        src->lineEnd = nl ? static_cast<const char*>(nl) + 1 : src->end;
    }
    const size_t n = std::min(size - 1, static_cast<size_t>(src->lineEnd - src->pos));
    std::memcpy(out, src->pos, n);
    // libical's strings end at a NUL byte, which would end its reading early.
    for (size_t i = 0; i < n; ++i) {
        if (out[i] == '\0') out[i] = ' ';
    }
    out[n] = '\0';
    src->pos += n;
    return out;
}

}  // namespace

Component Parse(std::string_view text) {
    Init();
    LineSource src{text.data(), text.data() + text.size(), nullptr};
    icalparser* parser = icalparser_new();
    if (!parser) return nullptr;
    icalparser_set_gen_data(parser, &src);
    Component c(icalparser_parse(parser, &NextPiece));
    icalparser_free(parser);
    return c;
}

std::string RuleText(const icalrecurrencetype& rule) {
    icalrecurrencetype copy = rule;
    return Take(icalrecurrencetype_as_string_r(&copy));
}

const SystemZone& LocalZone() {
    static const SystemZone zone = [] {
        Init();
        SystemZone z;
        z.name = SystemZoneName();
        if (IsUtcName(z.name)) {
            z.name = "UTC";
            z.utc = true;
            z.zone = icaltimezone_get_utc_timezone();
        } else if (!z.name.empty()) {
            z.zone = LookUp(z.name.c_str());
            if (!z.zone) z.name.clear();
        }
        return z;
    }();
    return zone;
}

Component LocalZoneComponent() {
    const SystemZone& z = LocalZone();
    if (!z.zone || z.utc) return nullptr;
    icalcomponent* own = icaltimezone_get_component(z.zone);
    if (!own) return nullptr;
    Component copy(icalcomponent_new_clone(own));
    if (icalproperty* tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY)) {
        icalproperty_set_tzid(tzid, z.name.c_str());
    }
    return copy;
}

icaltimezone* BuiltinZone(const std::string& tzid) {
    Init();
    if (tzid.empty()) return nullptr;
    if (IsUtcName(tzid)) return icaltimezone_get_utc_timezone();
    // The location itself, then what follows each '/' of a prefix ("/mozilla.org/20050126_1/").
    if (tzid[0] != '/') {
        if (icaltimezone* z = LookUp(tzid.c_str())) return z;
    }
    for (size_t at = tzid.find('/'); at != std::string::npos; at = tzid.find('/', at + 1)) {
        const std::string rest = tzid.substr(at + 1);
        if (IsZoneFile(rest)) {
            if (icaltimezone* z = LookUp(rest.c_str())) return z;
        }
    }
    return nullptr;
}

bool ToIcal(const COleDateTime& value, icaltimetype& out) {
    COleDateTime::Parts p;
    if (!value.GetParts(p)) return false;
    out = icaltime_null_time();
    out.year = p.year;
    out.month = p.month;
    out.day = p.day;
    out.hour = p.hour;
    out.minute = p.minute;
    out.second = p.second;
    out.is_date = 0;
    return true;
}

COleDateTime FromIcal(const icaltimetype& t) {
    // A leap second is the last second of its minute here, as the clock reads it.
    return COleDateTime(t.year, t.month, t.day, t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute,
                        t.is_date ? 0 : (t.second > 59 ? 59 : t.second));
}

COleDateTime ToLocal(const icaltimetype& t, icaltimezone* zone) {
    if (t.is_date || (!zone && !icaltime_is_utc(t))) return FromIcal(t);
    const COleDateTime wall = FromIcal(t);
    if (!wall.IsValid()) return wall;
    const time_t moment = icaltime_as_timet_with_zone(t, icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : zone);
    struct tm lt {};
    if (!localtime_r(&moment, &lt)) return COleDateTime(0.0, COleDateTime::invalid);
    return COleDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                        lt.tm_sec > 59 ? 59 : lt.tm_sec);
}

std::vector<time_t> ExpandStarts(icalcomponent* vevent, const icaltimetype& from, const icaltimetype& to) {
    Init();
    std::vector<time_t> starts;
    icalcomponent_foreach_recurrence(vevent, from, to, &CollectStart, &starts);
    return starts;
}

namespace {

std::string ParameterTzid(icalproperty* p) {
    icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    const char* id = tz ? icalparameter_get_tzid(tz) : nullptr;
    return id ? std::string(id) : std::string();
}

}  // namespace

COleDateTime ToTheSecond(const COleDateTime& t) {
    icaltimetype i;
    return ToIcal(t, i) ? FromIcal(i) : t;
}

icaltimetype FileTime(const COleDateTime& local) {
    icaltimetype t = icaltime_null_time();
    ToIcal(local, t);
    if (LocalZone().utc) t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icalproperty* WithZone(icalproperty* p) {
    const SystemZone& z = LocalZone();
    if (z.zone && !z.utc) icalproperty_add_parameter(p, icalparameter_new_tzid(z.name.c_str()));
    return p;
}

icaltimetype UntilTime(const COleDateTime& local) {
    icaltimetype t = FileTime(local);
    const SystemZone& z = LocalZone();
    if (z.zone && !z.utc) {
        t.zone = z.zone;
        t = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    }
    return t;
}

Moment ReadMoment(icalproperty* p, const icaltimetype& t, const Zones& zones) {
    Moment m;
    m.t = t;
    if (t.is_date) return m;
    if (icaltime_is_utc(t)) {
        m.zone = icaltimezone_get_utc_timezone();
        m.zoneName = "UTC";
        m.t.zone = m.zone;
        // In a system zone of UTC the wall-clock time is ours.
        if (LocalZone().utc) m.zone = nullptr;
        return m;
    }
    m.t.zone = nullptr;
    const std::string tzid = ParameterTzid(p);
    if (tzid.empty()) return m;  // floating: local time wherever it is read
    const SystemZone& local = LocalZone();
    if (!local.name.empty() && tzid == local.name) return m;
    icaltimezone* zone = nullptr;
    const auto it = zones.find(tzid);
    if (it != zones.end()) zone = it->second.get();
    if (!zone) zone = BuiltinZone(tzid);
    if (!zone) {
        m.unknownZone = tzid;
        return m;
    }
    if (local.zone && zone == local.zone) return m;
    m.zone = zone;
    m.zoneName = tzid;
    return m;
}

COleDateTime LocalOf(const Moment& m) { return m.Local() ? FromIcal(m.t) : ToLocal(m.t, m.zone); }

bool IsOtherZone(const Moment& m) { return m.zone && m.zone != icaltimezone_get_utc_timezone(); }

bool UsableZone(icalcomponent* vtimezone) {
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); part;
         part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(part);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
        icalproperty* start = icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY);
        if (!start) return false;
        const icaltimetype t = icalproperty_get_dtstart(start);
        if (t.year < 1 || t.year > kLastYear) return false;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            if (icalproperty_get_rrule(p).freq != ICAL_YEARLY_RECURRENCE) return false;
        }
    }
    return true;
}

}  // namespace LibIcal
