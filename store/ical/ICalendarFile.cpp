#include "ICalendarFile.h"

#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "Archive.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "LibIcal.h"
#include "ReCurrence.h"
#include "RePattern.h"

namespace ICalendarFile {

namespace {

using Parted = CPartedDateTime;

// libical keeps INTERVAL in a short: a longer interval cannot be written as a rule.
constexpr int kRuleIntervalLimit = 32767;
// How far ahead the repeats of an event from another time zone are compared with ours.
constexpr long kCompareDays = 731;
constexpr const char* kDayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Our own properties: what iCalendar has no place for, so that a file written here and read
// here gives back the same events.
constexpr const char* kXTypeId = "X-ORLENTA-TYPE-ID";
constexpr const char* kXSound = "X-ORLENTA-SOUND";
constexpr const char* kXEnabled = "X-ORLENTA-ENABLED";
constexpr const char* kXState = "X-ORLENTA-STATE";
constexpr const char* kXSnoozeTime = "X-ORLENTA-SNOOZE-TIME";
constexpr const char* kXSnoozeInterval = "X-ORLENTA-SNOOZE-INTERVAL";
constexpr const char* kXAccepted = "X-ORLENTA-ACCEPTED";
constexpr const char* kXStart = "X-ORLENTA-START";          // the event's start, when not DTSTART
constexpr const char* kXDuration = "X-ORLENTA-DURATION";    // the event's duration, when not DURATION
constexpr const char* kXRemind = "X-ORLENTA-REMIND-BEFORE"; // a lead that no TRIGGER of ours says
constexpr const char* kXPattern = "X-ORLENTA-PATTERN";      // the repeat as Orlenta keeps it
constexpr const char* kXAnchor = "X-ORLENTA-ANCHOR";        // the series' start, when not DTSTART
constexpr const char* kXEnd = "X-ORLENTA-END";              // the series' ends-on flag and end
constexpr const char* kXName = "X-ORLENTA-NAME";            // exact copies of texts that libical
constexpr const char* kXNote = "X-ORLENTA-NOTE";            // would change (carriage returns)

// ---------------------------------------------------------------- text helpers

// Values of our X- properties are written and read by libical as they stand (but for blanks at
// either end, which it strips), so a line break or a separator in them would break the line:
// those bytes go as %XX.
std::string Encode(const std::string& s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        // Blanks at either end too: libical strips them from a value.
        const bool endBlank = c == ' ' && (i == 0 || i + 1 == s.size());
        if (c < 0x20 || c == 0x7F || c == '%' || c == ',' || c == ';' || c == '\\' || c == '"' || endBlank) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Decode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// TEXT as RFC 5545 escapes it, for the one property libical writes without escaping commas.
std::string EscapeText(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// A content line folded as RFC 5545 asks: at most 75 octets a line, the next ones starting with a
// blank, and never inside a UTF-8 sequence.
std::string Folded(const std::string& line) {
    std::string out;
    size_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        size_t len = 1;
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        if (width + len > 75) {
            out += "\r\n ";
            width = 1;
        }
        out.append(line, i, len);
        width += len;
        i += len - 1;
    }
    return out + "\r\n";
}



// The text as libical may give it back: without the control characters it drops or keeps as it
// pleases (carriage returns among them), and without blanks at either end, which it strips. What
// an exact copy and the standard property must agree on.
std::string Comparable(const std::string& s) {
    std::string out;
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 0x20 && c != 0x7F) || c == '\n' || c == '\t') out += ch;
    }
    const size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

// Whether libical could hand the text back changed.
bool NeedsExactCopy(const std::string& s) { return Comparable(s) != s; }

// A name in a note line: quoted, on one line, and not endless.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    size_t n = 0;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Cut at a character boundary, never inside a UTF-8 sequence.
        if (n >= 60 && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        out += c < 0x20 || c == 0x7F ? ' ' : ch;
        ++n;
    }
    return out + "\"";
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "2024-03-04 10:00" for the notes.
std::string Shown(const COleDateTime& t) {
    COleDateTime::Parts p;
    if (!t.GetParts(p)) return "(no date)";
    return std::to_string(p.year) + "-" + Two(p.month) + "-" + Two(p.day) + " " + Two(p.hour) + ":" + Two(p.minute);
}

// The value a time of the file reads back as: its wall-clock parts to the second.
COleDateTime ToTheSecond(const COleDateTime& t) {
    icaltimetype i;
    return LibIcal::ToIcal(t, i) ? LibIcal::FromIcal(i) : t;
}

// "20240304T100000", the form of our X- dates: local wall-clock time like the events' own, with
// "=" and the exact day count after it when the value lies between two seconds (a snooze time is
// the clock plus a span).
std::string WallText(const COleDateTime& t) {
    COleDateTime::Parts p;
    if (!t.GetParts(p)) return std::string();
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    if (ToTheSecond(t).m_dt != t.m_dt) std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "=%.17g", t.m_dt);
    return buf;
}

bool ReadWall(const std::string& s, COleDateTime& out) {
    const std::string wall = s.substr(0, s.find('='));
    if (wall.size() != 15 || wall[8] != 'T') return false;
    for (size_t i = 0; i < wall.size(); ++i) {
        if (i != 8 && (wall[i] < '0' || wall[i] > '9')) return false;
    }
    const auto num = [&](size_t at, size_t len) { return std::stoi(wall.substr(at, len)); };
    const COleDateTime second(num(0, 4), num(4, 2), num(6, 2), num(9, 2), num(11, 2), num(13, 2));
    if (!second.IsValid()) return false;
    out = second;
    if (wall.size() < s.size()) {
        // The exact value, while it still rounds to the written second.
        const std::string exact = s.substr(wall.size() + 1);
        char* end = nullptr;
        const double days = std::strtod(exact.c_str(), &end);
        if (!exact.empty() && end == exact.c_str() + exact.size() && std::isfinite(days) &&
            ToTheSecond(COleDateTime(days)).m_dt == second.m_dt) {
            out = COleDateTime(days);
        }
    }
    return true;
}

bool ReadInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty() || s.size() > 12) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') v = -v;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// A span's day count as our X- property keeps it; false for anything else.
bool ReadSpan(const std::string& s, COleDateTimeSpan& out) {
    if (s.empty() || s.size() > 40 || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    const double days = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(days)) return false;
    out = COleDateTimeSpan(days);
    return true;
}

// The whole seconds of a lead, as the event counts them.
long long LeadSeconds(const COleDateTimeSpan& span) {
    const double seconds = span.m_span * 24 * 60 * 60 + 5.787037037037037e-6;
    if (!(seconds > -2147483649.0 && seconds < 2147483648.0)) return INT32_MIN;
    return static_cast<long long>(static_cast<int32_t>(seconds));
}

// ---------------------------------------------------------------- schedules

// When an event occurs, as the standard properties say it: DTSTART, one RRULE, RDATEs and an
// EXDATE of the start. Worked out from Orlenta's series on export, and from a file's properties
// on import to tell whether our X- description still matches them.
struct Schedule {
    COleDateTime dtstart;      // local wall-clock time
    std::string rule;          // RRULE as libical writes it, without UNTIL; empty for none
    bool hasUntil = false;
    COleDateTime untilLocal;   // the last moment of the series' end day
    std::vector<COleDateTime> rdates;
    bool excludeStart = false;  // the series has no day at all

    bool operator==(const Schedule& o) const {
        return dtstart.m_dt == o.dtstart.m_dt && rule == o.rule && hasUntil == o.hasUntil &&
               (!hasUntil || untilLocal.m_dt == o.untilLocal.m_dt) && excludeStart == o.excludeStart &&
               rdates.size() == o.rdates.size() &&
               std::equal(rdates.begin(), rdates.end(), o.rdates.begin(),
                          [](const COleDateTime& a, const COleDateTime& b) { return a.m_dt == b.m_dt; });
    }
};

std::string DayCodes(int32_t bits) {
    std::string out;
    for (int wd = 0; wd < 7; ++wd) {
        if (!((bits >> wd) & 1)) continue;
        if (!out.empty()) out += ',';
        out += kDayCodes[wd];
    }
    return out;
}

// How a rule says a month's last day. Files written before said it as the list of the days it
// can be with BYSETPOS=-1, which some readers (calcurse) ignore, putting the event on every day
// of the list; those files are still read as ours.
enum class LastDay { negative, setPosition };

// A day of the month that some months lack falls on the last day of those months in Orlenta:
// "the last of the days shortest..d that the month has".
std::string MonthDays(int day, int shortest, int longest, LastDay form) {
    const int top = std::min(day, longest);
    if (top <= shortest) return "BYMONTHDAY=" + std::to_string(top);
    if (top == longest && form == LastDay::negative) return "BYMONTHDAY=-1";
    std::string list;
    for (int d = shortest; d <= top; ++d) list += (list.empty() ? "" : ",") + std::to_string(d);
    return "BYMONTHDAY=" + list + ";BYSETPOS=-1";
}

std::string OrdinalDay(int ordinal, int weekday) {
    return (ordinal == 5 ? std::string("-1") : std::to_string(ordinal)) + kDayCodes[weekday - 1];
}

// The rule that gives the days of a pattern counted from start; empty when libical could not
// hold it. Weeks are counted in 7-day blocks from the start's weekday, so that weekday starts the
// rule's weeks.
std::string RuleFor(const CRePattern& pattern, const Parted& start, LastDay form) {
    switch (pattern.GetKind()) {
    case kDaily: {
        const auto& d = static_cast<const CDailyRePattern&>(pattern);
        if (d.GetInterval() > kRuleIntervalLimit) return std::string();
        return "FREQ=DAILY;INTERVAL=" + std::to_string(d.GetInterval());
    }
    case kWeekly: {
        const auto& w = static_cast<const CWeeklyRePattern&>(pattern);
        if (w.GetInterval() > kRuleIntervalLimit) return std::string();
        return "FREQ=WEEKLY;INTERVAL=" + std::to_string(w.GetInterval()) + ";BYDAY=" + DayCodes(w.GetDays()) +
               ";WKST=" + kDayCodes[start.DayOfWeek() - 1];
    }
    case kMonthly: {
        const auto& m = static_cast<const CMonthlyRePattern&>(pattern);
        const std::string head = "FREQ=MONTHLY;INTERVAL=" + std::to_string(m.GetInterval()) + ";";
        if (m.GetMode() != 0) return head + MonthDays(m.GetDayOfMonth(), 28, 31, form);
        return head + "BYDAY=" + OrdinalDay(m.GetOrdinal(), m.GetWeekday());
    }
    case kYearly: {
        const auto& y = static_cast<const CYearlyRePattern&>(pattern);
        const std::string head = "FREQ=YEARLY;BYMONTH=" + std::to_string(y.GetMonth()) + ";";
        if (y.GetMode() != 0) {
            const int shortest = COleDateTime::DaysInMonth(2001, y.GetMonth());
            return head + MonthDays(y.GetDayOfMonth(), shortest, COleDateTime::DaysInMonth(2000, y.GetMonth()), form);
        }
        return head + "BYDAY=" + OrdinalDay(y.GetOrdinal(), y.GetWeekday());
    }
    }
    return std::string();
}

