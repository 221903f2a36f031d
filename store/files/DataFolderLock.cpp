#include "DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ProcessList.h"

namespace {

constexpr const char* kWholeRun = "whole-run";
constexpr const char* kOneChange = "one-change";

std::string OwnProgram() {
    std::string name = ProcessList::OwnName();
    if (name.empty()) name = program_invocation_short_name;
    // One line in the lock file: a name with a line break would split it.
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return name;
}

bool Alive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// "<pid>\n<program>\n<hold>\n"; anything else names no holder.
CDataFolderLock::Holder ParseHolder(const std::string& text) {
    CDataFolderLock::Holder holder;
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    const size_t third = second == std::string::npos ? second : text.find('\n', second + 1);
    if (third == std::string::npos) return holder;
    const std::string pidText = text.substr(0, first);
    if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos) {
        return holder;
    }
    const int pid = std::atoi(pidText.c_str());
    // A holder that died left its lines behind; the lock is then someone else's, just taken.
    if (!Alive(pid)) return holder;
    const std::string hold = text.substr(second + 1, third - second - 1);
    holder.pid = pid;
    holder.program = text.substr(first + 1, second - first - 1);
    holder.hold = hold == kWholeRun ? CDataFolderLock::Hold::wholeRun : CDataFolderLock::Hold::oneChange;
    return holder;
}

CDataFolderLock::Holder ReadHolderAt(int fd) {
    char buf[512];
    ssize_t n;
    do {
        n = ::pread(fd, buf, sizeof buf, 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return CDataFolderLock::Holder();
    return ParseHolder(std::string(buf, static_cast<size_t>(n)));
}

void WriteHolder(int fd, CDataFolderLock::Hold hold) {
    const std::string text = std::to_string(::getpid()) + "\n" + OwnProgram() + "\n" +
                             (hold == CDataFolderLock::Hold::wholeRun ? kWholeRun : kOneChange) + "\n";
    // Only a help for those who wait: the lock holds without it, so a failed write is no failure.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

// One try at the lock: 0 taken, EWOULDBLOCK held by another, else the error.
int TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno == EAGAIN ? EWOULDBLOCK : errno;
    }
}

}  // namespace

CDataFolderLock::Result CDataFolderLock::Acquire(const std::string& folder, int waitMs, Hold hold) {
    Release();
    m_error = 0;
    m_holder = Holder();
    m_path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + kFileName;

    // Not through a link, which could point the lock (and its truncation) at any file of ours;
    // without blocking, should someone have put a FIFO there.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        m_error = errno;
        return Result::failed;
    }
    const auto fail = [&](int error) {
        m_error = error;
        ::close(fd);
        return Result::failed;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(EINVAL);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
    // Polled, as flock has no timeout; short pauses at first, since a write command holds the
    // lock for a few milliseconds only.
    std::chrono::milliseconds pause(1);
    for (;;) {
        const int error = TryLock(fd);
        if (error == 0) break;
        if (error != EWOULDBLOCK) return fail(error);
        m_holder = ReadHolderAt(fd);
        const Clock::time_point now = Clock::now();
        if ((m_holder.pid != 0 && m_holder.hold == Hold::wholeRun) || now >= deadline) {
            ::close(fd);
            return Result::busy;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
    m_fd = fd;
    m_holder = Holder();
    WriteHolder(m_fd, hold);
    return Result::acquired;
}

void CDataFolderLock::Release() {
    if (m_fd < 0) return;
    // Emptied before it is let go, so the next waiter does not read us as its holder.
    [[maybe_unused]] const int truncated = ::ftruncate(m_fd, 0);
    ::close(m_fd);
    m_fd = -1;
}

std::string CDataFolderLock::HolderDescription() const {
    if (m_holder.pid == 0) return "another process";
    return (m_holder.program.empty() ? std::string("a process") : m_holder.program) + " (pid " +
           std::to_string(m_holder.pid) + ")";
}

CDataFolderLock::Holder CDataFolderLock::ReadHolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Holder();
    struct stat st {};
    const Holder holder = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ReadHolderAt(fd) : Holder();
    ::close(fd);
    return holder;
}
