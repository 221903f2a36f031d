#include "TypeMapping.h"

#include "EventTypeList.h"

CTypeMapping::CTypeMapping(CEventTypeList& current, const std::vector<CEventType>& fileTypes)
    : m_current(current), m_fileTypes(fileTypes) {
    for (size_t i = 0; i < fileTypes.size(); ++i) m_fileIndex.emplace(fileTypes[i].GetId(), i);
}

bool CTypeMapping::Matches(const CEventType& current, const CEventType& fileType) {
    const std::string& name = current.GetName();
    const std::string& fileName = fileType.GetName();
    if (name != fileName && name != fileName + kImportedSuffix) return false;
    CEventType renamed(fileType);
    renamed.SetName(name);
    return current.IsEqual(renamed);
}

uint32_t CTypeMapping::Import(const CEventType& fileType, const std::string& suffix) {
    uint32_t id = 0;
    {
        // Only the walk holds the lock: the add below may show a message.
        auto cursor = m_current.GetCursor();
        while (const CEventType* t = cursor.Next()) {
            if (Matches(*t, fileType)) {
                id = t->GetId();
                break;
            }
        }
    }
    if (id == 0) {
        CEventType added(fileType);
        added.SetName(fileType.GetName() + suffix);
        if (m_current.Add(added)) {
            id = added.GetId();
            ++m_added;
        } else {
            // The file's own id belongs to some other type here, or to none.
            CEventType existing;
            if (m_current.FindByName(added.GetName(), existing)) id = existing.GetId();
        }
    }
    m_map.emplace(fileType.GetId(), id);  // a repeated file id keeps its first mapping
    return id;
}

void CTypeMapping::ImportAll() {
    for (const CEventType& t : m_fileTypes) Import(t, kImportedSuffix);
}

uint32_t CTypeMapping::ForEvent(uint32_t fileId) {
    // 0 is no type, whatever a damaged file may call 0.
    if (fileId == 0) return 0;
    uint32_t id = 0;
    if (Find(fileId, id)) return id;
    const auto it = m_fileIndex.find(fileId);
    if (it == m_fileIndex.end()) return 0;
    return Import(m_fileTypes[it->second], std::string());
}

bool CTypeMapping::Find(uint32_t fileId, uint32_t& currentId) const {
    const auto it = m_map.find(fileId);
    if (it == m_map.end()) return false;
    currentId = it->second;
    return true;
}