// The rule as libical writes it back. Remembered, as a calendar has few distinct rules and
// libical takes a while over each.
std::string NormalRule(const std::string& text) {
    thread_local std::unordered_map<std::string, std::string> known;
    const auto it = known.find(text);
    if (it != known.end()) return it->second;
    icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
    std::string normal = LibIcal::RuleText(rule);
    if (known.size() < 4096) known.emplace(text, normal);
    return normal;
}

Parted AddDays(const Parted& day, long days) {
    return Parted(COleDateTime::FromDayNumber(day.DayNumber() + days, 0));
}

// The schedule of a series. False when its start has no date.
bool ScheduleOf(const CReCurrence& rec, Schedule& s, LastDay form = LastDay::negative) {
    s = Schedule();
    const Parted start(rec.GetStart());
    if (!start.HasParts()) return false;
    s.dtstart = ToTheSecond(start.Value());
    const CRePattern* pattern = rec.GetPattern();
    if (!pattern) return true;

    // The views' own answer decides which days the series has: the first day the pattern finds
    // must be one they show, else the series has none (a pattern no day satisfies, or an end
    // before the first repeat).
    bool none = !pattern->CanOccur();
    Parted first;
    if (!none) {
        first = pattern->NextOccurrence(start, start);
        none = !first.HasParts() || !pattern->IsOccurrence(first, start) || !rec.OccursOn(first.DateOnly());
    }
    if (none) {
        // A series shown on its start day alone is that one day; one shown on no day is its
        // start with the start excluded, which every reader takes as no day.
        s.excludeStart = !rec.OccursOn(start.DateOnly());
        return true;
    }
    s.dtstart = first.AtTimeOf(start).Value();
    const std::string rule = RuleFor(*pattern, start, form);
    if (rule.empty()) {
        // Repeats decades apart: listed one by one up to the last representable day.
        Parted day = first;
        for (int i = 0; i < 4000; ++i) {
            const Parted next = pattern->NextOccurrence(start, AddDays(day, 1));
            if (!next.HasParts() || next.DayNumber() <= day.DayNumber() || !rec.OccursOn(next.DateOnly()) ||
                next.Year() > LibIcal::kLastYear) {
                break;
            }
            s.rdates.push_back(next.AtTimeOf(start).Value());
            day = next;
        }
        return true;
    }
    s.rule = NormalRule(rule);
    if (rec.GetEndsOn() != 0) {
        // The series ends with the calendar day of its end (the day count compared, whatever
        // its status), so the rule ends with that day's last second.
        const Parted end(COleDateTime(rec.GetEnd().m_dt));
        // An end after the last year libical writes changes nothing up to that year.
        if (end.HasParts() && end.Year() <= LibIcal::kLastYear) {
            s.hasUntil = true;
            s.untilLocal = COleDateTime::FromDayNumber(end.DayNumber(), 86399);
        }
    }
    return true;
}

// ---------------------------------------------------------------- export

struct PropertyDeleter {
    void operator()(icalproperty* p) const { icalproperty_free(p); }
};

