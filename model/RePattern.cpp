#include "RePattern.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "Strings.h"

namespace {

std::string Num(int32_t n) { return std::to_string(n); }

// A summary text with its %1 .. %9 replaced by the arguments, so that a language may put them
// in any order ("Yearly on December 28", "Jährlich am 28. Dezember").
std::string FillNumbered(StringId id, const std::vector<std::string>& args) {
    const std::string& format = Strings::Load(id);
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < args.size()) out += args[n];
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

// "Monday", "Monday and Friday", "Monday, Wednesday and Friday".
std::string JoinedList(const std::vector<std::string>& items) {
    if (items.empty()) return std::string();
    std::string out = items.front();
    for (size_t i = 1; i < items.size(); ++i)
        out = FillNumbered(i + 1 == items.size() ? IDS_SUMMARY_LIST_AND : IDS_SUMMARY_LIST_COMMA, {out, items[i]});
    return out;
}

// "first" .. "fourth", "last", as they stand before a day name in a summary.
std::string SummaryOrdinal(int ordinal) {
    static const StringId kWords[] = {IDS_SUMMARY_FIRST, IDS_SUMMARY_SECOND, IDS_SUMMARY_THIRD, IDS_SUMMARY_FOURTH,
                                      IDS_SUMMARY_LAST};
    if (ordinal < 1 || ordinal > 5) return std::string();
    return Strings::Load(kWords[ordinal - 1]);
}

// A day of the month as an ordinal: "1st", "2nd", "11th", "23rd".
std::string DayOrdinal(int32_t day) {
    StringId id = IDS_DAY_ORDINAL_TH;
    const int32_t lastTwo = day % 100;
    if (lastTwo < 11 || lastTwo > 13) {
        switch (day % 10) {
            case 1:
                id = IDS_DAY_ORDINAL_ST;
                break;
            case 2:
                id = IDS_DAY_ORDINAL_ND;
                break;
            case 3:
                id = IDS_DAY_ORDINAL_RD;
                break;
            default:
                break;
        }
    }
    return FillNumbered(id, {Num(day)});
}

using Parted = CPartedDateTime;

// a % n, as C++ defines it for any signs. A 64-bit division costs several times a 32-bit one
// on common processors, and the day distances and intervals met in practice fit 32 bits.
inline int64_t Rem(int64_t a, int64_t n) {
    if (((a | n) >> 31) == 0) return static_cast<uint32_t>(a) % static_cast<uint32_t>(n);
    return a % n;
}

// Whole days from start's calendar day to date's calendar day; false when either has no
// calendar day (invalid, null or outside the representable range).
bool DayDistance(const Parted& date, const Parted& start, int64_t& k) {
    if (!date.HasParts() || !start.HasParts()) return false;
    k = static_cast<int64_t>(date.DayNumber()) - static_cast<int64_t>(start.DayNumber());
    return true;
}

// "date - start, truncated toward zero to whole days, is negative", written on the double so
// a far-out day count never goes through an integer conversion.
bool BeforeStartByADay(const COleDateTime& date, const COleDateTime& start) { return (date - start).m_span <= -1.0; }

COleDateTime DateAt(int year, int month, int day) {
    COleDateTime d;
    d.SetDate(year, month, day);
    return d;
}

// DateAt with the parts of the date it builds.
Parted PartedDateAt(int year, int month, int day) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > COleDateTime::DaysInMonth(year, month)) {
        return Parted::Invalid();
    }
    return Parted::OfDate(year, month, day);
}

Parted AddDays(const Parted& date, int64_t days) {
    return Parted(date.Value() + COleDateTimeSpan(static_cast<double>(days)));
}

// The ordinal test shared by the monthly and yearly weekday modes.
bool OrdinalHolds(const Parted& date, int32_t ordinal) {
    const int day = date.GetDay();
    const int length = COleDateTime::DaysInMonth(date.GetYear(), date.GetMonth());
    if (ordinal == 5) return length - day < 7;
    return (day + 6) / 7 == ordinal;
}

}  // namespace

// ---- text helpers ----

