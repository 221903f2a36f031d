#include "FirstRun.h"

#include <sys/stat.h>

#include "DataFolder.h"

#include "EventList.h"
#include "EventTypeList.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool IsFirstRun() {
    return !Exists(DataFolder::FilePath(CEventList::kFileName)) &&
           !Exists(DataFolder::FilePath(CEventTypeList::kFileName));
}

bool WriteFirstRunFiles() {
    // Local lists: the process's own would load the missing files and complain.
    CEventTypeList types;
    types.AddFirstRunTypes();
    CEventList events;
    const bool typesSaved = types.SaveFile();
    const bool eventsSaved = events.SaveFile();
    return typesSaved && eventsSaved;
}
