#include "EventTypeList.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "AtomicFile.h"
#include "DataFolder.h"
#include "EventList.h"
#include "SideFile.h"
#include "TypePresets.h"

CEventTypeList::CEventTypeList() : m_types(kFirstId, kIdLimit) {}

CEventType* CEventTypeList::Add(CEventType& type) {
    {
        std::lock_guard<List> guard(m_types);
        bool taken = false;
        {
            auto cursor = m_types.GetCursor();
            while (const CEventType* t = cursor.Next()) {
                if (t->GetName() == type.GetName()) {
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) return m_types.Add(type, true);
    }
    // Shown outside the lock so the checker is not held up by an open message box.
    MessageSink::ShowId(IDS_TYPE_EXISTS);
    return nullptr;
}

bool CEventTypeList::FindByName(const std::string& name, CEventType& out) const {
    // The cursor needs a non-const list; it only reads.
    auto cursor = const_cast<List&>(m_types).GetCursor();
    while (const CEventType* t = cursor.Next()) {
        if (t->GetName() == name) {
            out = *t;
            return true;
        }
    }
    return false;
}

CEventType* CEventTypeList::FindEqual(const CEventType& type) {
    auto cursor = m_types.GetCursor();
    while (CEventType* t = cursor.Next()) {
        if (t->IsEqual(type)) return t;
    }
    return nullptr;
}

bool CEventTypeList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) return m_types.Store(ar);
    const bool read = m_types.Load(ar);
    std::lock_guard<List> guard(m_types);
    auto cursor = m_types.GetCursor();
    while (CEventType* t = cursor.Next()) t->SetPreset(BuiltInPreset(t->GetName()));
    return read;
}

bool CEventTypeList::SaveFile() {
    const std::string path = DataFolder::FilePath(kFileName);
    if (!m_file.SaveAllowed(path)) return false;
    std::lock_guard<List> guard(m_types);
    CArchive ar;
    if (!m_types.Store(ar)) {
        MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, path), MessageSink::Icon::error);
        return false;
    }
    if (!AtomicFile::Save(path, ar.Buffer())) return false;
    // The presets after the type file: a crash between the two leaves the ones it had before.
    std::vector<TypePresets::Entry> presets;
    {
        auto cursor = m_types.GetCursor();
        while (const CEventType* t = cursor.Next()) {
            if (t->GetPreset() != BuiltInPreset(t->GetName())) presets.emplace_back(t->GetId(), t->GetPreset());
        }
    }
    const std::string eventsPath = (std::filesystem::path(path).parent_path() / CEventList::kFileName).string();
    if (!TypePresets::Write(eventsPath, presets)) {
        // The types are saved; only what a new event of them starts with beyond the file is not.
        MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, CSideFile::PathBeside(eventsPath)),
                          MessageSink::Icon::error);
    }
    return true;
}

namespace {

// The file has no magic: its header is the list's count, next id and id limit.
constexpr size_t kHeaderSize = 12;

CDataFile::Header CheckHeader(const char*, size_t size) {
    return size < kHeaderSize ? CDataFile::Header::cut : CDataFile::Header::ours;
}

}  // namespace

bool CEventTypeList::LoadFile(bool writeDamagedCopy) {
    const CDataFile::Format format{kHeaderSize, &CheckHeader};
    const std::string path = CDataFile::PathOf(kFileName, writeDamagedCopy);
    const bool whole = m_file.Load(path, writeDamagedCopy, format, [this](const char* data, size_t size) {
        CArchive ar(data, size);
        // Bytes after the last record are damage too: the next save would drop them unseen.
        return m_types.Load(ar) && ar.Remaining() == 0;
    });
    std::lock_guard<List> guard(m_types);
    {
        auto cursor = m_types.GetCursor();
        while (CEventType* t = cursor.Next()) t->SetPreset(BuiltInPreset(t->GetName()));
    }
    std::vector<TypePresets::Entry> presets;
    // A store that cannot be read leaves the types their built-in presets.
    const std::string eventsPath = (std::filesystem::path(path).parent_path() / CEventList::kFileName).string();
    if (TypePresets::Read(eventsPath, presets)) {
        for (const TypePresets::Entry& e : presets) {
            if (CEventType* t = m_types.Find(e.first)) t->SetPreset(e.second);
        }
    }
    return whole;
}

CTypePreset CEventTypeList::BuiltInPreset(const std::string& name) {
    // A birthday comes back every year and takes the whole day.
    if (name == "Birthday") return CTypePreset{kYearly, true};
    return CTypePreset{};
}

void CEventTypeList::AddFirstRunTypes() {
    struct Kind {
        const char* name;
        int32_t duration;  // seconds
        int32_t remindBefore;  // seconds
        uint32_t textColor;  // 0x00bbggrr
    };
    static const Kind kKinds[] = {
        {"Alarm", 300, 0, 0x000000C0},           {"Birthday", 86400, 86400, 0x00800080},
        {"Appointment", 3600, 1800, 0x00800000}, {"Holiday", 86400, 86400, 0x00008000},
        {"Phone Call", 900, 300, 0x00808000},    {"Meeting", 3600, 900, 0x00000080},
        {"Payment", 1800, 86400, 0x00004080},    {"Travel", 7200, 3600, 0x00804000},
        {"TV Programme", 3600, 600, 0x00404040}, {"Internet", 1800, 300, 0x00C04000},
    };
    std::lock_guard<List> guard(m_types);
    int icon = 0;
    for (const Kind& kind : kKinds) {
        CEventType existing;
        if (!FindByName(kind.name, existing)) {
            CEventType type;
            type.SetName(kind.name);
            type.SetIcon(icon);
            type.SetDuration(kind.duration);
            type.SetRemindBefore(kind.remindBefore);
            type.SetTextColor(kind.textColor);
            type.SetPreset(BuiltInPreset(kind.name));
            m_types.Add(type, true);
        }
        ++icon;
    }
}

namespace {

std::recursive_mutex g_typeListMutex;
std::unique_ptr<CEventTypeList> g_typeList;

IEventTypeSource* TypeSource() { return &GetEventTypeList(); }

}  // namespace

CEventTypeList& GetEventTypeList() {
    std::lock_guard<std::recursive_mutex> guard(g_typeListMutex);
    if (!g_typeList) {
        InstallEventTypeSource();
        // Set before loading, so a call made while a load message is open finds the list.
        g_typeList = std::make_unique<CEventTypeList>();
        g_typeList->LoadFile(KeepDamagedCopies());
    }
    return *g_typeList;
}

void DeleteEventTypeList() {
    std::lock_guard<std::recursive_mutex> guard(g_typeListMutex);
    g_typeList.reset();
}

void InstallEventTypeSource() { SetEventTypeSource(&TypeSource); }
