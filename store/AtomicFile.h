#pragma once
// Whole-file reads and atomic saves of the data files, each failure reported through the
// message sink with the standard file error message.

#include <cstddef>
#include <memory>
#include <string>

namespace AtomicFile {

enum class ReadResult { ok, missing, failed };

// The bytes of a whole file, read into memory in one go. Not mapped: a file that another program
// cuts short while we parse it would then kill the process with SIGBUS.
class CFileBytes {
public:
    CFileBytes() = default;
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    const char* Data() const { return m_data ? m_data.get() : ""; }
    size_t Size() const { return m_size; }
    std::string ToString() const { return std::string(Data(), Size()); }

    // Reads the whole file. A missing or unreadable file is reported (unless quiet).
    ReadResult Read(const std::string& path, bool quiet = false);

private:
    // Room for capacity bytes, keeping the first size; not zero-filled, as read() fills it.
    void Grow(size_t capacity);
    void Clear();

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Replaces the file by bytes: a temporary file in the same folder, written, flushed to disk and
// renamed over the old one, so a failed save leaves the old file whole. Failures are reported.
bool Save(const std::string& path, const std::string& bytes);

// Keeps the contents of a file that loaded only in part beside it as "<name>.damaged" (or
// "<name>.damaged.N" when an earlier copy exists, which is never overwritten) and tells the user
// where the copy is. Returns the copy's path, empty when it could not be written.
std::string KeepDamagedCopy(const std::string& path, const char* data, size_t size);

// Shows the standard message of an archive error met while reading path.
void ReportArchiveError(const std::string& path, bool endOfFile);

}  // namespace AtomicFile
