#include "ReCurrence.h"

#include <algorithm>

#include "Clock.h"

COleDateTime NextWholeMinute() {
    const COleDateTime later = Clock::Now() + COleDateTimeSpan(0L, 0, 1, 0);
    return COleDateTime(later.GetYear(), later.GetMonth(), later.GetDay(), later.GetHour(), later.GetMinute(), 0);
}

CReCurrence::CReCurrence() : m_start(NextWholeMinute()), m_end(m_start) {}

CReCurrence::CReCurrence(const CReCurrence& other)
    : m_start(other.m_start),
      m_end(other.m_end),
      m_lastAccepted(other.m_lastAccepted),
      m_pattern(other.m_pattern ? other.m_pattern->Clone() : nullptr),
      m_endsOn(other.m_endsOn),
      m_duration(other.m_duration) {}

CReCurrence& CReCurrence::operator=(const CReCurrence& other) {
    if (this != &other) {
        m_start = other.m_start;
        m_endsOn = other.m_endsOn;
        m_end = other.m_end;
        m_pattern = other.m_pattern ? other.m_pattern->Clone() : nullptr;
        m_duration = other.m_duration;
        m_lastAccepted = other.m_lastAccepted;
    }
    return *this;
}

CReCurrence::~CReCurrence() = default;

void CReCurrence::SetPatternKind(int kind) { m_pattern = CRePattern::Create(kind); }

void CReCurrence::RemovePattern() {
    m_lastAccepted.Set(COleDateTime());
    m_pattern.reset();
}

std::string CReCurrence::GetDescription() const { return m_pattern ? m_pattern->GetDescription() : std::string(); }

COleDateTime CReCurrence::NextOccurrence(const COleDateTime& from) const {
    return NextOccurrence(CPartedDateTime(from)).Value();
}

CPartedDateTime CReCurrence::NextOccurrence(const CPartedDateTime& from) const {
    // The occurrence is the found day at the series' time of day.
    if (m_endsOn != 0 && from.DateOnlyValue() > m_end) {
        return CPartedDateTime(m_end).AtTimeOf(CPartedDateTime(m_start));
    }
    if (m_pattern) {
        const CPartedDateTime start(m_start);
        return m_pattern->NextOccurrence(start, from).AtTimeOf(start);
    }
    return CPartedDateTime(m_end);
}

bool CReCurrence::OccursOn(const CPartedDateTime& day) const {
    // Only the calendar day of day counts, and the checks below want it at 00:00.
    if (day.Value().m_dt != static_cast<double>(day.DayNumber())) return OccursOn(day.DateOnly());
    const COleDateTime& c = day.Value();
    if (m_pattern && !(m_endsOn != 0 && c > m_end)) {
        const CPartedDateTime start(m_start);
        // The search from a day d returns d when d is an occurrence, else a later day, the
        // start or no date: no kind's search returns another day on or before d. It starts at
        // c, or at the start when c lies before it. Restricted to counts from 1899-12-30 on,
        // where the day counts are linear and "not before the start" is a plain comparison:
        if (start.HasParts() && m_start.m_dt >= 0) {
            // - starting at c, with the start on another day, the next occurrence is on c's day
            //   exactly when c is an occurrence;
            if (c.m_dt >= m_start.m_dt) {
                if (start.DayNumber() != day.DayNumber()) return m_pattern->IsOccurrence(day, start);
            } else if (start.DayNumber() > day.DayNumber()) {
                // - starting at a start on a later day, it is on no day before the start's.
                return false;
            }
        }
    }
    // Only here can the start's day come out of a series that never occurs.
    if (!CanOccur()) return false;
    const CPartedDateTime next = NextOccurrence(day);
    return next.HasParts() && next.DayNumber() == day.DayNumber();
}

void CReCurrence::OccurrenceDays(const CPartedDateTime& first, int count, std::vector<int>& out) const {
    const COleDateTime firstDay0 = first.DateOnlyValue();
    const auto day = [&](int i) { return CPartedDateTime(firstDay0 + COleDateTimeSpan(static_cast<double>(i))); };
    const auto eachDay = [&](int from) {
        for (int i = from; i < count; ++i) {
            if (OccursOn(day(i))) out.push_back(i);
        }
    };
    const CPartedDateTime start(m_start);
    // The leaps below hold on the linear day counts from 1899-12-30 on, for a series that can
    // occur, as OccursOn's own shortcut does; anything else is tested day by day.
    if (!m_pattern || !CanOccur() || !first.HasParts() || first.DayNumber() < 0 || !start.HasParts() ||
        m_start.m_dt < 0) {
        eachDay(0);
        return;
    }
    const long firstDay = first.DayNumber(), startDay = start.DayNumber();
    // Days before the start's carry nothing, the start's own day is OccursOn's to answer.
    int i = startDay > firstDay ? static_cast<int>(std::min<long>(startDay - firstDay, count)) : 0;
    if (i < count && firstDay + i == startDay) {
        if (OccursOn(day(i))) out.push_back(i);
        ++i;
    }
    // A later day is an occurrence exactly when the pattern says so (OccursOn), and the search
    // from a day finds the first occurrence on or after it, so the days between are none.
    while (i < count) {
        const CPartedDateTime d = day(i);
        if (m_endsOn != 0 && d.Value() > m_end) return;  // no day after the end occurs
        const CPartedDateTime next = m_pattern->NextOccurrence(start, d);
        if (!next.HasParts() || next.DayNumber() < d.DayNumber()) {
            // No occurrence ahead but the start, which the search falls back to: day by day.
            eachDay(i);
            return;
        }
        const long ahead = next.DayNumber() - firstDay;
        if (ahead >= count) return;
        i = static_cast<int>(ahead);
        const CPartedDateTime hit = day(i);
        if (m_endsOn != 0 && hit.Value() > m_end) return;
        if (m_pattern->IsOccurrence(hit, start)) out.push_back(i);
        ++i;
    }
}

void CReCurrence::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(1);
        ar.WriteInt(m_endsOn);
        ar.WriteInt(m_duration);
        ar.WriteDateTime(m_end);
        ar.WriteDateTime(m_start);
        ar.WriteDateTime(m_lastAccepted.Get());
        ar.WriteInt(m_pattern ? 1 : 0);
        if (m_pattern) {
            ar.WriteString(m_pattern->GetClassName());
            m_pattern->Serialize(ar);
        }
        return;
    }
    ar.ReadInt();
    m_endsOn = ar.ReadInt();
    m_duration = ar.ReadInt();
    m_end = ar.ReadDateTime();
    m_start = ar.ReadDateTime();
    m_lastAccepted.Set(ar.ReadDateTime());
    if (ar.ReadInt() == 0) {
        m_pattern.reset();
        return;
    }
    // Only the four pattern classes are ever written; any other name means the data is damaged.
    std::unique_ptr<CRePattern> pattern = CRePattern::CreateByClassName(ar.ReadString());
    if (!pattern) throw CArchiveException(CArchiveException::badFormat);
    pattern->Serialize(ar);
    m_pattern = std::move(pattern);
}
