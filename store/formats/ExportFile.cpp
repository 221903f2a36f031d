#include "ExportFile.h"

#include <mutex>

#include "EventList.h"
#include "EventTypeList.h"
#include "Strings.h"
#include "TypeMapping.h"

namespace {

// A sublist as an export holds it: the count, then the bare records.
template <typename List>
void WriteSublist(CArchive& ar, List& sublist) {
    auto cursor = sublist.GetCursor();
    ar.WriteDword(static_cast<uint32_t>(sublist.GetCount()));
    while (CQvEvent* e = cursor.Next()) e->Serialize(ar);
}

// The file's events with the current type ids their types map to.
void MapTypes(std::vector<CQvEvent>& events, CTypeMapping& mapping) {
    for (CQvEvent& e : events) e.SetTypeId(mapping.ForEvent(e.GetTypeId()));
}

}  // namespace

std::string CExportFile::ToBytes(CEventTypeList& types, CEventList& events) {
    CArchive ar;
    ar.WriteString(kMagic);
    CEventList::Guard eventsGuard(events);
    std::lock_guard<CEventTypeList::List> typesGuard(types.Types());
    if (!types.Serialize(ar)) return std::string();
    try {
        WriteSublist(ar, events.OneTime());
        WriteSublist(ar, events.Recurring());
    } catch (const CArchiveException&) {
        return std::string();
    }
    return ar.TakeBuffer();
}

CTransferResult CExportFile::Write(const std::string& path, CEventTypeList& types, CEventList& events) {
    return TransferFile::WriteLists(path, types, events, &ToBytes);
}

CTransferResult::Outcome CExportFile::Read(const std::string& path, Contents& out) {
    std::string bytes;
    size_t offset = 0;
    const CTransferResult::Outcome outcome =
        TransferFile::ReadWithMagic(path, kMagic, IDS_INVALID_EXPORT_FILE, MessageSink::Icon::error, bytes, offset);
    if (outcome != CTransferResult::done) return outcome;
    try {
        CArchive ar(bytes.data() + offset, bytes.size() - offset);
        TransferFile::ReadList(ar, out.types);
        TransferFile::ReadRecords(ar, ar.ReadDword(), out.oneTime);
        TransferFile::ReadRecords(ar, ar.ReadDword(), out.recurring);
    } catch (const CArchiveException& e) {
        TransferFile::ReportDamage(path, e);
        return CTransferResult::damaged;
    }
    return CTransferResult::done;
}

CTransferResult CExportFile::Import(const std::string& path, const ImportOptions& options, CEventTypeList& types,
                                    CEventList& events) {
    CTransferResult result;
    Contents contents;
    result.outcome = Read(path, contents);
    if (!result.Ok()) return result;

    CTypeMapping mapping(types, contents.types);
    if (options.types) mapping.ImportAll();
    if (options.events) {
        MapTypes(contents.oneTime, mapping);
        MapTypes(contents.recurring, mapping);
        // Each sublist has its own id range: one that is used up does not stop the other.
        result.events = TransferFile::AddEvents(events, contents.oneTime);
        result.events += TransferFile::AddEvents(events, contents.recurring);
    }
    result.types = mapping.Added();
    if (!TransferFile::SaveAfterImport(types, events, result.types > 0)) result.outcome = CTransferResult::notSaved;
    return result;
}