void AddX(icalcomponent* c, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

// A local time as the file writes it: in the system's zone, named by TZID; in UTC when that is
// the system's zone; floating when the zone has no name.
icaltimetype FileTime(const COleDateTime& local) {
    icaltimetype t = icaltime_null_time();
    LibIcal::ToIcal(local, t);
    if (LibIcal::LocalZone().utc) t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icalproperty* WithZone(icalproperty* p) {
    const LibIcal::SystemZone& z = LibIcal::LocalZone();
    if (z.zone && !z.utc) icalproperty_add_parameter(p, icalparameter_new_tzid(z.name.c_str()));
    return p;
}

// UNTIL of a rule whose DTSTART names a zone must be in UTC.
icaltimetype UntilTime(const COleDateTime& local) {
    icaltimetype t = FileTime(local);
    const LibIcal::SystemZone& z = LibIcal::LocalZone();
    if (z.zone && !z.utc) {
        t.zone = z.zone;
        t = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    }
    return t;
}

void AddSchedule(icalcomponent* c, const Schedule& s) {
    icalcomponent_add_property(c, WithZone(icalproperty_new_dtstart(FileTime(s.dtstart))));
    if (!s.rule.empty()) {
        icalrecurrencetype rule = icalrecurrencetype_from_string(s.rule.c_str());
        if (s.hasUntil) rule.until = UntilTime(s.untilLocal);
        icalcomponent_add_property(c, icalproperty_new_rrule(rule));
    }
    for (const COleDateTime& d : s.rdates) {
        icaldatetimeperiodtype when;
        when.time = FileTime(d);
        when.period = icalperiodtype_null_period();
        icalcomponent_add_property(c, WithZone(icalproperty_new_rdate(when)));
    }
    if (s.excludeStart) icalcomponent_add_property(c, WithZone(icalproperty_new_exdate(FileTime(s.dtstart))));
}

std::string PatternText(const CRePattern& p) {
    switch (p.GetKind()) {
    case kDaily:
        return "DAILY " + std::to_string(static_cast<const CDailyRePattern&>(p).GetInterval());
    case kWeekly: {
        const auto& w = static_cast<const CWeeklyRePattern&>(p);
        return "WEEKLY " + std::to_string(w.GetInterval()) + " " + std::to_string(w.GetDays());
    }
    case kMonthly: {
        const auto& m = static_cast<const CMonthlyRePattern&>(p);
        return "MONTHLY " + std::to_string(m.GetInterval()) + " " + std::to_string(m.GetDayOfMonth()) + " " +
               std::to_string(m.GetOrdinal()) + " " + std::to_string(m.GetWeekday()) + " " + std::to_string(m.GetMode());
    }
    case kYearly: {
        const auto& y = static_cast<const CYearlyRePattern&>(p);
        return "YEARLY " + std::to_string(y.GetMonth()) + " " + std::to_string(y.GetDayOfMonth()) + " " +
               std::to_string(y.GetOrdinal()) + " " + std::to_string(y.GetWeekday()) + " " + std::to_string(y.GetMode());
    }
    }
    return std::string();
}

// A pattern from its text; null when the text is none we write.
std::unique_ptr<CRePattern> PatternFrom(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        words.push_back(text.substr(at, space == std::string::npos ? std::string::npos : space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    static const char* const kKinds[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    static const size_t kFields[] = {1, 2, 5, 5};
    for (int kind = kDaily; kind <= kYearly; ++kind) {
        if (words.empty() || words[0] != kKinds[kind] || words.size() != kFields[kind] + 1) continue;
        std::vector<int32_t> f;
        for (size_t i = 1; i < words.size(); ++i) {
            long long v;
            if (!ReadInt(words[i], INT32_MIN, INT32_MAX, v)) return nullptr;
            f.push_back(static_cast<int32_t>(v));
        }
        std::unique_ptr<CRePattern> p = CRePattern::Create(kind);
        // Through the setters, so a value outside a field's limits stays the default as it
        // would when read from an events file.
        if (auto* d = dynamic_cast<CDailyRePattern*>(p.get())) {
            d->SetInterval(f[0]);
        } else if (auto* w = dynamic_cast<CWeeklyRePattern*>(p.get())) {
            w->SetInterval(f[0]);
            w->SetDays(f[1]);
        } else if (auto* m = dynamic_cast<CMonthlyRePattern*>(p.get())) {
            m->SetInterval(f[0]);
            m->SetDayOfMonth(f[1]);
            m->SetOrdinal(f[2]);
            m->SetWeekday(f[3]);
            m->SetMode(f[4]);
        } else if (auto* y = dynamic_cast<CYearlyRePattern*>(p.get())) {
            y->SetMonth(f[0]);
            y->SetDayOfMonth(f[1]);
            y->SetOrdinal(f[2]);
            y->SetWeekday(f[3]);
            y->SetMode(f[4]);
        }
        return p;
    }
    return nullptr;
}

// Gives the series a copy of the pattern (the record clones only from another record).
void AssignPattern(CReCurrence& rec, const CRePattern& p) {
    rec.SetPatternKind(p.GetKind());
    CRePattern* target = rec.GetPattern();
    switch (p.GetKind()) {
    case kDaily: static_cast<CDailyRePattern*>(target)->CopyFrom(static_cast<const CDailyRePattern&>(p)); break;
    case kWeekly: static_cast<CWeeklyRePattern*>(target)->CopyFrom(static_cast<const CWeeklyRePattern&>(p)); break;
    case kMonthly: static_cast<CMonthlyRePattern*>(target)->CopyFrom(static_cast<const CMonthlyRePattern&>(p)); break;
    case kYearly: static_cast<CYearlyRePattern*>(target)->CopyFrom(static_cast<const CYearlyRePattern&>(p)); break;
    }
}

void AddText(icalcomponent* c, icalproperty* p, const std::string& text, const char* exactName) {
    icalcomponent_add_property(c, p);
    if (NeedsExactCopy(text)) AddX(c, exactName, Encode(text));
}

// The VEVENT of one event; null when the event has no date to write (why says so).
LibIcal::Component EventComponent(const CQvEvent& e, const ExportOptions& options,
                                  const icaltimetype& stamp, std::string& why) {
    const bool recurring = e.IsRecurring();
    const CReCurrence& rec = e.GetRecurrence();
    Schedule s;
    if (recurring) {
        if (!ScheduleOf(rec, s)) {
            why = "its series has no valid start";
            return nullptr;
        }
    } else {
        if (!Parted(e.GetStart()).HasParts()) {
            why = "it has no valid start";
            return nullptr;
        }
        s.dtstart = e.GetStart();
    }
    if (Parted(s.dtstart).Year() > LibIcal::kLastYear) {
        why = "it starts after the year " + std::to_string(LibIcal::kLastYear) + ", the last that iCalendar files here hold";
        return nullptr;
    }

    LibIcal::Component c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent* ev = c.get();
    const std::string uid = std::to_string(e.GetId()) + "-" + options.calendarKey + "@orlenta";
    icalcomponent_add_property(ev, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));
    AddSchedule(ev, s);

    const int32_t duration = recurring ? rec.GetDuration() : e.GetDuration();
    const int32_t written = duration < 0 ? 0 : duration;
    icalcomponent_add_property(ev, icalproperty_new_duration(icaldurationtype_from_int(written)));
    if (!e.GetName().empty()) AddText(ev, icalproperty_new_summary(e.GetName().c_str()), e.GetName(), kXName);
    if (!e.GetNote().empty()) AddText(ev, icalproperty_new_description(e.GetNote().c_str()), e.GetNote(), kXNote);

    const int32_t lead = e.GetRemindBefore();
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger;
    std::memset(&trigger, 0, sizeof trigger);
    trigger.time = icaltime_null_time();
    // The lead's negation, which the 32-bit lead may not have.
    trigger.duration = icaldurationtype_from_int(lead == INT32_MIN ? INT32_MAX : -lead);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(e.GetName().empty() ? "Reminder" : e.GetName().c_str()));
    icalcomponent_add_component(ev, alarm);

    AddX(ev, kXTypeId, std::to_string(e.GetTypeId()));
    if (!e.GetSound().empty()) AddX(ev, kXSound, Encode(e.GetSound()));
    AddX(ev, kXEnabled, std::to_string(e.GetEnabled()));
    AddX(ev, kXState, std::to_string(e.GetState()));
    if (e.GetSnoozeTime().m_dt != 0.0) {
        const std::string t = WallText(e.GetSnoozeTime());
        if (!t.empty()) AddX(ev, kXSnoozeTime, t);
    }
    if (e.GetSnoozeInterval() != 0) AddX(ev, kXSnoozeInterval, std::to_string(e.GetSnoozeInterval()));
    // A lead of a fraction of a second or one after the start (whose seconds the lead rounds
    // toward zero) is kept as its exact span.
    if (e.GetRemindBeforeSpan() != COleDateTimeSpan::FromSeconds(lead)) {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.17g", e.GetRemindBeforeSpan().m_span);
        AddX(ev, kXRemind, exact);
    }
    const double dtstartBack = ToTheSecond(s.dtstart).m_dt;
    if (e.GetStart().m_dt != dtstartBack) {
        const std::string t = WallText(e.GetStart());
        if (!t.empty()) AddX(ev, kXStart, t);
    }
    if (e.GetDuration() != written) AddX(ev, kXDuration, std::to_string(e.GetDuration()));
    if (recurring) {
        AddX(ev, kXPattern, PatternText(*rec.GetPattern()));
        if (rec.GetStart().m_dt != dtstartBack) AddX(ev, kXAnchor, WallText(rec.GetStart()));
        // The end is kept whether or not the series ends, as the recurrence dialog shows it.
        const std::string end = WallText(rec.GetEnd());
        if (!end.empty()) AddX(ev, kXEnd, std::to_string(rec.GetEndsOn()) + " " + end);
        if (rec.GetLastAccepted().m_dt != 0.0) {
            const std::string t = WallText(rec.GetLastAccepted());
            if (!t.empty()) AddX(ev, kXAccepted, t);
        }
    }
    return c;
}

// ---------------------------------------------------------------- reading the file's lines

// One logical line: a line and the lines after it that start with a blank (a folded line).
struct LogicalLine {
    size_t begin = 0, end = 0;  // bytes of the text, line breaks included
    size_t line = 0;            // number of its first line, from 1
    std::string head;           // its first bytes, unfolded
};

class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool Next(LogicalLine& out) {
        if (m_pos >= m_text.size()) return false;
        out.begin = m_pos;
        out.line = m_line;
        out.head.clear();
        bool first = true;
        do {
            const size_t start = m_pos;
            size_t stop = m_pos;
            const size_t nl = m_text.find('\n', m_pos);
            if (nl == std::string_view::npos) {
                stop = m_text.size();
                m_pos = m_text.size();
            } else {
                stop = nl;
                m_pos = nl + 1;
            }
            ++m_line;
            if (stop > start && m_text[stop - 1] == '\r') --stop;
            // The head is only ever matched against BEGIN:/END: lines, which are short.
            const size_t from = first ? start : start + 1;
            if (out.head.size() < kHead && from < stop) {
                out.head.append(m_text.substr(from, std::min(stop - from, kHead - out.head.size())));
            }
            first = false;
        } while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'));
        out.end = m_pos;
        return true;
    }

private:
    static constexpr size_t kHead = 96;
    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_line = 1;
};

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// The component name of a BEGIN or END line, upper case; empty for any other line, and for such
// a line without a name, which marker then tells apart. Read as libical reads them: the name in
// any case, blanks or parameters before the colon, blanks around the value.
std::string Marker(const std::string& line, bool& begin, bool& marker) {
    marker = false;
    // Only a line that starts like BEGIN or END can be one; the test is on every line of the file.
    const char first = line.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    if (first != 'B' && first != 'E') return std::string();
    // libical is handed NUL bytes as blanks (see LibIcal::Parse).
    std::string head = line;
    std::replace(head.begin(), head.end(), '\0', ' ');
    const size_t colon = head.find(':');
    if (colon == std::string::npos) return std::string();
    const auto trimmed = [](std::string text) {
        const size_t from = text.find_first_not_of(" \t");
        if (from == std::string::npos) return std::string();
        text = text.substr(from, text.find_last_not_of(" \t") - from + 1);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // A folded line's continuation begins with a blank: it is never a marker.
    if (head.empty() || head[0] == ' ' || head[0] == '\t') return std::string();
    const std::string key = trimmed(head.substr(0, std::min(colon, head.find(';'))));
    if (key != "BEGIN" && key != "END") return std::string();
    marker = true;
    begin = key == "BEGIN";
    return trimmed(head.substr(colon + 1));
}

// Whether a marker line is written as libical wants it: "BEGIN:" or "END:" (any case) and the name.
bool IsPlainMarker(const std::string& head, bool begin, const std::string& name) {
    const size_t key = begin ? 6 : 4;
    if (head.size() != key + name.size() || head[key - 1] != ':') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(head[key + i])) != name[i]) return false;
    }
    return true;
}

// A component directly inside a VCALENDAR, as bytes of the text.
struct Chunk {
    std::string name;
    size_t begin = 0, end = 0;
    size_t line = 0;
    bool whole = false;  // its END line was found
    bool irregular = false;  // an END line closes nothing open, or what opened after what it closes
};

bool IsTopLevelOnly(const std::string& name) {
    return name == "VEVENT" || name == "VTODO" || name == "VJOURNAL" || name == "VFREEBUSY" || name == "VTIMEZONE" ||
           name == "VCALENDAR";
}

// Cuts the text into the components of its calendars. Only BEGIN and END lines are looked at;
// libical reads each component. A component that a file cut short, or a broken one that runs
// into the next, comes out not whole.
bool Split(std::string_view text, std::vector<Chunk>& chunks) {
    LineReader reader(text);
    LogicalLine line;
    std::vector<std::string> stack;
    bool seenCalendar = false;
    const auto cutOpen = [&](size_t at) {
        if (stack.size() >= 2 && !chunks.empty() && !chunks.back().whole) chunks.back().end = at;
        stack.resize(stack.empty() ? 0 : 1);
    };
    while (reader.Next(line)) {
        bool begin = false, marker = false;
        const std::string name = Marker(line.head, begin, marker);
        if (!seenCalendar) {
            // The first line that is not blank must open a calendar.
            if (line.head.find_first_not_of(" \t") == std::string::npos) continue;
            if (!begin || name != "VCALENDAR") return false;
            seenCalendar = true;
        }
        if (name.empty()) {
            // A BEGIN or END of no component: libical would count it as one.
            if (marker && stack.size() >= 2 && !chunks.empty()) chunks.back().irregular = true;
            continue;
        }
        // libical takes "BEGIN : VALARM" for a component of no kind it knows: it is written out plainly.
        const bool plain = IsPlainMarker(line.head, begin, name);
        if (begin) {
            if (name == "VCALENDAR") {
                cutOpen(line.begin);
                stack.clear();
                stack.push_back(name);
                continue;
            }
            if (stack.empty()) continue;  // outside any calendar
            if (stack.size() >= 2 && IsTopLevelOnly(name)) cutOpen(line.begin);
            if (stack.size() == 1) {
                Chunk c;
                c.name = name;
                c.begin = line.begin;
                c.end = text.size();
                c.line = line.line;
                chunks.push_back(c);
            }
            stack.push_back(name);
            if (!plain && !chunks.empty()) chunks.back().irregular = true;
            continue;
        }
        const auto it = std::find(stack.rbegin(), stack.rend(), name);
        const bool inChunk = stack.size() >= 2 && !chunks.empty();
        if (it == stack.rend()) {
            if (inChunk) chunks.back().irregular = true;
            continue;
        }
        const size_t depth = static_cast<size_t>(stack.rend() - it) - 1;  // index of the closed level
        if (inChunk && depth >= 1 && (depth + 1 < stack.size() || !plain)) chunks.back().irregular = true;
        if (depth == 0) {
            cutOpen(line.begin);
            stack.clear();
            continue;
        }
        if (depth == 1 && !chunks.empty()) {
            chunks.back().end = line.end;
            chunks.back().whole = true;
        }
        stack.resize(depth);
    }
    return seenCalendar;
}

