#pragma once
// A thin layer over libical: owning handles for its objects, the system's time zone as libical
// knows it, and the conversions between its times and the local wall-clock times that events
// keep. libical keeps process-wide state (its table of built-in zones, its error settings), which
// Init sets up once, before any thread may need it. Parsing may run on several threads at once,
// as libical keeps a parser's state in the parser and its scratch memory per thread, and so may
// the zone lookups here, which take turns; a zone works out its clock changes when first asked
// and keeps them, so only one thread converts times of a zone other than UTC. The times of an
// iCalendar file are read here relative to their zone (ours, UTC, one the file defines or one
// libical knows) and written in the system's zone.

#include <libical/ical.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "OleDateTime.h"

namespace LibIcal {

// Call before any other use of libical; repeated calls do nothing. Makes libical's errors
// non-fatal: by default a malformed value would abort the process.
void Init();

// The last year libical reads and writes; a date after it becomes no date at all.
constexpr int kLastYear = 3000;

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

struct ZoneDeleter {
    void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using Zone = std::unique_ptr<icaltimezone, ZoneDeleter>;

// The text of one component as libical writes it (CRLF line ends, long lines folded).
std::string Serialize(icalcomponent* component);
// One component parsed from text, in time linear in its length; null when libical finds none.
Component Parse(std::string_view text);
// The rule as libical writes it, for comparing two rules.
std::string RuleText(const icalrecurrencetype& rule);

// The system's time zone: its location name and libical's zone for it (whose own TZID carries
// libical's prefix, "/freeassociation.sourceforge.net/Europe/Berlin"). name is empty and zone
// null when the zone has no name libical knows (TZ set to a rule such as "CET-1CEST"); times
// are then written without a zone. utc is true for the UTC zone under any of its names.
struct SystemZone {
    std::string name;
    icaltimezone* zone = nullptr;  // built in, owned by libical
    bool utc = false;
};
// Worked out on first use, from $TZ, /etc/timezone or the /etc/localtime link.
const SystemZone& LocalZone();
// The zone's VTIMEZONE named by its plain location, the TZID other programs expect; null when
// the zone has none (no name, or UTC).
Component LocalZoneComponent();

// A built-in zone for a TZID, or null: the location itself, or what follows a prefix such as
// "/freeassociation.sourceforge.net/" that other libical programs put before it.
icaltimezone* BuiltinZone(const std::string& tzid);

// Wall-clock parts of a value, as a libical time without zone; false when it has no parts.
bool ToIcal(const COleDateTime& value, icaltimetype& out);
// The local value of wall-clock parts; invalid when a part is out of range.
COleDateTime FromIcal(const icaltimetype& t);
// The moment t (UTC or in a zone) as local wall-clock time, through the C library's zone.
COleDateTime ToLocal(const icaltimetype& t, icaltimezone* zone);

// The value a time of the file reads back as: its wall-clock parts to the second.
COleDateTime ToTheSecond(const COleDateTime& t);

// A local time as the file writes it: in the system's zone, named by TZID; in UTC when that is
// the system's zone; floating when the zone has no name.
icaltimetype FileTime(const COleDateTime& local);
// Names the system's zone on p (TZID) when FileTime writes times in that zone.
icalproperty* WithZone(icalproperty* p);
// UNTIL of a rule whose DTSTART names a zone must be in UTC.
icaltimetype UntilTime(const COleDateTime& local);

// A time of the file and what it is relative to.
struct Moment {
    icaltimetype t = icaltime_null_time();
    icaltimezone* zone = nullptr;  // for a time in UTC or in a zone other than ours
    std::string zoneName;  // for the notes
    std::string unknownZone;  // a TZID that names no zone: the time is taken as local
    bool Local() const { return zone == nullptr; }
};

// The zones a file defines (its VTIMEZONEs), by TZID.
using Zones = std::unordered_map<std::string, Zone>;

// The time t of the property p, relative to the zone its TZID names: one of zones, else a built-in one.
Moment ReadMoment(icalproperty* p, const icaltimetype& t, const Zones& zones);
// The moment as local wall-clock time.
COleDateTime LocalOf(const Moment& m);
// Whether the moment is in a zone other than ours and UTC: only one thread converts such times.
bool IsOtherZone(const Moment& m);

// Whether libical can work out a zone's clock changes in good time: every change repeats once a
// year at most, as those of every real zone do, and starts on a date. A rule of a change every
// hour since 1601 would keep it busy for hours.
bool UsableZone(icalcomponent* vtimezone);

// The starts of the occurrences of a VEVENT that libical finds in the span from..to, in its
// order (its whole expansion: RRULE, RDATE and EXDATE), as moments in UTC.
std::vector<time_t> ExpandStarts(icalcomponent* vevent, const icaltimetype& from, const icaltimetype& to);

}  // namespace LibIcal
