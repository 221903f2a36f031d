#include "ExportFile.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "EventList.h"
#include "EventTypeList.h"
#include "ExtrasBlock.h"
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

// The file's events come in as new events: one whose UID an event of the calendar has already
// (the calendar's own export imported into it) is a copy, which gets a UID of its own.
void KeepUidsUnique(CEventList& events, std::vector<CQvEvent>& added) {
    std::unordered_set<std::string> uids;
    {
        CEventList::Guard guard(events);
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) {
            if (e->GetExtras()) uids.insert(e->GetExtras()->uid);
        }
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) {
            if (e->GetExtras()) uids.insert(e->GetExtras()->uid);
        }
    }
    for (CQvEvent& e : added) {
        const CEventExtras* x = e.GetExtras();
        if (!x || x->uid.empty()) continue;
        if (uids.insert(x->uid).second) continue;
        CEventExtras copy = *x;
        copy.uid.clear();
        copy.created = copy.lastModified = 0;
        copy.sequence = 0;
        e.SetExtras(copy);
    }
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
        ExtrasBlock::Write(ar, events);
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
        // The file holds the types' records alone.
        for (CEventType& t : out.types) t.SetPreset(CEventTypeList::BuiltInPreset(t.GetName()));
        TransferFile::ReadRecords(ar, ar.ReadDword(), out.oneTime);
        TransferFile::ReadRecords(ar, ar.ReadDword(), out.recurring);
        ExtrasBlock::Read(ar, bytes, out.oneTime, out.recurring);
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
        KeepUidsUnique(events, contents.oneTime);
        KeepUidsUnique(events, contents.recurring);
        // Each sublist has its own id range: one that is used up does not stop the other.
        result.events = TransferFile::AddEvents(events, contents.oneTime);
        result.events += TransferFile::AddEvents(events, contents.recurring);
    }
    result.types = mapping.Added();
    if (!TransferFile::SaveAfterImport(types, events, result.types > 0)) result.outcome = CTransferResult::notSaved;
    return result;
}
