#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "MessageSink.h"
#include "Strings.h"

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save of path replaces: path itself, or, when path is a symbolic link, the file at
// the end of its chain of links (which need not exist yet). False when the chain does not end.
bool FileBehind(const std::string& path, std::string& file) {
    file = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(file.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return true;  // then the link itself is replaced
        const std::string link(target, static_cast<size_t>(n));
        file = link[0] == '/' ? link : FolderOf(file) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

std::string StepFailure(const char* step, int error) { return std::string(step) + " (" + std::strerror(error) + ")"; }

// Where the failure of a write goes: shown to the user with the standard message (neither
// given), or kept for the caller, as the step that failed or as the whole message.
struct FailureOut {
    std::string* step = nullptr;
    std::string* message = nullptr;
};

// A failure that is a whole message of its own rather than a failed step.
void Refused(const std::string& text, const FailureOut& out) {
    if (out.step)
        *out.step = text;
    else if (out.message)
        *out.message = text;
    else
        MessageSink::Show(text, MessageSink::Icon::error);
}

void Failed(const std::string& path, const char* step, int error, const FailureOut& out) {
    if (out.step) {
        *out.step = StepFailure(step, error);
        return;
    }
    Refused(Strings::Format(IDS_SAVE_FAILED, path, StepFailure(step, error)), out);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the new contents to an open file; false with errno set on failure.
using Writer = std::function<bool(int fd)>;

// A new temporary file beside target, named ".<name>.XXXXXX", locked for as long as lockFd stays
// open, so that RemoveStaleTemporaries in another process leaves it alone. -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temp, int& lockFd) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        temp = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // A duplicate shares the lock, so the lock outlives the close that checks the write.
        lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        struct stat st {};
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0) {
            if (st.st_nlink > 0) return fd;
            // Another save's clean-up removed it before we held the lock: take a new name.
            ::close(lockFd);
            ::close(fd);
            continue;
        }
        const int error = errno;
        if (lockFd >= 0) ::close(lockFd);
        ::close(fd);
        ::unlink(temp.c_str());
        errno = error;
        return -1;
    }
    errno = EAGAIN;
    return -1;
}

enum class Outcome { ok, exists, failed };

// Writes new contents to a temporary file beside target and renames it over target (replace) or
// links it there only when no file of that name exists. Failed steps are told with shownPath.
Outcome WriteAndRename(const std::string& target, const std::string& shownPath, const Writer& write, bool replace,
                       const FailureOut& failure) {
    struct stat old {};
    const bool oldExists = ::lstat(target.c_str(), &old) == 0;
    // Checked first, so that a large copy is not written only for the link to fail.
    if (!replace && oldExists) return Outcome::exists;
    if (replace && oldExists && !S_ISREG(old.st_mode)) {
        // A FIFO, device or folder in place of a data file is the user's, not ours to replace.
        Refused(Strings::Format(IDS_NOT_REGULAR_SAVE, shownPath), failure);
        return Outcome::failed;
    }
    std::string temp;
    int lockFd = -1;
    const int fd = CreateTemporary(target, temp, lockFd);
    if (fd < 0) {
        Failed(shownPath, "cannot create a temporary file", errno, failure);
        return Outcome::failed;
    }
    const auto fail = [&](const char* step, bool open) {
        const int error = errno;
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        ::close(lockFd);
        Failed(shownPath, step, error, failure);
        return Outcome::failed;
    };
    // mkstemp makes the file private to the user; a replaced file keeps the mode it had.
    if (replace && oldExists && ::fchmod(fd, old.st_mode & 07777) != 0) return fail("cannot set the file mode", true);
    if (!write(fd)) return fail("cannot write", true);
    if (::fsync(fd) != 0) return fail("cannot flush to disk", true);
    if (::close(fd) != 0) return fail("cannot close", false);
    int renamed;
    if (replace) {
        renamed = ::rename(temp.c_str(), target.c_str());
    } else {
        // link() fails when the target exists, so an earlier copy is never replaced.
        renamed = ::link(temp.c_str(), target.c_str());
        if (renamed == 0) ::unlink(temp.c_str());
    }
    if (renamed != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ::close(lockFd);
        if (!replace && error == EEXIST) return Outcome::exists;
        Failed(shownPath, replace ? "cannot replace the old file" : "cannot create the file", error, failure);
        return Outcome::failed;
    }
    ::close(lockFd);
    // Makes the rename itself durable; the new file is in place either way.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Outcome::ok;
}

