// export: every event type and event to an export file (.exp); only the data files are read.

#include <string>

#include "CommandTable.h"
#include "ExportFile.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("FILE", "Export file to write"),
};

int Run(const Invocation& how) {
    const std::string& file = how.options.Text("FILE");
    return CopyOut("export", "exported", file, how.out, how.err,
                   [&](CEventTypeList& types, CEventList& events) { return CExportFile::Write(file, types, events); });
}

}  // namespace

const Command kExportCommand =
    DefineCommand("export", "Write every event type and event to an export file (.exp)", kOptions, Run);

}  // namespace Cli
