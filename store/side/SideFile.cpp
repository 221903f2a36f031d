#include "SideFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>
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

void CSideFile::StartReading(const std::string& eventsPath) {
    m_readingPath = PathBeside(eventsPath);
    // The common case costs one stat: no SQLite and no thread for a folder without a store.
    if (!Exists(m_readingPath)) {
        m_reading = std::future<Reading>();
        return;
    }
    try {
        m_reading = std::async(std::launch::async, &CSideFile::Read, m_readingPath);
    } catch (const std::system_error&) {
        m_reading = std::future<Reading>();  // no thread to be had: Load reads it itself
    }
}

namespace {

// The ranges of event ids a large store is read in side by side: the one-time events' ids in a
// few equal parts (they are handed out one after another, so the parts hold about as many rows
// each), the repeating events' ids in one. Empty for a store small enough to read in one go.
std::vector<std::pair<int64_t, int64_t>> ReadingRanges(CSideStore& store) {
    constexpr uint32_t kOneTimeLast = 0x80000000u;
    constexpr int64_t kRowsPerPart = 16384;
    constexpr int64_t kMostParts = 3;
    std::vector<std::pair<int64_t, int64_t>> ranges;
    uint32_t low = 0, high = 0;
    if (!store.IdBounds(0, kOneTimeLast, low, high)) return ranges;
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    const int64_t parts = std::min<int64_t>(kMostParts, span / kRowsPerPart);
    if (parts < 2) return ranges;
    // Whatever lies outside the bounds (no row should) goes with the first and last parts.
    int64_t from = INT64_MIN;
    for (int64_t part = 1; part <= parts; ++part) {
        const int64_t to = part == parts ? int64_t(kOneTimeLast) : low + span * part / parts - 1;
        ranges.emplace_back(from, to);
        from = to + 1;
    }
    ranges.emplace_back(from, INT64_MAX);
    return ranges;
}

}  // namespace

CSideFile::Reading CSideFile::Read(const std::string& path) {
    Reading r;
    if (!Exists(path)) return r;
    r.exists = true;
    CSideStore store;
    r.opened = store.Open(path, false);
    if (r.opened != CSideStore::OpenResult::ok) return r;
    // A large store is read in parts, each on a connection and a thread of its own: SQLite's
    // walk over the rows is most of what a load with extras costs.
    const std::vector<std::pair<int64_t, int64_t>> ranges = ReadingRanges(store);
    if (ranges.empty()) {
        if (!store.ReadAll(r.rows)) return r;
    } else {
        std::vector<std::vector<CSideStore::LoadedRow>> parts(ranges.size());
        std::vector<std::future<bool>> others;
        for (size_t i = 1; i < ranges.size(); ++i) {
            const auto readPart = [&path, &ranges, &parts, i] {
                CSideStore part;
                return part.Open(path, false) == CSideStore::OpenResult::ok &&
                       part.ReadRange(ranges[i].first, ranges[i].second, parts[i]);
            };
            try {
                others.push_back(std::async(std::launch::async, readPart));
            } catch (const std::system_error&) {
                others.push_back(std::async(std::launch::deferred, readPart));  // read when waited for
            }
        }
        bool whole = store.ReadRange(ranges[0].first, ranges[0].second, parts[0]);
        for (std::future<bool>& f : others) whole = f.get() && whole;
        if (!whole) return r;
        size_t count = 0;
        for (const auto& part : parts) count += part.size();
        r.rows.reserve(count);
        for (auto& part : parts) std::move(part.begin(), part.end(), std::back_inserter(r.rows));
    }
    r.key = store.CalendarKey();
    r.read = true;
    return r;
}

void CSideFile::Load(const std::string& eventsPath, CEventList& list, bool applied) {
    m_rows.clear();
    m_present = false;
    m_untouchable = false;
    const std::string path = PathBeside(eventsPath);
    Reading r;
    if (m_reading.valid() && m_readingPath == path) {
        r = m_reading.get();
    } else {
        if (m_reading.valid()) m_reading.get();  // another path's, not wanted now
        r = Read(path);
    }
    if (!r.exists) return;
    m_present = true;
    if (r.opened == CSideStore::OpenResult::newer) {
        m_untouchable = true;
        return;
    }
    if (!r.read) return;
    {
        std::lock_guard<std::mutex> guard(m_keyLock);
        m_key = r.key;
    }
    m_rows.reserve(r.rows.size());
    for (const CSideStore::LoadedRow& row : r.rows) m_rows.push_back({row.eventId, row.recordKey, row.digest});
    if (applied) Apply(list, r.rows);
}

void CSideFile::Apply(CEventList& list, std::vector<CSideStore::LoadedRow>& rows) {
    if (rows.empty()) return;
    std::vector<CQvEvent*> events;
    events.reserve(list.GetCount());
    EachEvent(list, [&](CQvEvent& e) { events.push_back(&e); });
    // Each row belongs to one event at most (ids are unique across the list), so the threads
    // never hand out the same row, and each event is touched by one thread only.
    const auto applyRange = [&events, &rows](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            CQvEvent& e = *events[i];
            const auto [first, last] = RowsOf(rows, e.GetId());
            if (first == last) continue;
            const uint64_t key = ExtrasCodec::RecordKey(e);
            for (CSideStore::LoadedRow* row = first; row != last; ++row) {
                if (row->recordKey != key || !row->extras) continue;
                e.AdoptExtras(std::move(row->extras));
                break;
            }
        }
    };
    // The record keys are worked out byte by byte; for a large calendar they are most of the
    // time a load with extras takes.
    constexpr size_t kRowsPerThread = 16384;
    const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({4, hardware, rows.size() / kRowsPerThread + 1});
    const size_t share = (events.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    size_t from = share;
    for (; from < events.size() && helpers.size() + 1 < threads; from += share) {
        try {
            helpers.emplace_back(applyRange, from, std::min(from + share, events.size()));
        } catch (const std::system_error&) {
            break;  // the rest on this thread
        }
    }
    applyRange(0, std::min(share, events.size()));
    applyRange(from, events.size());
    for (std::thread& t : helpers) t.join();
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
