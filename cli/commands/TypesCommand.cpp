// types: the event types in list order, as a table or one JSON object per line.

#include "CommandTable.h"
#include "DateArgs.h"
#include "JsonOutput.h"
#include "ReadOnlyCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    FlagOption("--json", "One JSON object per line"),
};

int Run(const Invocation& how) {
    const bool json = how.options.Flag("--json");
    std::ostream& out = how.out;
    const auto fill = [&](TextTable& table) {
        CEventTypeList& types = GetEventTypeList();
        const bool damaged = TellTypes(types, how.err);
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) {
            if (json) {
                Json j;
                j["id"] = t->GetId();
                j["name"] = t->GetName();
                j["icon"] = t->GetIcon();
                j["duration"] = t->GetDuration();
                j["remind_before"] = t->GetRemindBefore();
                j["use_start"] = t->GetUseStart();
                j["start"] = JsonTime(t->GetStart());
                j["sound"] = t->GetSound();
                PrintJson(out, j);
            } else {
                const std::string start = t->GetUseStart() ? DateArgs::FormatDateTime(t->GetStart()) : "";
                table.AddRow({std::to_string(t->GetId()), t->GetName(), std::to_string(t->GetIcon()),
                              std::to_string(t->GetDuration()), std::to_string(t->GetRemindBefore()), start});
            }
        }
        return damaged;
    };
    return ReadOnly({"ID", "NAME", "ICON", "DURATION", "REMIND", "START"}, json, out, how.err, fill);
}

}  // namespace

const Command kTypesCommand = DefineCommand("types", "The event types in list order", kOptions, Run);

}  // namespace Cli
