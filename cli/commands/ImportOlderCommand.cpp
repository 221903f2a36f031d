// import-older: adds the event types and events of an installation of Tessivo 2.3, under the data
// folder's lock.

#include <string>

#include "CommandTable.h"
#include "DataFiles.h"
#include "OlderProductFiles.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("DIR", "Tessivo 2.3 installation folder"),
};

int Run(const Invocation& how) {
    const std::string& folder = how.options.Text("DIR");
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return ChangeFromFile(
        true, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) { return COlderProductFiles::Import(folder, types, events); },
        [](const CTransferResult& r) { return "imported " + EventsAndTypes(r, "new type"); });
}

}  // namespace

const Command kImportOlderCommand =
    DefineCommand("import-older", "Add the event types and events of Tessivo 2.3", kOptions, Run);

}  // namespace Cli
