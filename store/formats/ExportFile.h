#pragma once
// The export file (.exp): every event type in the type file's list format and the bare records
// of the one-time and then the recurring events, behind the magic "KAVROLE[Export]1000". An
// import adds its events as new events beside the current ones, mapping their types.

#include <string>
#include <vector>

#include "EventType.h"
#include "QvEvent.h"
#include "TransferFile.h"

class CEventList;
class CEventTypeList;

class CExportFile {
public:
    static constexpr const char* kMagic = "KAVROLE[Export]1000";

    // What an export file holds, read whole.
    struct Contents {
        std::vector<CEventType> types;
        std::vector<CQvEvent> oneTime;
        std::vector<CQvEvent> recurring;
    };

    // The two boxes of the import dialog.
    struct ImportOptions {
        bool events = true;  // add the file's events
        bool types = true;  // add every type of the file (with "*" unless one matches);
                            // without it only the types the added events use
    };

    // The bytes of an export of the two lists, each read under its lock.
    static std::string ToBytes(CEventTypeList& types, CEventList& events);
    // Writes an export to path; counts what it holds.
    static CTransferResult Write(const std::string& path, CEventTypeList& types, CEventList& events);

    // Reads the export at path whole into out. A file that cannot be read, is no export, or is
    // damaged anywhere is told, and out is then not to be used.
    static CTransferResult::Outcome Read(const std::string& path, Contents& out);

    // Adds the contents of the export at path, as the options say, and saves the data files.
    // The file is read and checked whole before anything is added. Each added event keeps its
    // own times, sound and state and takes only the id of the current type its type maps to.
    // Counts the events and the types added.
    static CTransferResult Import(const std::string& path, const ImportOptions& options, CEventTypeList& types,
                                  CEventList& events);
};
