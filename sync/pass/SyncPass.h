#pragma once
// One sync of the calendar with one CalDAV collection: what changed on the server since the last
// pass (sync-collection from the stored token, else the full getetag listing), what changed here
// (each event's text as it travels against the one at the last pass), and per event the
// three-way decision against the stored state. Nothing is lost: changes to different properties
// are merged, the same property changed on both sides keeps both versions (the server's on the
// event, the local one as a conflict copy, uploaded too), a deletion never beats an edit, and
// what Orlenta does not show goes back to the server as it came. Every write is conditional
// (If-Match, If-None-Match: *); one that finds the item changed meanwhile fetches it again and
// decides again.
//
// The pass changes the event list in memory and the account's state it is handed; the caller
// saves the events file and then the state (token last) only when the pass succeeded, so that a
// failed or cut pass leaves the calendar as it was, and the next pass, finding its own writes on
// the server, converges without duplicates.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "CalDavClient.h"
#include "EventJournal.h"
#include "ICalendarFile.h"
#include "SyncState.h"

class CEventList;

struct CSyncOptions {
    bool dryRun = false;  // decide and count, write nothing anywhere
    bool allowDeletions = false;  // go past the deletion guard
    // The events synced with other accounts, by UID: never sent to this one, nor taken from it.
    std::set<std::string> keptElsewhere;
    // The events made here that no account has yet go to this one (the first account's).
    bool takesNew = true;
};

struct CSyncReport {
    size_t sent = 0;  // items written to the server
    size_t received = 0;  // events added or changed here
    size_t deleted = 0;  // on either side
    size_t conflicts = 0;
    std::vector<std::string> conflictNames;  // the events kept twice, by name
    bool firstSync = false;  // no state yet for this collection
    // The deletion guard stopped the pass before it wrote anything; reason says why.
    bool stopped = false;
    std::string reason;  // why the pass failed or stopped
};

class CSyncPass {
public:
    // A conflict copy: the local version of an event changed on both sides, kept beside the
    // server's. Its UID is the original's with this and a digest of its text after it; its name
    // the original's with the name's ending.
    static constexpr const char* kConflictUid = "-conflict-";
    static constexpr const char* kConflictName = " (conflict copy)";

    // options: the calendar's types, for the events that come in. journal, when given, is told
    // every change the pass makes to events, for the caller to take back.
    CSyncPass(CCalDavClient& client, CEventList& events, ICalendarFile::ImportOptions options,
              CEventJournal* journal = nullptr);

    // Syncs account's collection; account and items (its stored state) come back as they are
    // to be stored. False when the pass failed or stopped (report.reason).
    bool Run(CSyncAccount& account, std::vector<CSyncItem>& items, const CSyncOptions& options, CSyncReport& report);

    // The text of an event as it travels: its iCalendar resource without the reminder's state.
    std::string TravellingText(const CQvEvent& event) const;

private:
    struct Server;
    struct Case;
    enum class Act;

    Act Decide(const Case& c) const;
    bool Settle(Case& c, int attempts, CSyncReport& report);
    bool Upload(Case& c, const std::string& body, bool asNew, CSyncReport& report, int attempts);
    bool ApplyHere(Case& c, const std::string& body, CSyncReport& report);
    bool KeepBoth(Case& c, CSyncReport& report, int attempts);
    std::string NewHref(const std::string& uid) const;
    std::string MasterOnly(const std::string& body) const;
    bool SameShown(const CQvEvent& local, const std::string& body) const;
    bool Refetch(Case& c);
    void Record(Case& c, const std::string& etag, const std::string& body);
    std::string Confirmed(const std::string& token);
    // The event list's changes, told to the journal.
    bool AddEvent(CQvEvent& event);
    bool ModifyEvent(uint32_t id, const CQvEvent& event);
    void RemoveEvent(uint32_t id);

    CCalDavClient& m_client;
    CEventList& m_events;
    ICalendarFile::ImportOptions m_options;
    CEventJournal* m_journal;
    std::string m_collection;
    std::vector<CSyncItem> m_out;
    std::string m_error;
};
