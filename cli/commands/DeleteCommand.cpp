// delete: removes the event with an id, under the data folder's lock.

#include <cstdint>
#include <string>

#include "Arguments.h"
#include "CommandTable.h"
#include "DataFiles.h"
#include "EventList.h"
#include "FirstRun.h"
#include "TextTable.h"
#include "WriteSession.h"

namespace Cli {

namespace {

// The id is parsed and the folder checked before Delete begins its write session. The list is then
// taken through that session, changed in memory and saved, and the line on out follows only once
// the save has succeeded.
constexpr OptionSpec kOptions[] = {
    RequiredOption("ID", "Event id (decimal)"),
};

int Delete(uint32_t id, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CEventList* events = nullptr;
    // On a first run events stays null, so the test below reports the id as not found without
    // asking the session for a list.
    if (!IsFirstRun() && !(events = session.Events(err))) return kFailed;
    if (!events || !events->Remove(id)) {
        err << "orlenta-cli: no event has the id " << id << '\n';
        return kFailed;
    }
    if (!events->SaveFile()) return kFailed;
    out << "deleted " << id << '\n';
    return kOk;
}

int Run(const Invocation& how) {
    RequireUtf8(how.options, "ID");
    const uint32_t id = EventIdArgument(how.options.Text("ID"));
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return Delete(id, how.out, how.err);
}

}  // namespace

const Command kDeleteCommand = DefineCommand("delete", "Delete the event with this id", kOptions, Run);

}  // namespace Cli
