#include "ReCurrence.h"

#include "Clock.h"

namespace {

// The calendar day of day with the time of day of time; invalid when either has no parts.
COleDateTime DayAtTimeOf(const COleDateTime& day, const COleDateTime& time) {
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), time.GetHour(), time.GetMinute(),
                        time.GetSecond());
}

}  // namespace

COleDateTime NextWholeMinute() {
    const COleDateTime later = Clock::Now() + COleDateTimeSpan(0L, 0, 1, 0);
    return COleDateTime(later.GetYear(), later.GetMonth(), later.GetDay(), later.GetHour(), later.GetMinute(), 0);
}

CReCurrence::CReCurrence() : m_start(NextWholeMinute()), m_end(m_start) {}

CReCurrence::CReCurrence(const CReCurrence& other)
    : m_start(other.m_start),
      m_endsOn(other.m_endsOn),
      m_end(other.m_end),
      m_pattern(other.m_pattern ? other.m_pattern->Clone() : nullptr),
      m_duration(other.m_duration),
      m_lastAccepted(other.m_lastAccepted) {}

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
    m_lastAccepted = COleDateTime();
    m_pattern.reset();
}

std::string CReCurrence::GetDescription() const {
    return m_pattern ? m_pattern->GetDescription() : std::string();
}

COleDateTime CReCurrence::NextOccurrence(const COleDateTime& from) const {
    const COleDateTime d = from.DateOnly();
    if (m_endsOn != 0 && d > m_end) return DayAtTimeOf(m_end, m_start);
    if (m_pattern) return DayAtTimeOf(m_pattern->NextOccurrence(m_start, from), m_start);
    return m_end;
}

void CReCurrence::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(1);
        ar.WriteInt(m_endsOn);
        ar.WriteInt(m_duration);
        ar.WriteDateTime(m_end);
        ar.WriteDateTime(m_start);
        ar.WriteDateTime(m_lastAccepted);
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
    m_lastAccepted = ar.ReadDateTime();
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
