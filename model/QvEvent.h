#pragma once
// One calendar event: name, note, start, duration, remind-before lead, recurrence, type, sound
// and where its reminder stands.

#include <cstdint>
#include <string>
#include <vector>

#include "Archive.h"
#include "EventExtras.h"
#include "OleDateTime.h"
#include "ReCurrence.h"

class CEventType;

// Where events find their types by id or name. The event type list implements it; see
// SetEventTypeSource.
class IEventTypeSource {
public:
    virtual ~IEventTypeSource() = default;
    virtual bool LookupType(uint32_t id, CEventType& out) = 0;
    virtual bool FindTypeByName(const std::string& name, CEventType& out) = 0;
};

// Installs the function that yields the process's type source (called at each use, so the type
// list may be created on first request). Without one, no type is ever found.
void SetEventTypeSource(IEventTypeSource* (*provider)());

enum ReminderState : int32_t { kFinished = 0, kSnoozed = 1, kActive = 2 };

class CQvEvent {
public:
    CQvEvent();  // start: the next whole minute after now

    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    uint32_t GetTypeId() const { return m_typeId; }
    void SetTypeId(uint32_t id) { m_typeId = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& s) { m_name = s; }
    const std::string& GetNote() const { return m_note; }
    void SetNote(const std::string& s) { m_note = s; }
    const std::string& GetSound() const { return m_sound; }
    void SetSound(const std::string& s) { m_sound = s; }

    const COleDateTime& GetStart() const { return m_start; }
    // A snoozed event whose start changes becomes active again.
    void SetStart(const COleDateTime& time);
    int32_t GetDuration() const { return m_duration; }
    void SetDuration(int32_t seconds) { m_duration = seconds; }
    int32_t GetRemindBefore() const;
    void SetRemindBefore(int32_t seconds);
    const COleDateTimeSpan& GetRemindBeforeSpan() const { return m_remindBefore; }

    CReCurrence& GetRecurrence() { return m_recurrence; }
    const CReCurrence& GetRecurrence() const { return m_recurrence; }
    bool IsRecurring() const { return m_recurrence.HasPattern(); }

    int32_t GetState() const { return m_state; }
    const COleDateTime& GetSnoozeTime() const { return m_snoozeTime; }
    int32_t GetSnoozeInterval() const { return m_snoozeInterval; }
    int32_t GetEnabled() const { return m_enabled; }
    void SetEnabled(int32_t enabled) { m_enabled = enabled; }
    bool IsPopupOpen() const { return m_popupOpen != 0; }
    void SetPopupOpen() { m_popupOpen = 1; }
    void ClearPopupOpen() { m_popupOpen = 0; }

    // The recurrence's occurrence for from's day when recurring, else the start.
    COleDateTime GetOccurrence(const COleDateTime& from) const;
    // The same for a from whose parts are worked out already; the result comes with its parts.
    CPartedDateTime GetOccurrence(const CPartedDateTime& from) const;
    // Whether GetOccurrence(day) falls on day's calendar day; day must have parts.
    bool OccursOn(const CPartedDateTime& day) const;
    // Every occurrence on day's calendar day, in time order, appended to out: GetOccurrence(day)
    // alone, unless an occurrence of the series was moved onto a day it also occurs on.
    void OccurrencesOn(const CPartedDateTime& day, std::vector<CPartedDateTime>& out) const;
    // What one occurrence shows: the series' own fields unless a change of that occurrence
    // replaces them. The name carries the age or count a yearly event with a since-year reaches
    // that day ("Mum's birthday (65)").
    const COccurrenceChange* GetChangeOf(const COleDateTime& occurrence) const;
    std::string GetNameOn(const COleDateTime& occurrence) const;
    std::string GetNoteOn(const COleDateTime& occurrence) const;
    std::string GetLocationOn(const COleDateTime& occurrence) const;
    int32_t GetDurationOn(const COleDateTime& occurrence) const;
    // The age or count reached on the occurrence by a yearly event with a since-year; -1 when
    // it has none, or the occurrence comes before that year.
    int GetAgeOn(const COleDateTime& occurrence) const;
    bool IsAllDay() const { return m_extras.Get() && m_extras.Get()->allDay; }
    // The days of count consecutive calendar days from first's on which OccursOn holds, as
    // offsets from first (CReCurrence::OccurrenceDays for a series with nothing beside its
    // record). first must have parts.
    void OccurrenceDays(const CPartedDateTime& first, int count, std::vector<int>& out) const;
    // The snooze time when snoozed, else the occurrence minus remind before.
    COleDateTime GetReminderTime(const COleDateTime& from) const;
    bool IsDue(const COleDateTime& now) const;

    void Accept();
    void Unaccept();
    void Snooze(int32_t seconds);

    // Takes the defaults of the type with this id, or sets the type id to 0 when there is none.
    void ApplyType(uint32_t typeId);
    void ApplyTypeByName(const std::string& name);
    // The part of ApplyType that copies a found type's defaults.
    void TakeTypeDefaults(const CEventType& type);

    // What the events file cannot hold (kept in the side store); null when the event has none.
    const CEventExtras* GetExtras() const { return m_extras.Get(); }
    // The extras to change, allocated empty when there are none yet.
    CEventExtras& EditExtras() { return m_extras.Edit(); }
    // Empty extras are dropped rather than kept.
    void SetExtras(const CEventExtras& extras) { m_extras.Set(extras); }
    void ClearExtras() { m_extras.Clear(); }

    // Stores and reads the events file's record only; the extras are not part of it.
    void Serialize(CArchive& ar);
    // At least the size of the stored record (exact but for the pattern record, counted at its
    // largest), for reserving a buffer.
    size_t StoredSizeBound() const;

private:
    bool AnsweredByLastAccept(const COleDateTime& now, const COleDateTime& reminderTime) const;

    // What the walks over every event read (the day views, the due test) comes first, next to
    // the list's own links, so that each event costs as few cache lines as possible.
    CReCurrence m_recurrence;
    int32_t m_state = kActive;
    int32_t m_enabled = 1;
    int32_t m_popupOpen = 0;
    int32_t m_duration = 1800;
    COleDateTime m_start;
    COleDateTimeSpan m_remindBefore;
    COleDateTime m_snoozeTime;
    int32_t m_snoozeInterval = 0;
    uint32_t m_id = 0;
    uint32_t m_typeId = 0;
    std::string m_name;
    std::string m_note;
    std::string m_sound;
    CEventExtrasSlot m_extras;
};
