#include "SideFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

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

namespace {

// The rows of id in rows (in event id order), as a range.
template <typename Row>
std::pair<Row*, Row*> RowsOf(std::vector<Row>& rows, uint32_t id) {
    const auto byId = [](const Row& r, uint32_t wanted) { return r.eventId < wanted; };
    auto first = std::lower_bound(rows.begin(), rows.end(), id, byId);
    auto last = first;
    while (last != rows.end() && last->eventId == id) ++last;
    return {rows.data() + (first - rows.begin()), rows.data() + (last - rows.begin())};
}

}  // namespace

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

    m_rows.reserve(rows.size());
    for (const CSideStore::Row& row : rows) m_rows.push_back({row.eventId, row.recordKey, row.digest});
    if (!applied) return;
    EachEvent(list, [&](CQvEvent& e) {
        const auto [first, last] = RowsOf(rows, e.GetId());
        if (first == last) return;
        const uint64_t key = ExtrasCodec::RecordKey(e);
        for (CSideStore::Row* row = first; row != last; ++row) {
            if (row->recordKey != key) continue;
            // Moved, not copied: the rows go when the load ends.
            e.EditExtras() = std::move(row->extras);
            return;
        }
    });
    list.MarkChanged();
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
    for (Stored& s : m_rows) s.digest = 0;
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
    // A store this list did not load (made since, or the list was never loaded): its rows are
    // read before any is written over.
    const bool unknownRows = !m_present && Exists(path);
    if (!m_present && !unknownRows) {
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
    if (unknownRows) {
        std::vector<CSideStore::Row> keys;
        if (!m_store.ReadKeys(keys)) return Fail(path);
        m_rows.clear();
        for (const CSideStore::Row& row : keys) m_rows.push_back({row.eventId, row.recordKey, row.digest});
    }
    const std::string key = m_store.MakeCalendarKey(CalendarKey());
    if (key.empty()) return Fail(path);
    {
        std::lock_guard<std::mutex> guard(m_keyLock);
        m_key = key;
    }
    if (!m_store.Begin()) return Fail(path);
    m_saving.reserve(list.GetCount());
    bool ok = true;
    bool given = false;
    EachEvent(list, [&](CQvEvent& e) {
        if (!ok) return;
        const CEventExtras* extras = e.GetExtras();
        if (!extras || extras->uid.empty()) {
            // An event from before the store keeps the UID its exports gave it; when it was
            // made is not known.
            e.EditExtras().uid = EventIdentity::UidFromRecord(e);
            extras = e.GetExtras();
            given = true;
        }
        const Stored now{e.GetId(), ExtrasCodec::RecordKey(e), ExtrasCodec::Digest(*extras)};
        m_saving.push_back(now);
        const auto [first, last] = RowsOf(m_rows, now.eventId);
        bool exists = false;
        for (const Stored* s = first; s != last; ++s) {
            if (s->recordKey != now.recordKey) continue;
            if (s->digest == now.digest) return;
            exists = true;
        }
        ok = m_store.Put({now.eventId, now.recordKey, now.digest, *extras}, exists);
    });
    if (given) list.MarkChanged();
    if (!ok || !m_store.Commit()) return Fail(path);
    return true;
}

void CSideFile::AfterSave(bool saved) {
    if (!m_failedPath.empty()) {
        if (saved) MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, m_failedPath), MessageSink::Icon::error);
        m_failedPath.clear();
    }
    if (!m_store.IsOpen()) return;
    const auto byRow = [](const Stored& a, const Stored& b) {
        return a.eventId != b.eventId ? a.eventId < b.eventId : a.recordKey < b.recordKey;
    };
    std::sort(m_saving.begin(), m_saving.end(), byRow);
    if (!saved) {
        // The old events file stays, and so do its rows; the new ones wait beside them as
        // orphans for the next save to drop.
        for (const Stored& s : m_saving) m_rows.push_back(s);
        std::sort(m_rows.begin(), m_rows.end(), byRow);
        m_store.Close();
        m_saving.clear();
        return;
    }
    bool ok = m_store.Begin();
    for (const Stored& s : m_rows) {
        if (!ok) break;
        const auto [first, last] = RowsOf(m_saving, s.eventId);
        bool current = false;
        for (const Stored* c = first; c != last; ++c) current = current || c->recordKey == s.recordKey;
        if (!current) ok = m_store.Remove(s.eventId, s.recordKey);
    }
    // A failure here only leaves orphans, which a later save drops.
    if (ok) {
        m_store.Commit();
        m_rows.swap(m_saving);
    } else {
        m_store.Rollback();
        for (const Stored& s : m_saving) m_rows.push_back(s);
        std::sort(m_rows.begin(), m_rows.end(), byRow);
    }
    m_store.Close();
    m_saving.clear();
}
