#include "EventList.h"

#include <memory>
#include <mutex>

#include "AtomicFile.h"
#include "DataFolder.h"
#include "EventTypeList.h"

namespace {

const char kMagic[] = "KAVROLE";
constexpr uint16_t kVersion = 0x0100;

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
    // One sublist is touched, so its own lock is enough; the caller's lock (if any) still holds.
    if (event.IsRecurring()) return m_recurring.Add(event, true);
    return m_oneTime.Add(event, true);
}

bool CEventList::Modify(uint32_t id, const CQvEvent& event) {
    Guard guard(*this);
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
    // The recurring sublist is read even after damage in the one-time one: whatever of it can
    // still be read is kept.
    const bool oneTimeWhole = m_oneTime.Load(ar);
    const bool recurringWhole = m_recurring.Load(ar);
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
    Guard guard(*this);
    std::string bytes = SaveToBytes();
    if (bytes.empty()) {
        MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, path), MessageSink::Icon::error);
        return false;
    }
    // Written under the lock so that no pass of the checker runs during a save.
    return AtomicFile::Save(path, bytes);
}

bool CEventList::LoadFile() {
    const std::string path = DataFolder::FilePath(kFileName);
    AtomicFile::CFileBytes bytes;
    if (bytes.Read(path) != AtomicFile::ReadResult::ok) return false;

    enum { loaded, damaged, cutHeader, badHeader, foreign } outcome = foreign;
    {
        Guard guard(*this);
        CArchive ar(bytes.Data(), bytes.Size());
        try {
            const std::string magic = ar.ReadString();
            const uint16_t version = ar.ReadWord();
            // A foreign file or one of a later format is left alone; the list stays as it was.
            if (magic == kMagic && (version >> 8) <= 1 && (version & 0xFF) == 0) {
                outcome = Serialize(ar) ? loaded : damaged;
            }
        } catch (const CArchiveException& e) {
            outcome = e.GetCause() == CArchiveException::endOfFile ? cutHeader : badHeader;
        }
    }
    // Reported after the lock is released, so the checker is not held up by a message box.
    if (outcome == cutHeader || outcome == badHeader) AtomicFile::ReportArchiveError(path, outcome == cutHeader);
    if (outcome == damaged) AtomicFile::KeepDamagedCopy(path, bytes.Data(), bytes.Size());
    return outcome == loaded;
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
        g_eventList->LoadFile();
    }
    return *g_eventList;
}

void DeleteEventList() {
    std::lock_guard<std::recursive_mutex> guard(g_eventListMutex);
    g_eventList.reset();
}
