/*
 * Counts processes by the base name of their executable, as found under /proc. CountRunningCopies
 * looks up this process's own name and compares it with that of each numbered folder, so the
 * caller is included in the count. Programs of the same name in different folders count together,
 * and processes may come and go during the scan.
 */
#include "ProcessList.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadLink(const std::string& path) {
    char buf[4096];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf);
    // readlink adds no terminator and cuts a long target without an error, so a full buffer is
    // treated as a failure.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return std::string();
    std::string target(buf, static_cast<size_t>(n));
    // Linux adds this suffix once the running program's file is removed, as an upgrade may do;
    // "/usr/bin/app (deleted)" becomes "/usr/bin/app" and still matches.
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

std::string ExecutableName(int pid) {
    const std::string dir = "/proc/" + std::to_string(pid);
    const std::string exe = ReadLink(dir + "/exe");
    // The exe link may be unreadable, as for another user's process; the first argument of the
    // command line then stands in, which the process itself can choose.
    if (!exe.empty()) return BaseName(exe);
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
    int count = 0;
    while (const dirent* entry = readdir(proc)) {
        if (!IsPid(entry->d_name)) continue;
        const std::string exe = ExecutableName(std::atoi(entry->d_name));
        // The name is empty when the process ended meanwhile or has no command line, as with
        // kernel threads.
        if (!exe.empty() && exe == name) ++count;
    }
    closedir(proc);
    return count;
}

int CountRunningCopies() {
    const std::string own = OwnName();
    return own.empty() ? 0 : CountNamed(own);
}

}  // namespace ProcessList
