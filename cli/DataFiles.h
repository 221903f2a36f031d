#pragma once
// How orlenta-cli finds the data folder and its files before a command reads or writes them.

#include <ostream>
#include <string>

#include "Command.h"
#include "LoadReport.h"

namespace Cli {

// Whether a file was read with nothing left out; a file not there is a calendar without it.
bool ReadWhole(const CLoadReport& report);

// What a read-only command finds in the data folder.
enum class Found { files, nothing, noFolder };

// A read-only command creates nothing, not even the data folder: a folder that is not there is
// an error (told on err), a folder with neither file a new calendar that shows nothing and
// complains of nothing.
Found LookAtDataFolder(std::ostream& err);

// Whether a write command may go on in the data folder: one named with --data-dir must exist,
// unless --create asks for a new calendar there, so that a mistyped name makes no calendar of
// its own. The default folder, and one named by the environment, are made when first needed.
bool FolderToWrite(const GlobalArgs& global, std::ostream& err);

// Whether path names one of the calendar's own files (the events, types or lock file), which an
// output file must never replace; told on err when it does.
bool RefuseDataFile(const std::string& path, std::ostream& err);

}  // namespace Cli
