// backup: the whole calendar to a backup file (.bak); only the data files are read.

#include <string>

#include "BackupFile.h"
#include "CommandTable.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

struct BackupArgs {
    std::string file;
};

void AddOptions(OptionSet& options, BackupArgs& args) {
    options.Value("FILE", args.file, "Backup file to write").Required();
}

// The file name is a name of the file system, whatever its bytes.
int Run(const BackupArgs& args, const Invocation& how) {
    return CopyOut("backup", "backed up", how.out, how.err, [&](CEventTypeList& types, CEventList& events) {
        return CBackupFile::Write(args.file, types, events);
    });
}

}  // namespace

Command BackupCommand() {
    return DefineCommand<BackupArgs, AddOptions, Run>("backup",
                                                      "Write the whole calendar to a backup file (.bak)");
}

}  // namespace Cli
