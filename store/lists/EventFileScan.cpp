#include "EventFileScan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Archive.h"
#include "EventList.h"
#include "SideFile.h"

namespace {

// "KAVROLE" with its length byte, then the version, as the list's load checks them.
constexpr size_t kHeaderSize = 10;

bool HeaderIsOurs(const char* data, size_t size) {
    if (size < kHeaderSize || std::memcmp(data, "\x07KAVROLE", 8) != 0) return false;
    const unsigned version = static_cast<uint8_t>(data[8]) | (static_cast<uint8_t>(data[9]) << 8);
    return (version >> 8) <= 1 && (version & 0xFF) == 0;
}

}  // namespace

CEventFileScan::~CEventFileScan() {
    if (m_data) munmap(const_cast<char*>(m_data), m_size);
}

bool CEventFileScan::Open(const std::string& path) {
    // Extras in a side store change what the records say (skipped or moved occurrences, further
    // reminders, all-day): such a calendar goes through the list's load, which reads them.
    struct stat side;
    if (stat(CSideFile::PathBeside(path).c_str(), &side) == 0) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(kHeaderSize)) {
        map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);
    if (map == MAP_FAILED) return false;
    m_data = static_cast<const char*>(map);
    m_size = static_cast<size_t>(st.st_size);
    // Read front to back once; the kernel may read ahead.
    madvise(map, m_size, MADV_SEQUENTIAL);
    return HeaderIsOurs(m_data, m_size);
}

const CQvEvent& CEventFileScan::At(size_t offset) {
    CArchive ar(m_data + offset, m_size - offset);
    m_shown.Serialize(ar);
    return m_shown;
}

CEventFileScan::Walk::Walk(CEventFileScan& scan, bool withText)
    : m_scan(scan), m_withText(withText), m_pos(kHeaderSize) {
    if (!m_scan.m_data) m_failed = true;
}

bool CEventFileScan::Walk::StartSublist() {
    // Count, next id and id limit; only the count matters to what is read.
    if (m_scan.m_size - m_pos < 12) return false;
    CArchive ar(m_scan.m_data + m_pos, 12);
    m_left = ar.ReadDword();
    m_pos += 12;
    m_lastId = 0;
    return true;
}

bool CEventFileScan::Walk::Next() {
    if (m_failed || m_ended) return false;
    while (m_left == 0) {
        if (m_sublist == 1) {
            m_ended = true;
            return false;
        }
        ++m_sublist;
        if (!StartSublist()) {
            m_failed = true;
            return false;
        }
    }
    m_offset = m_pos;
    CArchive ar(m_scan.m_data + m_pos, m_scan.m_size - m_pos);
    ar.SkipText(!m_withText);
    try {
        m_scan.m_event.Serialize(ar);
    } catch (const CArchiveException&) {
        m_failed = true;
        return false;
    }
    m_pos += ar.Position();
    --m_left;
    ReleaseBehind();
    const uint32_t id = m_scan.m_event.GetId();
    const bool inRange = m_sublist == 0 ? id >= CEventList::kOneTimeFirstId && id < CEventList::kOneTimeIdLimit
                                        : id >= CEventList::kRecurringFirstId && id < CEventList::kRecurringIdLimit;
    if (!inRange || id <= m_lastId) m_rising = false;
    m_lastId = id;
    return true;
}

void CEventFileScan::Walk::ReleaseBehind() {
    // A quarter of a megabyte: a calendar of ten thousand events (1.4 MB) keeps at most half a
    // megabyte of its file in memory at a time.
    constexpr size_t kStep = size_t(1) << 18;
    if (m_pos - m_released < 2 * kStep) return;
    // Whole pages only, and never the one the walk is in; the mapping starts on a page.
    const size_t upTo = (m_pos - kStep) & ~(kStep - 1);
    madvise(const_cast<char*>(m_scan.m_data) + m_released, upTo - m_released, MADV_DONTNEED);
    m_released = upTo;
}

bool CEventFileScan::Walk::Whole() {
    if (m_failed || !m_ended || m_pos != m_scan.m_size) return false;
    return m_rising || m_scan.IdsUnique();
}

bool CEventFileScan::IdsUnique() {
    std::vector<uint32_t> ids;
    Walk walk(*this, false);
    while (walk.Next()) ids.push_back(m_event.GetId());
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}
