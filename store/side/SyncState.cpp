/*
 * Keeps the sync's accounts and items in two SQLite tables, sync_account and sync_item, linked by
 * collection_url. Open comes first and decides the mode: with m_missing set, the reads and Remove
 * return early as if the tables were empty. Reads run one prepared statement and turn its rows
 * into structs; Save and Remove change both tables inside one transaction of m_store. Failures end
 * as text in m_error, taken from SQLite through Fail or copied from the store.
 */
#include "SyncState.h"

#include <sqlite3.h>

#include "SideFile.h"
#include "SqlQuery.h"

namespace {

using Query = CSqlQuery;

// The order of these columns is what AccountFrom's indices count on: change both together.
constexpr const char* kAccountColumns =
    "SELECT collection_url, user, password_file, sync_token, ctag FROM sync_account";

CSyncAccount AccountFrom(const Query& q) {
    return {q.ColText(0), q.ColText(1), q.ColText(2), q.ColText(3), q.ColText(4)};
}

}  // namespace

// sqlite3_errmsg describes the connection's most recent call, so this must run before a rollback
// or another statement.
bool CSyncState::Fail(const char* what) {
    sqlite3* db = m_store.Handle();
    m_error = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "the side store is not open");
    return false;
}

// A missing store counts as success and is remembered in m_missing; newer and failed both give
// false with the store's own words.
bool CSyncState::Open(const std::string& eventsPath, bool forWriting) {
    const CSideStore::OpenResult opened = m_store.Open(CSideFile::PathBeside(eventsPath), forWriting);
    m_missing = opened == CSideStore::OpenResult::missing;
    if (opened == CSideStore::OpenResult::ok || m_missing) return true;
    m_error = m_store.Error();
    return false;
}

// Rows are appended to out, which is not cleared first; after a failure it may hold the rows read
// so far.
bool CSyncState::Accounts(std::vector<CSyncAccount>& out) {
    if (m_missing) return true;
    if (!m_store.Handle()) return Fail("cannot read the accounts");
    // An earlier store, opened to read only, has its accounts in no order of their own.
    const char* order = m_store.HoldsAccountOrder() ? " ORDER BY position, collection_url" : " ORDER BY collection_url";
    Query q(m_store.Handle(), (std::string(kAccountColumns) + order).c_str());
    if (!q.Ok()) return Fail("cannot read the accounts");
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) out.push_back(AccountFrom(q));
    // The loop also ends on an error, so only SQLITE_DONE means the list is whole.
    return rc == SQLITE_DONE || Fail("cannot read the accounts");
}

// False has two meanings, so m_error is cleared first: false with an empty Error() means there is
// no such account.
bool CSyncState::Find(const std::string& collectionUrl, CSyncAccount& out) {
    m_error.clear();
    if (m_missing) return false;
    if (!m_store.Handle()) return Fail("cannot read the account");
    Query q(m_store.Handle(), (std::string(kAccountColumns) + " WHERE collection_url=?1").c_str());
    if (!q.Ok()) return Fail("cannot read the account");
    q.Text(1, collectionUrl);
    const int rc = q.Step();
    if (rc == SQLITE_ROW) {
        out = AccountFrom(q);
        return true;
    }
    return rc == SQLITE_DONE ? false : Fail("cannot read the account");
}

bool CSyncState::Items(const std::string& collectionUrl, std::vector<CSyncItem>& out) {
    if (m_missing) return true;
    if (!m_store.Handle()) return Fail("cannot read the sync state");
    Query q(m_store.Handle(),
            "SELECT uid, href, etag, hash, base, local FROM sync_item WHERE collection_url=?1 ORDER BY uid");
    if (!q.Ok()) return Fail("cannot read the sync state");
    q.Text(1, collectionUrl);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW)
        out.push_back({q.ColText(0), q.ColText(1), q.ColText(2), q.ColText(3), q.ColText(4), q.ColText(5)});
    return rc == SQLITE_DONE || Fail("cannot read the sync state");
}