// An irregular component made well-nested and plainly written: an END line that closes nothing
// open is left out, as is a BEGIN or END of no name, an END that closes an outer component first
// closes those opened inside it, and every BEGIN and END is written as "BEGIN:NAME". libical would
// otherwise close components by count rather than by name and say so on standard error.
std::string Repaired(std::string_view chunk) {
    std::string out;
    out.reserve(chunk.size() + 64);
    std::vector<std::string> stack;
    LineReader reader(chunk);
    LogicalLine line;
    while (reader.Next(line)) {
        bool begin = false, marker = false;
        const std::string name = Marker(line.head, begin, marker);
        if (!marker) {
            out.append(chunk.substr(line.begin, line.end - line.begin));
            continue;
        }
        if (name.empty()) continue;
        if (!begin) {
            const auto it = std::find(stack.rbegin(), stack.rend(), name);
            if (it == stack.rend()) continue;
            const size_t depth = static_cast<size_t>(stack.rend() - it) - 1;
            while (stack.size() > depth + 1) {
                out += "END:" + stack.back() + "\r\n";
                stack.pop_back();
            }
            stack.pop_back();
        } else {
            stack.push_back(name);
        }
        out += (begin ? "BEGIN:" : "END:") + name + "\r\n";
    }
    return out;
}

// ---------------------------------------------------------------- reading one event

// A time of the file and what it is relative to.
struct Moment {
    icaltimetype t = icaltime_null_time();
    icaltimezone* zone = nullptr;  // for a time in UTC or in a zone other than ours
    std::string zoneName;          // for the notes
    std::string unknownZone;       // a TZID that names no zone: the time is taken as local
    bool Local() const { return zone == nullptr; }
};

using Zones = std::unordered_map<std::string, LibIcal::Zone>;

std::string ParameterTzid(icalproperty* p) {
    icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    const char* id = tz ? icalparameter_get_tzid(tz) : nullptr;
    return id ? std::string(id) : std::string();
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
        if (LibIcal::LocalZone().utc) m.zone = nullptr;
        return m;
    }
    m.t.zone = nullptr;
    const std::string tzid = ParameterTzid(p);
    if (tzid.empty()) return m;  // floating: local time wherever it is read
    const LibIcal::SystemZone& local = LibIcal::LocalZone();
    if (!local.name.empty() && tzid == local.name) return m;
    icaltimezone* zone = nullptr;
    const auto it = zones.find(tzid);
    if (it != zones.end()) zone = it->second.get();
    if (!zone) zone = LibIcal::BuiltinZone(tzid);
    if (!zone) {
        m.unknownZone = tzid;
        return m;
    }
    if (local.zone && zone == local.zone) return m;
    m.zone = zone;
    m.zoneName = tzid;
    return m;
}

COleDateTime LocalOf(const Moment& m) {
    return m.Local() ? LibIcal::FromIcal(m.t) : LibIcal::ToLocal(m.t, m.zone);
}

// The day count and second of the day of a libical wall-clock time; false without a valid date.
bool WallParts(const icaltimetype& t, long& day, int& second) {
    const COleDateTime v = LibIcal::FromIcal(t);
    const Parted p(v);
    if (!p.HasParts()) return false;
    day = p.DayNumber();
    second = p.SecondOfDay();
    return true;
}

