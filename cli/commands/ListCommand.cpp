// list: every event in list order, as a table or one JSON object per line.

#include "CommandTable.h"
#include "DateArgs.h"
#include "JsonOutput.h"
#include "ReadOnlyCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    FlagOption("--json", "One JSON object per line"),
};

const char* StateName(int32_t state) {
    switch (state) {
        case 0:
            return "finished";
        case 1:
            return "snoozed";
        case 2:
            return "active";
    }
    return "?";
}

int Run(const Invocation& how) {
    const bool json = how.options.Flag("--json");
    std::ostream& out = how.out;
    std::ostream& err = how.err;
    const auto fill = [&](TextTable& table) {
        CEventList& events = GetEventList();
        CEventTypeList& types = GetEventTypeList();
        const bool damaged = TellEvents(events, err) | TellTypes(types, err);
        TypeNames typeName(types);
        ForEachEvent(events, [&](const CQvEvent& e) {
            if (json) {
                Json j;
                j["id"] = e.GetId();
                j["type_id"] = e.GetTypeId();
                j["name"] = e.GetName();
                j["note"] = e.GetNote();
                j["state"] = e.GetState();
                j["enabled"] = e.GetEnabled();
                j["start"] = JsonTime(e.GetStart());
                j["duration"] = e.GetDuration();
                j["remind_before"] = e.GetRemindBefore();
                j["sound"] = e.GetSound();
                // The zero date is what an event never snoozed holds.
                const COleDateTime& snooze = e.GetSnoozeTime();
                j["snooze_time"] = snooze.m_dt == 0.0 ? Json(nullptr) : JsonTime(snooze);
                j["pattern_kind"] = e.GetRecurrence().GetPatternKind();
                j["description"] = e.GetRecurrence().GetDescription();
                PrintJson(out, j);
            } else {
                table.AddRow({std::to_string(e.GetId()), typeName(e.GetTypeId()),
                              DateArgs::FormatDateTime(e.GetStart()), StateName(e.GetState()),
                              e.GetEnabled() ? "yes" : "no", e.GetName(), e.GetRecurrence().GetDescription()});
            }
        });
        return damaged;
    };
    return ReadOnly({"ID", "TYPE", "START", "STATE", "ENABLED", "NAME", "RECURRENCE"}, json, out, err, fill);
}

}  // namespace

const Command kListCommand = DefineCommand("list", "Every event in list order", kOptions, Run);

}  // namespace Cli
