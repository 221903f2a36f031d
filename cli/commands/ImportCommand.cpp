// import: adds the events and event types of an export file, under the data folder's lock.

#include <string>

#include "CommandTable.h"
#include "ExportFile.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

struct ImportArgs {
    std::string file;
    bool noTypes = false, noEvents = false;
};

void AddOptions(OptionSet& options, ImportArgs& args) {
    options.Value("FILE", args.file, "Export file to read").Required();
    options.Flag("--no-types", args.noTypes, "Add only the event types the added events use");
    options.Flag("--no-events", args.noEvents, "Add no events");
}

int Run(const ImportArgs& args, const Invocation& how) {
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    // Every type of the file, else only those the added events use.
    CExportFile::ImportOptions options;
    options.types = !args.noTypes;
    options.events = !args.noEvents;
    return ChangeFromFile(
        true, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) {
            return CExportFile::Import(args.file, options, types, events);
        },
        [](const CTransferResult& r) { return "imported " + EventsAndTypes(r, "new type"); });
}

}  // namespace

Command ImportCommand() {
    return DefineCommand<ImportArgs, AddOptions, Run>("import",
                                                      "Add the events and event types of an export file");
}

}  // namespace Cli
