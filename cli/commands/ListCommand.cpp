// list: every event in list order, as a table or one JSON object per line.

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "CommandTable.h"
#include "DateArgs.h"
#include "JsonOutput.h"
#include "DataFolder.h"
#include "ReadOnlyCommand.h"
#include "SideStore.h"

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

// Every event from the events file scanned in place: once to check the file, once to measure the
// columns (not for JSON), once to write. False, having written nothing, when the file is one
// for the list's load.
// A rule kept as it came says the series; the record's own pattern only stands in for it.
std::string Description(const CQvEvent& e) {
    const CEventExtras* x = e.GetExtras();
    if (x && !x->keptRule.empty() && e.IsRecurring()) return "RRULE:" + x->keptRule;
    return e.GetRecurrence().GetDescription();
}

bool ListInPlace(bool json, std::ostream& out, TextTable& table, bool& damaged, std::ostream& err) {
    CEventFileScan scan;
    if (!scan.Open(EventFilePath())) return false;
    // The first walk only checks the file: the types are read once it is known to be scanned,
    // after the events, as the list's load would have them read.
    if (!scan.ForEach([](const CQvEvent&, size_t, CEventList::Sublist) {})) return false;
    CEventTypeList& types = GetEventTypeList();
    damaged = TellTypes(types, err);
    TypeNames typeName(types);
    std::unique_ptr<TableWriter> writer;
    if (!json) {
        writer = std::make_unique<TableWriter>(table.Headers(), out);
        scan.ForEachWithText([&](const CQvEvent& e, size_t, CEventList::Sublist) {
            writer->MeasureWidth(0, std::to_string(e.GetId()).size());
            writer->Measure(1, typeName(e.GetTypeId()));
            struct tm parts;
            writer->MeasureWidth(2, e.GetStart().GetParts(parts) ? 19 : 0);
            writer->Measure(3, StateName(e.GetState()));
            writer->Measure(4, e.GetEnabled() ? "yes" : "no");
            writer->Measure(5, e.GetName());
        });
        writer->WriteHeaders();
    }
    std::string buffer;
    scan.ForEachWithText([&](const CQvEvent& e, size_t, CEventList::Sublist) {
        if (json) {
            // The zero date is what an event never snoozed holds.
            const COleDateTime& snooze = e.GetSnoozeTime();
            JsonLine line(buffer);
            line.Number("id", e.GetId())
                .Number("type_id", e.GetTypeId())
                .Text("name", e.GetName())
                .Text("note", e.GetNote())
                .Number("state", e.GetState())
                .Number("enabled", e.GetEnabled())
                .Time("start", e.GetStart())
                .Number("duration", e.GetDuration())
                .Number("remind_before", e.GetRemindBefore())
                .Text("sound", e.GetSound());
            if (snooze.m_dt == 0.0) {
                line.Null("snooze_time");
            } else {
                line.Time("snooze_time", snooze);
            }
            // Read in place only where no side store is: no event has extras.
            line.Number("pattern_kind", e.GetRecurrence().GetPatternKind())
                .Text("description", e.GetRecurrence().GetDescription())
                .Text("uid", std::string())
                .Text("location", std::string())
                .Raw("all_day", "false")
                .Null("since")
                .Raw("reminders", "[" + std::to_string(e.GetRemindBefore()) + "]")
                .Raw("exceptions", "[]")
                .End();
            if (buffer.size() >= 1 << 16) {
                out << buffer;
                buffer.clear();
            }
            return;
        }
        writer->Cell(std::to_string(e.GetId()));
        writer->Cell(typeName(e.GetTypeId()));
        writer->Cell(DateArgs::FormatDateTime(e.GetStart()));
        writer->Cell(StateName(e.GetState()));
        writer->Cell(e.GetEnabled() ? "yes" : "no");
        writer->Cell(e.GetName());
        writer->Cell(e.GetRecurrence().GetDescription());
    });
    out << buffer;
    if (writer) writer->Flush();
    table.SetWritten();
    return true;
}

int Run(const Invocation& how) {
    const bool json = how.options.Flag("--json");
    std::ostream& out = how.out;
    std::ostream& err = how.err;
    const auto fill = [&](TextTable& table) {
        bool inPlaceDamaged = false;
        // The events file alone cannot say what the side store beside it keeps of the events.
        std::error_code ec;
        const bool extras =
            std::filesystem::exists(std::filesystem::path(DataFolder::Location()) / CSideStore::kFileName, ec);
        if (!extras && ListInPlace(json, out, table, inPlaceDamaged, err)) return inPlaceDamaged;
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
