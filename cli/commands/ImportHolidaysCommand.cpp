// import-holidays: adds the holidays of a holiday file (.hdy), under the data folder's lock.

#include <string>

#include "CommandTable.h"
#include "DataFiles.h"
#include "HolidayFile.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("FILE", "Holiday file to read"),
};

int Run(const Invocation& how) {
    const std::string& file = how.options.Text("FILE");
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return ChangeFromFile(
        true, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) { return CHolidayFile::Import(file, types, events); },
        [](const CTransferResult& r) { return "imported " + Counted(r.events, "holiday"); });
}

}  // namespace

const Command kImportHolidaysCommand =
    DefineCommand("import-holidays", "Add the holidays of a holiday file (.hdy)", kOptions, Run);

}  // namespace Cli
