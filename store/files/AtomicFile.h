#pragma once
// Whole-file reads and atomic saves of the data files, each failure reported through the
// message sink with the standard file error message.

#include <cstddef>
#include <memory>
#include <string>

namespace AtomicFile {

enum class ReadResult { ok, missing, notRegular, failed };

// The bytes of a file, read into memory. Not mapped: a file that another program cuts short
// while we parse it would then kill the process with SIGBUS. A file can be read in steps (its
// header first, then the rest), so a foreign file is refused without reading it whole.
class CFileBytes {
public:
    CFileBytes() = default;
    ~CFileBytes();
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    const char* Data() const { return m_data ? m_data.get() : ""; }
    size_t Size() const { return m_size; }
    std::string ToString() const { return std::string(Data(), Size()); }
    // The errno of the last failed step.
    int Error() const { return m_error; }

    // Reads the whole file: Open, then ReadRest.
    ReadResult Read(const std::string& path, bool quiet = false);

    // Opens path for reading. Opening never blocks (a FIFO in place of a data file would hang
    // the program), and anything but a regular file is refused. Failures are reported (unless
    // quiet) and leave nothing open.
    ReadResult Open(const std::string& path, bool quiet = false);
    // Reads on until Size() is size or the file ends.
    ReadResult ReadUpTo(size_t size);
    ReadResult ReadRest();

    // Writes the bytes read so far and then the rest of the open file to fd; false with errno
    // set when a read or a write fails.
    bool CopyTo(int fd);

private:
    // Room for capacity bytes, keeping the first size; not zero-filled, as read() fills it.
    void Grow(size_t capacity);
    void Clear();
    void Close();
    ReadResult ReadFailed(int error);

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_sizeHint = 0;  // the file's size when it was opened
    int m_fd = -1;
    int m_error = 0;
    bool m_quiet = false;
    std::string m_path;
};

// The standard message of a failed open or read of path.
std::string ReadErrorText(const std::string& path, ReadResult result, int error);

// Replaces the file by bytes: a temporary file in the same folder, written, flushed to disk and
// renamed over the old one, so a failed save leaves the old file whole. A symbolic link is
// followed: the file it points to is replaced, in its own folder, and the link stays. Anything
// but a regular file is not replaced. Failures are reported. After a save, the temporary files
// that earlier interrupted saves of the file left behind are removed.
bool Save(const std::string& path, const std::string& bytes);
// The same without showing a failure: message receives what would have been shown, for a caller
// that tells the user in its own way.
bool Save(const std::string& path, const std::string& bytes, std::string& message);

// Removes the temporary files that interrupted saves of path left beside it: our own names only
// (prefix, the file's name, a dot and the six characters mkostemp chose; Save's prefix is "."),
// regular files of our user that no save in progress holds, however young: a save holds its
// temporary file's lock until the rename, and a killed one's lock is gone with its process.
// Links are followed as Save follows them.
void RemoveStaleTemporaries(const std::string& path, const std::string& prefix = ".");

// Keeps the contents of a file that loaded only in part beside it as "<name>.damaged" (or
// "<name>.damaged.N" when an earlier copy exists, which is never overwritten) and tells the user
// where the copy is. Returns the copy's path, empty when it could not be written.
std::string KeepDamagedCopy(const std::string& path, const char* data, size_t size);
// The same, quietly, for the whole of an open file: what was read of it, then the rest. On
// failure the result is empty and failure says why.
std::string KeepDamagedCopy(const std::string& path, CFileBytes& file, std::string& failure);

// The standard message of an archive error met while reading path.
std::string ArchiveErrorText(const std::string& path, bool endOfFile);
// Shows it.
void ReportArchiveError(const std::string& path, bool endOfFile);

}  // namespace AtomicFile
