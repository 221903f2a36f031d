/*
 * Turns event values into the text of our X- properties and back, and reads those properties off a
 * VEVENT. Each writer has a reader that must accept its form: WallText with ReadWall, PatternText
 * with PatternFrom. The readers check the whole text before using it, since a file may hold
 * anything, and answer false or null when it does not fit. OurProperties gathers the raw strings
 * in one pass over the component, and XValue then looks them up by name.
 */
#include "XProperties.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ICalendarFile::detail {

std::string WallText(const COleDateTime& t) {
    COleDateTime::Parts p;
    if (!t.GetParts(p)) return std::string();
    char buf[64];
    // n is where the seconds form ends, 15 characters for a four-digit year, and the exact value
    // is appended from there.
    int n =
        std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    if (LibIcal::ToTheSecond(t).m_dt != t.m_dt) {
        // Seventeen significant digits are enough for strtod to give back the identical double.
        std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "=%.17g", t.m_dt);
    }
    return buf;
}

// Leaves out alone on failure. "20240304T100000" is cut by position into 2024, 03, 04, 10, 00 and
// 00.
bool ReadWall(const std::string& s, COleDateTime& out) {
    const std::string wall = s.substr(0, s.find('='));
    if (wall.size() != 15 || wall[8] != 'T') return false;
    // With digits proved everywhere but at the T, the std::stoi calls below have nothing to throw
    // on.
    for (size_t i = 0; i < wall.size(); ++i) {
        if (i != 8 && (wall[i] < '0' || wall[i] > '9')) return false;
    }
    const auto num = [&](size_t at, size_t len) { return std::stoi(wall.substr(at, len)); };
    const COleDateTime second(num(0, 4), num(4, 2), num(6, 2), num(9, 2), num(11, 2), num(13, 2));
    // Digits alone do not make a date: a month of 13 gets this far.
    if (!second.IsValid()) return false;
    out = second;
    if (wall.size() < s.size()) {
        // The exact value, while it still rounds to the written second.
        const std::string exact = s.substr(wall.size() + 1);
        char* end = nullptr;
        const double days = std::strtod(exact.c_str(), &end);
        // A tail that is malformed, or that belongs to another second, is dropped and the whole
        // second stands, so the two halves of the text cannot contradict each other.
        if (!exact.empty() && end == exact.c_str() + exact.size() && std::isfinite(days) &&
            LibIcal::ToTheSecond(COleDateTime(days)).m_dt == second.m_dt) {
            out = COleDateTime(days);
        }
    }
    return true;
}

bool ReadInt(const std::string& s, long long lo, long long hi, long long& out) {
    // At most 12 characters keeps v below 10^12, so the sum cannot overflow a long long before the
    // range is tested.
    if (s.empty() || s.size() > 12) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits.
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

bool ReadSpan(const std::string& s, COleDateTimeSpan& out) {
    // The permitted characters shut out what strtod would otherwise take: leading blanks, "inf",
    // "nan" and hexadecimal.
    if (s.empty() || s.size() > 40 || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    const double days = std::strtod(s.c_str(), &end);
    // The end test refuses leftovers such as "1-2"; the finite test refuses "1e999", which
    // overflows to infinity.
    if (end != s.c_str() + s.size() || !std::isfinite(days)) return false;
    out = COleDateTimeSpan(days);
    return true;
}

long long LeadSeconds(const COleDateTimeSpan& span) {
    // The cast below cuts toward zero, so the small addition keeps a positive product that falls
    // just under a whole number, such as 899.9999999999 for 15 minutes, at 900.
    const double seconds = span.m_span * 24 * 60 * 60 + 5.787037037037037e-6;
    // Checked before the cast, because converting a double outside int32_t is undefined. Written
    // as a negation so that NaN, which fails both comparisons, also ends here.
    if (!(seconds > -2147483649.0 && seconds < 2147483648.0)) return INT32_MIN;
    return static_cast<long long>(static_cast<int32_t>(seconds));
}

void AddX(icalcomponent* c, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    // The component owns the property from here on and frees it with itself.
    icalcomponent_add_property(c, p);
}

// The order of the numbers is the format: PatternFrom hands them to the setters by position, so a
// change here needs the same change there and in its kFields. An unlisted kind gives an empty
// text, which PatternFrom answers with null.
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
                   std::to_string(m.GetOrdinal()) + " " + std::to_string(m.GetWeekday()) + " " +
                   std::to_string(m.GetMode());
        }
        case kYearly: {
            const auto& y = static_cast<const CYearlyRePattern&>(p);
            return "YEARLY " + std::to_string(y.GetMonth()) + " " + std::to_string(y.GetDayOfMonth()) + " " +
                   std::to_string(y.GetOrdinal()) + " " + std::to_string(y.GetWeekday()) + " " +
                   std::to_string(y.GetMode());
        }
    }
    return std::string();
}

std::unique_ptr<CRePattern> PatternFrom(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        // Words part at single spaces, so two spaces in a row make an empty word, which spoils the
        // count or fails as a number.
        words.push_back(text.substr(at, space == std::string::npos ? std::string::npos : space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    static const char* const kKinds[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    // Numbers expected after each kind's word. Both tables are indexed by the kind, so their order
    // must follow the values kDaily to kYearly. "WEEKLY 2 42" has three words, matching 2 + 1.
    static const size_t kFields[] = {1, 2, 5, 5};
    for (int kind = kDaily; kind <= kYearly; ++kind) {
        if (words.empty() || words[0] != kKinds[kind] || words.size() != kFields[kind] + 1) continue;
        std::vector<int32_t> f;
        for (size_t i = 1; i < words.size(); ++i) {
            long long v;
            // A word that is no 32-bit number rejects the whole pattern, unlike a number that is
            // merely outside its field's limits.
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
            // The yearly form has no interval, so its first number is the month.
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

XValues OurProperties(icalcomponent* c) {
    XValues x;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(p);
        if (!name || std::strncmp(name, "X-ORLENTA-", 10) != 0) continue;
        for (size_t i = 0; i < kOurCount; ++i) {
            // A name already filled is passed over, so a later duplicate changes nothing. One
            // without a value is not marked present and leaves the place open for the next.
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
        // Null both for a property that is absent and for a name not in kOurNames. The pointer
        // leads into x and lasts no longer than it.
        if (kOurNames[i] == name || std::strcmp(kOurNames[i], name) == 0) return x.present[i] ? &x.value[i] : nullptr;
    }
    return nullptr;
}

}  // namespace ICalendarFile::detail
