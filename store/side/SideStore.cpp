/*
 * Keeps event extras in an SQLite database, one row for each pair of event id and record key, with
 * changes to single occurrences in a second table. Open checks the schema version and, for
 * writing, brings an older schema up to date before the tables are used. Reads pair rows with
 * their changes in one ordered walk; Put and Remove touch both tables with separate statements and
 * rely on the caller's Begin and Commit to make them one step. Lists are packed into little-endian
 * blobs, and the unsigned 64-bit keys are stored as signed integers with the same bits.
 */
#include "SideStore.h"

#include "EventIdentity.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace {

// Each entry brings the schema from its index to the next version. Never change one that has
// shipped: add another.
const char* const kMigrations[] = {
    // 0 -> 1: the calendar's own values and every event's extras.
    "CREATE TABLE calendar(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE event_extras("
    " event_id INTEGER NOT NULL, record_key INTEGER NOT NULL, digest INTEGER NOT NULL,"
    " uid TEXT NOT NULL, created INTEGER NOT NULL, last_modified INTEGER NOT NULL, sequence INTEGER NOT NULL,"
    " location TEXT NOT NULL, all_day INTEGER NOT NULL, since_year INTEGER NOT NULL,"
    " more_reminders BLOB, more_occurrences BLOB, kept_rule TEXT NOT NULL, kept_icalendar TEXT NOT NULL,"
    " PRIMARY KEY(event_id, record_key)) WITHOUT ROWID;"
    "CREATE TABLE occurrence_changes("
    " event_id INTEGER NOT NULL, record_key INTEGER NOT NULL, day INTEGER NOT NULL, skipped INTEGER NOT NULL,"
    " start REAL, start_status INTEGER, duration INTEGER, name TEXT, note TEXT, location TEXT,"
    " PRIMARY KEY(event_id, record_key, day)) WITHOUT ROWID;",
    // 1 -> 2: the sync state of calendar accounts (never a password), and per account what each
    // event was at the last sync on both sides.
    "CREATE TABLE sync_account(collection_url TEXT PRIMARY KEY NOT NULL, user TEXT NOT NULL,"
    " password_file TEXT NOT NULL, sync_token TEXT NOT NULL, ctag TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE sync_item(collection_url TEXT NOT NULL, uid TEXT NOT NULL, href TEXT NOT NULL,"
    " etag TEXT NOT NULL, hash TEXT NOT NULL, base TEXT NOT NULL, local TEXT NOT NULL,"
    " PRIMARY KEY(collection_url, uid)) WITHOUT ROWID;",
    // 2 -> 3: how each event's reminders were answered beyond what its record says.
    "ALTER TABLE event_extras ADD COLUMN reminder_answers BLOB;",
    // 3 -> 4: what a new event of a type starts with beyond the type file's defaults, by type id.
    "CREATE TABLE type_presets(type_id INTEGER PRIMARY KEY NOT NULL, repeat INTEGER NOT NULL,"
    " all_day INTEGER NOT NULL);",
    // 4 -> 5: the order the accounts were added in; the first takes the events made here.
    "ALTER TABLE sync_account ADD COLUMN position INTEGER NOT NULL DEFAULT 0;",
};
// The number of migrations is the schema version they lead to: five entries, indexed 0 to 4, take
// an empty store from 0 to 5. Adding an entry raises it by itself.
constexpr int kVersion = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);
// The schemas that brought the reminder answers and the types' presets.
constexpr int kAnswersVersion = 3;
// A store opened for reading is not migrated and may still be at schema 2, 3 or 4, so code that
// needs a later table or column has to ask for its version first.
constexpr int kTypePresetsVersion = 4;
constexpr int kAccountOrderVersion = 5;