// The properties libical could not read, by name, from its X-LIC-ERROR notes ("... in RRULE
// property. Removing entire property: ...").
std::vector<std::string> UnreadProperties(icalcomponent* c) {
    std::vector<std::string> names;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        const char* text = icalproperty_get_xlicerror(p);
        if (!text) continue;
        const std::string s = text;
        const size_t end = s.find(" property");
        if (end == std::string::npos) continue;
        const size_t begin = s.rfind(' ', end - 1);
        names.push_back(s.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1)));
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<int> Values(const short* a, int size) {
    std::vector<int> v;
    for (int i = 0; i < size && a[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) v.push_back(a[i]);
    return v;
}

// The day a month-day list (with an optional BYSETPOS of 1 or -1) picks in a month of len days:
// 0 for none, -1 for several.
int PickedDay(const std::vector<int>& days, int setpos, int len) {
    std::vector<int> picked;
    for (const int x : days) {
        const int d = x > 0 ? x : len + 1 + x;
        if (x != 0 && d >= 1 && d <= len) picked.push_back(d);
    }
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    if (picked.empty()) return 0;
    if (setpos == 0) return picked.size() == 1 ? picked[0] : -1;
    return setpos > 0 ? picked.front() : picked.back();
}

// Orlenta's day of the month (a day some months lack falls on their last day) that picks the
// same day as the list in months of every given length; 0 when there is none.
int DayNumberFor(const std::vector<int>& days, int setpos, const std::vector<int>& lengths) {
    for (int d = 1; d <= 31; ++d) {
        bool all = true;
        for (const int len : lengths) all = all && PickedDay(days, setpos, len) == std::min(d, len);
        if (all) return d;
    }
    return 0;
}

// A repeat rule as an Orlenta pattern, in the wall-clock time of the event's start.
struct Mapped {
    std::unique_ptr<CRePattern> pattern;
    long anchorDay = 0;  // the series' start day: the first repeat, or for weeks of more than
                         // one the first day of the 7-day block whose last block holds it
    std::string why;     // why Orlenta cannot express the rule; empty when it can
};

// The weekday bits of BYDAY entries without a position; -1 when one has a position.
int32_t WeekdayBits(const std::vector<int>& byday) {
    int32_t bits = 0;
    for (const int v : byday) {
        if (icalrecurrencetype_day_position(static_cast<short>(v)) != 0) return -1;
        const int wd = icalrecurrencetype_day_day_of_week(static_cast<short>(v));
        if (wd < 1 || wd > 7) return -1;
        bits |= 1 << (wd - 1);
    }
    return bits;
}

// The ordinal (1..4, 5 = last) and weekday of a single BYDAY entry, with BYSETPOS when the entry
// has no position of its own; false for anything else.
bool OrdinalWeekday(const std::vector<int>& byday, const std::vector<int>& setpos, int& ordinal, int& weekday) {
    if (byday.size() != 1) return false;
    int pos = icalrecurrencetype_day_position(static_cast<short>(byday[0]));
    weekday = icalrecurrencetype_day_day_of_week(static_cast<short>(byday[0]));
    if (pos == 0) {
        if (setpos.size() != 1) return false;
        pos = setpos[0];
    } else if (!setpos.empty()) {
        return false;
    }
    if (weekday < 1 || weekday > 7) return false;
    if (pos >= 1 && pos <= 4) ordinal = pos;
    else if (pos == -1) ordinal = 5;
    else return false;
    return true;
}

// The day of a monthly or yearly pattern from the rule's BYDAY, BYMONTHDAY and BYSETPOS: one n-th
// or last weekday, or one day of the month in months of these lengths. Empty when it is set,
// else why the rule cannot say it.
template <typename Pattern>
std::string FillDay(Pattern& p, const std::vector<int>& byday, const std::vector<int>& bymd, const std::vector<int>& setpos,
                    int startDay, const std::vector<int>& lengths, const char* period) {
    if (!byday.empty()) {
        int ordinal = 0, weekday = 0;
        if (!bymd.empty() || !OrdinalWeekday(byday, setpos, ordinal, weekday)) {
            return "picks days other than one n-th or last weekday";
        }
        p.SetMode(0);
        p.SetOrdinal(ordinal);
        p.SetWeekday(weekday);
        return std::string();
    }
    if (setpos.size() > 1 || (setpos.size() == 1 && setpos[0] != 1 && setpos[0] != -1)) {
        return "uses BYSETPOS other than the last of the month's days";
    }
    const int d = DayNumberFor(bymd.empty() ? std::vector<int>{startDay} : bymd, setpos.empty() ? 0 : setpos[0], lengths);
    if (d == 0) return std::string("does not fall on one day in every ") + period;
    p.SetMode(1);
    p.SetDayOfMonth(d);
    return std::string();
}

Mapped MapRule(const icalrecurrencetype& r, const Parted& start) {
    Mapped m;
    const auto fail = [&](const std::string& why) {
        m.pattern.reset();
        m.why = why;
        return std::move(m);
    };
    if (r.freq == ICAL_NO_RECURRENCE) return fail("has no FREQ");
    if (r.freq < ICAL_DAILY_RECURRENCE) return fail("repeats more often than daily");
    if (!Values(r.by_hour, ICAL_BY_HOUR_SIZE).empty()) return fail("uses BYHOUR");
    if (!Values(r.by_minute, ICAL_BY_MINUTE_SIZE).empty()) return fail("uses BYMINUTE");
    if (!Values(r.by_second, ICAL_BY_SECOND_SIZE).empty()) return fail("uses BYSECOND");
    if (!Values(r.by_year_day, ICAL_BY_YEARDAY_SIZE).empty()) return fail("uses BYYEARDAY");
    if (!Values(r.by_week_no, ICAL_BY_WEEKNO_SIZE).empty()) return fail("uses BYWEEKNO");
    if (r.rscale && strcasecmp(r.rscale, "GREGORIAN") != 0) return fail("uses another calendar (RSCALE)");
    const std::vector<int> byday = Values(r.by_day, ICAL_BY_DAY_SIZE);
    const std::vector<int> bymd = Values(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> bymonth = Values(r.by_month, ICAL_BY_MONTH_SIZE);
    const std::vector<int> setpos = Values(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
    for (const int month : bymonth) {
        if (icalrecurrencetype_month_is_leap(static_cast<short>(month))) return fail("uses a leap month");
    }
    const int n = r.interval < 1 ? 1 : r.interval;
    const int month = start.Month(), day = start.Day(), weekday = start.DayOfWeek();
    m.anchorDay = start.DayNumber();

    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE: {
        if (!bymd.empty() || !bymonth.empty() || !setpos.empty()) return fail("picks days of the month in a daily rule");
        if (byday.empty()) {
            auto p = std::make_unique<CDailyRePattern>();
            p->SetInterval(n);
            m.pattern = std::move(p);
            break;
        }
        const int32_t bits = WeekdayBits(byday);
        if (n != 1 || bits <= 0) return fail("picks weekdays in a daily rule of more than one day");
        auto p = std::make_unique<CWeeklyRePattern>();
        p->SetDays(bits);
        m.pattern = std::move(p);
        break;
    }
    case ICAL_WEEKLY_RECURRENCE: {
        if (!bymd.empty() || !bymonth.empty() || !setpos.empty()) return fail("picks days of the month in a weekly rule");
        const int32_t bits = byday.empty() ? 1 << (weekday - 1) : WeekdayBits(byday);
        if (bits <= 0) return fail("picks the n-th weekday in a weekly rule");
        auto p = std::make_unique<CWeeklyRePattern>();
        p->SetInterval(n);
        p->SetDays(bits);
        m.pattern = std::move(p);
        if (n > 1) {
            // Orlenta's weeks are 7-day blocks from the series' start, occurring in the last
            // block of every n: the rule's first week, which starts on WKST, is such a last block.
            const int wkst = r.week_start == ICAL_NO_WEEKDAY ? ICAL_MONDAY_WEEKDAY : r.week_start;
            const long weekStart = start.DayNumber() - ((weekday - wkst + 7) % 7);
            m.anchorDay = weekStart - 7L * (n - 1);
        }
        break;
    }
    case ICAL_MONTHLY_RECURRENCE: {
        if (n > 12) return fail("repeats every " + std::to_string(n) + " months (at most 12)");
        if (!bymonth.empty()) return fail("picks months in a monthly rule");
        auto p = std::make_unique<CMonthlyRePattern>();
        p->SetInterval(n);
        const std::string why = FillDay(*p, byday, bymd, setpos, day, {28, 29, 30, 31}, "month");
        if (!why.empty()) return fail(why);
        m.pattern = std::move(p);
        break;
    }
    case ICAL_YEARLY_RECURRENCE: {
        if (n != 1) return fail("repeats every " + std::to_string(n) + " years");
        if (bymonth.size() > 1) return fail("picks several months");
        const int m1 = bymonth.empty() ? month : bymonth[0];
        if (m1 < 1 || m1 > 12) return fail("picks no month");
        auto p = std::make_unique<CYearlyRePattern>();
        p->SetMonth(m1);
        if (!byday.empty() && bymonth.empty()) return fail("picks weekdays of the year");
        std::vector<int> lengths = {COleDateTime::DaysInMonth(2001, m1)};
        if (m1 == 2) lengths.push_back(29);
        const std::string why = FillDay(*p, byday, bymd, setpos, day, lengths, "year");
        if (!why.empty()) return fail(why);
        m.pattern = std::move(p);
        break;
    }
    default:
        return fail("has an unknown FREQ");
    }

    // The start must be the series' first repeat, as in every rule this program writes: a rule
    // whose start is not one of its days gives that day besides, which no pattern can.
    const Parted anchor = Parted(COleDateTime::FromDayNumber(m.anchorDay, start.SecondOfDay()));
    const Parted first = m.pattern->NextOccurrence(anchor, anchor);
    if (!first.HasParts() || first.DayNumber() != start.DayNumber() || !m.pattern->IsOccurrence(first, anchor)) {
        return fail("has a start that is not one of its days");
    }
    return m;
}

// The day of the count-th repeat (the start is the first) of a mapped rule, or -1 when it lies
// beyond the last representable day. Every period of these patterns holds the same number of
// repeats (a week block its weekdays, a month or year one day), so no walk is needed.
long CountedLastDay(const Mapped& m, const Parted& start, long long count) {
    const long long k = count - 1;
    constexpr long kLastDay = 2958465;  // 9999-12-31
    const CRePattern& p = *m.pattern;
    switch (p.GetKind()) {
    case kDaily: {
        const long long last = start.DayNumber() + k * static_cast<const CDailyRePattern&>(p).GetInterval();
        return last > kLastDay ? -1 : static_cast<long>(last);
    }
    case kWeekly: {
        const auto& w = static_cast<const CWeeklyRePattern&>(p);
        std::vector<int> offsets;  // the repeat days of a block, from its first day
        const int firstDow = Parted(COleDateTime::FromDayNumber(m.anchorDay, 0)).DayOfWeek() - 1;
        for (int i = 0; i < 7; ++i) {
            if ((w.GetDays() >> ((firstDow + i) % 7)) & 1) offsets.push_back(i);
        }
        if (offsets.empty()) return -1;
        const long long block = k / static_cast<long long>(offsets.size());
        const long long lastBlockStart = m.anchorDay + 7LL * (w.GetInterval() - 1) + 7LL * w.GetInterval() * block;
        const long long last = lastBlockStart + offsets[static_cast<size_t>(k % static_cast<long long>(offsets.size()))];
        return last > kLastDay ? -1 : static_cast<long>(last);
    }
    case kMonthly:
    case kYearly: {
        const bool monthly = p.GetKind() == kMonthly;
        const long long months = monthly ? k * static_cast<const CMonthlyRePattern&>(p).GetInterval() : k * 12;
        const long long index = static_cast<long long>(start.Year()) * 12 + (start.Month() - 1) + months;
        if (index / 12 > 9999) return -1;
        const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
        int mode, dayOfMonth, ordinal, weekday;
        if (monthly) {
            const auto& mp = static_cast<const CMonthlyRePattern&>(p);
            mode = mp.GetMode(), dayOfMonth = mp.GetDayOfMonth(), ordinal = mp.GetOrdinal(), weekday = mp.GetWeekday();
        } else {
            const auto& yp = static_cast<const CYearlyRePattern&>(p);
            mode = yp.GetMode(), dayOfMonth = yp.GetDayOfMonth(), ordinal = yp.GetOrdinal(), weekday = yp.GetWeekday();
        }
        const int day = mode != 0 ? std::min(dayOfMonth, COleDateTime::DaysInMonth(year, month))
                                  : RePatternText::NthWeekday(year, month, ordinal, weekday);
        return COleDateTime::DayNumber(year, month, day);
    }
    }
    return -1;
}

// Shifts a mapped rule by whole days, for a start whose day here differs from its day in its own
// zone. Only rules that count days can move: a day of the month would move to another day.
bool ShiftDays(Mapped& m, long delta) {
    if (delta == 0) return true;
    if (auto* w = dynamic_cast<CWeeklyRePattern*>(m.pattern.get())) {
        int32_t bits = 0;
        const int by = static_cast<int>(((delta % 7) + 7) % 7);
        for (int i = 0; i < 7; ++i) {
            if ((w->GetDays() >> i) & 1) bits |= 1 << ((i + by) % 7);
        }
        w->SetDays(bits);
    } else if (!dynamic_cast<CDailyRePattern*>(m.pattern.get())) {
        return false;
    }
    m.anchorDay += delta;
    return true;
}

struct ImportContext {
    const ImportOptions& options;
    const Zones& zones;
    const CQvEvent& prototype;  // copied for every event, so that no event reads the clock
    // Whether this thread may convert times of a zone other than ours and UTC: libical works out
    // a zone's changes when first asked and keeps them in the zone, so one thread alone does.
    bool zonesAllowed;
};

enum class Outcome { read, skipped, needsZones };

bool IsOtherZone(const Moment& m) { return m.zone && m.zone != icaltimezone_get_utc_timezone(); }

// An event's type as the user chose it, as our X- property kept it, by its first category, or
// the first type.
const CEventType* FindType(const std::vector<CEventType>& types, uint32_t id) {
    for (const CEventType& t : types) {
        if (t.GetId() == id) return &t;
    }
    return nullptr;
}

const CEventType* FindTypeNamed(const std::vector<CEventType>& types, const std::string& name) {
    for (const CEventType& t : types) {
        if (t.GetName() == name) return &t;
    }
    return nullptr;
}

// The X- properties of ours (the first of each), by their place in kOurNames.
constexpr const char* kOurNames[] = {kXTypeId, kXSound,    kXEnabled, kXState,  kXSnoozeTime, kXSnoozeInterval,
                                     kXAccepted, kXStart, kXDuration, kXRemind, kXPattern,    kXAnchor,
                                     kXEnd,    kXName,     kXNote};
constexpr size_t kOurCount = sizeof kOurNames / sizeof kOurNames[0];

struct XValues {
    std::string value[kOurCount];
    bool present[kOurCount] = {};
};

XValues OurProperties(icalcomponent* c) {
    XValues x;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(p);
        if (!name || std::strncmp(name, "X-ORLENTA-", 10) != 0) continue;
        for (size_t i = 0; i < kOurCount; ++i) {
            if (x.present[i] || std::strcmp(name, kOurNames[i]) != 0) continue;
            if (const char* value = icalproperty_get_x(p)) {
                x.value[i] = value;
                x.present[i] = true;
            }
            break;
        }
    }
    return x;
}

const std::string* XValue(const XValues& x, const char* name) {
    for (size_t i = 0; i < kOurCount; ++i) {
        if (kOurNames[i] == name || std::strcmp(kOurNames[i], name) == 0) return x.present[i] ? &x.value[i] : nullptr;
    }
    return nullptr;
}

// The file's text for a property, and our exact copy of it when that still matches.
std::string TextOf(const char* value, const XValues& x, const char* exactName) {
    const std::string text = value ? value : "";
    if (const std::string* exact = XValue(x, exactName)) {
        const std::string decoded = Decode(*exact);
        if (Comparable(decoded) == Comparable(text)) return decoded;
    }
    return text;
}

// The file's schedule of an event whose times are ours, for comparing with our X- description.
bool FileSchedule(icalcomponent* c, const COleDateTime& dtstart, const Zones& zones, Schedule& s) {
    s = Schedule();
    s.dtstart = dtstart;
    int rules = 0;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
        if (++rules > 1) return false;
        icalrecurrencetype r = icalproperty_get_rrule(p);
        if (!icaltime_is_null_time(r.until)) {
            s.hasUntil = true;
            s.untilLocal = icaltime_is_utc(r.until) ? LibIcal::ToLocal(r.until, nullptr) : LibIcal::FromIcal(r.until);
            r.until = icaltime_null_time();
        }
        s.rule = LibIcal::RuleText(r);
    }
    if (icalcomponent_get_first_property(c, ICAL_EXRULE_PROPERTY)) return false;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype when = icalproperty_get_rdate(p);
        if (icaltime_is_null_time(when.time)) return false;
        const Moment m = ReadMoment(p, when.time, zones);
        if (!m.Local()) return false;
        s.rdates.push_back(LocalOf(m));
    }
    int excluded = 0;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        const Moment m = ReadMoment(p, icalproperty_get_exdate(p), zones);
        if (++excluded > 1 || !m.Local() || LocalOf(m).m_dt != dtstart.m_dt) return false;
        s.excludeStart = true;
    }
    return true;
}

