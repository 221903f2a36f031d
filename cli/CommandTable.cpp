#include "CommandTable.h"

namespace Cli {

const std::vector<Command>& CommandTable() {
    static const std::vector<Command> kTable = {
        // Reading the calendar; these write nothing.
        ListCommand(),
        AgendaCommand(),
        DueCommand(),
        TypesCommand(),
        // Changing it, under the data folder's lock.
        AddCommand(),
        DeleteCommand(),
        // Moving it in and out of files.
        ExportIcsCommand(),
        ImportIcsCommand(),
        BackupCommand(),
        RestoreCommand(),
        ExportCommand(),
        ImportCommand(),
        ImportHolidaysCommand(),
        ImportOlderCommand(),
    };
    return kTable;
}

const char* CommandNamesInWords() {
    return "list, agenda, due, types, add, delete, backup, restore, export, import, import-holidays, "
           "import-older, export-ics or import-ics";
}

}  // namespace Cli