namespace RePatternText {

std::string OrdinalWord(int ordinal) {
    switch (ordinal) {
        case 1:
            return Strings::Load(IDS_FIRST);
        case 2:
            return Strings::Load(IDS_SECOND);
        case 3:
            return Strings::Load(IDS_THIRD);
        case 4:
            return Strings::Load(IDS_FOURTH);
        case 5:
            return Strings::Load(IDS_LAST);
        default:
            return std::string();
    }
}

std::string DayName(int weekday) {
    if (weekday < 1 || weekday > 7) return std::string();
    struct tm t = {};
    t.tm_year = 100;
    t.tm_mday = 1;
    t.tm_wday = weekday - 1;
    char buf[128];
    const size_t n = std::strftime(buf, sizeof buf, "%A", &t);
    return std::string(buf, n);
}

std::string MonthAbbreviation(int month) { return DateAt(2000, month, 1).Format("%b"); }

std::string MonthName(int month) { return DateAt(2000, month, 1).Format("%B"); }

int NthWeekday(int year, int month, int ordinal, int weekday) {
    const long first = COleDateTime::DayNumber(year, month, 1);
    // Day number 0 (1899-12-30) was a Saturday, weekday 7.
    long dow = (first + 6) % 7;  // 0 Sunday .. 6 Saturday
    if (dow < 0) dow += 7;
    const int firstMatch = 1 + static_cast<int>(((weekday - 1 - dow) % 7 + 7) % 7);
    if (ordinal >= 1 && ordinal <= 4) return firstMatch + 7 * (ordinal - 1);
    int last = firstMatch;
    while (last + 7 <= COleDateTime::DaysInMonth(year, month)) last += 7;
    return last;
}

}  // namespace RePatternText

// ---- base ----

bool CRePattern::IsOccurrence(const COleDateTime& date, const COleDateTime& start) const {
    return IsOccurrence(Parted(date), Parted(start));
}

COleDateTime CRePattern::NextOccurrence(const COleDateTime& start, const COleDateTime& from) const {
    return NextOccurrence(Parted(start), Parted(from)).Value();
}

Parted CRePattern::NextOccurrence(const Parted& start, const Parted&) const { return start; }

void CRePattern::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(1);
        ar.WriteInt(1);
    } else {
        ar.ReadInt();
        ar.ReadInt();
    }
    SerializeFields(ar);
}

std::unique_ptr<CRePattern> CRePattern::Create(int kind) {
    switch (kind) {
        case kDaily:
            return std::make_unique<CDailyRePattern>();
        case kWeekly:
            return std::make_unique<CWeeklyRePattern>();
        case kMonthly:
            return std::make_unique<CMonthlyRePattern>();
        case kYearly:
            return std::make_unique<CYearlyRePattern>();
        default:
            return nullptr;
    }
}

std::unique_ptr<CRePattern> CRePattern::CreateByClassName(const std::string& name) {
    // Matched by name first, so that a load builds one pattern per record rather than one of
    // every kind up to the right one.
    static const char* const kNames[] = {"CDailyRePattern", "CWeeklyRePattern", "CMonthlyRePattern",
                                         "CYearlyRePattern"};
    for (int kind = kDaily; kind <= kYearly; ++kind) {
        if (name == kNames[kind]) {
            auto p = Create(kind);
            if (name == p->GetClassName()) return p;
        }
    }
    return nullptr;
}

namespace {

// Step 1 of every kind's search: from's day, but never before start.
Parted FirstCandidate(const Parted& start, const Parted& from) {
    const Parted c = from.DateOnly();
    return c.Value() < start.Value() ? start : c;
}

}  // namespace

// ---- daily ----

void CDailyRePattern::SetInterval(int32_t n) {
    if (n >= 1) m_interval = n;
}

bool CDailyRePattern::IsOccurrence(const Parted& date, const Parted& start) const {
    int64_t k;
    if (!DayDistance(date, start, k)) return false;
    return k >= 0 && Rem(k, m_interval) == 0;
}

