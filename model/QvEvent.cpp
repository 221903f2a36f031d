#include "QvEvent.h"

#include <atomic>

#include "Clock.h"
#include "EventType.h"
#include "ExtraOccurrences.h"

namespace {

std::atomic<IEventTypeSource* (*)()> g_typeSource{nullptr};

IEventTypeSource* TypeSource() {
    IEventTypeSource* (*provider)() = g_typeSource.load();
    return provider ? provider() : nullptr;
}

}  // namespace

void SetEventTypeSource(IEventTypeSource* (*provider)()) { g_typeSource.store(provider); }

// The series anchor and the event's start come from one reading of the clock, so the two
// cannot fall on either side of a minute.
CQvEvent::CQvEvent() { m_start = m_recurrence.GetStart(); }

void CQvEvent::SetStart(const COleDateTime& time) {
    if (m_state == kSnoozed && time != m_start) m_state = kActive;
    m_start = time;
}

int32_t CQvEvent::GetRemindBefore() const {
    const double seconds = m_remindBefore.m_span * 24 * 60 * 60 + 5.787037037037037e-6;
    // A damaged span beyond 32 bits gives what the x86 conversion gives (0x80000000) instead of
    // an undefined result.
    if (!(seconds > -2147483649.0 && seconds < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(seconds);
}

void CQvEvent::SetRemindBefore(int32_t seconds) { m_remindBefore = COleDateTimeSpan::FromSeconds(seconds); }

COleDateTime CQvEvent::GetOccurrence(const COleDateTime& from) const {
    if (const CEventExtras* x = m_extras.Get(); x && ExtraOccurrences::Shape(*this, *x)) {
        return ExtraOccurrences::Next(*this, *x, CPartedDateTime(from)).Value();
    }
    return IsRecurring() ? m_recurrence.NextOccurrence(from) : m_start;
}

CPartedDateTime CQvEvent::GetOccurrence(const CPartedDateTime& from) const {
    if (const CEventExtras* x = m_extras.Get(); x && ExtraOccurrences::Shape(*this, *x)) {
        return ExtraOccurrences::Next(*this, *x, from);
    }
    return IsRecurring() ? m_recurrence.NextOccurrence(from) : CPartedDateTime(m_start);
}

void CQvEvent::OccurrencesOn(const CPartedDateTime& day, std::vector<CPartedDateTime>& out) const {
    if (const CEventExtras* x = m_extras.Get(); x && ExtraOccurrences::Shape(*this, *x)) {
        ExtraOccurrences::AllOn(*this, *x, day, out);
    } else if (OccursOn(day)) {
        out.push_back(GetOccurrence(day));
    }
}

bool CQvEvent::OccursOn(const CPartedDateTime& day) const {
    if (const CEventExtras* x = m_extras.Get(); x && ExtraOccurrences::Shape(*this, *x)) {
        return ExtraOccurrences::On(*this, *x, day);
    }
    if (IsRecurring()) return m_recurrence.OccursOn(day);
    const CPartedDateTime start(m_start);
    return start.HasParts() && start.DayNumber() == day.DayNumber();
}

const COccurrenceChange* CQvEvent::GetChangeOf(const COleDateTime& occurrence) const {
    const CEventExtras* x = m_extras.Get();
    return x && IsRecurring() ? ExtraOccurrences::ChangeOf(*x, occurrence) : nullptr;
}

std::string CQvEvent::GetNameOn(const COleDateTime& occurrence) const {
    const COccurrenceChange* change = GetChangeOf(occurrence);
    std::string name = change && change->name ? *change->name : m_name;
    const int age = GetAgeOn(occurrence);
    if (age >= 1) name += " (" + std::to_string(age) + ")";
    return name;
}

std::string CQvEvent::GetNoteOn(const COleDateTime& occurrence) const {
    const COccurrenceChange* change = GetChangeOf(occurrence);
    return change && change->note ? *change->note : GetNote();
}

std::string CQvEvent::GetLocationOn(const COleDateTime& occurrence) const {
    const COccurrenceChange* change = GetChangeOf(occurrence);
    if (change && change->location) return *change->location;
    return m_extras.Get() ? m_extras.Get()->location : std::string();
}

int32_t CQvEvent::GetDurationOn(const COleDateTime& occurrence) const {
    const COccurrenceChange* change = GetChangeOf(occurrence);
    if (change && change->duration) return *change->duration;
    return IsRecurring() ? m_recurrence.GetDuration() : m_duration;
}

int CQvEvent::GetAgeOn(const COleDateTime& occurrence) const {
    const CEventExtras* x = m_extras.Get();
    if (!x || x->sinceYear == 0 || m_recurrence.GetPatternKind() != kYearly) return -1;
    const CPartedDateTime day(occurrence);
    if (!day.HasParts() || day.GetYear() < x->sinceYear) return -1;
    return day.GetYear() - x->sinceYear;
}

void CQvEvent::OccurrenceDays(const CPartedDateTime& first, int count, std::vector<int>& out) const {
    // Extras that leave the occurrences alone (an identity, a location) keep the series' own walk.
    const CEventExtras* x = GetExtras();
    if (IsRecurring() && (!x || !ExtraOccurrences::Shape(*this, *x))) {
        m_recurrence.OccurrenceDays(first, count, out);
        return;
    }
    const COleDateTime day0 = first.DateOnlyValue();
    for (int i = 0; i < count; ++i) {
        if (OccursOn(CPartedDateTime(day0 + COleDateTimeSpan(static_cast<double>(i))))) out.push_back(i);
    }
}

COleDateTime CQvEvent::GetReminderTime(const COleDateTime& from) const {
    if (m_state == kSnoozed) return m_snooze.Get().time;
    return GetOccurrence(from) - m_remindBefore;
}

bool CQvEvent::IsDue(const COleDateTime& now) const {
    // Only the record's own reminder's popup holds it back: a further one's may be up meanwhile.
    if (m_enabled == 0 || (m_popupOpen & 1) != 0 || m_state == kFinished) return false;
    // Occurrences that the extras add may lie past the series' end or beside a pattern that
    // cannot occur; their search says when none is left.
    const CEventExtras* x = m_extras.Get();
    const bool byExtras = x && ExtraOccurrences::Shape(*this, *x);
    // A series that cannot occur (a weekly one without days, a monthly one on day 0) has its
    // start as its "next occurrence", which would otherwise remind again after every Accept.
    if (!byExtras && !m_recurrence.CanOccur()) return false;
    const COleDateTime t = GetReminderTime(now);
    // An invalid reminder time compares as day 0 and would be due for ever.
    if (!t.IsValid()) return false;
    bool due = now > t;
    if (!(byExtras && m_state != kSnoozed) && m_recurrence.GetEndsOn() != 0 && now.DateOnly() > m_recurrence.GetEnd()) {
        due = false;
    }
    if (IsRecurring() && due && AnsweredByLastAccept(now, t)) due = false;
    return due;
}

// The last Accept answers the occurrence that was the coming one when it was given, if it was
// given on the reminder's day or later. Comparing its day with the reminder's day alone misses
// every Accept given on a later day, which a lead reaching back over midnight makes the usual
// case (a payment reminded a day ahead and accepted on its day): the reminder time stays on the
// day before all through the occurrence's day, so such an event came back at once after Accept.
bool CQvEvent::AnsweredByLastAccept(const COleDateTime& now, const COleDateTime& reminderTime) const {
    const COleDateTime& accepted = m_recurrence.GetLastAccepted();
    if (!accepted.IsValid()) return false;
    const CPartedDateTime acceptedDay(accepted), reminderDay(reminderTime);
    if (!acceptedDay.HasParts() || !reminderDay.HasParts() || acceptedDay.DayNumber() < reminderDay.DayNumber()) {
        return false;
    }
    const CPartedDateTime answered = GetOccurrence(acceptedDay), coming = GetOccurrence(CPartedDateTime(now));
    return answered.HasParts() && coming.HasParts() && answered.DayNumber() == coming.DayNumber();
}

void CQvEvent::Accept() {
    if (IsRecurring()) {
        m_recurrence.SetLastAccepted(Clock::Now());
        m_state = kActive;
    } else {
        m_state = kFinished;
        m_recurrence.SetLastAccepted(COleDateTime());
    }
}

void CQvEvent::Unaccept() {
    if (m_state != kFinished) return;
    m_state = kActive;
    // Taken back as a whole: each of its reminders rings again, also one answered before the end.
    if (const CEventExtras* x = m_extras.Get(); x && !x->reminderAnswers.empty()) {
        m_extras.Edit().reminderAnswers.clear();
    }
}

void CQvEvent::Snooze(int32_t seconds) {
    m_snooze.Set(CSnooze{Clock::Now() + COleDateTimeSpan::FromSeconds(seconds), seconds});
    m_state = kSnoozed;
}

void CQvEvent::TakeTypeDefaults(const CEventType& type) {
    if (type.GetUseStart() != 0) SetStart(type.GetStart());
    m_duration = type.GetDuration();
    SetRemindBefore(type.GetRemindBefore());
    SetSound(type.GetSound());
}

void CQvEvent::TakeTypePreset(const CTypePreset& preset) {
    if (preset.allDay) {
        EditExtras().allDay = true;
        SetStart(m_start.DateOnly());
        constexpr int32_t kDay = 86400;
        m_duration = m_duration <= kDay ? kDay : (m_duration + kDay - 1) / kDay * kDay;
        if (IsRecurring()) m_recurrence.SetDuration(m_duration);
    }
    COleDateTime::Parts first;
    if (preset.repeat < kDaily || preset.repeat > kYearly || IsRecurring() || !m_start.GetParts(first)) return;
    m_recurrence.SetPatternKind(preset.repeat);
    CRePattern* pattern = m_recurrence.GetPattern();
    if (auto* w = dynamic_cast<CWeeklyRePattern*>(pattern)) {
        w->SetDays(1 << (first.dayOfWeek - 1));
    } else if (auto* m = dynamic_cast<CMonthlyRePattern*>(pattern)) {
        m->SetMode(1);
        m->SetDayOfMonth(first.day);
    } else if (auto* y = dynamic_cast<CYearlyRePattern*>(pattern)) {
        y->SetMode(1);
        y->SetMonth(first.month);
        y->SetDayOfMonth(first.day);
    }
    m_recurrence.SetStart(m_start);
    m_recurrence.SetEnd(m_start);
    m_recurrence.SetDuration(m_duration);
}

void CQvEvent::ApplyType(uint32_t typeId) {
    CEventType type;
    IEventTypeSource* source = TypeSource();
    if (source && source->LookupType(typeId, type)) {
        m_typeId = typeId;
        TakeTypeDefaults(type);
        TakeTypePreset(type.GetPreset());
    } else {
        m_typeId = 0;
    }
}

void CQvEvent::ApplyTypeByName(const std::string& name) {
    CEventType type;
    IEventTypeSource* source = TypeSource();
    if (source && source->FindTypeByName(name, type)) {
        m_typeId = type.GetId();
        TakeTypeDefaults(type);
    } else {
        m_typeId = 0;
    }
}

size_t CQvEvent::StoredSizeBound() const {
    // Six ints; the recurrence's version, two ints, three dates and the pattern flag; the largest
    // pattern record (a class name of up to 17 letters, two versions, five ints); three strings
    // with length prefixes of up to 7 bytes; two dates, a span and the type id.
    constexpr size_t kFixed = 6 * 4 + (3 * 4 + 3 * 12 + 4) + (1 + 17 + 2 * 4 + 5 * 4) + 3 * 7 + 3 * 12 + 4;
    return kFixed + m_name.size() + m_noteAndSound.Note().size() + m_noteAndSound.Sound().size();
}

void CQvEvent::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(1);
        ar.WriteDword(m_id);
        ar.WriteInt(m_state);
        ar.WriteInt(m_snooze.Get().interval);
        ar.WriteInt(m_duration);
        ar.WriteInt(m_enabled);
        m_recurrence.Serialize(ar);
        ar.WriteString(m_name);
        ar.WriteString(m_noteAndSound.Note());
        ar.WriteString(m_noteAndSound.Sound());
        ar.WriteDateTime(m_snooze.Get().time);
        ar.WriteSpan(m_remindBefore);
        ar.WriteDateTime(m_start);
        ar.WriteDword(m_typeId);
        return;
    }
    ar.ReadInt();
    m_id = ar.ReadDword();
    m_state = ar.ReadInt();
    const int32_t snoozeInterval = ar.ReadInt();
    m_duration = ar.ReadInt();
    m_enabled = ar.ReadInt();
    m_recurrence.Serialize(ar);
    m_name = ar.ReadText();
    {
        const std::string note = ar.ReadText();
        m_noteAndSound.Assign(note, ar.ReadText());
    }
    m_snooze.Set(CSnooze{ar.ReadDateTime(), snoozeInterval});
    m_remindBefore = ar.ReadSpan();
    m_start = ar.ReadDateTime();
    m_typeId = ar.ReadDword();
    m_popupOpen = 0;
}
