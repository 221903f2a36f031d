// skip: one occurrence of a series left out, the series otherwise as it was; saved under the
// data folder's lock.

#include <cstdint>
#include <string>

#include "Arguments.h"
#include "CommandTable.h"
#include "DataFiles.h"
#include "DateArgs.h"
#include "EventList.h"
#include "FirstRun.h"
#include "OccurrenceArgs.h"
#include "WriteSession.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    RequiredOption("ID", "Event id (decimal)"),
    RequiredOption("--date", "Day of the occurrence to skip, YYYY-MM-DD"),
};

int Skip(uint32_t id, const COleDateTime& day, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CEventList* events = nullptr;
    if (!IsFirstRun() && !(events = session.Events(err))) return kFailed;
    CQvEvent event;
    if (!events || !events->Lookup(id, event)) {
        err << "orlenta-cli: no event has the id " << id << '\n';
        return kFailed;
    }
    if (!SeriesOccursOn(event, day, err)) return kFailed;
    COccurrenceChange& change = event.EditExtras().EditChangeOn(static_cast<int32_t>(day.m_dt));
    // Whatever was changed of it goes with it.
    change.skipped = true;
    change.start.reset();
    change.duration.reset();
    change.name.reset();
    change.note.reset();
    change.location.reset();
    if (!events->Modify(id, event) || !events->SaveFile()) return kFailed;
    out << "skipped " << id << " on " << DateArgs::FormatDate(day) << '\n';
    return kOk;
}

int Run(const Invocation& how) {
    RequireUtf8(how.options, "ID");
    RequireUtf8(how.options, "--date");
    const uint32_t id = EventIdArgument(how.options.Text("ID"));
    const COleDateTime day = DateOption("--date", how.options.Text("--date"), DateArgs::ParseDate, "date YYYY-MM-DD");
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return Skip(id, day, how.out, how.err);
}

}  // namespace

const Command kSkipCommand = DefineCommand("skip", "Leave out one occurrence of a repeating event", kOptions, Run);

}  // namespace Cli
