#pragma once
// Every subcommand of orlenta-cli. A new command is a file of its own under commands/ that defines
// its entry function, declared here and listed in the table.

#include <vector>

#include "Command.h"

namespace Cli {

// In the order --help lists them.
const std::vector<Command>& CommandTable();

// The commands as the complaint about an unknown command names them, "list, agenda, ... or
// import-ics": in the order they came to be, not --help's.
const char* CommandNamesInWords();

Command ListCommand();
Command AgendaCommand();
Command DueCommand();
Command TypesCommand();
Command AddCommand();
Command DeleteCommand();
Command ExportIcsCommand();
Command ImportIcsCommand();
Command BackupCommand();
Command RestoreCommand();
Command ExportCommand();
Command ImportCommand();
Command ImportHolidaysCommand();
Command ImportOlderCommand();

}  // namespace Cli
