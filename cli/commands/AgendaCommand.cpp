// agenda: the events of each day of a span, in the order of their times that day.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Arguments.h"
#include "CommandTable.h"
#include "DateArgs.h"
#include "JsonOutput.h"
#include "ReadOnlyCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kOptions[] = {
    TextOption("--from", "First day, YYYY-MM-DD (default today)"),
    TextOption("--days", "Number of days (default 1)", "N"),
    FlagOption("--json", "One JSON object per line"),
};

// How far a day lies from today, as the agenda says it.
std::string DaysAway(long days) {
    if (days == 0) return "today";
    if (days == 1) return "tomorrow";
    if (days == -1) return "yesterday";
    if (days > 1) return "in " + std::to_string(days) + " days";
    return std::to_string(-days) + " days ago";
}

int Agenda(const COleDateTime& from, int days, const COleDateTime& today, bool json, std::ostream& out,
           std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        CEventList& events = GetEventList();
        CEventTypeList& types = GetEventTypeList();
        const bool damaged = TellEvents(events, err) | TellTypes(types, err);
        TypeNames typeName(types);
        struct Occurrence {
            int64_t second;  // of the whole time line, so that dates before 1899-12-30 sort right too
            COleDateTime time;
            const CQvEvent* event;
        };
        std::vector<CQvEvent*> onDay;
        std::vector<Occurrence> occurrences;
        events.Lock();
        for (int i = 0; i < days; ++i) {
            const COleDateTime day = from + COleDateTimeSpan(static_cast<double>(i));
            if (!day.IsValid()) break;
            onDay.clear();
            events.GetEventsOnDate(day, onDay);
            occurrences.clear();
            for (const CQvEvent* e : onDay) {
                const COleDateTime time = e->GetOccurrence(day);
                COleDateTime::Parts parts;
                const int64_t second = time.GetParts(parts)
                                           ? static_cast<int64_t>(parts.dayNumber) * 86400 + parts.SecondOfDay()
                                           : INT64_MAX;
                occurrences.push_back({second, time, e});
            }
            // Events at the same time keep the list's order.
            std::stable_sort(occurrences.begin(), occurrences.end(),
                             [](const Occurrence& a, const Occurrence& b) { return a.second < b.second; });
            const std::string dayText = DateArgs::FormatDate(day);
            const long away = static_cast<long>(day.DateOnly().m_dt) - static_cast<long>(today.DateOnly().m_dt);
            for (const Occurrence& o : occurrences) {
                const CQvEvent* e = o.event;
                // A changed occurrence shows its own name, a birthday the age reached.
                const std::string name = e->GetNameOn(o.time);
                const std::string location = e->GetLocationOn(o.time);
                if (json) {
                    Json j;
                    j["day"] = dayText;
                    j["id"] = e->GetId();
                    j["name"] = name;
                    j["occurrence"] = JsonTime(o.time);
                    j["type"] = typeName(e->GetTypeId());
                    j["in_days"] = away;
                    if (e->IsAllDay()) j["all_day"] = true;
                    if (!location.empty()) j["location"] = location;
                    if (e->GetChangeOf(o.time)) j["changed"] = true;
                    PrintJson(out, j);
                } else {
                    const std::string time = DateArgs::FormatDateTime(o.time);
                    table.AddRow({dayText, time.empty() || e->IsAllDay() ? std::string() : time.substr(11, 5),
                                  std::to_string(e->GetId()), typeName(e->GetTypeId()), DaysAway(away), name});
                }
            }
        }
        events.Unlock();
        return damaged;
    };
    return ReadOnly({"DAY", "TIME", "ID", "TYPE", "WHEN", "NAME"}, json, out, err, fill);
}

int Run(const Invocation& how) {
    const OptionSet& options = how.options;
    RequireUtf8(options, "--from");
    const COleDateTime from = options.Given("--from")
                                  ? DateOption("--from", options.Text("--from"), DateArgs::ParseDate, "date YYYY-MM-DD")
                                  : how.now.DateOnly();
    const int64_t days = options.Given("--days") ? WholeNumber("--days", options.Text("--days")) : 1;
    if (days < 1 || days > 36600) Bad("--days: must be 1 to 36600");
    return Agenda(from, static_cast<int>(days), how.now, options.Flag("--json"), how.out, how.err);
}

}  // namespace

const Command kAgendaCommand = DefineCommand("agenda", "The events of each day", kOptions, Run);

}  // namespace Cli