Parted CDailyRePattern::NextOccurrence(const Parted& start, const Parted& from) const {
    const Parted c = FirstCandidate(start, from);
    if (IsOccurrence(c, start)) return c;
    // The first of c + 1 .. c + n days that lies on the n-day grid, found without walking it,
    // so an interval of two billion days answers at once.
    int64_t k0;
    if (!DayDistance(c, start, k0)) return start;
    const int64_t n = m_interval;
    const int64_t i = k0 >= 0 ? n - Rem(k0, n) : -k0;
    if (i < 1 || i > n) return start;
    return AddDays(c, i);
}

std::unique_ptr<CRePattern> CDailyRePattern::Clone() const { return std::make_unique<CDailyRePattern>(*this); }

std::string CDailyRePattern::GetDescription() const {
    if (m_interval == 1) return Strings::Load(IDS_SUMMARY_DAILY);
    return FillNumbered(IDS_SUMMARY_EVERY_DAYS, {Num(m_interval)});
}

void CDailyRePattern::SerializeFields(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_interval);
    } else {
        SetInterval(ar.ReadInt());
    }
}

// ---- weekly ----

void CWeeklyRePattern::SetInterval(int32_t n) {
    if (n >= 1) m_interval = n;
}

void CWeeklyRePattern::SetDays(int32_t days) {
    if (days >= 0 && days <= 127) m_days = days;
}

bool CWeeklyRePattern::IsOccurrence(const Parted& date, const Parted& start) const {
    int64_t k;
    if (!DayDistance(date, start, k)) return false;
    // 64-bit: seven times a large stored interval does not fit 32 bits.
    const int64_t cycle = 7 * static_cast<int64_t>(m_interval);
    if (k < 0 || Rem(k, cycle) < cycle - 7) return false;
    return (m_days >> (date.DayOfWeek() - 1)) & 1;
}

Parted CWeeklyRePattern::NextOccurrence(const Parted& start, const Parted& from) const {
    const Parted c = FirstCandidate(start, from);
    if (IsOccurrence(c, start)) return c;
    int64_t k0;
    if (!DayDistance(c, start, k0) || (m_days & 127) == 0) return start;
    // Walks c + 1 .. c + 7n days but jumps over the stretches outside each cycle's last
    // seven days, which can carry no occurrence; at most a few dozen steps for any n.
    const int64_t cycle = 7 * static_cast<int64_t>(m_interval);
    const int64_t last = k0 + cycle;
    const int startDow = start.DayOfWeek() - 1;  // 0 Sunday; start has parts here
    int64_t k = k0 + 1 > 0 ? k0 + 1 : 0;
    int64_t r = Rem(k, cycle);  // k's place in its cycle, kept up to date rather than divided anew
    while (k <= last) {
        if (r < cycle - 7) {
            k += cycle - 7 - r;
            r = cycle - 7;
            continue;
        }
        // The cycle is a whole number of weeks, so k and r fall on the same weekday.
        const int dow = static_cast<int>((startDow + r % 7) % 7);
        if ((m_days >> dow) & 1) return AddDays(c, k - k0);
        ++k;
        if (++r == cycle) r = 0;
    }
    return start;
}

std::unique_ptr<CRePattern> CWeeklyRePattern::Clone() const { return std::make_unique<CWeeklyRePattern>(*this); }

std::string CWeeklyRePattern::GetDescription() const {
    if (!CanOccur()) return Strings::Load(IDS_SUMMARY_NO_WEEKDAY);
    // Sunday first, as the editor lists the days.
    std::vector<std::string> names;
    for (int wd = 1; wd <= 7; ++wd) {
        if ((m_days >> (wd - 1)) & 1) names.push_back(RePatternText::DayName(wd));
    }
    if (m_interval == 1) return FillNumbered(IDS_SUMMARY_WEEKLY, {JoinedList(names)});
    return FillNumbered(IDS_SUMMARY_EVERY_WEEKS, {Num(m_interval), JoinedList(names)});
}

void CWeeklyRePattern::SerializeFields(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_interval);
        ar.WriteInt(m_days);
    } else {
        SetInterval(ar.ReadInt());
        SetDays(ar.ReadInt());
    }
}

