// due: the events whose reminder is due at a moment; it changes nothing, not even their state.

#include "Arguments.h"
#include "CommandTable.h"
#include "DateArgs.h"
#include "JsonOutput.h"
#include "ReadOnlyCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    TextOption("--at", "Moment, \"YYYY-MM-DD HH:MM:SS\" (default now)"),
    FlagOption("--json", "One JSON object per line"),
};

int Due(const COleDateTime& at, bool json, std::ostream& out, std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        CEventList& events = GetEventList();
        const bool damaged = TellEvents(events, err);
        const std::string atText = DateArgs::FormatDateTime(at);
        ForEachEvent(events, [&](const CQvEvent& e) {
            if (!e.IsDue(at)) return;
            if (json) {
                Json j;
                j["at"] = atText;
                j["id"] = e.GetId();
                j["name"] = e.GetName();
                PrintJson(out, j);
            } else {
                table.AddRow({atText, std::to_string(e.GetId()), e.GetName()});
            }
        });
        return damaged;
    };
    return ReadOnly({"AT", "ID", "NAME"}, json, out, err, fill);
}

int Run(const Invocation& how) {
    const OptionSet& options = how.options;
    RequireUtf8(options, "--at");
    const COleDateTime at = options.Given("--at") ? DateOption("--at", options.Text("--at"), DateArgs::ParseDateSecond,
                                                               "moment \"YYYY-MM-DD HH:MM:SS\"")
                                                  : how.now;
    return Due(at, options.Flag("--json"), how.out, how.err);
}

}  // namespace

const Command kDueCommand = DefineCommand("due", "The events whose reminder is due (changes nothing)", kOptions, Run);

}  // namespace Cli
