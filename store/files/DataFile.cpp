#include "DataFile.h"

#include <atomic>
#include <filesystem>

#include "AtomicFile.h"
#include "DataFolder.h"
#include "MessageSink.h"
#include "Strings.h"

namespace {

std::atomic<bool> g_keepDamagedCopies{true};

}  // namespace

void SetKeepDamagedCopies(bool keep) { g_keepDamagedCopies = keep; }
bool KeepDamagedCopies() { return g_keepDamagedCopies; }

std::string CDataFile::PathOf(const char* name, bool writeDamagedCopy) {
    if (writeDamagedCopy) return DataFolder::FilePath(name);
    return (std::filesystem::path(DataFolder::Location()) / name).string();
}

bool CDataFile::Load(const std::string& path, bool writeDamagedCopy, const Format& format, const Parse& parse) {
    using AtomicFile::ReadResult;
    m_report = CLoadReport();
    m_report.path = path;
    m_canSave = true;

    AtomicFile::CFileBytes file;
    ReadResult read = file.Open(path, true);
    if (read == ReadResult::missing) {
        m_report.outcome = CLoadReport::missing;
        // Nothing is lost by creating it anew: the next save may write it.
        MessageSink::Show(AtomicFile::ReadErrorText(path, read, file.Error()), MessageSink::Icon::error);
        return false;
    }
    if (read == ReadResult::ok) read = file.ReadUpTo(format.headerSize);
    Header header = Header::ours;
    if (read == ReadResult::ok) header = format.check(file.Data(), file.Size());
    // Only a file whose header is ours is read whole.
    if (read == ReadResult::ok && header == Header::ours) read = file.ReadRest();

    // What went wrong, as the first line of the message; empty when the file was read whole.
    std::string reason;
    bool copyable = true;  // the file's bytes can be copied aside
    if (read != ReadResult::ok) {
        m_report.outcome = CLoadReport::refused;
        reason = AtomicFile::ReadErrorText(path, read, file.Error());
        copyable = false;
    } else if (header != Header::ours) {
        m_report.outcome = CLoadReport::refused;
        reason = AtomicFile::ArchiveErrorText(path, header == Header::cut);
    } else if (!parse(file.Data(), file.Size())) {
        m_report.outcome = CLoadReport::partial;
        reason = Strings::Format(IDS_FILE_PARTLY_READ, path);
    } else {
        return true;
    }

    // Told after the parse, which holds the list's lock, so the checker is not held up by a box.
    MessageSink::Icon icon = MessageSink::Icon::error;
    std::string text;
    if (!writeDamagedCopy) {
        m_canSave = false;
        text = reason + "\n" + Strings::Load(IDS_LEFT_AS_IS);
        icon = MessageSink::Icon::warning;
    } else if (!copyable) {
        m_canSave = false;
        text = reason + "\n" + Strings::Load(IDS_NOT_SAVED_OVER);
    } else {
        std::string failure;
        m_report.damagedCopy = AtomicFile::KeepDamagedCopy(path, file, failure);
        if (m_report.damagedCopy.empty()) {
            m_canSave = false;
            text = reason + "\n" + Strings::Format(IDS_COPY_FAILED, failure);
        } else if (m_report.outcome == CLoadReport::partial) {
            text = Strings::Format(IDS_FILE_DAMAGED, path, m_report.damagedCopy);
            icon = MessageSink::Icon::warning;
        } else {
            text = reason + "\n" + Strings::Format(IDS_COPY_KEPT, m_report.damagedCopy);
            icon = MessageSink::Icon::warning;
        }
    }
    MessageSink::Show(text, icon);
    return false;
}

bool CDataFile::SaveAllowed(const std::string& path) const {
    if (m_canSave || path != m_report.path) return true;
    MessageSink::Show(Strings::Format(IDS_SAVE_REFUSED, path), MessageSink::Icon::error);
    return false;
}
