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

// Every reminder lead, the events file's first; the skipped and changed occurrences.
void AddExtras(const CQvEvent& e, Json& j) {
    const CEventExtras* x = e.GetExtras();
    j["uid"] = x ? x->uid : std::string();
    j["location"] = x ? x->location : std::string();
    j["all_day"] = e.IsAllDay();
    j["since"] = x && x->sinceYear ? Json(x->sinceYear) : Json(nullptr);
    Json reminders = Json::array();
    reminders.push_back(e.GetRemindBefore());
    if (x) {
        for (const int32_t lead : x->moreReminders) reminders.push_back(lead);
    }
    j["reminders"] = reminders;
    Json exceptions = Json::array();
    if (x) {
        for (const COccurrenceChange& c : x->changes) {
            Json one;
            one["date"] = DateArgs::FormatDate(COleDateTime(static_cast<double>(c.day)));
            one["skipped"] = c.skipped;
            if (c.start) one["start"] = JsonTime(*c.start);
            if (c.duration) one["duration"] = *c.duration;
            if (c.name) one["name"] = *c.name;
            if (c.note) one["note"] = *c.note;
            if (c.location) one["location"] = *c.location;
            exceptions.push_back(one);
        }
    }
    j["exceptions"] = exceptions;
}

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

// A rule kept as it came says the series; the record's own pattern only stands in for it.
std::string Description(const CQvEvent& e) {
    const CEventExtras* x = e.GetExtras();
    if (x && !x->keptRule.empty() && e.IsRecurring()) return "RRULE:" + x->keptRule;
    return e.GetRecurrence().GetDescription();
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
                j["description"] = Description(e);
                AddExtras(e, j);
                PrintJson(out, j);
            } else {
                table.AddRow({std::to_string(e.GetId()), typeName(e.GetTypeId()),
                              DateArgs::FormatDateTime(e.GetStart()), StateName(e.GetState()),
                              e.GetEnabled() ? "yes" : "no", e.GetName(), Description(e)});
            }
        });
        return damaged;
    };
    return ReadOnly({"ID", "TYPE", "START", "STATE", "ENABLED", "NAME", "RECURRENCE"}, json, out, err, fill);
}

}  // namespace

const Command kListCommand = DefineCommand("list", "Every event in list order", kOptions, Run);

}  // namespace Cli
