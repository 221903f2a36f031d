#pragma once
// The event list's link to the side store beside its events file: the extras of its events read
// after the events file and written around each save of it.
//
// The events file stays the truth for what it holds. A save writes the store first, adding the
// rows of the records as they are about to be saved beside the rows of the records the events
// file holds now, then replaces the events file, then drops the rows that belong to no saved
// record. A crash at any point leaves rows for every record of whichever events file is on
// disk; rows that belong to none are dropped, and an event without a row has nothing extra.
//
// A folder without a store stays without one, and no SQLite is opened for it, until some event
// has extras (an import from iCalendar brings UIDs; a location, a second reminder...): a
// calendar that uses nothing beyond the events file pays nothing for the store, in files or in
// time. Its events are named meanwhile by their id and record (EventIdentity::UidOf), which is
// the UID the store gives each of them for good when it is made; from then on every event added
// gets a UID of its own at once (CEventList::Add).

#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "SideStore.h"

class CEventList;

class CSideFile {
public:
    // The store's path beside the events file at eventsPath.
    static std::string PathBeside(const std::string& eventsPath);

    // Starts reading the store beside the events file at eventsPath on a thread of its own,
    // for the Load that follows the events file's read: the two reads then take the time of the
    // longer one rather than the sum. Without a store there is nothing to read and no thread.
    void StartReading(const std::string& eventsPath);
    // After a load of the events file at eventsPath into list (whose list-wide lock the caller
    // holds): each event whose record has a row takes its extras; the others have none. A
    // missing store reads as no extras at all. Takes what StartReading read for the same path,
    // or reads the store now.
    void Load(const std::string& eventsPath, CEventList& list, bool applied);

    // Before the events file at eventsPath is replaced by list's events (under its lock). False
    // when the store could not be written (told by AfterSave); the events file is saved all the
    // same, whose events then show without their extras rather than not at all.
    bool BeforeSave(const std::string& eventsPath, CEventList& list);
    // After the events file was replaced (saved) or not.
    void AfterSave(bool saved);

    // The key for the UIDs of new events: the store's, or one made now and stored with the store.
    std::string CalendarKey();
    // Whether the folder has a store (from the last load or save on): new events get UIDs then.
    bool InUse() const { return m_present && !m_untouchable; }

private:
    // A row the store holds.
    struct Stored {
        uint32_t eventId;
        uint64_t recordKey;
        uint64_t digest;
    };
    bool Fail(const std::string& path);

    // What a read of the store found.
    struct Reading {
        bool exists = false;
        CSideStore::OpenResult opened = CSideStore::OpenResult::missing;
        bool read = false;  // the rows and the key below were read whole
        std::string key;
        std::vector<CSideStore::LoadedRow> rows;
    };
    static Reading Read(const std::string& path);
    // Hands each event of list the extras of its row, on a few threads for a large calendar.
    static void Apply(CEventList& list, std::vector<CSideStore::LoadedRow>& rows);

    std::future<Reading> m_reading;  // started by StartReading, for m_readingPath
    std::string m_readingPath;

    CSideStore m_store;  // open from BeforeSave to AfterSave
    // The rows the store holds, in event id order: what a save need not write again, and what
    // it drops.
    std::vector<Stored> m_rows;
    // The row of each event as the save in progress left it, in the list's order.
    std::vector<Stored> m_saving;
    bool m_present = false;  // the store exists
    bool m_untouchable = false;  // a later version's store, left alone
    std::string m_failedPath;  // the store a save could not write, not told yet
    std::mutex m_keyLock;
    std::string m_key;
};
