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

void AddOptions(OptionSet& options, ExportArgs& args) {
    options.Value("FILE", args.file, "Export file to write").Required();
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
