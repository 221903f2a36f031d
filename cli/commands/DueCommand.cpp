// due: the events whose reminder is due at a moment; it changes nothing, not even their state.

#include <filesystem>
#include <string>
#include <vector>

#include "Arguments.h"
#include "CommandTable.h"
#include "DateArgs.h"
#include "IcsHelper.h"
#include "JsonOutput.h"
#include "DataFolder.h"
#include "ReadOnlyCommand.h"
#include "SideStore.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    TextOption("--at", "Moment, \"YYYY-MM-DD HH:MM:SS\" (default now)"),
    FlagOption("--json", "One JSON object per line"),
};

// The due events from the events file scanned in place, only those decoded again to be written.
// False, having written nothing, when the file is one for the list's load.
bool DueInPlace(const COleDateTime& at, const std::string& atText, bool json, std::ostream& out, TextTable& table) {
    CEventFileScan scan;
    if (!scan.Open(EventFilePath())) return false;
    std::vector<size_t> due;
    const bool whole = scan.ForEach([&](const CQvEvent& e, size_t offset, CEventList::Sublist) {
        if (e.IsDue(at)) due.push_back(offset);
    });
    if (!whole) return false;
    if (json) {
        std::string buffer;
        for (size_t offset : due) {
            const CQvEvent& e = scan.At(offset);
            JsonLine(buffer).Text("at", atText).Number("id", e.GetId()).Text("name", e.GetName()).End();
        }
        out << buffer;
        return true;
    }
    TableWriter writer(table.Headers(), out);
    for (size_t offset : due) {
        writer.Measure(0, atText);
        writer.MeasureWidth(1, std::to_string(scan.At(offset).GetId()).size());
    }
    writer.WriteHeaders();
    for (size_t offset : due) {
        const CQvEvent& e = scan.At(offset);
        writer.Cell(atText);
        writer.Cell(std::to_string(e.GetId()));
        writer.Cell(e.GetName());
    }
    table.SetWritten();
    return true;
}

int Due(const COleDateTime& at, bool json, std::ostream& out, std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        const std::string atText = DateArgs::FormatDateTime(at);
        // The events file alone cannot say what the side store beside it keeps of the events
        // (skipped and moved occurrences).
        std::error_code ec;
        const bool extras =
            std::filesystem::exists(std::filesystem::path(DataFolder::Location()) / CSideStore::kFileName, ec);
        if (!extras && DueInPlace(at, atText, json, out, table)) return false;
        CEventList& events = GetEventList();
        FollowKeptRules(events, err);
        const bool damaged = TellEvents(events, err);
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
