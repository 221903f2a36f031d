// restore: replaces every event and event type by those of a backup file, under the data folder's
// lock. Nothing is asked, so the replacement must be confirmed on the command line.

#include <string>

#include "BackupFile.h"
#include "CommandTable.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

struct RestoreArgs {
    std::string file;
    bool yes = false;
};

void AddOptions(OptionSet& options, RestoreArgs& args) {
    options.Value("FILE", args.file, "Backup file to read").Required();
    options.Flag("--yes", args.yes, "Replace the calendar (required: nothing is asked)");
}

int Run(const RestoreArgs& args, const Invocation& how) {
    // The confirmation is an argument, so it is asked for before the data folder is looked at.
    if (!args.yes) {
        how.err
            << "orlenta-cli: restore deletes every event and event type of the calendar and puts those of "
            << "the backup in their place; give --yes to go ahead\n";
        return kBadArguments;
    }
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return ChangeFromFile(
        false, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) {
            return CBackupFile::Restore(args.file, types, events);
        },
        [](const CTransferResult& r) { return "restored " + EventsAndTypes(r, "type"); });
}

}  // namespace

Command RestoreCommand() {
    return DefineCommand<RestoreArgs, AddOptions, Run>(
        "restore", "Replace every event and event type by those of a backup file");
}

}  // namespace Cli
