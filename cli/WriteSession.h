#pragma once
// A write command's hold on the data folder: from the read of its files to their save, no other
// writer can come between, and the program, which holds the lock while it runs, is not running.
// A data file that could not be read whole is never written over.

#include <ostream>

#include "DataFolderLock.h"

class CEventList;
class CEventTypeList;
struct CLoadReport;

namespace Cli {

// How long a write command waits for another one that holds the data folder's lock.
constexpr int kLockWaitMs = 5000;

class CWriteSession {
public:
    // Takes the lock (creating the data folder as the program does); false, after saying why on
    // err, when it is not to be had.
    bool Begin(std::ostream& err);

    // The process's event list, loaded; nullptr, after saying why on err, when its file could not
    // be read whole: what it holds beyond what was read would be lost with the next save.
    CEventList* Events(std::ostream& err);

    // The process's type list, loaded; nullptr, after saying why on err, when its file could not
    // be read whole, so a type looked up in it might be one that was lost.
    CEventTypeList* Types(std::ostream& err);

private:
    static void RefuseOver(const CLoadReport& report, std::ostream& err);

    CDataFolderLock m_lock;
};

}  // namespace Cli
