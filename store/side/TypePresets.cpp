#include "TypePresets.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "SideFile.h"
#include "SqlQuery.h"
#include "SideStore.h"

namespace TypePresets {

namespace {

using Query = CSqlQuery;

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool Read(const std::string& eventsPath, std::vector<Entry>& out) {
    const std::string path = CSideFile::PathBeside(eventsPath);
    // The common case costs one stat: no SQLite for a folder without a store.
    if (!Exists(path)) return true;
    CSideStore store;
    const CSideStore::OpenResult opened = store.Open(path, false);
    // A store not brought up to date holds no presets yet; a later version's is not ours to read.
    if (opened == CSideStore::OpenResult::missing || opened == CSideStore::OpenResult::newer) return true;
    if (opened != CSideStore::OpenResult::ok) return false;
    if (!store.HoldsTypePresets()) return true;
    Query q(store.Handle(), "SELECT type_id, repeat, all_day FROM type_presets ORDER BY type_id");
    if (!q.Ok()) return false;
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        CTypePreset preset;
        const int64_t repeat = q.ColInt(1);
        preset.repeat = repeat >= kDaily && repeat <= kYearly ? static_cast<int>(repeat) : kNoPattern;
        preset.allDay = q.ColInt(2) != 0;
        out.emplace_back(static_cast<uint32_t>(q.ColInt(0)), preset);
    }
    return rc == SQLITE_DONE;
}

bool Write(const std::string& eventsPath, const std::vector<Entry>& entries) {
    const std::string path = CSideFile::PathBeside(eventsPath);
    const bool any = !entries.empty();
    if (!any && !Exists(path)) return true;
    CSideStore store;
    // With none to store, a store is neither made nor brought up to date: there is only what an
    // up-to-date one holds to clear.
    const CSideStore::OpenResult opened = store.Open(path, any);
    if (!any && (opened != CSideStore::OpenResult::ok || !store.HoldsTypePresets())) return true;
    // A later version's store is left alone.
    if (opened == CSideStore::OpenResult::newer) return true;
    if (opened != CSideStore::OpenResult::ok || !store.Begin()) return false;
    sqlite3* db = store.Handle();
    bool ok;
    {
        Query clear(db, "DELETE FROM type_presets");
        ok = clear.Ok() && clear.Step() == SQLITE_DONE;
    }
    for (const Entry& e : entries) {
        if (!ok) break;
        Query put(db, "INSERT OR REPLACE INTO type_presets(type_id, repeat, all_day) VALUES(?1, ?2, ?3)");
        ok = put.Ok();
        if (!ok) break;
        put.Int(1, e.first);
        put.Int(2, e.second.repeat);
        put.Int(3, e.second.allDay ? 1 : 0);
        ok = put.Step() == SQLITE_DONE;
    }
    if (!ok || !store.Commit()) {
        store.Rollback();
        return false;
    }
    return true;
}

}  // namespace TypePresets
