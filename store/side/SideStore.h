#pragma once
// The side store: a SQLite file in the data folder beside the events file, for what the events
// file cannot hold. The older program never looks at it. Its schema carries a version
// (PRAGMA user_version) and grows by migrations, each run once, in order, in a transaction of
// its own; later tables (the sync state of calendar accounts) come as further migrations.
//
// Every value goes through a prepared statement with bound parameters; the only SQL text run
// as is are the constant pragmas and migrations of this file.
//
// Rows are keyed by event id and the event's record key (ExtrasCodec::RecordKey): an id alone
// may name another event after a crash between the store's write and the events file's, as the
// list hands ids out again. Writes are meant to run under the data folder's lock.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EventExtras.h"

struct sqlite3;
struct sqlite3_stmt;

class CSideStore {
public:
    static constexpr const char* kFileName = "Orlenta.db";
    // The schema this build reads and writes.
    static int SchemaVersion();
    // Whether the open file's schema has the types' presets: a reader may open a store of an
    // earlier schema as it is.
    bool HoldsTypePresets() const;
    // The same for the order the sync accounts were added in.
    bool HoldsAccountOrder() const;

    // One event's extras as stored.
    struct Row {
        uint32_t eventId = 0;
        uint64_t recordKey = 0;
        uint64_t digest = 0;  // ExtrasCodec::Digest of extras, kept so a save need not compare them
        CEventExtras extras;
    };

    // One event's extras as a load reads them: allocated once, to be handed to the event as
    // they are.
    struct LoadedRow {
        uint32_t eventId = 0;
        uint64_t recordKey = 0;
        uint64_t digest = 0;
        std::unique_ptr<CEventExtras> extras;
    };

    enum class OpenResult { ok, missing, newer, failed };

    CSideStore() = default;
    ~CSideStore();
    CSideStore(const CSideStore&) = delete;
    CSideStore& operator=(const CSideStore&) = delete;

    // Opens the store at path in WAL mode. forWriting creates a missing file and brings an older
    // schema up to date; without it a missing file is missing and nothing is changed. newer: the
    // file comes from a later build, whose tables this one must not touch.
    OpenResult Open(const std::string& path, bool forWriting);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // What the last failure was, in words.
    const std::string& Error() const { return m_error; }

    // The calendar's key as stored; empty when there is none yet or on failure.
    std::string CalendarKey();
    // The same, storing proposal (a random one when empty) first when there is none: the store
    // must be open for writing.
    std::string MakeCalendarKey(const std::string& proposal);

    // Every row, in the order of event id and record key.
    bool ReadAll(std::vector<LoadedRow>& out);
    // The rows whose event id lies in [from, to], in the same order. Reads of disjoint ranges on
    // connections of their own may run side by side.
    bool ReadRange(int64_t from, int64_t to, std::vector<LoadedRow>& out);
    // The lowest and highest event id of the rows in [from, to]; false when there is none.
    bool IdBounds(uint32_t from, uint32_t to, uint32_t& lowest, uint32_t& highest);
    // The keys and digests of every row, in event id order (the extras left out).
    bool ReadKeys(std::vector<Row>& out);

    // A transaction around Put and Remove: all of them reach the file or none.
    bool Begin();
    bool Commit();
    void Rollback();
    // Stores row; with mayExist, replacing one with the same id and record key (without, there
    // must be none).
    bool Put(const Row& row, bool mayExist = true);
    bool Remove(uint32_t eventId, uint64_t recordKey);

    // The open database, for the tables of other parts (the sync state); null when closed.
    sqlite3* Handle() const { return m_db; }

private:
    // The statements a save runs once per event, prepared once per opening.
    enum class Kind { putRow, putChange, removeRow, removeChanges, count };
    sqlite3_stmt* Kept(Kind kind, const char* sql);
    bool Exec(const char* sql);
    bool Migrate();
    bool Fail(const char* what);

    sqlite3* m_db = nullptr;
    int m_version = 0;  // the open file's schema
    std::array<sqlite3_stmt*, static_cast<size_t>(Kind::count)> m_kept{};
    std::string m_error;
};