// The account must be written before its former row is deleted, because the insert reads the
// position from that row.
bool CSyncState::Save(const CSyncAccount& account, const std::vector<CSyncItem>& items, const std::string& formerUrl) {
    if (!m_store.Begin()) {
        m_error = m_store.Error();
        return false;
    }
    sqlite3* db = m_store.Handle();
    // Fail comes before Rollback, which would replace SQLite's message.
    auto failed = [&](const char* what) {
        Fail(what);
        m_store.Rollback();
        return false;
    };
    {
        // With positions 1, 2 and 3 stored, an account saved again or renamed from the one at 2
        // keeps 2, and a new one gets 4. In an empty table MAX is NULL, so the first gets 1. If
        // both URLs have rows, the lower position wins.
        Query put(db,
                  "INSERT OR REPLACE INTO sync_account(collection_url, user, password_file, sync_token, ctag, position)"
                  " VALUES(?1, ?2, ?3, ?4, ?5, COALESCE((SELECT MIN(position) FROM sync_account"
                  " WHERE collection_url IN (?1, ?6)), (SELECT COALESCE(MAX(position), 0) + 1 FROM sync_account)))");
        if (!put.Ok()) return failed("cannot write the account");
        put.Text(1, account.collectionUrl);
        put.Text(2, account.user);
        put.Text(3, account.passwordFile);
        put.Text(4, account.syncToken);
        put.Text(5, account.ctag);
        put.Text(6, formerUrl.empty() ? account.collectionUrl : formerUrl);
        if (put.Step() != SQLITE_DONE) return failed("cannot write the account");
    }
    // Without the second test, saving under an unchanged URL would delete the row just written.
    if (!formerUrl.empty() && formerUrl != account.collectionUrl) {
        Query gone(db, "DELETE FROM sync_account WHERE collection_url=?1");
        if (!gone.Ok()) return failed("cannot write the account");
        gone.Text(1, formerUrl);
        if (gone.Step() != SQLITE_DONE) return failed("cannot write the account");
    }
    // Clearing first is what drops items no longer in the list, under the new URL as well as the
    // former one.
    for (const std::string& url : {account.collectionUrl, formerUrl}) {
        Query clear(db, "DELETE FROM sync_item WHERE collection_url=?1");
        if (!clear.Ok()) return failed("cannot write the sync state");
        clear.Text(1, url);
        if (clear.Step() != SQLITE_DONE) return failed("cannot write the sync state");
    }
    for (const CSyncItem& item : items) {
        Query put(db,
                  "INSERT OR REPLACE INTO sync_item(collection_url, uid, href, etag, hash, base, local)"
                  " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        if (!put.Ok()) return failed("cannot write the sync state");
        put.Text(1, account.collectionUrl);
        put.Text(2, item.uid);
        put.Text(3, item.href);
        put.Text(4, item.etag);
        put.Text(5, item.hash);
        put.Text(6, item.base);
        put.Text(7, item.local);
        if (put.Step() != SQLITE_DONE) return failed("cannot write the sync state");
    }
    // A commit that fails can leave the transaction open, hence the rollback; the error is copied
    // before it.
    if (!m_store.Commit()) {
        m_error = m_store.Error();
        m_store.Rollback();
        return false;
    }
    return true;
}

// A DELETE that matches no row still ends in SQLITE_DONE, so an unknown URL succeeds.
bool CSyncState::Remove(const std::string& collectionUrl) {
    if (m_missing) return true;
    if (!m_store.Begin()) {
        m_error = m_store.Error();
        return false;
    }
    for (const char* sql :
         {"DELETE FROM sync_item WHERE collection_url=?1", "DELETE FROM sync_account WHERE collection_url=?1"}) {
        Query drop(m_store.Handle(), sql);
        if (drop.Ok()) drop.Text(1, collectionUrl);
        if (!drop.Ok() || drop.Step() != SQLITE_DONE) {
            Fail("cannot remove the account");
            m_store.Rollback();
            return false;
        }
    }
    if (!m_store.Commit()) {
        m_error = m_store.Error();
        m_store.Rollback();
        return false;
    }
    return true;
}
