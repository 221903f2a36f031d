#pragma once
// Every subcommand of orlenta-cli. A new command is a file of its own under commands/ that defines
// its entry, declared here and listed in the table. The entries are constants, so that building
// the table runs nothing of the commands'.

#include <vector>

#include "Command.h"

namespace Cli {

// In the order --help lists them.
const std::vector<Command>& CommandTable();

// The commands as the complaint about an unknown command names them, "list, agenda, ... or
// import-ics": in the order they came to be, not --help's.
const char* CommandNamesInWords();

extern const Command kListCommand;
extern const Command kAgendaCommand;
extern const Command kDueCommand;
extern const Command kTypesCommand;
extern const Command kAddCommand;
extern const Command kDeleteCommand;
extern const Command kEditCommand;
extern const Command kSkipCommand;
extern const Command kExportIcsCommand;
extern const Command kImportIcsCommand;
extern const Command kSyncCommand;
extern const Command kBackupCommand;
extern const Command kRestoreCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kImportHolidaysCommand;
extern const Command kImportOlderCommand;

}  // namespace Cli
