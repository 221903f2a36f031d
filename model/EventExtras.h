#pragma once
// What an event carries beyond its record in the events file: its lasting identity, the fields
// other calendars exchange, further reminders and the changes to single occurrences of a
// series. The events file cannot hold any of it; the side store beside it keeps it by event id.
// An event without extras has none allocated, so calendars that use none pay nothing for them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OleDateTime.h"

// One occurrence of a series skipped or changed, named by the day it falls on by the series'
// own rule (a COleDateTime day number: the whole part of m_dt).
struct COccurrenceChange {
    int32_t day = 0;
    bool skipped = false;
    // Each field set replaces the series' own for this occurrence only.
    std::optional<COleDateTime> start;
    std::optional<int32_t> duration;  // seconds
    std::optional<std::string> name;
    std::optional<std::string> note;
    std::optional<std::string> location;

    bool operator==(const COccurrenceChange& other) const;
};

// Where one reminder of an event stands beyond what the record says: the record's own reminder
// while another of the same occurrence is still to come, and each further one. Named by its
// lead, so that leads added or removed meanwhile leave the others' answers as they were. It is
// this computer's own: never exchanged with other calendars.
struct CReminderAnswer {
    int32_t lead = 0;  // seconds
    // The latest occurrence this reminder was accepted for; invalid when none.
    COleDateTime accepted{0.0, COleDateTime::invalid};
    // While snoozed: the occurrence it reminds of and when it rings again; both invalid otherwise.
    COleDateTime snoozedFor{0.0, COleDateTime::invalid};
    COleDateTime snoozeTime{0.0, COleDateTime::invalid};

    bool IsSnoozed() const { return snoozedFor.IsValid(); }
    bool operator==(const CReminderAnswer& other) const;
};

struct CEventExtras {
    // Lasting identity: kept for the event's life, taken from the file it was imported from.
    std::string uid;
    int64_t created = 0;  // UTC, seconds since 1970; 0 when unknown
    int64_t lastModified = 0;  // UTC, seconds since 1970; 0 when unknown
    int32_t sequence = 0;

    std::string location;
    bool allDay = false;
    // The year a yearly event began (a birth year), 0 when none: the age or count reached on an
    // occurrence is its year minus this.
    int32_t sinceYear = 0;
    // Reminder leads in seconds beyond the first, which is the events file's remind-before.
    std::vector<int32_t> moreReminders;
    // How the reminders of the event were answered, where the record cannot say (EventReminders).
    std::vector<CReminderAnswer> reminderAnswers;
    // Skipped and changed occurrences, in day order, one per day.
    std::vector<COccurrenceChange> changes;
    // Extra occurrence starts of the series (iCalendar RDATE).
    std::vector<COleDateTime> moreOccurrences;
    // A recurrence rule the patterns cannot express, kept as it came (an RRULE value); when set,
    // the occurrences follow it rather than the record's pattern.
    std::string keptRule;
    // Properties and components of the event's VEVENT that are not understood, kept as their
    // iCalendar text and written back unchanged.
    std::string keptICalendar;

    // True when nothing here differs from an event that has no extras.
    bool IsEmpty() const;
    // The change recorded for the occurrence on day, or null.
    const COccurrenceChange* ChangeOn(int32_t day) const;
    // The change of the occurrence on day, made when there is none yet, kept in day order.
    COccurrenceChange& EditChangeOn(int32_t day);

    bool operator==(const CEventExtras& other) const;
    bool operator!=(const CEventExtras& other) const { return !(*this == other); }
};

// An event's extras as the event holds them: none allocated until some are set, copied whole
// with the event.
class CEventExtrasSlot {
public:
    CEventExtrasSlot() = default;
    CEventExtrasSlot(const CEventExtrasSlot& other)
        : m_extras(other.m_extras ? std::make_unique<CEventExtras>(*other.m_extras) : nullptr) {}
    CEventExtrasSlot(CEventExtrasSlot&&) noexcept = default;
    CEventExtrasSlot& operator=(const CEventExtrasSlot& other) {
        if (this != &other) m_extras = other.m_extras ? std::make_unique<CEventExtras>(*other.m_extras) : nullptr;
        return *this;
    }
    CEventExtrasSlot& operator=(CEventExtrasSlot&&) noexcept = default;

    const CEventExtras* Get() const { return m_extras.get(); }
    // Allocates empty extras when there are none yet.
    CEventExtras& Edit() {
        if (!m_extras) m_extras = std::make_unique<CEventExtras>();
        return *m_extras;
    }
    // Empty extras are freed rather than kept.
    void Set(const CEventExtras& extras) {
        if (extras.IsEmpty()) {
            m_extras.reset();
        } else {
            m_extras = std::make_unique<CEventExtras>(extras);
        }
    }
    void Clear() { m_extras.reset(); }
    // Takes extras allocated elsewhere as they are (a load's, read once and handed over).
    void Adopt(std::unique_ptr<CEventExtras> extras) { m_extras = std::move(extras); }

private:
    std::unique_ptr<CEventExtras> m_extras;
};
