/*
 * Reads whole files into memory and writes them so that the target name shows either the old
 * contents or the complete new ones. Save and KeepDamagedCopy share WriteAndRename, which differs
 * between them only in its last step: rename replaces the target, link refuses an existing one.
 * Errors travel as errno values, which have to be saved before any clean-up call can overwrite
 * them, and are turned into a message where they occur, so callers get only an outcome.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "MessageSink.h"
#include "Strings.h"

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/a" gives "/", since cutting at the slash would leave an empty folder; "/a/b" gives "/a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReportOpenError(const std::string& path, int error) {
    unsigned id = IDS_FILE_READ_ERROR;
    if (error == ENOENT || error == ENOTDIR) id = IDS_FILE_NOT_FOUND;
    else if (error == EACCES || error == EPERM || error == EISDIR) id = IDS_FILE_ACCESS_DENIED;
    MessageSink::Show(Strings::Format(id, path), MessageSink::Icon::error);
}

void ReportSaveError(const std::string& path, const char* step, int error) {
    const std::string reason = std::string(step) + " (" + std::strerror(error) + ")";
    MessageSink::Show(Strings::Format(IDS_SAVE_FAILED, path, reason), MessageSink::Icon::error);
}

// write() may take fewer bytes than asked, so the loop moves on by n until nothing is left. On
// false, errno tells the reason.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write of no bytes sets no errno, so one is supplied for the message; going on could
        // loop forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

enum class Outcome { ok, exists, failed };

// Writes bytes to a new temporary file beside target and renames it over target (replace) or
// links it there only when no file of that name exists. Failed steps are reported.
Outcome WriteAndRename(const std::string& target, const char* data, size_t size, bool replace) {
    const std::string& path = target;
    const std::string folder = FolderOf(target);
    // The temporary file shares the target's folder because rename and link cannot cross file
    // systems. mkostemp overwrites the X's in place, so temp then holds the real name.
    std::string temp = folder + "/." + NameOf(target) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        ReportSaveError(path, "cannot create a temporary file", errno);
        return Outcome::failed;
    }
    const auto fail = [&](const char* step) {
        // close and unlink may change errno, so the step's own error is taken first.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        ReportSaveError(path, step, error);
        return Outcome::failed;
    };
    // mkstemp makes the file private to the user; a replaced file keeps the mode it had.
    struct stat old {};
    // The mask keeps the permission bits and drops the file type: 0100644 becomes 0644. When there
    // is no old file, stat fails and the private mode stays.
    if (replace && ::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return fail("cannot set the file mode");
    }
    if (!WriteAll(fd, data, size)) return fail("cannot write");
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (::fsync(fd) != 0) return fail("cannot flush to disk");
    // close can still report a write error. The descriptor must not be closed a second time, so
    // this path does not use fail.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ReportSaveError(path, "cannot close", error);
        return Outcome::failed;
    }
    int renamed;
    if (replace) {
        renamed = ::rename(temp.c_str(), target.c_str());
    } else {
        // link() fails when the target exists, so an earlier copy is never replaced.
        renamed = ::link(temp.c_str(), target.c_str());
        // After link the file has two names; dropping the temporary one leaves just the target.
        if (renamed == 0) ::unlink(temp.c_str());
    }
    if (renamed != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        // Not reported, as the caller answers it by trying another name.
        if (!replace && error == EEXIST) return Outcome::exists;
        ReportSaveError(path, replace ? "cannot replace the old file" : "cannot create the file", error);
        return Outcome::failed;
    }
    // Makes the rename itself durable; the new file is in place either way.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Outcome::ok;
}

}  // namespace

namespace AtomicFile {

void CFileBytes::Grow(size_t capacity) {
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (m_size != 0) std::memcpy(bigger.get(), m_data.get(), m_size);
    m_data = std::move(bigger);
    m_capacity = capacity;
}

// The capacity goes back to zero with the buffer, so that the next read allocates before it writes
// through m_data.
void CFileBytes::Clear() {
    m_data.reset();
    m_size = 0;
    m_capacity = 0;
}

ReadResult CFileBytes::Read(const std::string& path, bool quiet) {
    Clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (!quiet) ReportOpenError(path, error);
        return error == ENOENT ? ReadResult::missing : ReadResult::failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // A folder can be opened for reading, so it is caught here and given the error that shows
        // as access denied.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        if (!quiet) ReportOpenError(path, error);
        return ReadResult::failed;
    }
    // The size is a hint: read to the end whatever the file holds by then.
    if (S_ISREG(st.st_mode) && st.st_size > 0) Grow(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        // A 100-byte file got 101 bytes of room, so the spare byte lets read() report the end
        // without growing. With no size to go by, the capacity runs 0, 65536, 131072, 262144.
        // There must be room on each pass, as a read of zero bytes would look like the end of the
        // file.
        if (m_size == m_capacity) Grow(m_capacity < 65536 ? m_capacity + 65536 : 2 * m_capacity);
        const ssize_t n = ::read(fd, m_data.get() + m_size, m_capacity - m_size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0) {
            ::close(fd);
            // Bytes read before the error are dropped, so a failed read leaves the object empty.
            Clear();
            if (!quiet) MessageSink::Show(Strings::Format(IDS_FILE_READ_ERROR, path), MessageSink::Icon::error);
            return ReadResult::failed;
        }
        m_size += static_cast<size_t>(n);
    }
    ::close(fd);
    return ReadResult::ok;
}

bool Save(const std::string& path, const std::string& bytes) {
    return WriteAndRename(path, bytes.data(), bytes.size(), true) == Outcome::ok;
}

std::string KeepDamagedCopy(const std::string& path, const char* data, size_t size) {
    for (int n = 0; n < 100; ++n) {
        // The names tried are path.damaged, then path.damaged.1 up to path.damaged.99; a name
        // already taken moves on to the next.
        const std::string copy = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        const Outcome outcome = WriteAndRename(copy, data, size, false);
        if (outcome == Outcome::ok) {
            MessageSink::Show(Strings::Format(IDS_FILE_DAMAGED, path, copy), MessageSink::Icon::warning);
            return copy;
        }
        if (outcome == Outcome::failed) return std::string();  // reported by the write
    }
    return std::string();
}

void ReportArchiveError(const std::string& path, bool endOfFile) {
    if (endOfFile) {
        MessageSink::Show(Strings::Format(IDS_ARCHIVE_END_OF_FILE, path), MessageSink::Icon::error);
    } else {
        MessageSink::ShowId(IDS_ARCHIVE_BAD_FORMAT, MessageSink::Icon::error);
    }
}

}  // namespace AtomicFile