// Our own description of the series into rec, when the file's standard properties still say
// exactly what it would write for it, now or in the form of older files; false, with rec as it
// was, otherwise (another program changed the event, or it was written in another time zone).
bool OurSeries(icalcomponent* c, const XValues& x, const Moment& start, const Zones& zones, CReCurrence& rec) {
    const std::string* pattern = XValue(x, kXPattern);
    if (!pattern || !start.Local() || start.t.is_date) return false;
    std::unique_ptr<CRePattern> p = PatternFrom(*pattern);
    if (!p) return false;
    const COleDateTime dtstart = LocalOf(start);
    COleDateTime anchor = dtstart;
    if (const std::string* a = XValue(x, kXAnchor)) {
        if (!ReadWall(*a, anchor)) return false;
    }
    CReCurrence series(rec);
    series.SetStart(anchor);
    series.SetEnd(anchor);
    series.SetEndsOn(0);
    if (const std::string* e = XValue(x, kXEnd)) {
        // "<ends-on flag> <end>"
        const size_t space = e->find(' ');
        long long endsOn;
        COleDateTime end;
        if (space == std::string::npos || !ReadInt(e->substr(0, space), INT32_MIN, INT32_MAX, endsOn) ||
            !ReadWall(e->substr(space + 1), end)) {
            return false;
        }
        series.SetEndsOn(static_cast<int32_t>(endsOn));
        series.SetEnd(end);
    }
    AssignPattern(series, *p);
    Schedule ours, older, file;
    if (!ScheduleOf(series, ours) || !FileSchedule(c, dtstart, zones, file)) return false;
    if (!(ours == file) && !(ScheduleOf(series, older, LastDay::setPosition) && older == file)) return false;
    rec = series;
    return true;
}

// The raw INTERVAL and COUNT values of the RRULE lines in an event's text: libical keeps them in
// a short and an int and takes anything longer as something else.
bool RawRuleNumbersFit(std::string_view chunk) {
    LineReader reader(chunk);
    LogicalLine line;
    while (reader.Next(line)) {
        if (!StartsWithNoCase(line.head, "RRULE")) continue;
        std::string text;
        std::string_view raw = chunk.substr(line.begin, line.end - line.begin);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\r' || raw[i] == '\n') continue;
            if (i > 0 && (raw[i] == ' ' || raw[i] == '\t') && raw[i - 1] == '\n') continue;
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(raw[i])));
        }
        for (const char* key : {"INTERVAL=", "COUNT="}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
                size_t i = at + std::strlen(key);
                long long v = 0;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                    v = v * 10 + (text[i++] - '0');
                    if (v > INT_MAX) return false;
                }
                if (std::strcmp(key, "INTERVAL=") == 0 && v > kRuleIntervalLimit) return false;
            }
        }
    }
    return true;
}

// Builds an event from all its fields through its stored form, the one way to set a reminder
// state or a snooze time without the clock.
struct EventFields {
    uint32_t typeId = 0;
    std::string name, note, sound;
    int32_t state = kActive;
    COleDateTime start;
    int32_t duration = 0;
    COleDateTimeSpan remindBefore;
    COleDateTime snoozeTime;
    int32_t snoozeInterval = 0;
    int32_t enabled = 1;
};

void BuildEvent(CQvEvent& event, const EventFields& f, CReCurrence& rec) {
    CArchive out;
    out.WriteInt(1);
    out.WriteDword(0);
    out.WriteInt(f.state);
    out.WriteInt(f.snoozeInterval);
    out.WriteInt(f.duration);
    out.WriteInt(f.enabled);
    rec.Serialize(out);
    out.WriteString(f.name);
    out.WriteString(f.note);
    out.WriteString(f.sound);
    out.WriteDateTime(f.snoozeTime);
    out.WriteSpan(f.remindBefore);
    out.WriteDateTime(f.start);
    out.WriteDword(f.typeId);
    CArchive in(out.Buffer().data(), out.Buffer().size());
    event.Serialize(in);
}

// A sound name from a file, reduced to a plain file name in the sound folder.
std::string PlainSoundName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base == "." || base == ".." || base.find('\0') != std::string::npos) base.clear();
    return base;
}

std::string OneTimeNote(const COleDateTime& start) { return "; imported as a one-time event on " + Shown(start); }

// What one VEVENT is read with, and where its notes go.
struct EventReading {
    const ImportContext& ctx;
    icalcomponent* c;
    std::string_view text;  // the VEVENT's bytes, as libical read them
    std::vector<std::string> unread;
    XValues x;
    std::string name;
    size_t line;
    std::vector<std::string>& notes;

    void Note(const std::string& what) const {
        notes.push_back(Quoted(name) + " (line " + std::to_string(line) + "): " + what);
    }
    icalproperty* First(icalproperty_kind kind) const { return icalcomponent_get_first_property(c, kind); }
    const std::string* X(const char* xname) const { return XValue(x, xname); }
};

// The length of one occurrence in seconds; nullopt when it needs the zones.
std::optional<int32_t> ReadDuration(const EventReading& r, const Moment& start, const COleDateTime& localStart) {
    long long duration = start.t.is_date ? 86400 : 0;
    const std::string lasts = start.t.is_date ? "one day" : "no time";
    if (icalproperty* endProp = r.First(ICAL_DTEND_PROPERTY)) {
        const Moment end = ReadMoment(endProp, icalproperty_get_dtend(endProp), r.ctx.zones);
        if (IsOtherZone(end) && !r.ctx.zonesAllowed) return std::nullopt;
        const COleDateTime localEnd = LocalOf(end);
        if (Parted(localEnd).HasParts()) {
            duration = static_cast<long long>(std::llround((localEnd - localStart).m_span * 86400.0));
        } else {
            r.Note("its DTEND is no valid date; it lasts " + lasts);
        }
    } else if (icalproperty* durProp = r.First(ICAL_DURATION_PROPERTY)) {
        duration = icaldurationtype_as_int(icalproperty_get_duration(durProp));
    } else if (Has(r.unread, "DTEND") || Has(r.unread, "DURATION")) {
        r.Note("its end could not be read; it lasts " + lasts);
    }
    if (duration < 0) {
        r.Note("it ends before it starts; it lasts no time");
        duration = 0;
    } else if (duration > INT32_MAX) {
        r.Note("it lasts longer than 68 years; cut to that");
        duration = INT32_MAX;
    }
    return static_cast<int32_t>(duration);
}

// The event's type: the user's choice, ours kept in the file, its first category, the first type.
// Sets the type id and returns the type, null when there is none.
const CEventType* ChooseType(const EventReading& r, EventFields& f) {
    const std::vector<CEventType>& types = r.ctx.options.types;
    icalproperty* categories = r.First(ICAL_CATEGORIES_PROPERTY);
    const char* firstCategory = categories ? icalproperty_get_categories(categories) : nullptr;
    if (r.ctx.options.typeId) {
        f.typeId = *r.ctx.options.typeId;
        return FindType(types, f.typeId);
    }
    long long id;
    if (const std::string* kept = r.X(kXTypeId); kept && ReadInt(*kept, 0, UINT32_MAX, id)) {
        const CEventType* t = FindType(types, static_cast<uint32_t>(id));
        // Kept only while it is still the type the file names, or the file names none.
        if ((t && (!firstCategory || t->GetName() == firstCategory)) || (!t && !firstCategory)) {
            f.typeId = static_cast<uint32_t>(id);
            return t;
        }
    }
    const CEventType* type = firstCategory ? FindTypeNamed(types, firstCategory) : nullptr;
    if (!type && !types.empty()) type = &types.front();
    f.typeId = type ? type->GetId() : 0;
    return type;
}

// The state of the reminder, the sound and the snooze of an event we wrote.
void ReadOurState(const EventReading& r, EventFields& f) {
    long long v;
    if (const std::string* s = r.X(kXSound)) f.sound = PlainSoundName(Decode(*s));
    if (const std::string* s = r.X(kXState); s && ReadInt(*s, 0, 2, v)) f.state = static_cast<int32_t>(v);
    if (const std::string* s = r.X(kXEnabled); s && ReadInt(*s, 0, 1, v)) f.enabled = static_cast<int32_t>(v);
    if (const std::string* s = r.X(kXSnoozeInterval); s && ReadInt(*s, INT32_MIN, INT32_MAX, v)) {
        f.snoozeInterval = static_cast<int32_t>(v);
    }
    if (const std::string* s = r.X(kXSnoozeTime)) ReadWall(*s, f.snoozeTime);
}