// ---- monthly ----

void CMonthlyRePattern::SetInterval(int32_t n) {
    if (n >= 1 && n <= 12) m_interval = n;
}
void CMonthlyRePattern::SetDayOfMonth(int32_t d) {
    if (d >= 0 && d <= 31) m_dayOfMonth = d;
}
void CMonthlyRePattern::SetOrdinal(int32_t o) {
    if (o >= 1 && o <= 5) m_ordinal = o;
}
void CMonthlyRePattern::SetWeekday(int32_t w) {
    if (w >= 1 && w <= 7) m_weekday = w;
}

bool CMonthlyRePattern::IsOccurrence(const Parted& date, const Parted& start) const {
    if (!date.HasParts() || !start.HasParts()) return false;
    if (BeforeStartByADay(date.Value(), start.Value())) return false;
    const int m = (date.GetYear() - start.GetYear()) * 12 + date.GetMonth() - start.GetMonth();
    if (Rem(m, m_interval) != 0) return false;
    if (m_mode != 0) {
        const int length = COleDateTime::DaysInMonth(date.GetYear(), date.GetMonth());
        const int d = m_dayOfMonth < length ? m_dayOfMonth : length;
        return date.GetDay() == d;
    }
    return date.GetDayOfWeek() == m_weekday && OrdinalHolds(date, m_ordinal);
}

Parted CMonthlyRePattern::NextOccurrence(const Parted& start, const Parted& from) const {
    const Parted c = FirstCandidate(start, from);
    if (IsOccurrence(c, start)) return c;
    const int cy = c.GetYear(), cm = c.GetMonth(), cd = c.GetDay();
    if (cy < 0) return start;
    // Without parts of start no day is an occurrence, so the search below would find none.
    if (!start.HasParts()) return start;
    // Looks at the months c's month + 0 .. interval (at most 13). A month off the interval's
    // grid fails the occurrence test whatever its day, so only the grid months are visited:
    // the first one at or after the first month looked at, and one interval later.
    const int n = m_interval;
    const int cOffset = (cy - start.Year()) * 12 + cm - start.Month();
    int i = (m_mode != 0 && m_dayOfMonth < cd) ? 1 : 0;
    const int64_t r = Rem(cOffset + i, n);  // in (-n, n)
    i += static_cast<int>(r == 0 ? 0 : r > 0 ? n - r : -r);
    for (; i <= n; i += n) {
        int month = cm + i, year = cy;
        if (month > 12) {
            month -= 12;
            ++year;
        }
        int day;
        if (m_mode != 0) {
            const int length = COleDateTime::DaysInMonth(year, month);
            day = m_dayOfMonth < length ? m_dayOfMonth : length;
        } else {
            day = RePatternText::NthWeekday(year, month, m_ordinal, m_weekday);
            if (i == 0 && day < cd) continue;
        }
        const Parted candidate = PartedDateAt(year, month, day);
        if (IsOccurrence(candidate, start)) return candidate;
    }
    return start;
}

std::unique_ptr<CRePattern> CMonthlyRePattern::Clone() const { return std::make_unique<CMonthlyRePattern>(*this); }

std::string CMonthlyRePattern::GetDescription() const {
    if (m_mode != 0) {
        if (m_interval == 1) return FillNumbered(IDS_SUMMARY_MONTHLY_DAY, {DayOrdinal(m_dayOfMonth)});
        return FillNumbered(IDS_SUMMARY_EVERY_MONTHS_DAY, {Num(m_interval), DayOrdinal(m_dayOfMonth)});
    }
    const std::string ordinal = SummaryOrdinal(m_ordinal), day = RePatternText::DayName(m_weekday);
    if (m_interval == 1) return FillNumbered(IDS_SUMMARY_MONTHLY_WEEKDAY, {ordinal, day});
    return FillNumbered(IDS_SUMMARY_EVERY_MONTHS_WEEKDAY, {Num(m_interval), ordinal, day});
}

