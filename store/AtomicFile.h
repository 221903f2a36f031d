#pragma once
// Whole-file reads and atomic saves of the data files, each failure reported through the
// message sink with the standard file error message.

#include <cstddef>
#include <string>

namespace AtomicFile {

enum class ReadResult { ok, missing, failed };

// The bytes of a whole file, read-only. A regular file is mapped rather than copied: the loaders
// parse straight from the page cache, which spares copying (and faulting in) a buffer as large
// as the file. Our saves replace a file by a new one, so a mapped file never shrinks under us.
class CFileBytes {
public:
    CFileBytes() = default;
    ~CFileBytes() { Release(); }
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    const char* Data() const { return m_map ? static_cast<const char*>(m_map) : m_buffer.data(); }
    size_t Size() const { return m_map ? m_mapSize : m_buffer.size(); }
    std::string ToString() const { return std::string(Data(), Size()); }

    // Reads the whole file. A missing or unreadable file is reported (unless quiet).
    ReadResult Read(const std::string& path, bool quiet = false);

private:
    void Release();

    void* m_map = nullptr;
    size_t m_mapSize = 0;
    std::string m_buffer;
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
