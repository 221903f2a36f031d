// backup: the whole calendar to a backup file (.bak); only the data files are read.

#include <string>

#include "BackupFile.h"
#include "CommandTable.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("FILE", "Backup file to write"),
};

// The file name is a name of the file system, whatever its bytes.
int Run(const Invocation& how) {
    const std::string& file = how.options.Text("FILE");
    return CopyOut("backup", "backed up", file, how.out, how.err,
                   [&](CEventTypeList& types, CEventList& events) { return CBackupFile::Write(file, types, events); });
}

}  // namespace

const Command kBackupCommand =
    DefineCommand("backup", "Write the whole calendar to a backup file (.bak)", kOptions, Run);

}  // namespace Cli
