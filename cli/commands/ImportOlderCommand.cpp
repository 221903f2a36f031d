// import-older: adds the event types and events of an installation of Tessivo 2.3, under the data
// folder's lock.

#include <string>

#include "CommandTable.h"
#include "OlderProductFiles.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

struct ImportOlderArgs {
    std::string folder;
};

void AddOptions(OptionSet& options, ImportOlderArgs& args) {
    options.Value("DIR", args.folder, "Tessivo 2.3 installation folder").Required();
}

int Run(const ImportOlderArgs& args, const Invocation& how) {
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return ChangeFromFile(
        true, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) {
            return COlderProductFiles::Import(args.folder, types, events);
        },
        [](const CTransferResult& r) { return "imported " + EventsAndTypes(r, "new type"); });
}

}  // namespace

Command ImportOlderCommand() {
    return DefineCommand<ImportOlderArgs, AddOptions, Run>("import-older",
                                                           "Add the event types and events of Tessivo 2.3");
}

}  // namespace Cli