// The reminder lead from the first display or sound alarm relative to the start; the type's
// lead stays when there is none.
void ReadLead(const EventReading& r, EventFields& f) {
    bool alarmUnused = false;
    for (icalcomponent* a = icalcomponent_get_first_component(r.c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(r.c, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        if (!action) continue;
        const icalproperty_action kind = icalproperty_get_action(action);
        if (kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO) continue;
        icalproperty* trig = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        icalparameter* related = trig ? icalproperty_get_first_parameter(trig, ICAL_RELATED_PARAMETER) : nullptr;
        const icaltriggertype t = trig ? icalproperty_get_trigger(trig) : icaltriggertype{};
        if (!trig || !icaltime_is_null_time(t.time) || (related && icalparameter_get_related(related) == ICAL_RELATED_END)) {
            alarmUnused = true;
            continue;
        }
        const long long lead = -static_cast<long long>(icaldurationtype_as_int(t.duration));
        COleDateTimeSpan exact;
        if (const std::string* kept = r.X(kXRemind); kept && ReadSpan(*kept, exact) && LeadSeconds(exact) == lead) {
            f.remindBefore = exact;
        } else if (lead < 0) {
            r.Note("its reminder comes after the start; it reminds at the start");
            f.remindBefore = COleDateTimeSpan::FromSeconds(0);
        } else {
            f.remindBefore = COleDateTimeSpan::FromSeconds(static_cast<int32_t>(std::min<long long>(lead, INT32_MAX)));
        }
        return;
    }
    if (alarmUnused) r.Note("its alarm at a fixed time or relative to its end is not kept; its type's lead is used");
}

// Why the file's repeat properties cannot become one of Orlenta's patterns, before the rule
// itself is looked at; empty when the rule may be mapped.
std::string RuleObstacle(const EventReading& r, bool hasDates) {
    if (!r.First(ICAL_RRULE_PROPERTY)) return "lists its dates (RDATE, EXDATE), which Orlenta's repeats cannot";
    if (icalcomponent_get_next_property(r.c, ICAL_RRULE_PROPERTY)) return "has several RRULEs";
    if (r.First(ICAL_EXRULE_PROPERTY)) return "has an EXRULE";
    if (hasDates) return "adds or excludes dates (RDATE, EXDATE)";
    if (!RawRuleNumbersFit(r.text)) return "has an INTERVAL or COUNT too large to read";
    return std::string();
}

// The last day of a mapped rule from its UNTIL or COUNT, in the start's own wall-clock time; -1
// for none. why says when the rule cannot be taken.
long RuleEndDay(const icalrecurrencetype& rule, const Mapped& m, const Moment& start, const Parted& wallStart,
                std::string& why) {
    if (rule.count > 0 && icaltime_is_null_time(rule.until)) return CountedLastDay(m, wallStart, rule.count);
    if (icaltime_is_null_time(rule.until)) return -1;
    icaltimetype u = rule.until;
    if (!u.is_date && icaltime_is_utc(u)) {
        if (start.Local()) {
            u = icaltime_null_time();
            LibIcal::ToIcal(LibIcal::ToLocal(rule.until, nullptr), u);
        } else if (start.zone != icaltimezone_get_utc_timezone()) {
            icaltimezone_convert_time(&u, icaltimezone_get_utc_timezone(), start.zone);
        }
    }
    long untilDay;
    int untilSecond;
    if (!WallParts(u, untilDay, untilSecond)) {
        why = "has an UNTIL that is no valid date";
        return -1;
    }
    // The last repeat is on the day of UNTIL when its time is not later than UNTIL.
    const long endDay = untilDay - (!u.is_date && untilSecond < wallStart.SecondOfDay() ? 1 : 0);
    if (endDay < wallStart.DayNumber()) why = "ends before its first repeat";
    return endDay;
}

// For a start in another zone: whether the series falls here on the days libical puts it there
// (the next two years compared), and whether its times here move with the zones' clock changes.
bool SameDaysAsThere(const icalrecurrencetype& rule, const Moment& start, const Parted& wallStart, long endDay,
                     const CReCurrence& rec, const Parted& here, bool& drift) {
    icalrecurrencetype open = rule;
    open.until = icaltime_null_time();
    open.count = 0;
    icaltimetype wall = start.t;
    wall.zone = nullptr;
    icalrecur_iterator* it = icalrecur_iterator_new(open, wall);
    std::vector<long> theirs;
    drift = false;
    const long lastLocal = here.DayNumber() + kCompareDays - 1;
    for (int i = 0; it && i < 5000; ++i) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t)) break;
        long d;
        int sec;
        if (!WallParts(t, d, sec) || d > wallStart.DayNumber() + kCompareDays + 1) break;
        if (endDay >= 0 && d > endDay) break;
        icaltimetype zoned = t;
        zoned.zone = start.zone;
        const Parted local(LibIcal::ToLocal(zoned, start.zone));
        if (!local.HasParts() || local.DayNumber() > lastLocal) continue;
        theirs.push_back(local.DayNumber());
        drift = drift || local.SecondOfDay() != here.SecondOfDay();
    }
    if (it) icalrecur_iterator_free(it);
    std::vector<long> mine;
    for (long d = here.DayNumber(); d <= lastLocal; ++d) {
        if (rec.OccursOn(Parted(COleDateTime::FromDayNumber(d, 0)))) mine.push_back(d);
    }
    return mine == theirs;
}

// The file's repeat rule as a series in rec; false, with the note why, when Orlenta cannot
// express it exactly.
bool ReadRule(const EventReading& r, const Moment& start, const COleDateTime& localStart, bool hasDates,
              CReCurrence& rec) {
    icalproperty* ruleProp = r.First(ICAL_RRULE_PROPERTY);
    const icalrecurrencetype rule = ruleProp ? icalproperty_get_rrule(ruleProp) : icalrecurrencetype{};
    std::string why = RuleObstacle(r, hasDates);
    const Parted wallStart(LibIcal::FromIcal(start.t));
    Mapped m;
    if (why.empty()) {
        m = MapRule(rule, wallStart);
        why = m.why;
    }
    const long endDay = why.empty() ? RuleEndDay(rule, m, start, wallStart, why) : -1;
    // Moved to the day the start falls on here.
    const Parted here(localStart);
    const long delta = here.DayNumber() - wallStart.DayNumber();
    if (why.empty() && !ShiftDays(m, delta)) why = "falls on other days here than in " + start.zoneName;
    if (why.empty()) {
        rec.SetStart(COleDateTime::FromDayNumber(m.anchorDay, here.SecondOfDay()));
        rec.SetEnd(rec.GetStart());
        AssignPattern(rec, *m.pattern);
        if (endDay >= 0) {
            rec.SetEndsOn(1);
            rec.SetEnd(COleDateTime::FromDayNumber(endDay + delta, 0));
        }
        bool drift = false;
        if (!start.Local() && !SameDaysAsThere(rule, start, wallStart, endDay, rec, here, drift)) {
            why = "falls on other days here than in " + start.zoneName;
            rec.RemovePattern();
            rec.SetEndsOn(0);
        } else if (drift) {
            r.Note("its repeats follow " + start.zoneName + "'s clock changes there; here they are kept at " +
                   Shown(localStart).substr(11));
        }
    }
    if (why.empty()) return true;
    const std::string ruleText = ruleProp ? " (" + LibIcal::RuleText(rule) + ")" : std::string();
    r.Note("its repeat rule" + ruleText + " " + why + OneTimeNote(localStart));
    return false;
}

// The series of the event: ours kept in the file while the standard properties still say it,
// else what those say, where Orlenta can express it. False for a one-time event. ourSeries says
// whether ours was taken.
bool ReadSeries(const EventReading& r, const Moment& start, const COleDateTime& localStart, CReCurrence& rec,
                bool& ourSeries) {
    const bool hasRule = r.First(ICAL_RRULE_PROPERTY) != nullptr;
    const bool hasDates = r.First(ICAL_RDATE_PROPERTY) != nullptr || r.First(ICAL_EXDATE_PROPERTY) != nullptr;
    ourSeries = OurSeries(r.c, r.x, start, r.ctx.zones, rec);
    if (ourSeries) return true;
    if (Has(r.unread, "RRULE") || Has(r.unread, "EXRULE") || Has(r.unread, "RDATE") || Has(r.unread, "EXDATE")) {
        r.Note("its repeat rule could not be read" + OneTimeNote(localStart));
        return false;
    }
    if (r.First(ICAL_RECURRENCEID_PROPERTY)) {
        r.Note("it changes one occurrence of a repeating event" + OneTimeNote(localStart));
        return false;
    }
    return (hasRule || hasDates) && ReadRule(r, start, localStart, hasDates, rec);
}

// Reads one VEVENT, as libical parsed it from text, into out; skipped when it cannot be read (the
// note says why).
Outcome ReadEvent(const ImportContext& ctx, icalcomponent* c, std::string_view text, size_t line, CQvEvent& out,
                  std::vector<std::string>& notes) {
    if (!c || icalcomponent_isa(c) != ICAL_VEVENT_COMPONENT) {
        notes.push_back("event (line " + std::to_string(line) + "): skipped: it could not be read");
        return Outcome::skipped;
    }
    EventReading r{ctx, c, text, UnreadProperties(c), OurProperties(c), std::string(), line, notes};
    r.name = TextOf(icalcomponent_get_summary(c), r.x, kXName);

    icalproperty* startProp = r.First(ICAL_DTSTART_PROPERTY);
    if (!startProp) {
        r.Note(Has(r.unread, "DTSTART") ? "skipped: its DTSTART could not be read" : "skipped: it has no DTSTART");
        return Outcome::skipped;
    }
    const Moment start = ReadMoment(startProp, icalproperty_get_dtstart(startProp), ctx.zones);
    if (IsOtherZone(start) && !ctx.zonesAllowed) return Outcome::needsZones;
    const COleDateTime localStart = LocalOf(start);
    if (!Parted(localStart).HasParts()) {
        r.Note("skipped: its DTSTART " + std::string(icaltime_as_ical_string(start.t)) + " is no valid date");
        return Outcome::skipped;
    }
    if (!start.unknownZone.empty()) r.Note("its time zone \"" + start.unknownZone + "\" is unknown; its times are taken as local");
    const std::optional<int32_t> duration = ReadDuration(r, start, localStart);
    if (!duration) return Outcome::needsZones;

    EventFields f;
    f.name = r.name;
    f.note = TextOf(icalcomponent_get_description(c), r.x, kXNote);
    f.start = localStart;
    f.duration = *duration;
    const CEventType* type = ChooseType(r, f);
    f.remindBefore = COleDateTimeSpan::FromSeconds(type ? type->GetRemindBefore() : 0);
    // Events we wrote keep their own state; others come in active, or finished for a one-time
    // event already past.
    const bool ours = r.X(kXState) != nullptr;
    if (ours) {
        ReadOurState(r, f);
    } else if (type) {
        f.sound = type->GetSound();
    }
    ReadLead(r, f);

    CReCurrence rec(ctx.prototype.GetRecurrence());
    rec.RemovePattern();
    rec.SetEndsOn(0);
    bool ourSeries = false;
    const bool recurring = ReadSeries(r, start, localStart, rec, ourSeries);
    // Our series that the file no longer says as we wrote it (another program changed it, or it
    // was written in another zone): what we kept beside it (the event's own start and length
    // apart from the series', its state) belongs to a series the file does not have.
    const bool seriesChanged = ours && r.X(kXPattern) && !ourSeries;
    // The length of an occurrence is the series'; the event's own start and length follow it
    // unless ours in the file say otherwise.
    rec.SetDuration(f.duration);
    if (recurring) {
        f.start = rec.GetStart();
        COleDateTime accepted;
        if (const std::string* s = r.X(kXAccepted); s && ReadWall(*s, accepted)) rec.SetLastAccepted(accepted);
    } else if (seriesChanged) {
        f.state = localStart < ctx.options.now ? kFinished : kActive;
    } else if (!ours && localStart < ctx.options.now) {
        f.state = kFinished;
    }
    if (ours && !seriesChanged) {
        // Kept while the standard properties still say what we wrote with them: a one-time
        // event that another program moved or lengthened takes the file's start and length.
        long long v;
        COleDateTime exact;
        if (const std::string* s = r.X(kXStart);
            s && ReadWall(*s, exact) && (recurring || ToTheSecond(exact).m_dt == f.start.m_dt)) {
            f.start = exact;
        }
        if (const std::string* s = r.X(kXDuration);
            s && ReadInt(*s, INT32_MIN, INT32_MAX, v) && (recurring || std::max<long long>(v, 0) == f.duration)) {
            f.duration = static_cast<int32_t>(v);
        }
    }
    if (!recurring) {
        // A one-time event's series only waits for a repeat: it starts and ends with the event.
        rec.SetStart(f.start);
        rec.SetEnd(f.start);
        rec.SetDuration(f.duration);
    }
    BuildEvent(out, f, rec);
    return Outcome::read;
}

