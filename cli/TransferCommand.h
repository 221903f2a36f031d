#pragma once
// The frames of the commands that move the calendar in and out of files of the program's own kinds
// (backup, restore, export, import, import-holidays, import-older), as the calendar window's Event
// menu does. Each prints one line saying what it did; a file that cannot be read, is not of its
// kind or is damaged is told on err with the program's own message, fails and changes nothing.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "Command.h"
#include "TransferFile.h"

class CEventList;
class CEventTypeList;

namespace Cli {

// A backup, restore, export or import on the lists it is handed.
using Transfer = std::function<CTransferResult(CEventTypeList& types, CEventList& events)>;

// "1 event", "3 events"
std::string Counted(size_t n, const char* what);

// "3 events and 2 new types"
std::string EventsAndTypes(const CTransferResult& result, const char* type);

// The frame of backup and export: the calendar as its files hold it (nothing at all for a new
// one), written out by write into file, which tells its own failures. Only the output file is
// written, and never over one of the calendar's own files. what names the output file in a
// refusal ("backup"), done begins the line that says what was written.
int CopyOut(const char* what, const char* done, const std::string& file, std::ostream& out, std::ostream& err,
            const Transfer& write);

// The frame of the write commands that change the calendar from a file: change works on the
// process's lists, read whole, under the data folder's lock, and saves what it changed; what it
// did is printed as done words it. A new calendar is set up as the program's first start would set
// it up (with the first types when firstTypes), but only once the change has succeeded: a bad file
// leaves the folder as it was.
int ChangeFromFile(bool firstTypes, std::ostream& out, std::ostream& err, const Transfer& change,
                   std::string (*done)(const CTransferResult& result));

}  // namespace Cli
