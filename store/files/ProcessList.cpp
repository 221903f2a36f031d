/*
 * Finds running processes by executable name, using Linux's /proc. CountRunningCopies takes this
 * program's own name and hands it to CountNamed, which walks the numeric entries, drops those of
 * other users and compares the remaining names. Nothing is cached, so a count is a snapshot:
 * processes may start or exit during the walk.
 */
#include "ProcessList.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadLink(const std::string& path) {
    char buf[4096];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf);
    // readlink cuts a long target silently, so a completely filled buffer counts as failure.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return std::string();
    std::string target(buf, static_cast<size_t>(n));
    // Linux appends this once the executable is unlinked, as when an upgrade replaces it;
    // "/usr/bin/app (deleted)" must still yield "app".
    static const std::string deleted = " (deleted)";
    if (target.size() > deleted.size() &&
        target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
        target.resize(target.size() - deleted.size());
    }
    return target;
}

bool IsPid(const char* name) {
    if (!*name) return false;
    for (; *name; ++name) {
        if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
    }
    return true;
}

}  // namespace

namespace ProcessList {

bool RealUid(int pid, uid_t& uid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The Uid line comes within the first few hundred bytes.
    char buf[2048];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return false;
    buf[n] = '\0';
    // The leading newline ties the match to a line start. Its five characters are skipped below,
    // and strtoul passes the tab: "Uid:\t1000\t1001" gives 1000, the real uid.
    const char* line = std::strstr(buf, "\nUid:");
    if (!line) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(line + 5, &end, 10);
    if (end == line + 5) return false;
    uid = static_cast<uid_t>(value);
    return true;
}

std::string ExecutableName(int pid) {
    const std::string dir = "/proc/" + std::to_string(pid);
    const std::string exe = ReadLink(dir + "/exe");
    if (!exe.empty()) return BaseName(exe);
    // Without a readable exe link, argv[0] serves, up to its NUL; it is empty for kernel threads.
    std::ifstream in(dir + "/cmdline", std::ios::binary);
    if (!in) return std::string();
    std::string argv0;
    std::getline(in, argv0, '\0');
    return BaseName(argv0);
}

std::string OwnName() { return BaseName(ReadLink("/proc/self/exe")); }

int CountNamed(const std::string& name) {
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    const uid_t own = getuid();
    int count = 0;
    while (const dirent* entry = readdir(proc)) {
        if (!IsPid(entry->d_name)) continue;
        const int pid = std::atoi(entry->d_name);
        // Another user's copy runs on that user's data: it is no reason for ours not to start.
        uid_t uid;
        // A process that exited since readdir fails here and is skipped.
        if (!RealUid(pid, uid) || uid != own) continue;
        const std::string exe = ExecutableName(pid);
        if (!exe.empty() && exe == name) ++count;
    }
    closedir(proc);
    return count;
}

// Includes the calling process, so 1 means no other copy was found; 0 means the lookup failed.
int CountRunningCopies() {
    const std::string own = OwnName();
    return own.empty() ? 0 : CountNamed(own);
}

}  // namespace ProcessList