// prefix, name and a dot, followed by the six letters or digits that mkostemp put in place of
// XXXXXX.
bool IsTemporaryOf(const char* entry, const std::string& prefix, const std::string& name) {
    const std::string stem = prefix + name + ".";
    if (std::strlen(entry) != stem.size() + 6 || stem.compare(0, stem.size(), entry, stem.size()) != 0) return false;
    for (const char* c = entry + stem.size(); *c; ++c) {
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'))) return false;
    }
    return true;
}

void RemoveTemporariesOf(const std::string& file, const std::string& prefix) {
    const std::string name = NameOf(file);
    DIR* dir = ::opendir(FolderOf(file).c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, prefix, name)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A save in progress holds its temporary file's lock.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Follows links as a save would, then replaces the file.
bool SaveReplacing(const std::string& path, const std::string& bytes, const FailureOut& failure) {
    std::string file;
    if (!FileBehind(path, file)) {
        Failed(path, "cannot follow the link", errno, failure);
        return false;
    }
    const Writer write = [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); };
    if (WriteAndRename(file, path, write, true, failure) != Outcome::ok) return false;
    RemoveTemporariesOf(file, ".");
    return true;
}

}  // namespace

namespace AtomicFile {

CFileBytes::~CFileBytes() { Close(); }

void CFileBytes::Grow(size_t capacity) {
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (m_size != 0) std::memcpy(bigger.get(), m_data.get(), m_size);
    m_data = std::move(bigger);
    m_capacity = capacity;
}

void CFileBytes::Clear() {
    m_data.reset();
    m_size = 0;
    m_capacity = 0;
}

void CFileBytes::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

ReadResult CFileBytes::ReadFailed(int error) {
    m_error = error;
    Close();
    Clear();
    if (!m_quiet) MessageSink::Show(ReadErrorText(m_path, ReadResult::failed, error), MessageSink::Icon::error);
    return ReadResult::failed;
}

ReadResult CFileBytes::Open(const std::string& path, bool quiet) {
    Close();
    Clear();
    m_path = path;
    m_quiet = quiet;
    m_error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ReadResult result = ReadResult::ok;
    struct stat st {};
    if (fd < 0) {
        m_error = errno;
        result = m_error == ENOENT ? ReadResult::missing : ReadResult::failed;
    } else if (::fstat(fd, &st) != 0) {
        m_error = errno;
        result = ReadResult::failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::notRegular;
    }
    if (result != ReadResult::ok) {
        if (fd >= 0) ::close(fd);
        if (!quiet) MessageSink::Show(ReadErrorText(path, result, m_error), MessageSink::Icon::error);
        return result;
    }
    // Only the open had to be spared blocking; reads of a regular file go on as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_sizeHint = static_cast<size_t>(st.st_size);
    return ReadResult::ok;
}

ReadResult CFileBytes::ReadUpTo(size_t size) {
    if (m_fd < 0) return m_size >= size ? ReadResult::ok : ReadFailed(EBADF);
    if (m_capacity < size) Grow(size);
    while (m_size < size) {
        const ssize_t n = ::read(m_fd, m_data.get() + m_size, size - m_size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadFailed(errno);
        if (n == 0) break;
        m_size += static_cast<size_t>(n);
    }
    return ReadResult::ok;
}

ReadResult CFileBytes::ReadRest() {
    if (m_fd < 0) return ReadResult::ok;  // read to its end already
    // The size is a hint: read to the end whatever the file holds by then. One byte more than
    // the hint lets the end show without growing the buffer.
    if (m_capacity < m_sizeHint + 1) Grow(m_sizeHint + 1);
    for (;;) {
        if (m_size == m_capacity) Grow(m_capacity < 65536 ? m_capacity + 65536 : 2 * m_capacity);
        const ssize_t n = ::read(m_fd, m_data.get() + m_size, m_capacity - m_size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadFailed(errno);
        if (n == 0) break;
        m_size += static_cast<size_t>(n);
    }
    Close();
    return ReadResult::ok;
}

ReadResult CFileBytes::Read(const std::string& path, bool quiet) {
    const ReadResult opened = Open(path, quiet);
    return opened == ReadResult::ok ? ReadRest() : opened;
}

bool CFileBytes::CopyTo(int fd) {
    if (!WriteAll(fd, Data(), Size())) return false;
    if (m_fd < 0) return true;
    // pread from where the reading stopped, so that the copy can be made more than once.
    constexpr size_t kChunk = 1 << 16;
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    for (off_t at = static_cast<off_t>(m_size);;) {
        const ssize_t n = ::pread(m_fd, chunk.get(), kChunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(fd, chunk.get(), static_cast<size_t>(n))) return false;
        at += n;
    }
}

std::string ReadErrorText(const std::string& path, ReadResult result, int error) {
    StringId id = IDS_FILE_READ_ERROR;
    if (result == ReadResult::notRegular)
        id = IDS_NOT_REGULAR_FILE;
    else if (result == ReadResult::missing || error == ENOENT || error == ENOTDIR)
        id = IDS_FILE_NOT_FOUND;
    else if (error == EACCES || error == EPERM || error == EISDIR)
        id = IDS_FILE_ACCESS_DENIED;
    return Strings::Format(id, path);
}

bool Save(const std::string& path, const std::string& bytes) { return SaveReplacing(path, bytes, FailureOut{}); }

bool Save(const std::string& path, const std::string& bytes, std::string& message) {
    return SaveReplacing(path, bytes, FailureOut{nullptr, &message});
}

void RemoveStaleTemporaries(const std::string& path, const std::string& prefix) {
    std::string file;
    if (FileBehind(path, file)) RemoveTemporariesOf(file, prefix);
}

namespace {

// Writes the copy under the first free name of "<path>.damaged", "<path>.damaged.1", ...
std::string WriteDamagedCopy(const std::string& path, const Writer& write, std::string* failure) {
    for (int n = 0; n < 100; ++n) {
        const std::string copy = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        const Outcome outcome = WriteAndRename(copy, copy, write, false, FailureOut{failure, nullptr});
        if (outcome == Outcome::ok) return copy;
        if (outcome == Outcome::failed) return std::string();
    }
    if (failure) *failure = "a hundred earlier copies are in the way";
    return std::string();
}

}  // namespace

std::string KeepDamagedCopy(const std::string& path, const char* data, size_t size) {
    const std::string copy = WriteDamagedCopy(
        path, [data, size](int fd) { return WriteAll(fd, data, size); }, nullptr);
    if (!copy.empty()) MessageSink::Show(Strings::Format(IDS_FILE_DAMAGED, path, copy), MessageSink::Icon::warning);
    return copy;
}

std::string KeepDamagedCopy(const std::string& path, CFileBytes& file, std::string& failure) {
    return WriteDamagedCopy(
        path, [&file](int fd) { return file.CopyTo(fd); }, &failure);
}

std::string ArchiveErrorText(const std::string& path, bool endOfFile) {
    if (endOfFile) return Strings::Format(IDS_ARCHIVE_END_OF_FILE, path);
    // The library's text names no file; the path follows it on a line of its own.
    return Strings::Load(IDS_ARCHIVE_BAD_FORMAT) + "\n" + path;
}

void ReportArchiveError(const std::string& path, bool endOfFile) {
    MessageSink::Show(ArchiveErrorText(path, endOfFile), MessageSink::Icon::error);
}

}  // namespace AtomicFile
