#include "TransferFile.h"

#include <mutex>

#include "AtomicFile.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "Strings.h"

namespace TransferFile {

bool Read(const std::string& path, std::string& bytes) {
    AtomicFile::CFileBytes file;
    // Through the data files' own reader: it never blocks on a FIFO and refuses what is no
    // regular file, with the standard message.
    if (file.Read(path) != AtomicFile::ReadResult::ok) return false;
    bytes = file.ToString();
    return true;
}

CTransferResult::Outcome ReadWithMagic(const std::string& path, const std::string& magic, StringId wrongKindId,
                                       MessageSink::Icon icon, std::string& bytes, size_t& offset) {
    if (!Read(path, bytes)) return CTransferResult::unreadable;
    CArchive stored;
    stored.WriteString(magic);
    const std::string& expected = stored.Buffer();
    // The stored bytes are compared, so that no decoding can make another string pass for it.
    const size_t compared = std::min(bytes.size(), expected.size());
    if (bytes.compare(0, compared, expected, 0, compared) != 0) {
        MessageSink::ShowId(wrongKindId, icon);
        return CTransferResult::wrongKind;
    }
    if (compared < expected.size()) {
        AtomicFile::ReportArchiveError(path, true);
        return CTransferResult::damaged;
    }
    offset = expected.size();
    return CTransferResult::done;
}

bool Write(const std::string& path, const std::string& bytes) { return AtomicFile::Save(path, bytes); }

CTransferResult WriteLists(const std::string& path, CEventTypeList& types, CEventList& events,
                           std::string (*toBytes)(CEventTypeList&, CEventList&)) {
    CTransferResult result;
    std::string bytes;
    {
        // The event list's lock before the type list's, the order every holder of both keeps.
        CEventList::Guard eventsGuard(events);
        std::lock_guard<CEventTypeList::List> typesGuard(types.Types());
        bytes = toBytes(types, events);
        result.events = events.GetCount();
        result.types = types.GetCount();
    }
    if (bytes.empty()) {
        MessageSink::Show(Strings::Format(IDS_FILE_WRITE_ERROR, path), MessageSink::Icon::error);
        result.outcome = CTransferResult::unreadable;
    } else if (!Write(path, bytes)) {
        result.outcome = CTransferResult::unreadable;
    }
    return result;
}

void ReportDamage(const std::string& path, const CArchiveException& error) {
    AtomicFile::ReportArchiveError(path, error.GetCause() == CArchiveException::endOfFile);
}

size_t AddEvents(CEventList& events, std::vector<CQvEvent>& added) {
    size_t count = 0;
    for (CQvEvent& e : added) {
        if (!events.Add(e)) break;
        ++count;
    }
    return count;
}

bool SaveAfterImport(CEventTypeList& types, CEventList& events, bool typesAdded) {
    if (typesAdded && !types.SaveFile()) return false;
    return events.SaveFile();
}

}  // namespace TransferFile