// A prepared statement, finalized when it goes.
class Statement {
public:
    // A failed prepare leaves m_stmt null, so check Ok before binding or stepping.
    Statement(sqlite3* db, const char* sql) : m_owned(true) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    // A statement kept by the store for many uses: reset, not finalized, when this goes.
    explicit Statement(sqlite3_stmt* kept) : m_stmt(kept), m_owned(false) {}
    // A kept statement is reset so that it is ready for its next use and holds nothing open in the
    // database, and its bindings are cleared to free the copied texts. Kept can hand over null
    // after a failed prepare, hence the check; finalizing null does nothing.
    ~Statement() {
        if (m_owned) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    // A copy would finalize or reset the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

    // Parameters count from 1 while the result columns below count from 0, as SQLite has it.
    void Int(int i, int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void Real(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    void Text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so v may be a
        // temporary. An empty string has a non-null data pointer and is stored as an empty text,
        // which the NOT NULL columns accept.
        sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void Blob(int i, const std::string& v) {
        // An empty list is stored as NULL; ColBlob turns that back into an empty string, which
        // unpacks to an empty list.
        if (v.empty()) {
            sqlite3_bind_null(m_stmt, i);
        } else {
            sqlite3_bind_blob(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
    }
    void Null(int i) { sqlite3_bind_null(m_stmt, i); }
    int Step() { return sqlite3_step(m_stmt); }

    int64_t ColInt(int i) const { return sqlite3_column_int64(m_stmt, i); }
    double ColReal(int i) const { return sqlite3_column_double(m_stmt, i); }
    // Ask this before reading the value: SQLite reads a NULL number as 0, and its answer about the
    // type is not defined once a read has converted the value.
    bool ColNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }
    std::string ColText(int i) const {
        const unsigned char* p = sqlite3_column_text(m_stmt, i);
        // The size is asked for after the text, since fetching the text may convert the value and
        // change its length. Using the size rather than the terminator keeps zero bytes inside the
        // text.
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, i)))
                 : std::string();
    }
    std::string ColBlob(int i) const {
        const void* p = sqlite3_column_blob(m_stmt, i);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, i)))
                 : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_owned;
};

// The stored keys are unsigned 64-bit; SQLite's integers are signed.
int64_t Signed(uint64_t v) {
    // Copies the bits, so every key survives the round trip through Unsigned: 2^64 - 1 is stored
    // as -1, and 2^63 as the lowest signed value. The order of keys differs between the two forms,
    // which ReadRange has to respect.
    int64_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}
