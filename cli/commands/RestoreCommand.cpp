// restore: replaces every event and event type by those of a backup file, under the data folder's
// lock. Nothing is asked, so the replacement must be confirmed on the command line.

#include <string>

#include "BackupFile.h"
#include "CommandTable.h"
#include "DataFiles.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("FILE", "Backup file to read"),
    FlagOption("--yes", "Replace the calendar (required: nothing is asked)"),
};

int Run(const Invocation& how) {
    const std::string& file = how.options.Text("FILE");
    // The confirmation is an argument, so it is asked for before the data folder is looked at.
    if (!how.options.Flag("--yes")) {
        how.err << "orlenta-cli: restore deletes every event and event type of the calendar and puts those of "
                << "the backup in their place; give --yes to go ahead\n";
        return kBadArguments;
    }
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return ChangeFromFile(
        false, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) { return CBackupFile::Restore(file, types, events); },
        [](const CTransferResult& r) { return "restored " + EventsAndTypes(r, "type"); });
}

}  // namespace

const Command kRestoreCommand =
    DefineCommand("restore", "Replace every event and event type by those of a backup file", kOptions, Run);

}  // namespace Cli
