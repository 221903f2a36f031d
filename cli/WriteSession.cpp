/*
 * Takes the data folder's lock for a write command and then hands out the process's event and type
 * lists, refusing one whose file was not read whole. Begin has to come first and succeed: Events
 * and Types do not check the lock themselves. The lock is a member, so the session must stay alive
 * until the save is done.
 */
#include "WriteSession.h"

#include <cstring>
#include <string>

#include "DataFiles.h"
#include "DataFolder.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "LoadReport.h"

namespace Cli {

bool CWriteSession::Begin(std::ostream& err) {
    const std::string folder = DataFolder::Path();
    switch (m_lock.Acquire(folder, kLockWaitMs, CDataFolderLock::Hold::oneChange)) {
        case CDataFolderLock::Result::acquired:
            return true;
        case CDataFolderLock::Result::busy:
            // Waiting longer would not help against a holder that keeps the lock for its whole
            // run, so the user is told to close it; another holder is described instead.
            if (m_lock.CurrentHolder().hold == CDataFolderLock::Hold::wholeRun) {
                err << "orlenta-cli: Orlenta is running; close it first (it would overwrite the events file "
                       "at its next save)\n";
            } else {
                err << "orlenta-cli: the data folder " << folder << " is still in use after " << kLockWaitMs / 1000
                    << " seconds, by " << m_lock.HolderDescription() << '\n';
            }
            return false;
        case CDataFolderLock::Result::failed:
            break;
    }
    err << "orlenta-cli: the data folder cannot be locked: " << m_lock.LockPath() << ": "
        << std::strerror(m_lock.Error()) << '\n';
    return false;
}

CEventList* CWriteSession::Events(std::ostream& err) {
    CEventList& events = GetEventList();
    // Events are handed out to be changed and saved, hence the second condition, which Types does
    // not ask for.
    if (ReadWhole(events.LastLoad()) && events.CanSaveFile()) return &events;
    RefuseOver(events.LastLoad(), err);
    return nullptr;
}

CEventTypeList* CWriteSession::Types(std::ostream& err) {
    CEventTypeList& types = GetEventTypeList();
    if (ReadWhole(types.LastLoad())) return &types;
    RefuseOver(types.LastLoad(), err);
    return nullptr;
}

void CWriteSession::RefuseOver(const CLoadReport& report, std::ostream& err) {
    err << "orlenta-cli: " << report.path
        << (report.outcome == CLoadReport::partial ? " is damaged" : " could not be read")
        << ", so nothing is written; it is left as it is\n";
}

}  // namespace Cli
