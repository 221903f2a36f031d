#include "BackupFile.h"

#include <ctime>
#include <mutex>
#include <vector>

#include "DataFolder.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ExtrasBlock.h"
#include "Strings.h"

namespace {

void ClearExtras(CEventList& events) {
    auto oneTime = events.OneTime().GetCursor();
    while (CQvEvent* e = oneTime.Next()) e->ClearExtras();
    auto recurring = events.Recurring().GetCursor();
    while (CQvEvent* e = recurring.Next()) e->ClearExtras();
}

}  // namespace

std::string CBackupFile::ToBytes(CEventTypeList& types, CEventList& events) {
    CArchive ar;
    ar.WriteString(kMagic);
    // The event list's lock before the type list's, the order every holder of both keeps.
    CEventList::Guard eventsGuard(events);
    std::lock_guard<CEventTypeList::List> typesGuard(types.Types());
    if (!types.Serialize(ar) || !events.Serialize(ar)) return std::string();
    ExtrasBlock::Write(ar, events);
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
        std::vector<CQvEvent> oneTime, recurring;
        TransferFile::ReadList(check, oneTime);
        TransferFile::ReadList(check, recurring);
        // Read through too: a damaged block of extras is damage of the file.
        ExtrasBlock::Read(check, bytes, oneTime, recurring);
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
        // The restored events are the backup's: none keeps extras of the calendar they replace.
        ClearExtras(events);
        ExtrasBlock::Read(ar, bytes, events);
        result.events = events.GetCount();
        result.types = types.GetCount();
    }
    const bool typesSaved = types.SaveFile();
    const bool eventsSaved = events.SaveFile();
    if (!typesSaved || !eventsSaved) result.outcome = CTransferResult::notSaved;
    return result;
}

std::string CBackupFile::BeforeFirstSyncPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "Before first sync %Y-%m-%d %H%M%S.bak", &local);
    return DataFolder::FilePath(name);
}