// A few threads beside the caller that run one job each time, each thread its own share, and
// then wait for the next: the same threads every time.
class Workers {
public:
    explicit Workers(unsigned count) {
        try {
            for (unsigned t = 1; t < count; ++t) m_threads.emplace_back([this, t] { Serve(t); });
        } catch (const std::system_error&) {
            // Fewer threads do the work: Count() says how many there are.
        }
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    unsigned Count() const { return static_cast<unsigned>(m_threads.size()) + 1; }

    // job(t) for every t below Count(), job(0) on the calling thread; returns when all are done.
    void Run(const std::function<void(unsigned)>& job) {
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

private:
    void Serve(unsigned t) {
        uint64_t seen = 0;
        for (;;) {
            const std::function<void(unsigned)>* job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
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

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(unsigned)>* m_job = nullptr;
    uint64_t m_generation = 0;
    unsigned m_busy = 0;
    bool m_stop = false;
};

// Whether libical can work out a zone's clock changes in good time: every change repeats once a
// year at most, as those of every real zone do, and starts on a date. A rule of a change every
// hour since 1601 would keep it busy for hours.
bool UsableZone(icalcomponent* vtimezone) {
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); part;
         part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(part);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
        icalproperty* start = icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY);
        if (!start) return false;
        const icaltimetype t = icalproperty_get_dtstart(start);
        if (t.year < 1 || t.year > LibIcal::kLastYear) return false;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            if (icalproperty_get_rrule(p).freq != ICAL_YEARLY_RECURRENCE) return false;
        }
    }
    return true;
}

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// ---------------------------------------------------------------- the entry points

ExportResult Export(const std::vector<CQvEvent>& events, const std::function<std::string(uint32_t)>& typeName,
                    const ExportOptions& options) {
    LibIcal::Init();
    ExportResult result;
    std::string& out = result.text;
    out.reserve(events.size() * 600 + 4096);
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orlenta//Orlenta Calendar//EN\r\nCALSCALE:GREGORIAN\r\n";
    if (LibIcal::Component vtimezone = LibIcal::LocalZoneComponent()) out += LibIcal::Serialize(vtimezone.get());
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(options.stamp ? options.stamp : std::time(nullptr), 0, icaltimezone_get_utc_timezone());
    std::unordered_map<uint32_t, std::string> names;
    for (const CQvEvent& e : events) {
        auto it = names.find(e.GetTypeId());
        if (it == names.end()) it = names.emplace(e.GetTypeId(), e.GetTypeId() ? typeName(e.GetTypeId()) : "").first;
        std::string why;
        LibIcal::Component c = EventComponent(e, options, stamp, why);
        if (!c) {
            ++result.skipped;
            result.notes.push_back("event " + std::to_string(e.GetId()) + " " + Quoted(e.GetName()) + ": skipped: " + why);
            continue;
        }
        std::string vevent = LibIcal::Serialize(c.get());
        // Written here: libical writes a comma of a category unescaped, which every reader takes
        // as two categories.
        if (!it->second.empty()) {
            static const std::string kBegin = "BEGIN:VEVENT\r\n";
            if (vevent.compare(0, kBegin.size(), kBegin) == 0) {
                vevent.insert(kBegin.size(), Folded("CATEGORIES:" + EscapeText(it->second)));
            }
        }
        out += vevent;
        ++result.exported;
    }
    out += "END:VCALENDAR\r\n";
    return result;
}

ImportResult Import(std::string_view text, const ImportOptions& options) {
    LibIcal::Init();
    ImportResult result;
    // A file with old Mac line ends (CR alone) is read as if they were line feeds.
    std::string converted;
    if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
        converted.assign(text);
        std::replace(converted.begin(), converted.end(), '\r', '\n');
        text = converted;
    }
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    std::vector<Chunk> chunks;
    if (!Split(text, chunks)) return result;
    result.isICalendar = true;

    Zones zones;
    for (const Chunk& chunk : chunks) {
        if (chunk.name != "VTIMEZONE" || !chunk.whole) continue;
        const std::string_view bytes = text.substr(chunk.begin, chunk.end - chunk.begin);
        LibIcal::Component comp = LibIcal::Parse(chunk.irregular ? std::string_view(Repaired(bytes)) : bytes);
        if (!comp || icalcomponent_isa(comp.get()) != ICAL_VTIMEZONE_COMPONENT || !UsableZone(comp.get())) continue;
        icalproperty* id = icalcomponent_get_first_property(comp.get(), ICAL_TZID_PROPERTY);
        const char* tzid = id ? icalproperty_get_tzid(id) : nullptr;
        if (!tzid || zones.count(tzid)) continue;
        const std::string key = tzid;
        LibIcal::Zone zone(icaltimezone_new());
        // The zone takes the component over.
        if (icaltimezone_set_component(zone.get(), comp.get())) {
            comp.release();
            zones.emplace(key, std::move(zone));
        }
    }

    const CQvEvent prototype;
    result.events.reserve(static_cast<size_t>(
        std::count_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.name == "VEVENT"; })));
    // The events are read a batch at a time on several threads: libical's parser keeps its state
    // per parser and per thread. An event with times of a zone other than ours and UTC is left to
    // this thread (see ImportContext). The thread that parsed an event frees it: memory freed by
    // another thread than the one that took it makes the threads wait on each other's heaps.
    struct Slot {
        LibIcal::Component parsed;  // kept for this thread when the event needs the zones
        std::optional<CQvEvent> event;
        std::vector<std::string> notes;
        Outcome outcome = Outcome::skipped;
    };
    constexpr size_t kBatch = 2048;
    Workers workers(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    const ImportContext anyThread{options, zones, prototype, false};
    const ImportContext thisThread{options, zones, prototype, true};
    std::vector<Slot> slots;
    for (size_t first = 0; first < chunks.size(); first += kBatch) {
        const size_t count = std::min(kBatch, chunks.size() - first);
        slots.clear();
        slots.resize(count);
        const unsigned n = workers.Count();
        workers.Run([&](unsigned t) {
            for (size_t i = t; i < count; i += n) {
                const Chunk& chunk = chunks[first + i];
                if (chunk.name != "VEVENT" || !chunk.whole) continue;
                Slot& slot = slots[i];
                const std::string_view bytes = text.substr(chunk.begin, chunk.end - chunk.begin);
                const std::string repaired = chunk.irregular ? Repaired(bytes) : std::string();
                LibIcal::Component parsed = LibIcal::Parse(chunk.irregular ? std::string_view(repaired) : bytes);
                slot.event.emplace(prototype);
                slot.outcome = ReadEvent(anyThread, parsed.get(), bytes, chunk.line, *slot.event, slot.notes);
                if (slot.outcome == Outcome::needsZones) {
                    slot.notes.clear();
                    slot.parsed = std::move(parsed);
                }
            }
        });
        for (size_t i = 0; i < count; ++i) {
            const Chunk& chunk = chunks[first + i];
            Slot& slot = slots[i];
            if (chunk.name == "VTIMEZONE") continue;
            if (chunk.name != "VEVENT") {
                ++result.otherComponents[chunk.name];
                continue;
            }
            if (!chunk.whole) {
                ++result.damaged;
                result.notes.push_back("event (line " + std::to_string(chunk.line) +
                                       "): skipped: it is cut short (no END:VEVENT)");
                continue;
            }
            if (slot.outcome == Outcome::needsZones) {
                slot.outcome = ReadEvent(thisThread, slot.parsed.get(), text.substr(chunk.begin, chunk.end - chunk.begin),
                                         chunk.line, *slot.event, slot.notes);
                slot.parsed.reset();
            }
            for (std::string& note : slot.notes) result.notes.push_back(std::move(note));
            if (slot.outcome == Outcome::read) {
                result.events.push_back(std::move(*slot.event));
            } else {
                ++result.damaged;
            }
        }
    }
    return result;
}

std::string ExportSummary(const ExportResult& result, const std::string& path) {
    std::string s = "exported " + Plural(result.exported, "event", "events") + " to " + path;
    if (result.skipped) s += " (skipped: " + std::to_string(result.skipped) + ")";
    return s;
}

std::string ImportSummary(const ImportResult& result, const std::string& path) {
    std::string s = "imported " + Plural(result.events.size(), "event", "events") + " from " + path;
    std::string skipped;
    if (result.damaged) skipped = Plural(result.damaged, "damaged event", "damaged events");
    for (const auto& [name, count] : result.otherComponents) {
        skipped += (skipped.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    }
    if (!skipped.empty()) s += " (skipped: " + skipped + ")";
    return s;
}

std::string CalendarKey(const std::string& dataFolder) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string text = std::string(host) + "\n" + dataFolder;
    uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

ExportResult ExportLists(CEventList& events, CEventTypeList& types, const ExportOptions& options) {
    std::vector<CQvEvent> copies;
    {
        CEventList::Guard guard(events);
        copies.reserve(events.GetCount());
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) copies.push_back(*e);
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) copies.push_back(*e);
    }
    std::unordered_map<uint32_t, std::string> names;
    {
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) names.emplace(t->GetId(), t->GetName());
    }
    return Export(copies, [&](uint32_t id) {
        const auto it = names.find(id);
        return it == names.end() ? std::string() : it->second;
    }, options);
}

ImportOptions OptionsFor(CEventTypeList& types, const COleDateTime& now) {
    ImportOptions options;
    auto cursor = types.GetCursor();
    while (const CEventType* t = cursor.Next()) options.types.push_back(*t);
    options.now = now;
    return options;
}

}  // namespace ICalendarFile
