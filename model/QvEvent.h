#pragma once
// One calendar event: name, note, start, duration, remind-before lead, recurrence, type, sound
// and where its reminder stands.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Archive.h"
#include "EventExtras.h"
#include "NoteAndSound.h"
#include "OleDateTime.h"
#include "RareValue.h"
#include "ReCurrence.h"
#include "TypePreset.h"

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

// When a snoozed reminder comes back, and the interval it was snoozed for.
struct CSnooze {
    COleDateTime time;
    int32_t interval = 0;
};
inline bool IsBlank(const CSnooze& s) { return s.interval == 0 && IsBlank(s.time); }

class CQvEvent {
public:
    CQvEvent();  // start: the next whole minute after now

    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    uint32_t GetTypeId() const { return m_typeId; }
    void SetTypeId(uint32_t id) { m_typeId = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& s) { m_name = s; }
    // The note and the sound are kept in one block (see CNoteAndSound), so they are handed out
    // as copies.
    std::string GetNote() const { return std::string(m_noteAndSound.Note()); }
    void SetNote(std::string_view s) { m_noteAndSound.Assign(s, m_noteAndSound.Sound()); }
    std::string GetSound() const { return std::string(m_noteAndSound.Sound()); }
    void SetSound(std::string_view s) { m_noteAndSound.Assign(m_noteAndSound.Note(), s); }
    // The same without a copy, valid until the event changes: for walks over every event.
    std::string_view NoteView() const { return m_noteAndSound.Note(); }
    std::string_view SoundView() const { return m_noteAndSound.Sound(); }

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
    const COleDateTime& GetSnoozeTime() const { return m_snooze.Get().time; }
    int32_t GetSnoozeInterval() const { return m_snooze.Get().interval; }
    int32_t GetEnabled() const { return m_enabled; }
    void SetEnabled(int32_t enabled) { m_enabled = enabled; }
    // One flag per reminder of the event (0 the record's own, then the further ones in order,
    // up to 32): a popup of that reminder is open. In memory only.
    bool IsPopupOpen() const { return m_popupOpen != 0; }
    bool IsPopupOpen(int reminder) const { return (m_popupOpen & PopupBit(reminder)) != 0; }
    void SetPopupOpen(int reminder = 0) { m_popupOpen |= PopupBit(reminder); }
    void ClearPopupOpen(int reminder = 0) { m_popupOpen &= ~PopupBit(reminder); }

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
    // A snoozed reminder answered otherwise: the event waits for its reminder time again.
    void EndSnooze() {
        if (m_state == kSnoozed) m_state = kActive;
    }

    // Takes the defaults of the type with this id, its preset too (for a new event of the type),
    // or sets the type id to 0 when there is none.
    void ApplyType(uint32_t typeId);
    void ApplyTypeByName(const std::string& name);
    // The part of ApplyType that copies a found type's defaults.
    void TakeTypeDefaults(const CEventType& type);
    // A type's preset: all day (from the start's midnight, for whole days) and a repeat from the
    // start (its weekday, its day of the month, its date); a series the event has already stays.
    void TakeTypePreset(const CTypePreset& preset);

    // What the events file cannot hold (kept in the side store); null when the event has none.
    const CEventExtras* GetExtras() const { return m_extras.Get(); }
    // The extras to change, allocated empty when there are none yet.
    CEventExtras& EditExtras() { return m_extras.Edit(); }
    // Empty extras are dropped rather than kept.
    void SetExtras(const CEventExtras& extras) { m_extras.Set(extras); }
    void ClearExtras() { m_extras.Clear(); }
    // Takes extras allocated elsewhere as they are.
    void AdoptExtras(std::unique_ptr<CEventExtras> extras) { m_extras.Adopt(std::move(extras)); }

    // Stores and reads the events file's record only; the extras are not part of it.
    void Serialize(CArchive& ar);
    // At least the size of the stored record (exact but for the pattern record, counted at its
    // largest), for reserving a buffer.
    size_t StoredSizeBound() const;

private:
    static uint32_t PopupBit(int reminder) { return reminder >= 0 && reminder < 32 ? 1u << reminder : 0u; }
    bool AnsweredByLastAccept(const COleDateTime& now, const COleDateTime& reminderTime) const;

    // What the walks over every event read (the day views, the due test) comes first, next to
    // the list's own links, so that each event costs as few cache lines as possible.
    CReCurrence m_recurrence;
    int32_t m_state = kActive;
    int32_t m_enabled = 1;
    int32_t m_duration = 1800;
    uint32_t m_id = 0;
    uint32_t m_typeId = 0;
    uint32_t m_popupOpen = 0;  // PopupBit flags
    COleDateTime m_start;
    COleDateTimeSpan m_remindBefore;
    // Set only once the event was snoozed.
    CRareValue<CSnooze> m_snooze;
    std::string m_name;
    CNoteAndSound m_noteAndSound;
    CEventExtrasSlot m_extras;
};
