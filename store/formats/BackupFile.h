#pragma once
// The backup file (.bak): the whole calendar, event types and both event sublists with their id
// counters, behind the magic "KAVROLE[Backup]1000"; the type list and the event-list body are
// stored exactly as the type file and the events file store them.

#include <string>

#include "TransferFile.h"

class CEventList;
class CEventTypeList;

class CBackupFile {
public:
    static constexpr const char* kMagic = "KAVROLE[Backup]1000";

    // The bytes of a backup of the two lists, each read under its lock.
    static std::string ToBytes(CEventTypeList& types, CEventList& events);
    // Where the backup taken before a calendar's first sync goes: in the data folder, named by
    // the local time, so that each first sync keeps its own.
    static std::string BeforeFirstSyncPath();
    // Writes a backup to path; counts what it holds.
    static CTransferResult Write(const std::string& path, CEventTypeList& types, CEventList& events);

    // Replaces every type and event by those of the backup at path and saves both data files.
    // The file is read and checked whole first: one that cannot be read, is no backup, or is
    // damaged or cut short anywhere is told and leaves both lists and files exactly as they
    // were. So is a data file that may not be saved over. Counts what was restored.
    static CTransferResult Restore(const std::string& path, CEventTypeList& types, CEventList& events);
};