void CMonthlyRePattern::SerializeFields(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_interval);
        ar.WriteInt(m_dayOfMonth);
        ar.WriteInt(m_ordinal);
        ar.WriteInt(m_weekday);
        ar.WriteInt(m_mode);
    } else {
        SetInterval(ar.ReadInt());
        SetDayOfMonth(ar.ReadInt());
        SetOrdinal(ar.ReadInt());
        SetWeekday(ar.ReadInt());
        SetMode(ar.ReadInt());
    }
}

// ---- yearly ----

void CYearlyRePattern::SetMonth(int32_t m) {
    if (m >= 1 && m <= 12) m_month = m;
}
void CYearlyRePattern::SetDayOfMonth(int32_t d) {
    if (d >= 1 && d <= 31) m_dayOfMonth = d;
}
void CYearlyRePattern::SetOrdinal(int32_t o) {
    if (o >= 1 && o <= 5) m_ordinal = o;
}
void CYearlyRePattern::SetWeekday(int32_t w) {
    if (w >= 1 && w <= 7) m_weekday = w;
}

namespace {

// A stored day the month lacks (30 February, or 29 February outside leap years) is taken as the
// month's last day, as the monthly day-number mode does; otherwise such a series would never
// occur and its next occurrence would be no date at all.
int YearlyDay(int year, int month, int dayOfMonth) {
    const int length = COleDateTime::DaysInMonth(year, month);
    return dayOfMonth < length ? dayOfMonth : length;
}

}  // namespace

bool CYearlyRePattern::IsOccurrence(const Parted& date, const Parted& start) const {
    if (!date.HasParts() || !start.Value().IsValid()) return false;
    if (BeforeStartByADay(date.Value(), start.Value())) return false;
    if (date.GetMonth() != m_month) return false;
    if (m_mode != 0) return date.GetDay() == YearlyDay(date.GetYear(), m_month, m_dayOfMonth);
    return date.GetDayOfWeek() == m_weekday && OrdinalHolds(date, m_ordinal);
}

Parted CYearlyRePattern::NextOccurrence(const Parted& start, const Parted& from) const {
    const Parted c = FirstCandidate(start, from);
    if (IsOccurrence(c, start)) return c;
    const int cy = c.GetYear(), cm = c.GetMonth(), cd = c.GetDay();
    if (cy < 0) return start;
    if (m_mode != 0) {
        const bool later = m_month < cm || (m_month == cm && m_dayOfMonth < cd);
        const int year = later ? cy + 1 : cy;
        return PartedDateAt(year, m_month, YearlyDay(year, m_month, m_dayOfMonth));
    }
    int year = cy;
    int dd = RePatternText::NthWeekday(year, m_month, m_ordinal, m_weekday);
    if (m_month < cm || (m_month == cm && dd < cd)) {
        ++year;
        dd = RePatternText::NthWeekday(year, m_month, m_ordinal, m_weekday);
    }
    return PartedDateAt(year, m_month, dd);
}

std::unique_ptr<CRePattern> CYearlyRePattern::Clone() const { return std::make_unique<CYearlyRePattern>(*this); }

std::string CYearlyRePattern::GetDescription() const {
    if (m_mode != 0)
        return FillNumbered(IDS_SUMMARY_YEARLY_DATE, {RePatternText::MonthName(m_month), Num(m_dayOfMonth)});
    return FillNumbered(IDS_SUMMARY_YEARLY_WEEKDAY, {SummaryOrdinal(m_ordinal), RePatternText::DayName(m_weekday),
                                                     RePatternText::MonthName(m_month)});
}

void CYearlyRePattern::SerializeFields(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_month);
        ar.WriteInt(m_dayOfMonth);
        ar.WriteInt(m_ordinal);
        ar.WriteInt(m_weekday);
        ar.WriteInt(m_mode);
    } else {
        SetMonth(ar.ReadInt());
        SetDayOfMonth(ar.ReadInt());
        SetOrdinal(ar.ReadInt());
        SetWeekday(ar.ReadInt());
        SetMode(ar.ReadInt());
    }
}
