#pragma once
// What the CalDAV sync remembers in the side store: the accounts (collection, user name, where
// the password comes from, never the password itself) with their sync token and ctag, and per
// account each event as it was on both sides at the last sync. An item whose event is gone from
// the calendar is a local deletion the server has not been told of yet. An event is synced with
// the one account whose items hold it; one made here goes to the first account added.
//
// Every value goes through a prepared statement with bound parameters.

#include <string>
#include <vector>

#include "SideStore.h"

struct CSyncAccount {
    std::string collectionUrl;
    std::string user;
    std::string passwordFile;  // the file the password is read from each time
    std::string syncToken;
    std::string ctag;
};

struct CSyncItem {
    std::string uid;
    std::string href;  // the item's absolute URL
    std::string etag;
    std::string hash;  // of local, what "changed here" is measured against
    std::string base;  // the server's body at the last sync: the base of a merge
    std::string local;  // the event's text as it would travel, at the last sync
};

class CSyncState {
public:
    // Opens the side store beside the events file at eventsPath; forWriting makes it when
    // missing, else a missing store reads as one without accounts. False, with Error() saying
    // why, when it cannot be.
    bool Open(const std::string& eventsPath, bool forWriting = true);
    const std::string& Error() const { return m_error; }

    // In the order they were added.
    bool Accounts(std::vector<CSyncAccount>& out);
    // The account of collectionUrl; false when there is none (or on failure: see Error()).
    bool Find(const std::string& collectionUrl, CSyncAccount& out);
    bool Items(const std::string& collectionUrl, std::vector<CSyncItem>& out);

    // The account and all its items, replacing what was stored, in one transaction. formerUrl:
    // what the account was stored under until now (another spelling of its collection, or the
    // server's URL it was found from), removed with its items; its place in the order is kept.
    bool Save(const CSyncAccount& account, const std::vector<CSyncItem>& items, const std::string& formerUrl = {});
    // The account of collectionUrl forgotten with all its items, in one transaction; the events
    // stay in the calendar. No such account is no failure.
    bool Remove(const std::string& collectionUrl);

private:
    bool Fail(const char* what);

    CSideStore m_store;
    bool m_missing = false;  // opened only to read, and there is none
    std::string m_error;
};
