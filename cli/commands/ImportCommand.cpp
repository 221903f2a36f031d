// import: adds the events and event types of an export file, under the data folder's lock.

#include <string>

#include "CommandTable.h"
#include "DataFiles.h"
#include "ExportFile.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("FILE", "Export file to read"),
    FlagOption("--no-types", "Add only the event types the added events use"),
    FlagOption("--no-events", "Add no events"),
};

int Run(const Invocation& how) {
    const std::string& file = how.options.Text("FILE");
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    // Every type of the file, else only those the added events use.
    CExportFile::ImportOptions options;
    options.types = !how.options.Flag("--no-types");
    options.events = !how.options.Flag("--no-events");
    return ChangeFromFile(
        true, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) { return CExportFile::Import(file, options, types, events); },
        [](const CTransferResult& r) { return "imported " + EventsAndTypes(r, "new type"); });
}

}  // namespace

const Command kImportCommand =
    DefineCommand("import", "Add the events and event types of an export file", kOptions, Run);

}  // namespace Cli
