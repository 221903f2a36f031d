// export: every event type and event to an export file (.exp); only the data files are read.

#include <string>

#include "CommandTable.h"
#include "ExportFile.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

struct ExportArgs {
    std::string file;
};

void AddOptions(CLI::App& command, ExportArgs& args) {
    command.add_option("FILE", args.file, "Export file to write")->required();
}

int Run(const ExportArgs& args, const Invocation& how) {
    return CopyOut("export", "exported", how.out, how.err, [&](CEventTypeList& types, CEventList& events) {
        return CExportFile::Write(args.file, types, events);
    });
}

}  // namespace

Command ExportCommand() {
    return DefineCommand<ExportArgs, AddOptions, Run>(
        "export", "Write every event type and event to an export file (.exp)");
}

}  // namespace Cli