uint64_t Unsigned(int64_t v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Little-endian packings of the lists, whatever the host's order.
void PutLe(std::string& out, uint64_t v, int bytes) {
    // Lowest byte first: 0x01020304 in 4 bytes gives 04 03 02 01. Bits above the given number of
    // bytes are dropped.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint64_t GetLe(const std::string& in, size_t at, int bytes) {
    uint64_t v = 0;
    // The byte is made unsigned before it is widened; where char is signed, 0x80 would otherwise
    // fill all the higher bits with ones. There is no bounds check, so the caller makes sure that
    // at + bytes lies within the string.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

std::string PackLeads(const std::vector<int32_t>& leads) {
    std::string out;
    for (const int32_t v : leads) PutLe(out, static_cast<uint32_t>(v), 4);
    return out;
}
std::vector<int32_t> UnpackLeads(const std::string& in) {
    std::vector<int32_t> out;
    // Takes whole entries only: 10 bytes give two leads, and the last 2 bytes are ignored.
    for (size_t at = 0; at + 4 <= in.size(); at += 4) out.push_back(static_cast<int32_t>(GetLe(in, at, 4)));
    return out;
}

std::string PackTimes(const std::vector<COleDateTime>& times) {
    std::string out;
    for (const COleDateTime& t : times) {
        uint64_t bits;
        // The date is packed as the bits of its double, so it comes back exactly, without rounding
        // through text. With the status each time takes 8 + 4 = 12 bytes, the step UnpackTimes
        // uses.
        std::memcpy(&bits, &t.m_dt, sizeof bits);
        PutLe(out, bits, 8);
        PutLe(out, static_cast<uint32_t>(t.m_status), 4);
    }
    return out;
}
void PutTime(std::string& out, const COleDateTime& t) {
    uint64_t bits;
    std::memcpy(&bits, &t.m_dt, sizeof bits);
    PutLe(out, bits, 8);
    PutLe(out, static_cast<uint32_t>(t.m_status), 4);
}
// Reads the 12 bytes PutTime wrote from position at; the caller checks that they are there.
COleDateTime GetTime(const std::string& in, size_t at) {
    const uint64_t bits = GetLe(in, at, 8);
    double days;
    std::memcpy(&days, &bits, sizeof days);
    return COleDateTime(days, static_cast<COleDateTime::DateTimeStatus>(GetLe(in, at + 8, 4)));
}

// Each answer: its lead, then its accepted occurrence, snoozed occurrence and snooze time.
constexpr size_t kAnswerBytes = 4 + 3 * 12;
std::string PackAnswers(const std::vector<CReminderAnswer>& answers) {
    std::string out;
    for (const CReminderAnswer& a : answers) {
        PutLe(out, static_cast<uint32_t>(a.lead), 4);
        // The order here fixes the offsets in UnpackAnswers, so the two change together, and blobs
        // already stored keep the old order.
        for (const COleDateTime* t : {&a.accepted, &a.snoozedFor, &a.snoozeTime}) PutTime(out, *t);
    }
    return out;
}
std::vector<CReminderAnswer> UnpackAnswers(const std::string& in) {
    std::vector<CReminderAnswer> out;
    for (size_t at = 0; at + kAnswerBytes <= in.size(); at += kAnswerBytes) {
        CReminderAnswer a;
        // An answer is 40 bytes: the lead at 0, then three times of 12 bytes at 4, 16 and 28, the
        // last one ending at 40.
        a.lead = static_cast<int32_t>(GetLe(in, at, 4));
        a.accepted = GetTime(in, at + 4);
        a.snoozedFor = GetTime(in, at + 16);
        a.snoozeTime = GetTime(in, at + 28);
        out.push_back(a);
    }
    return out;
}

std::vector<COleDateTime> UnpackTimes(const std::string& in) {
    std::vector<COleDateTime> out;
    for (size_t at = 0; at + 12 <= in.size(); at += 12) {
        const uint64_t bits = GetLe(in, at, 8);
        double days;
        std::memcpy(&days, &bits, sizeof days);
        out.emplace_back(days, static_cast<COleDateTime::DateTimeStatus>(GetLe(in, at + 8, 4)));
    }
    return out;
}

}  // namespace

int CSideStore::SchemaVersion() { return kVersion; }

// Goes by the version Open found. After an opening for writing it is true, since the schema is
// then up to date; after one for reading the store may be older.
bool CSideStore::HoldsTypePresets() const { return m_version >= kTypePresetsVersion; }

bool CSideStore::HoldsAccountOrder() const { return m_version >= kAccountOrderVersion; }

CSideStore::~CSideStore() { Close(); }

sqlite3_stmt* CSideStore::Kept(Kind kind, const char* sql) {
    // The slot is a reference into m_kept, so the prepare below fills the store's own entry. The
    // SQL counts only when the slot is empty: each kind has to come with the same text every time.
    // After a failed prepare the slot stays null and the next call tries again.
    sqlite3_stmt*& slot = m_kept[static_cast<size_t>(kind)];
    if (!slot && m_db) sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
    return slot;
}

void CSideStore::Close() {
    // The kept statements belong to this connection, so they go before it, and the slots are
    // cleared so that a later Open prepares them afresh. Calling Close twice does no harm.
    for (sqlite3_stmt*& s : m_kept) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    // The v2 form accepts statements that are still alive, as in the error paths of Open that
    // close while a local Statement is in scope; SQLite frees the connection when the last of them
    // is finalized.
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool CSideStore::Fail(const char* what) {
    // Reads the connection's latest error, so call it before Close or any other SQLite call. It
    // returns false so that callers can return it directly or chain it with ||.
    m_error = std::string(what) + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
    return false;
}

bool CSideStore::Exec(const char* sql) {
    char* message = nullptr;
    // Runs all statements in sql, separated by semicolons, and stops at the first that fails.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    m_error = message ? message : "failed";
    sqlite3_free(message);
    return false;
}

CSideStore::OpenResult CSideStore::Open(const std::string& path, bool forWriting) {
    static const bool configured = [] {
        // SQLite takes global settings only before it is initialized, so this runs once, ahead of
        // the first connection. It turns off the memory statistics, which are kept under a lock.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
    Close();
    m_error.clear();
    // One connection per opening, used by one thread: SQLite's own locking of it would only cost.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX | (forWriting ? SQLITE_OPEN_CREATE : 0);
    // Without SQLITE_OPEN_CREATE an absent file fails with SQLITE_CANTOPEN, which a reader reports
    // as missing rather than failed.
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const bool missing = !forWriting && rc == SQLITE_CANTOPEN;
        // SQLite usually hands back a connection even when opening fails, which holds the message
        // and still has to be closed.
        Fail("cannot open");
        Close();
        return missing ? OpenResult::missing : OpenResult::failed;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Another process may be saving: wait for it rather than fail at once.
    sqlite3_busy_timeout(m_db, 10000);
    // WAL, and every commit on disk before the events file that refers to it is replaced.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;")) {
        Close();
        return OpenResult::failed;
    }
    int version = 0;
    {
        // The inner scope finalizes the query before a migration starts. A store just created
        // answers 0.
        Statement q(m_db, "PRAGMA user_version");
        if (!q.Ok() || q.Step() != SQLITE_ROW) {
            Fail("cannot read the schema version");
            Close();
            return OpenResult::failed;
        }
        version = static_cast<int>(q.ColInt(0));
    }
    // Checked before any table is touched: the meaning of a later schema is not known here, so the
    // store is closed without reading or writing its rows.
    if (version > kVersion) {
        m_error = "made by a later version (schema " + std::to_string(version) + ")";
        Close();
        return OpenResult::newer;
    }
    // A store from before the reminder answers reads as one without them: a reader must not
    // take it for missing, or the next save would write the events' extras over as none.
    if (version < kVersion && !(!forWriting && version >= kAnswersVersion - 1)) {
        // A reader gets here only with schema 0 or 1, since 2 and above are readable as they are,
        // and reports the store as missing without changing it. A writer gets here with any older
        // schema and migrates it, so schema 3 is read as 3 but written as 5.
        if (!forWriting || !Migrate()) {
            if (!forWriting) m_error = "not brought up to date yet";
            Close();
            return forWriting ? OpenResult::failed : OpenResult::missing;
        }
        version = kVersion;
    }
    m_version = version;
    return OpenResult::ok;
}

bool CSideStore::Migrate() {
    // One transaction for the check and the step: two processes opening a new store at once
    // must not both run a step.
    for (;;) {
        // Takes the write lock at once, so the version read below cannot change before the step
        // runs. A second process waits here and then finds the step already done.
        if (!Exec("BEGIN IMMEDIATE")) return false;
        int version = 0;
        {
            Statement q(m_db, "PRAGMA user_version");
            if (!q.Ok() || q.Step() != SQLITE_ROW) {
                Rollback();
                return Fail("cannot read the schema version");
            }
            version = static_cast<int>(q.ColInt(0));
        }
        // The loop ends here with an empty transaction: a new store makes five passes that each
        // run one step, and a sixth that finds version 5.
        if (version >= kVersion) return Exec("COMMIT");
        // The version is a number of ours, never input.
        const std::string bump = "PRAGMA user_version=" + std::to_string(version + 1);
        if (!Exec(kMigrations[version]) || !Exec(bump.c_str()) || !Exec("COMMIT")) {
            Rollback();
            return false;
        }
    }
}

std::string CSideStore::CalendarKey() {
    // An empty result stands for no connection, a failed query and no key stored alike.
    if (!m_db) return std::string();
    Statement q(m_db, "SELECT value FROM calendar WHERE name='key'");
    return q.Ok() && q.Step() == SQLITE_ROW ? q.ColText(0) : std::string();
}

std::string CSideStore::MakeCalendarKey(const std::string& proposal) {
    const std::string stored = CalendarKey();
    // A stored key wins over the proposal, since the UIDs made so far build on it.
    if (!stored.empty() || !m_db) return stored;
    Statement put(m_db, "INSERT OR IGNORE INTO calendar(name, value) VALUES('key', ?1)");
    if (!put.Ok()) return std::string();
    put.Text(1, proposal.empty() ? EventIdentity::NewCalendarKey() : proposal);
    if (put.Step() != SQLITE_DONE) return std::string();
    // Reads the key back instead of returning the proposal: if another process stored one in
    // between, INSERT OR IGNORE kept that one, and both go on with the same key.
    return CalendarKey();
}

bool CSideStore::ReadAll(std::vector<LoadedRow>& out) { return ReadRange(INT64_MIN, INT64_MAX, out); }

bool CSideStore::IdBounds(uint32_t from, uint32_t to, uint32_t& lowest, uint32_t& highest) {
    if (!m_db) return false;
    // Two walks down the primary key's tree, not a scan.
    Statement low(m_db, "SELECT min(event_id) FROM event_extras WHERE event_id BETWEEN ?1 AND ?2");
    Statement high(m_db, "SELECT max(event_id) FROM event_extras WHERE event_id BETWEEN ?1 AND ?2");
    if (!low.Ok() || !high.Ok()) return Fail("cannot read");
    for (Statement* q : {&low, &high}) {
        q->Int(1, from);
        q->Int(2, to);
        if (q->Step() != SQLITE_ROW) return Fail("cannot read");
    }
    // min over no rows still gives one row, holding NULL. This false means there are no ids in the
    // range and, unlike a failure, leaves m_error as it was.
    if (low.ColNull(0)) return false;
    lowest = static_cast<uint32_t>(low.ColInt(0));
    highest = static_cast<uint32_t>(high.ColInt(0));
    return true;
}

// Appends the rows with ids from from to to, both ends included. When it fails, rows read so far
// stay in out.
bool CSideStore::ReadRange(int64_t from, int64_t to, std::vector<LoadedRow>& out) {
    if (!m_db) return false;
    // A store from before the reminder answers has none to read.
    const bool answers = m_version >= kAnswersVersion;
    Statement q(m_db, answers ? "SELECT event_id, record_key, digest, uid, created, last_modified, sequence, location,"
                                " all_day, since_year, more_reminders, more_occurrences, kept_rule, kept_icalendar,"
                                " reminder_answers FROM event_extras"
                                " WHERE event_id BETWEEN ?1 AND ?2 ORDER BY event_id, record_key"
                              : "SELECT event_id, record_key, digest, uid, created, last_modified, sequence, location,"
                                " all_day, since_year, more_reminders, more_occurrences, kept_rule, kept_icalendar,"
                                " NULL FROM event_extras"
                                " WHERE event_id BETWEEN ?1 AND ?2 ORDER BY event_id, record_key");
    if (!q.Ok()) return Fail("cannot read");
    q.Int(1, from);
    q.Int(2, to);
    // No count first: counting walks the whole table once more, and the rows are small to move.
    const size_t first = out.size();
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        LoadedRow row;
        row.eventId = static_cast<uint32_t>(q.ColInt(0));
        row.recordKey = Unsigned(q.ColInt(1));
        row.digest = Unsigned(q.ColInt(2));
        row.extras = std::make_unique<CEventExtras>();
        CEventExtras& x = *row.extras;
        x.uid = q.ColText(3);
        x.created = q.ColInt(4);
        x.lastModified = q.ColInt(5);
        x.sequence = static_cast<int32_t>(q.ColInt(6));
        x.location = q.ColText(7);
        x.allDay = q.ColInt(8) != 0;
        x.sinceYear = static_cast<int32_t>(q.ColInt(9));
        x.moreReminders = UnpackLeads(q.ColBlob(10));
        x.moreOccurrences = UnpackTimes(q.ColBlob(11));
        x.keptRule = q.ColText(12);
        x.keptICalendar = q.ColText(13);
        // For an older store column 14 is the literal NULL, which unpacks to no answers, so both
        // queries share these column numbers.
        x.reminderAnswers = UnpackAnswers(q.ColBlob(14));
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return Fail("cannot read");

    // The changes come in the same order as the rows, so one walk pairs them.
    Statement c(m_db,
                "SELECT event_id, record_key, day, skipped, start, start_status, duration, name, note, location"
                " FROM occurrence_changes WHERE event_id BETWEEN ?1 AND ?2 ORDER BY event_id, record_key, day");
    if (!c.Ok()) return Fail("cannot read");
    c.Int(1, from);
    c.Int(2, to);
    size_t at = first;
    while ((rc = c.Step()) == SQLITE_ROW) {
        const uint32_t id = static_cast<uint32_t>(c.ColInt(0));
        const uint64_t key = Unsigned(c.ColInt(1));
        // In SQLite's order of the keys, which are signed there.
        while (at < out.size() &&
               (out[at].eventId < id || (out[at].eventId == id && Signed(out[at].recordKey) < Signed(key)))) {
            // The position only moves forward and stays on a match, as several days may belong to
            // one row. Keys 2^63 and 1 of one event come in that order, since the first is
            // negative in SQLite; an unsigned comparison would stop at 2^63 and drop the changes
            // of key 1.
            ++at;
        }
        if (at == out.size() || out[at].eventId != id || out[at].recordKey != key) continue;  // no row: dropped
        COccurrenceChange change;
        change.day = static_cast<int32_t>(c.ColInt(2));
        change.skipped = c.ColInt(3) != 0;
        if (!c.ColNull(4)) {
            change.start = COleDateTime(c.ColReal(4), static_cast<COleDateTime::DateTimeStatus>(c.ColInt(5)));
        }
        if (!c.ColNull(6)) change.duration = static_cast<int32_t>(c.ColInt(6));
        // NULL means the occurrence keeps the event's own value, while an empty text is a change
        // to empty, so the column is tested before it is read.
        if (!c.ColNull(7)) change.name = c.ColText(7);
        if (!c.ColNull(8)) change.note = c.ColText(8);
        if (!c.ColNull(9)) change.location = c.ColText(9);
        out[at].extras->changes.push_back(std::move(change));
    }
    if (rc != SQLITE_DONE) return Fail("cannot read");
    return true;
}

bool CSideStore::ReadKeys(std::vector<Row>& out) {
    if (!m_db) return false;
    // CSideFile finds the rows of an event by binary search on the id, so this order is needed.
    // The extras of these rows stay at their defaults.
    Statement q(m_db, "SELECT event_id, record_key, digest FROM event_extras ORDER BY event_id");
    if (!q.Ok()) return Fail("cannot read");
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        Row row;
        row.eventId = static_cast<uint32_t>(q.ColInt(0));
        row.recordKey = Unsigned(q.ColInt(1));
        row.digest = Unsigned(q.ColInt(2));
        out.push_back(std::move(row));
    }
    return rc == SQLITE_DONE || Fail("cannot read");
}

// Takes the write lock now, so any wait for another process comes here and not halfway through the
// writes.
bool CSideStore::Begin() { return m_db && (Exec("BEGIN IMMEDIATE") || Fail("cannot begin")); }

bool CSideStore::Commit() { return m_db && (Exec("COMMIT") || Fail("cannot commit")); }

void CSideStore::Rollback() {
    // SQLite ends the transaction by itself after some errors. A ROLLBACK would then fail and
    // replace the message of the real failure in m_error.
    if (m_db && !sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
}

bool CSideStore::Put(const Row& row, bool mayExist) {
    // An existing row goes first, together with its changes: if days 3 and 5 were stored and only
    // 5 is left, day 3 would otherwise stay. With mayExist false a row already there makes the
    // plain INSERT fail on its primary key.
    if (!m_db || (mayExist && !Remove(row.eventId, row.recordKey))) return false;
    const CEventExtras& x = row.extras;
    Statement put(Kept(Kind::putRow,
                       "INSERT INTO event_extras(event_id, record_key, digest, uid, created, last_modified, sequence,"
                       " location, all_day, since_year, more_reminders, more_occurrences, kept_rule, kept_icalendar,"
                       " reminder_answers) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)"));
    if (!put.Ok()) return Fail("cannot write");
    put.Int(1, row.eventId);
    put.Int(2, Signed(row.recordKey));
    put.Int(3, Signed(row.digest));
    put.Text(4, x.uid);
    put.Int(5, x.created);
    put.Int(6, x.lastModified);
    put.Int(7, x.sequence);
    put.Text(8, x.location);
    put.Int(9, x.allDay ? 1 : 0);
    put.Int(10, x.sinceYear);
    put.Blob(11, PackLeads(x.moreReminders));
    put.Blob(12, PackTimes(x.moreOccurrences));
    put.Text(13, x.keptRule);
    put.Text(14, x.keptICalendar);
    put.Blob(15, PackAnswers(x.reminderAnswers));
    if (put.Step() != SQLITE_DONE) return Fail("cannot write");
    // Without changes the second statement is not even prepared.
    if (x.changes.empty()) return true;

    Statement change(
        Kept(Kind::putChange,
             "INSERT OR REPLACE INTO occurrence_changes(event_id, record_key, day, skipped, start,"
             " start_status, duration, name, note, location) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
    if (!change.Ok()) return Fail("cannot write");
    for (const COccurrenceChange& c : x.changes) {
        // A statement that has been stepped takes no new bindings until it is reset. For two
        // changes of the same day the later one replaces the earlier, as the day is part of the
        // primary key.
        sqlite3_reset(change.get());
        sqlite3_clear_bindings(change.get());
        change.Int(1, row.eventId);
        change.Int(2, Signed(row.recordKey));
        change.Int(3, c.day);
        change.Int(4, c.skipped ? 1 : 0);
        if (c.start) {
            change.Real(5, c.start->m_dt);
            change.Int(6, c.start->m_status);
        } else {
            // Unset fields are stored as NULL, which ReadRange turns back into unset ones.
            change.Null(5);
            change.Null(6);
        }
        if (c.duration) {
            change.Int(7, *c.duration);
        } else {
            change.Null(7);
        }
        if (c.name) {
            change.Text(8, *c.name);
        } else {
            change.Null(8);
        }
        if (c.note) {
            change.Text(9, *c.note);
        } else {
            change.Null(9);
        }
        if (c.location) {
            change.Text(10, *c.location);
        } else {
            change.Null(10);
        }
        if (change.Step() != SQLITE_DONE) return Fail("cannot write");
    }
    return true;
}

bool CSideStore::Remove(uint32_t eventId, uint64_t recordKey) {
    if (!m_db) return false;
    // The schema has no foreign keys, so the changes have to be deleted by a statement of their
    // own. Deleting nothing also ends in SQLITE_DONE, so removing an absent row succeeds.
    for (const auto& [kind, sql] :
         {std::pair<Kind, const char*>{Kind::removeRow, "DELETE FROM event_extras WHERE event_id=?1 AND record_key=?2"},
          {Kind::removeChanges, "DELETE FROM occurrence_changes WHERE event_id=?1 AND record_key=?2"}}) {
        Statement del(Kept(kind, sql));
        if (!del.Ok()) return Fail("cannot write");
        del.Int(1, eventId);
        del.Int(2, Signed(recordKey));
        if (del.Step() != SQLITE_DONE) return Fail("cannot write");
    }
    return true;
}
