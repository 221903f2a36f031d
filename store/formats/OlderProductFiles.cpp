/*
 * Brings the types and events of the older product's folder into the current calendar. Read loads
 * both files into plain vectors without touching the lists, so a failure in either file leaves the
 * calendar as it was. Import then maps the types, gives the events their new type ids, adds them
 * and saves.
 */
#include "OlderProductFiles.h"

#include "EventList.h"
#include "EventTypeList.h"
#include "Strings.h"
#include "TypeMapping.h"

namespace {

// An empty folder gives the bare file name, and a folder that ends in a slash gets no second one.
std::string InFolder(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

CTransferResult::Outcome COlderProductFiles::Read(const std::string& folder, Contents& out) {
    const std::string typePath = InFolder(folder, kTypeFileName);
    std::string bytes;
    if (!TransferFile::Read(typePath, bytes)) return CTransferResult::unreadable;
    try {
        CArchive ar(bytes.data(), bytes.size());
        const uint32_t count = ar.ReadDword();
        ar.ReadDword();  // the older product's next type id
        TransferFile::ReadRecords(ar, count, out.types);
    } catch (const CArchiveException& e) {
        TransferFile::ReportDamage(typePath, e);
        return CTransferResult::damaged;
    }

    const std::string eventsPath = InFolder(folder, kEventsFileName);
    size_t offset = 0;
    const CTransferResult::Outcome outcome = TransferFile::ReadWithMagic(eventsPath, kMagic, IDS_INVALID_OLDER_FILE,
                                                                         MessageSink::Icon::information, bytes, offset);
    if (outcome != CTransferResult::done) return outcome;
    try {
        CArchive ar(bytes.data() + offset, bytes.size() - offset);
        // Skipped byte by byte, 515 in all; a file that ends within them is reported as damaged by
        // the handler below.
        for (size_t i = 0; i < kUnusedHeaderBytes; ++i) ar.ReadByte();
        // These two strings vary in length, so they must be read as strings to find where the
        // count begins.
        ar.ReadString();
        ar.ReadString();
        const uint32_t count = ar.ReadDword();
        ar.ReadDword();
        TransferFile::ReadRecords(ar, count, out.events);
    } catch (const CArchiveException& e) {
        TransferFile::ReportDamage(eventsPath, e);
        return CTransferResult::damaged;
    }
    return CTransferResult::done;
}

CTransferResult COlderProductFiles::Import(const std::string& folder, CEventTypeList& types, CEventList& events) {
    CTransferResult result;
    Contents contents;
    result.outcome = Read(folder, contents);
    if (!result.Ok()) return result;

    CTypeMapping mapping(types, contents.types);
    mapping.ImportAll();
    // The file's type ids mean nothing in the current list, so each is replaced before its event
    // is added.
    for (CQvEvent& e : contents.events) e.SetTypeId(mapping.ForEvent(e.GetTypeId()));
    result.events = TransferFile::AddEvents(events, contents.events);
    result.types = mapping.Added();
    // The type file is saved first and only when types were added; if that fails, the events file
    // is not written.
    if (!TransferFile::SaveAfterImport(types, events, result.types > 0)) result.outcome = CTransferResult::notSaved;
    return result;
}
