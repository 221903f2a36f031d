/*
 * Walks the numeric entries of /proc and compares each process's executable base name with the
 * wanted one, stopping at the first match. The answer is false as well when /proc cannot be
 * opened, so false does not prove that nothing runs. Nothing is cached: the result describes only
 * the moment of the scan.
 */
#include "RunningInstance.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>

namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable's base name: /proc/<pid>/exe, or the first word of its command line when the
// link cannot be read (another user's process).
std::string ExecutableName(const std::string& pid) {
    char buf[4096];
    const std::string dir = "/proc/" + pid;
    const ssize_t n = readlink((dir + "/exe").c_str(), buf, sizeof buf - 1);
    if (n > 0) {
        std::string target(buf, static_cast<size_t>(n));
        // Linux adds this to the link of an executable that was removed or replaced while running;
        // without the cut, "orlenta (deleted)" would not equal "orlenta".
        const std::string deleted = " (deleted)";
        if (target.size() > deleted.size() &&
            target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
            target.resize(target.size() - deleted.size());
        }
        return BaseName(target);
    }
    std::ifstream cmdline(dir + "/cmdline", std::ios::binary);
    std::string arg0;
    std::getline(cmdline, arg0, '\0');
    return BaseName(arg0);
}

}  // namespace

namespace RunningInstance {

bool IsRunning(const std::string& programName) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0]))) continue;
        if (ExecutableName(pid) == programName) {
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
}

}  // namespace RunningInstance
