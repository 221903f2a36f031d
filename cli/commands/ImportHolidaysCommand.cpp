// import-holidays: adds the holidays of a holiday file (.hdy), under the data folder's lock.

#include <string>

#include "CommandTable.h"
#include "HolidayFile.h"
#include "TransferCommand.h"

namespace Cli {

namespace {

struct ImportHolidaysArgs {
    std::string file;
};

void AddOptions(OptionSet& options, ImportHolidaysArgs& args) {
    options.Value("FILE", args.file, "Holiday file to read").Required();
}

int Run(const ImportHolidaysArgs& args, const Invocation& how) {
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return ChangeFromFile(
        true, how.out, how.err,
        [&](CEventTypeList& types, CEventList& events) {
            return CHolidayFile::Import(args.file, types, events);
        },
        [](const CTransferResult& r) { return "imported " + Counted(r.events, "holiday"); });
}

}  // namespace

Command ImportHolidaysCommand() {
    return DefineCommand<ImportHolidaysArgs, AddOptions, Run>("import-holidays",
                                                              "Add the holidays of a holiday file (.hdy)");
}

}  // namespace Cli
