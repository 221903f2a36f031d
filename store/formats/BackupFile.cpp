#include "BackupFile.h"

#include <mutex>

#include "EventList.h"
#include "EventTypeList.h"
#include "Strings.h"

std::string CBackupFile::ToBytes(CEventTypeList& types, CEventList& events) {
    CArchive ar;
    ar.WriteString(kMagic);
    // The event list's lock before the type list's, the order every holder of both keeps.
    CEventList::Guard eventsGuard(events);
    std::lock_guard<CEventTypeList::List> typesGuard(types.Types());
    if (!types.Serialize(ar) || !events.Serialize(ar)) return std::string();
    return ar.TakeBuffer();
}

CTransferResult CBackupFile::Write(const std::string& path, CEventTypeList& types, CEventList& events) {
    return TransferFile::WriteLists(path, types, events, &ToBytes);
}

CTransferResult CBackupFile::Restore(const std::string& path, CEventTypeList& types, CEventList& events) {
    CTransferResult result;
    std::string bytes;
    size_t offset = 0;
    result.outcome =
        TransferFile::ReadWithMagic(path, kMagic, IDS_INVALID_BACKUP_FILE, MessageSink::Icon::error, bytes, offset);
    if (!result.Ok()) return result;
    try {
        CArchive check(bytes.data() + offset, bytes.size() - offset);
        TransferFile::SkipList<CEventType>(check);
        TransferFile::SkipList<CQvEvent>(check);
        TransferFile::SkipList<CQvEvent>(check);
    } catch (const CArchiveException& e) {
        TransferFile::ReportDamage(path, e);
        result.outcome = CTransferResult::damaged;
        return result;
    }
    // A list whose file may not be saved over would keep the restored calendar in memory only.
    if (!types.CanSaveFile() || !events.CanSaveFile()) {
        if (!types.CanSaveFile()) types.SaveFile();  // tells why
        if (!events.CanSaveFile()) events.SaveFile();
        result.outcome = CTransferResult::notSaved;
        return result;
    }
    {
        CEventList::Guard eventsGuard(events);
        std::lock_guard<CEventTypeList::List> typesGuard(types.Types());
        CArchive ar(bytes.data() + offset, bytes.size() - offset);
        // The bytes were read through once already; the loads cannot meet their end.
        types.Serialize(ar);
        events.Serialize(ar);
        result.events = events.GetCount();
        result.types = types.GetCount();
    }
    const bool typesSaved = types.SaveFile();
    const bool eventsSaved = events.SaveFile();
    if (!typesSaved || !eventsSaved) result.outcome = CTransferResult::notSaved;
    return result;
}
