#include "EventList.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "AtomicFile.h"
#include "DataFolder.h"
#include "EventIdentity.h"
#include "EventTypeList.h"

namespace {

const char kMagic[] = "KAVROLE";
constexpr uint16_t kVersion = 0x0100;
// The magic with its length byte and the version.
constexpr size_t kHeaderSize = 10;

}  // namespace

CEventList::CEventList()
    : m_oneTime(kOneTimeFirstId, kOneTimeIdLimit), m_recurring(kRecurringFirstId, kRecurringIdLimit) {}

void CEventList::Lock() const {
    m_oneTime.Lock();
    m_recurring.Lock();
}

void CEventList::Unlock() const {
    m_oneTime.Unlock();
    m_recurring.Unlock();
}

size_t CEventList::GetCount() const {
    Guard guard(*this);
    return m_oneTime.GetCount() + m_recurring.GetCount();
}

CQvEvent* CEventList::Add(CQvEvent& event) {
    const CEventExtras* extras = event.GetExtras();
    if (extras ? extras->uid.empty() : m_side.InUse()) {
        EventIdentity::GiveNew(event.EditExtras(), m_side.CalendarKey(), EventIdentity::NowUtc());
    }
    // One sublist is touched, so its own lock is enough; the caller's lock (if any) still holds.
    if (event.IsRecurring()) return m_recurring.Add(event, true);
    return m_oneTime.Add(event, true);
}

bool CEventList::Modify(uint32_t id, const CQvEvent& event) {
    Guard guard(*this);
    const CQvEvent* stored = m_oneTime.Find(id);
    if (!stored) stored = m_recurring.Find(id);
    if (stored && stored->GetExtras() && event.GetExtras()) {
        CQvEvent touched(event);
        EventIdentity::Touch(*stored, touched, EventIdentity::NowUtc());
        return Store(id, touched);
    }
    return Store(id, event);
}

bool CEventList::Store(uint32_t id, const CQvEvent& event) {
    const bool storedRecurs = m_oneTime.Find(id) == nullptr;
    if (storedRecurs && m_recurring.Find(id) == nullptr) return false;
    if (storedRecurs == event.IsRecurring()) {
        return storedRecurs ? m_recurring.Modify(id, event) : m_oneTime.Modify(id, event);
    }
    // Copied first: event may be the stored element that is about to be removed.
    CQvEvent moved(event);
    moved.SetId(id);
    // Added before the old copy goes, so a refused add loses nothing.
    if (storedRecurs) {
        if (!m_oneTime.Add(moved, false)) return false;
        m_recurring.Remove(id);
    } else {
        if (!m_recurring.Add(moved, false)) return false;
        m_oneTime.Remove(id);
    }
    return true;
}

bool CEventList::Remove(uint32_t id) {
    Guard guard(*this);
    return m_oneTime.Remove(id) || m_recurring.Remove(id);
}

void CEventList::RemoveAll() {
    Guard guard(*this);
    m_oneTime.RemoveAll();
    m_recurring.RemoveAll();
}

bool CEventList::Lookup(uint32_t id, CQvEvent& out) const {
    Guard guard(*this);
    return m_oneTime.Lookup(id, out) || m_recurring.Lookup(id, out);
}

CQvEvent* CEventList::Find(uint32_t id) {
    Guard guard(*this);
    if (CQvEvent* e = m_oneTime.Find(id)) return e;
    return m_recurring.Find(id);
}

void CEventList::GetEventsOnDate(const COleDateTime& day, std::vector<CQvEvent*>& out) {
    // A recurring event is on the day when its occurrence for the day has the day's year and
    // day of the year, that is, the same day count (OccursOn). The day's parts are worked out
    // once for all the events.
    const CPartedDateTime wanted(day);
    if (!wanted.HasParts()) return;
    wanted.Year();  // the civil date converted once here rather than in every event's copy of the day
    Guard guard(*this);
    m_oneTime.GetOnDate(day, out);
    auto cursor = m_recurring.GetCursor();
    while (CQvEvent* e = cursor.Next()) {
        if (e->OccursOn(wanted)) out.push_back(e);
    }
}

CQvEvent CEventList::GetAt(Sublist sublist, int index) const {
    return sublist == kRecurring ? m_recurring.GetAt(index) : m_oneTime.GetAt(index);
}

