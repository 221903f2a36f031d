#include "SideFile.h"

#include <sys/stat.h>

#include <filesystem>

#include "EventIdentity.h"
#include "EventList.h"
#include "ExtrasCodec.h"
#include "MessageSink.h"
#include "Strings.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Calls f on every event of both sublists.
template <typename F>
void EachEvent(CEventList& list, F f) {
    auto oneTime = list.OneTime().GetCursor();
    while (CQvEvent* e = oneTime.Next()) f(*e);
    auto recurring = list.Recurring().GetCursor();
    while (CQvEvent* e = recurring.Next()) f(*e);
}

}  // namespace

std::string CSideFile::PathBeside(const std::string& eventsPath) {
    return (std::filesystem::path(eventsPath).parent_path() / CSideStore::kFileName).string();
}

void CSideFile::Load(const std::string& eventsPath, CEventList& list, bool applied) {
    m_rows.clear();
    m_present = false;
    m_untouchable = false;
    const std::string path = PathBeside(eventsPath);
    // The common case costs one stat: no SQLite for a folder without a store.
    if (!Exists(path)) return;
    m_present = true;
    CSideStore store;
    const CSideStore::OpenResult opened = store.Open(path, false);
    if (opened == CSideStore::OpenResult::newer) {
        m_untouchable = true;
        return;
    }
    std::vector<CSideStore::Row> rows;
    if (opened != CSideStore::OpenResult::ok || !store.ReadAll(rows)) return;
    {
        std::lock_guard<std::mutex> guard(m_keyLock);
        m_key = store.CalendarKey();
    }
    store.Close();

    std::unordered_map<uint32_t, std::vector<CSideStore::Row*>> byId;
    byId.reserve(rows.size());
    for (CSideStore::Row& row : rows) {
        byId[row.eventId].push_back(&row);
        // The digest is worked out when a save compares, not here: most rows never change.
        m_rows[row.eventId].push_back({row.recordKey, 0});
    }
    if (!applied) return;
    EachEvent(list, [&](CQvEvent& e) {
        const auto it = byId.find(e.GetId());
        if (it == byId.end()) {
            e.ClearExtras();
            return;
        }
        const uint64_t key = ExtrasCodec::RecordKey(e);
        for (CSideStore::Row* row : it->second) {
            if (row->recordKey != key) continue;
            for (Stored& s : m_rows[e.GetId()]) {
                if (s.recordKey == key) s.digest = ExtrasCodec::Digest(row->extras);
            }
            e.SetExtras(row->extras);
            return;
        }
        e.ClearExtras();
    });
}

std::string CSideFile::CalendarKey() {
    std::lock_guard<std::mutex> guard(m_keyLock);
    if (m_key.empty()) m_key = EventIdentity::NewCalendarKey();
    return m_key;
}

bool CSideFile::Fail(const std::string& path) {
    m_store.Rollback();
    m_store.Close();
    // What the store holds is not known now: the next save writes every row again.
    for (auto& [id, stored] : m_rows) {
        for (Stored& s : stored) s.digest = 0;
    }
    m_saving.clear();
    // Told after the events file's save, and only when that went well: a folder that cannot be
    // written is told once, by the events file.
    m_failedPath = path;
    return false;
}

bool CSideFile::BeforeSave(const std::string& eventsPath, CEventList& list) {
    m_saving.clear();
    m_failedPath.clear();
    if (m_untouchable) return true;
    const std::string path = PathBeside(eventsPath);
    if (!m_present && !Exists(path)) {
        bool any = false;
        EachEvent(list, [&](CQvEvent& e) { any = any || e.GetExtras() != nullptr; });
        if (!any) return true;
    }
    const CSideStore::OpenResult opened = m_store.Open(path, true);
    if (opened == CSideStore::OpenResult::newer) {
        m_untouchable = true;
        return true;
    }
    if (opened != CSideStore::OpenResult::ok) return Fail(path);
    m_present = true;
    const std::string key = m_store.MakeCalendarKey(CalendarKey());
    if (key.empty()) return Fail(path);
    {
        std::lock_guard<std::mutex> guard(m_keyLock);
        m_key = key;
    }
    if (!m_store.Begin()) return Fail(path);
    bool ok = true;
    EachEvent(list, [&](CQvEvent& e) {
        if (!ok) return;
        const CEventExtras* extras = e.GetExtras();
        if (!extras || extras->uid.empty()) {
            // An event from before the store keeps the UID its exports gave it; when it was
            // made is not known.
            e.EditExtras().uid = EventIdentity::UidFromRecord(e);
            extras = e.GetExtras();
        }
        const uint64_t recordKey = ExtrasCodec::RecordKey(e);
        const uint64_t digest = ExtrasCodec::Digest(*extras);
        m_saving[e.GetId()] = recordKey;
        std::vector<Stored>& stored = m_rows[e.GetId()];
        for (Stored& s : stored) {
            if (s.recordKey != recordKey) continue;
            if (s.digest == digest) return;
            s.digest = 0;  // until the commit
            break;
        }
        if (!m_store.Put({e.GetId(), recordKey, *extras})) {
            ok = false;
            return;
        }
        bool known = false;
        for (Stored& s : stored) {
            if (s.recordKey == recordKey) {
                s.digest = digest;
                known = true;
            }
        }
        if (!known) stored.push_back({recordKey, digest});
    });
    if (!ok || !m_store.Commit()) return Fail(path);
    return true;
}

void CSideFile::AfterSave(bool saved) {
    if (!m_failedPath.empty()) {
        if (saved) MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, m_failedPath), MessageSink::Icon::error);
        m_failedPath.clear();
    }
    if (!m_store.IsOpen()) return;
    if (!saved) {
        // The old events file stays: its rows are kept, and the new ones wait as orphans.
        m_store.Close();
        m_saving.clear();
        return;
    }
    bool ok = m_store.Begin();
    for (auto it = m_rows.begin(); ok && it != m_rows.end();) {
        const auto saving = m_saving.find(it->first);
        std::vector<Stored>& stored = it->second;
        for (size_t i = 0; ok && i < stored.size();) {
            if (saving != m_saving.end() && stored[i].recordKey == saving->second) {
                ++i;
                continue;
            }
            ok = m_store.Remove(it->first, stored[i].recordKey);
            if (ok) stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(i));
        }
        it = stored.empty() ? m_rows.erase(it) : std::next(it);
    }
    // A failure here only leaves orphans, which the next save drops.
    if (ok) {
        m_store.Commit();
    } else {
        m_store.Rollback();
    }
    m_store.Close();
    m_saving.clear();
}
