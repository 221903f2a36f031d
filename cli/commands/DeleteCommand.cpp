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

constexpr OptionSpec kOptions[] = {
    RequiredOption("ID", "Event id (decimal)"),
};

// The id of an event, in decimal digits only: "0x10", "+5" or " 5" might name another event
// than the one the user has in mind.
uint32_t EventId(const std::string& text) {
    uint64_t id = 0;
    bool digits = !text.empty();
    for (char c : text) {
        if (c < '0' || c > '9' || id > 0xFFFFFFFFu) {
            digits = false;
            break;
        }
        id = id * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!digits || id > 0xFFFFFFFFu) {
        Bad("ID: expected an event id in decimal digits (0 to 4294967295), got \"" + VisibleText(text) + "\"");
    }
    return static_cast<uint32_t>(id);
}

int Delete(uint32_t id, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CEventList* events = nullptr;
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
    const uint32_t id = EventId(how.options.Text("ID"));
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return Delete(id, how.out, how.err);
}

}  // namespace

const Command kDeleteCommand = DefineCommand("delete", "Delete the event with this id", kOptions, Run);

}  // namespace Cli
