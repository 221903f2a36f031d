#pragma once
// The data files of the older product, Tessivo 2.3, read from its installation folder: the type
// file "evty.qvt" (count, an unused next id, the type records) and the events file "evnt.qve"
// (the magic "TESSIVO", a header this program does not use, count, an unused value, the event
// records). Their records are this program's own type and event records.

#include <string>
#include <vector>

#include "EventType.h"
#include "QvEvent.h"
#include "TransferFile.h"

class CEventList;
class CEventTypeList;

class COlderProductFiles {
public:
    static constexpr const char* kTypeFileName = "evty.qvt";
    static constexpr const char* kEventsFileName = "evnt.qve";
    static constexpr const char* kMagic = "TESSIVO";
    // The header fields of the events file after the magic that are read past: a 16-bit value,
    // two 32-bit values and a block of 505 bytes (two strings follow).
    static constexpr size_t kUnusedHeaderBytes = 2 + 4 + 4 + 505;

    struct Contents {
        std::vector<CEventType> types;
        std::vector<CQvEvent> events;
    };

    // The two files of the folder, read whole into out: the type file first. A file that cannot
    // be read, an events file without the magic, or records that end early are told, and out is
    // then not to be used.
    static CTransferResult::Outcome Read(const std::string& folder, Contents& out);

    // Adds every type of the folder's files (with "*" after its name unless a current type
    // matches) and every event as a new event that keeps its own times and takes the mapped
    // type id, then saves the data files. Both files are read and checked whole before anything
    // is added. Counts the events and the types added.
    static CTransferResult Import(const std::string& folder, CEventTypeList& types, CEventList& events);
};
