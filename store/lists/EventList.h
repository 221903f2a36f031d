#pragma once
// Every event of the calendar: one-time events in a date index, recurring events in a plain list,
// ids unique across both. Shared by the user-interface thread and the checker thread.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFile.h"
#include "DateIndex.h"
#include "LoadReport.h"
#include "QvEvent.h"
#include "SideFile.h"
#include "ThreadSafeList.h"

class CEventList {
public:
    using RecurringList = CThreadSafeList<CQvEvent>;
    enum Sublist { kOneTime = 0, kRecurring = 1 };

    static constexpr uint32_t kOneTimeFirstId = 1;
    static constexpr uint32_t kOneTimeIdLimit = 0x80000000u;
    static constexpr uint32_t kRecurringFirstId = 0x80000001u;
    static constexpr uint32_t kRecurringIdLimit = 0xFFFFFFFFu;

    // The events file in the data folder.
    static constexpr const char* kFileName = "Evnt.est";

    CEventList();  // empty; LoadFile fills it

    // The list-wide lock: the one-time sublist's lock, then the recurring sublist's. Whoever needs
    // both sublists at once takes it; both locks are re-entrant.
    void Lock() const;
    void Unlock() const;

    // Holds the list-wide lock for a scope.
    class Guard {
    public:
        explicit Guard(const CEventList& list) : m_list(list) { m_list.Lock(); }
        ~Guard() { m_list.Unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const CEventList& m_list;
    };

    size_t GetCount() const;
    // Always assigns a new id, written into event too. An event with extras but no UID, or any
    // event once the calendar has a side store, gets a UID and its creation time, so that its
    // identity lasts from now on. The stored copy, or nullptr when refused.
    CQvEvent* Add(CQvEvent& event);
    // Stores event under id, moving it between the sublists when its recurrence changed; the id
    // stays. An event whose identity the caller left as stored counts as changed now when what
    // it says changed (EventIdentity::Touch). False when no event has the id.
    bool Modify(uint32_t id, const CQvEvent& event);
    bool Remove(uint32_t id);
    void RemoveAll();
    bool Lookup(uint32_t id, CQvEvent& out) const;
    // The stored event; valid only while the list-wide lock is held.
    CQvEvent* Find(uint32_t id);
    // Appends the events with an occurrence on day's calendar day: the one-time events of the day
    // in the order they were filed, then the recurring ones in list order. The pointers are valid
    // only while the list-wide lock is held.
    void GetEventsOnDate(const COleDateTime& day, std::vector<CQvEvent*>& out);

    // For whoever changed stored events in place: both sublists count as changed.
    void MarkChanged() {
        m_oneTime.MarkChanged();
        m_recurring.MarkChanged();
    }

    CDateIndex& OneTime() { return m_oneTime; }
    RecurringList& Recurring() { return m_recurring; }
    const CDateIndex& OneTime() const { return m_oneTime; }
    const RecurringList& Recurring() const { return m_recurring; }
    // The sublist's indexed read (its default event when out of range).
    CQvEvent GetAt(Sublist sublist, int index) const;

    // Both sublists in the list format, one-time first. Loading replaces both; false when either
    // met damaged data or, storing, when the archive failed. Nothing is taken from the bytes after
    // damage: the records read before it stay, and after damage in the one-time sublist the
    // recurring one stays empty. Ids come out unique across both sublists, and each sublist's
    // counter within its range and past the ids of its range in use.
    bool Serialize(CArchive& ar);

    // Writes the events file; failures are reported and leave the old file whole. Refused, with
    // a message, after a load that could not read the file whole and kept no copy of it. The
    // events' extras go to the side store beside it (see CSideFile), which is made only once
    // some event has extras.
    bool SaveFile();
    // Reads the events file into the list. A missing file is reported and may be created by the
    // next save. A file that exists but cannot be read whole (not a regular file, unreadable, a
    // foreign header, damage) is reported and, with writeDamagedCopy, kept aside as
    // "Evnt.est.damaged" before any save; without a copy the file is never saved over. A refused
    // file leaves the list as it was; a damaged one keeps what was read before the damage.
    // True only when the whole file was read. The events take their extras from the side store
    // beside the file, when there is one.
    bool LoadFile(bool writeDamagedCopy = true);
    const CLoadReport& LastLoad() const { return m_file.LastLoad(); }
    // False after a partial or refused load whose copy could not be kept or was not written.
    bool CanSaveFile() const { return m_file.CanSave(); }

    // The random key of the calendar, part of the UIDs of its new events: the side store's, or
    // one made now and kept there from the next save on.
    std::string CalendarKey() { return m_side.CalendarKey(); }

    // The header and body of the events file as it would be saved.
    std::string SaveToBytes();

private:
    // Modify's storing, under the list-wide lock.
    bool Store(uint32_t id, const CQvEvent& event);

    CDateIndex m_oneTime;
    RecurringList m_recurring;
    CDataFile m_file;
    CSideFile m_side;
};

// The process's event list, created (and loaded from the events file, keeping a damaged copy as
// KeepDamagedCopies says) on first call. Creating it also installs the event type list as the
// events' type source (see InstallEventTypeSource).
CEventList& GetEventList();
// Deletes the process's event list (exit sequence); the next GetEventList creates it anew.
void DeleteEventList();