bool CEventList::Serialize(CArchive& ar) {
    Guard guard(*this);
    if (ar.IsStoring()) return m_oneTime.Store(ar) && m_recurring.Store(ar);
    // Emptied first: the one-time records must not be compared with what was there before.
    m_recurring.RemoveAll();
    RecurringList::LoadedIds oneTimeIds, recurringIds;
    const bool oneTimeWhole = m_oneTime.LoadBeside(ar, m_recurring, oneTimeIds, recurringIds);
    // After damage the stream is read from the middle of a record: whatever followed would be
    // garbage taken for records and counters.
    const bool recurringWhole = oneTimeWhole && m_recurring.LoadBeside(ar, m_oneTime, recurringIds, oneTimeIds);
    // An event keeps its id when it moves between the sublists, so each may hold ids of the
    // other's range; the counters must pass those too.
    if (oneTimeIds.anyInBesideRange) m_recurring.KeepNextIdAbove(oneTimeIds.highestInBesideRange);
    if (recurringIds.anyInBesideRange) m_oneTime.KeepNextIdAbove(recurringIds.highestInBesideRange);
    return oneTimeWhole && recurringWhole;
}

std::string CEventList::SaveToBytes() {
    Guard guard(*this);
    CArchive ar;
    // Sized once for the whole file: a buffer grown by doubling copies it over and over.
    size_t size = 64;
    {
        auto oneTime = m_oneTime.GetCursor();
        while (const CQvEvent* e = oneTime.Next()) size += e->StoredSizeBound();
        auto recurring = m_recurring.GetCursor();
        while (const CQvEvent* e = recurring.Next()) size += e->StoredSizeBound();
    }
    ar.Reserve(size);
    ar.WriteString(kMagic);
    ar.WriteWord(kVersion);
    if (!Serialize(ar)) return std::string();
    return ar.TakeBuffer();
}

bool CEventList::SaveFile() {
    const std::string path = DataFolder::FilePath(kFileName);
    if (!m_file.SaveAllowed(path)) return false;
    Guard guard(*this);
    std::string bytes = SaveToBytes();
    if (bytes.empty()) {
        MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, path), MessageSink::Icon::error);
        return false;
    }
    // Written under the lock so that no pass of the checker runs during a save. The side store
    // first: see CSideFile for the order.
    m_side.BeforeSave(path, *this);
    const bool saved = AtomicFile::Save(path, bytes);
    m_side.AfterSave(saved);
    return saved;
}

namespace {

// "KAVROLE" with its length, then a version whose high byte is at most 1 and whose low byte is 0.
CDataFile::Header CheckHeader(const char* data, size_t size) {
    static const char kStart[] = "\x07KAVROLE";
    const size_t known = size < kHeaderSize - 2 ? size : kHeaderSize - 2;
    if (std::memcmp(data, kStart, known) != 0) return CDataFile::Header::foreign;
    if (size < kHeaderSize) return CDataFile::Header::cut;
    const unsigned version = static_cast<uint8_t>(data[8]) | (static_cast<uint8_t>(data[9]) << 8);
    // A file of a later format is not ours to read either.
    return (version >> 8) <= 1 && (version & 0xFF) == 0 ? CDataFile::Header::ours : CDataFile::Header::foreign;
}

}  // namespace

bool CEventList::LoadFile(bool writeDamagedCopy) {
    const CDataFile::Format format{kHeaderSize, &CheckHeader};
    const std::string path = CDataFile::PathOf(kFileName, writeDamagedCopy);
    // The side store is read while the events file is, and waited for once that is done.
    m_side.StartReading(path);
    const bool whole = m_file.Load(path, writeDamagedCopy, format, [this](const char* data, size_t size) {
        Guard guard(*this);
        CArchive ar(data + kHeaderSize, size - kHeaderSize);
        // Bytes after the last record are damage too: the next save would drop them unseen.
        return Serialize(ar) && ar.Remaining() == 0;
    });
    const CLoadReport::Outcome outcome = m_file.LastLoad().outcome;
    Guard guard(*this);
    m_side.Load(path, *this, whole || outcome == CLoadReport::partial);
    return whole;
}

namespace {

std::recursive_mutex g_eventListMutex;
std::unique_ptr<CEventList> g_eventList;

}  // namespace

CEventList& GetEventList() {
    std::lock_guard<std::recursive_mutex> guard(g_eventListMutex);
    if (!g_eventList) {
        InstallEventTypeSource();
        // Set before loading, so a call made while a load message is open finds the list.
        g_eventList = std::make_unique<CEventList>();
        g_eventList->LoadFile(KeepDamagedCopies());
    }
    return *g_eventList;
}

void DeleteEventList() {
    std::lock_guard<std::recursive_mutex> guard(g_eventListMutex);
    g_eventList.reset();
}
