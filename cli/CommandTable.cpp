#include "CommandTable.h"

namespace Cli {

const std::vector<Command>& CommandTable() {
    static const std::vector<Command> kTable = {
        // Reading the calendar; these write nothing.
        kListCommand,
        kAgendaCommand,
        kDueCommand,
        kTypesCommand,
        // Changing it, under the data folder's lock.
        kAddCommand,
        kEditCommand,
        kSkipCommand,
        kDeleteCommand,
        // Moving it in and out of files.
        kExportIcsCommand,
        kImportIcsCommand,
        kBackupCommand,
        kRestoreCommand,
        kExportCommand,
        kImportCommand,
        kImportHolidaysCommand,
        kImportOlderCommand,
        // Keeping it in step with CalDAV calendars.
        kSyncCommand,
    };
    return kTable;
}

const char* CommandNamesInWords() {
    return "list, agenda, due, types, add, delete, backup, restore, export, import, import-holidays, "
           "import-older, export-ics, import-ics, edit, skip or sync";
}

}  // namespace Cli
