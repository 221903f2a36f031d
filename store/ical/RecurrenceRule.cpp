#include "RecurrenceRule.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "IcsText.h"

namespace ICalendarFile::detail {

// ---------------------------------------------------------------- a series as the file says it

namespace {

// libical keeps INTERVAL in a short: a longer interval cannot be written as a rule.
constexpr int kRuleIntervalLimit = 32767;
// How far ahead the repeats of an event from another time zone are compared with ours.
constexpr long kCompareDays = 731;
constexpr const char* kDayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

std::string DayCodes(int32_t bits) {
    std::string out;
    for (int wd = 0; wd < 7; ++wd) {
        if (!((bits >> wd) & 1)) continue;
        if (!out.empty()) out += ',';
        out += kDayCodes[wd];
    }
    return out;
}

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
                return head +
                       MonthDays(y.GetDayOfMonth(), shortest, COleDateTime::DaysInMonth(2000, y.GetMonth()), form);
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

Parted AddDays(const Parted& day, long days) { return Parted(COleDateTime::FromDayNumber(day.DayNumber() + days, 0)); }

}  // namespace

bool ScheduleOf(const CReCurrence& rec, Schedule& s, LastDay form) {
    s = Schedule();
    const Parted start(rec.GetStart());
    if (!start.HasParts()) return false;
    s.dtstart = LibIcal::ToTheSecond(start.Value());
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

void AssignPattern(CReCurrence& rec, const CRePattern& p) {
    rec.SetPatternKind(p.GetKind());
    CRePattern* target = rec.GetPattern();
    switch (p.GetKind()) {
        case kDaily:
            static_cast<CDailyRePattern*>(target)->CopyFrom(static_cast<const CDailyRePattern&>(p));
            break;
        case kWeekly:
            static_cast<CWeeklyRePattern*>(target)->CopyFrom(static_cast<const CWeeklyRePattern&>(p));
            break;
        case kMonthly:
            static_cast<CMonthlyRePattern*>(target)->CopyFrom(static_cast<const CMonthlyRePattern&>(p));
            break;
        case kYearly:
            static_cast<CYearlyRePattern*>(target)->CopyFrom(static_cast<const CYearlyRePattern&>(p));
            break;
    }
}

// ---------------------------------------------------------------- a file's rule as a pattern

namespace {

// The day count and second of the day of a libical wall-clock time; false without a valid date.
bool WallParts(const icaltimetype& t, long& day, int& second) {
    const COleDateTime v = LibIcal::FromIcal(t);
    const Parted p(v);
    if (!p.HasParts()) return false;
    day = p.DayNumber();
    second = p.SecondOfDay();
    return true;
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
    if (pos >= 1 && pos <= 4)
        ordinal = pos;
    else if (pos == -1)
        ordinal = 5;
    else
        return false;
    return true;
}

// The day of a monthly or yearly pattern from the rule's BYDAY, BYMONTHDAY and BYSETPOS: one n-th
// or last weekday, or one day of the month in months of these lengths. Empty when it is set,
// else why the rule cannot say it.
template <typename Pattern>
std::string FillDay(Pattern& p, const std::vector<int>& byday, const std::vector<int>& bymd,
                    const std::vector<int>& setpos, int startDay, const std::vector<int>& lengths, const char* period) {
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
    const int d =
        DayNumberFor(bymd.empty() ? std::vector<int>{startDay} : bymd, setpos.empty() ? 0 : setpos[0], lengths);
    if (d == 0) return std::string("does not fall on one day in every ") + period;
    p.SetMode(1);
    p.SetDayOfMonth(d);
    return std::string();
}

}  // namespace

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
            if (!bymd.empty() || !bymonth.empty() || !setpos.empty())
                return fail("picks days of the month in a daily rule");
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
            if (!bymd.empty() || !bymonth.empty() || !setpos.empty())
                return fail("picks days of the month in a weekly rule");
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
            // A leap-day birthday: its own day in leap years, the last of February in others.
            const int leapDay = bymd.empty() ? day : (bymd.size() == 1 ? bymd[0] : 0);
            if (m1 == 2 && leapDay == 29 && byday.empty() && setpos.empty()) {
                p->SetMode(1);
                p->SetDayOfMonth(29);
                m.pattern = std::move(p);
                break;
            }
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

namespace {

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
            const long long last =
                lastBlockStart + offsets[static_cast<size_t>(k % static_cast<long long>(offsets.size()))];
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
                mode = mp.GetMode(), dayOfMonth = mp.GetDayOfMonth(), ordinal = mp.GetOrdinal(),
                weekday = mp.GetWeekday();
            } else {
                const auto& yp = static_cast<const CYearlyRePattern&>(p);
                mode = yp.GetMode(), dayOfMonth = yp.GetDayOfMonth(), ordinal = yp.GetOrdinal(),
                weekday = yp.GetWeekday();
            }
            const int day = mode != 0 ? std::min(dayOfMonth, COleDateTime::DaysInMonth(year, month))
                                      : RePatternText::NthWeekday(year, month, ordinal, weekday);
            return COleDateTime::DayNumber(year, month, day);
        }
    }
    return -1;
}

}  // namespace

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

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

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

long RuleEndDay(const icalrecurrencetype& rule, const Mapped& m, const LibIcal::Moment& start, const Parted& wallStart,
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

bool SameDaysAsThere(const icalrecurrencetype& rule, const LibIcal::Moment& start, const Parted& wallStart, long endDay,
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

}  // namespace ICalendarFile::detail
