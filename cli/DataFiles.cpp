/*
 * Looks at the data folder with stat before a command touches its files. LookAtDataFolder and
 * FolderToWrite judge the folder for reading and for writing, RefuseDataFile guards output names,
 * and ReadWhole sorts load reports afterwards. Refusals are written to err here, so a caller need
 * only act on the result.
 */
#include "DataFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "DataFolder.h"
#include "DataFolderLock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "TextTable.h"

namespace Cli {

bool RefuseDataFile(const std::string& path, std::ostream& err) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return false;
    for (const char* name : {CEventList::kFileName, CEventTypeList::kFileName, CDataFolderLock::kFileName}) {
        struct stat own {};
        const std::string file = DataFolder::Location() + "/" + name;
        // Device and inode are compared instead of the text of the paths, so a relative path, a
        // symbolic link or a hard link to a data file is recognised too.
        if (::stat(file.c_str(), &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino) {
            err << "orlenta-cli: " << path << " is a file of the calendar itself; give another file name\n";
            return true;
        }
    }
    return false;
}

bool ReadWhole(const CLoadReport& report) {
    return report.outcome == CLoadReport::whole || report.outcome == CLoadReport::missing;
}

Found LookAtDataFolder(std::ostream& err) {
    const std::string folder = DataFolder::Location();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        // Kept at once, because writing to err may itself change errno.
        const int error = errno;
        err << "orlenta-cli: the data folder " << folder
            << (error == ENOENT ? std::string(" does not exist") : std::string(": ") + std::strerror(error)) << '\n';
        return Found::noFolder;
    }
    if (!S_ISDIR(st.st_mode)) {
        err << "orlenta-cli: the data folder " << folder << " is not a folder\n";
        return Found::noFolder;
    }
    return IsFirstRun() ? Found::nothing : Found::files;
}

bool FolderToWrite(const GlobalArgs& global, std::ostream& err) {
    if (global.dataDir.empty() || global.create) return true;
    struct stat st {};
    // Only a name that does not exist is refused; another stat failure, such as a denied
    // permission, passes this check.
    if (::stat(global.dataDir.c_str(), &st) == 0 || errno != ENOENT) return true;
    err << "orlenta-cli: the data folder " << VisibleText(global.dataDir)
        << " does not exist; give --create to start a new calendar there\n";
    return false;
}

}  // namespace Cli
