// agenda: the events of each day of a span, in the order of their times that day.

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <string>
#include <utility>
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
    TextOption("--from", "First day, YYYY-MM-DD (default today)"),
    TextOption("--days", "Number of days (default 1)", "N"),
    FlagOption("--json", "One JSON object per line"),
    FlagOption("--when", "A WHEN column: how far each day is from today (\"in 3 days\")"),
};

// The table's columns: WHEN only when asked for, so that the table stays as scripts know it.
std::vector<std::string> Headers(bool when) {
    if (when) return {"DAY", "TIME", "ID", "TYPE", "WHEN", "NAME"};
    return {"DAY", "TIME", "ID", "TYPE", "NAME"};
}

// How far a day lies from today, as the agenda says it.
std::string DaysAway(long days) {
    if (days == 0) return "today";
    if (days == 1) return "tomorrow";
    if (days == -1) return "yesterday";
    if (days > 1) return "in " + std::to_string(days) + " days";
    return std::to_string(-days) + " days ago";
}

// The days of the span, as the list's day index files them, stopping at the first day that is no
// valid date.
std::vector<COleDateTime> SpanDays(const COleDateTime& from, int days) {
    std::vector<COleDateTime> out;
    for (int i = 0; i < days; ++i) {
        const COleDateTime day = from + COleDateTimeSpan(static_cast<double>(i));
        if (!day.IsValid()) break;
        out.push_back(day);
    }
    return out;
}

// Of the whole time line, so that dates before 1899-12-30 sort right too.
int64_t SecondOf(const COleDateTime& time) {
    COleDateTime::Parts parts;
    return time.GetParts(parts) ? static_cast<int64_t>(parts.dayNumber) * 86400 + parts.SecondOfDay() : INT64_MAX;
}

// The agenda from the events file scanned in place: the one-time records of the span are found by
// their day, the recurring ones asked for their occurrences in the span, and only the records
// shown are decoded again, once each, for their names. False, having written nothing, when the file is one
// for the list's load.
bool AgendaInPlace(const std::vector<COleDateTime>& days, const COleDateTime& today, bool json, bool when,
                   std::ostream& out, TextTable& table, bool& damaged, std::ostream& err) {
    CEventFileScan scan;
    if (!scan.Open(EventFilePath())) return false;
    // The span's days by their day value, for finding a one-time record's day by search.
    std::vector<std::pair<double, uint32_t>> byValue;
    std::vector<CPartedDateTime> parted;
    // A day without calendar parts has no events, as the list's day query says.
    std::vector<bool> hasParts;
    for (size_t i = 0; i < days.size(); ++i) {
        parted.emplace_back(days[i]);
        hasParts.push_back(parted.back().HasParts());
        if (!hasParts.back()) continue;
        parted.back().Year();
        const COleDateTime key = days[i].DateOnly();
        if (key.m_status == COleDateTime::valid) byValue.emplace_back(key.m_dt, static_cast<uint32_t>(i));
    }
    std::sort(byValue.begin(), byValue.end());
    struct Occurrence {
        uint32_t day;
        uint32_t order;  // in the list: the events of one day at one time keep it
        int64_t second;
        COleDateTime time;
        uint32_t shown;  // the event's entry in shown
        uint32_t id;
        uint32_t typeId;
    };
    // The name of every event with an occurrence in the span, read once however many it has.
    std::vector<std::string> shown;
    std::vector<Occurrence> occurrences;
    uint32_t order = 0;
    // A span of whole days from 1899-12-30 on, every one with its parts, is asked of each
    // recurring event at once; any other day by day.
    const bool leap = !days.empty() && days.front().m_dt >= 0 &&
                      std::all_of(hasParts.begin(), hasParts.end(), [](bool b) { return b; });
    std::vector<int> onDays;
    const bool whole = scan.ForEach([&](const CQvEvent& e, size_t offset, CEventList::Sublist sublist) {
        const uint32_t n = order++;
        const auto add = [&](uint32_t day, const COleDateTime& time) {
            if (shown.empty() || occurrences.empty() || occurrences.back().order != n) {
                shown.push_back(scan.At(offset).GetName());
            }
            occurrences.push_back(
                {day, n, SecondOf(time), time, static_cast<uint32_t>(shown.size() - 1), e.GetId(), e.GetTypeId()});
        };
        if (sublist == CEventList::kOneTime) {
            const COleDateTime key = e.GetStart().DateOnly();
            if (key.m_status != COleDateTime::valid || byValue.empty()) return;
            const auto found = std::lower_bound(byValue.begin(), byValue.end(), std::make_pair(key.m_dt, 0u));
            for (auto it = found; it != byValue.end() && it->first == key.m_dt; ++it) {
                add(it->second, e.GetOccurrence(days[it->second]));
            }
            return;
        }
        if (leap) {
            onDays.clear();
            e.OccurrenceDays(parted.front(), static_cast<int>(days.size()), onDays);
            for (int i : onDays) add(static_cast<uint32_t>(i), e.GetOccurrence(days[i]));
            return;
        }
        for (size_t i = 0; i < days.size(); ++i) {
            if (hasParts[i] && e.OccursOn(parted[i])) add(static_cast<uint32_t>(i), e.GetOccurrence(days[i]));
        }
    });
    if (!whole) return false;

    CEventTypeList& types = GetEventTypeList();
    damaged = TellTypes(types, err);
    TypeNames typeName(types);
    std::sort(occurrences.begin(), occurrences.end(), [](const Occurrence& a, const Occurrence& b) {
        if (a.day != b.day) return a.day < b.day;
        if (a.second != b.second) return a.second < b.second;
        return a.order < b.order;
    });
    std::vector<std::string> dayTexts;
    std::vector<long> away;
    for (const COleDateTime& day : days) {
        dayTexts.push_back(DateArgs::FormatDate(day));
        away.push_back(static_cast<long>(day.DateOnly().m_dt) - static_cast<long>(today.DateOnly().m_dt));
    }
    const auto timeText = [](const COleDateTime& time) {
        const std::string text = DateArgs::FormatDateTime(time);
        return text.empty() ? std::string() : text.substr(11, 5);
    };
    if (json) {
        std::string buffer;
        for (const Occurrence& o : occurrences) {
            JsonLine(buffer)
                .Text("day", dayTexts[o.day])
                .Number("id", o.id)
                .Text("name", shown[o.shown])
                .Time("occurrence", o.time)
                .Text("type", typeName(o.typeId))
                .Number("in_days", away[o.day])
                .End();
            if (buffer.size() >= 1 << 16) {
                out << buffer;
                buffer.clear();
            }
        }
        out << buffer;
        return true;
    }
    TableWriter writer(table.Headers(), out);
    std::vector<std::string> clocks;
    clocks.reserve(occurrences.size());
    for (const Occurrence& o : occurrences) {
        clocks.push_back(timeText(o.time));
        writer.Measure(0, dayTexts[o.day]);
        writer.Measure(1, clocks.back());
        writer.MeasureWidth(2, std::to_string(o.id).size());
        writer.Measure(3, typeName(o.typeId));
        if (when) writer.Measure(4, DaysAway(away[o.day]));
    }
    writer.WriteHeaders();
    for (size_t i = 0; i < occurrences.size(); ++i) {
        const Occurrence& o = occurrences[i];
        writer.Cell(dayTexts[o.day]);
        writer.Cell(clocks[i]);
        writer.Cell(std::to_string(o.id));
        writer.Cell(typeName(o.typeId));
        if (when) writer.Cell(DaysAway(away[o.day]));
        writer.Cell(shown[o.shown]);
    }
    table.SetWritten();
    return true;
}

int Agenda(const COleDateTime& from, int days, const COleDateTime& today, bool json, bool when, std::ostream& out,
           std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        bool damaged = false;
        // The events file alone cannot say what the side store beside it keeps of the events
        // (skipped and changed occurrences, ages): with one, the list is loaded whole.
        std::error_code ec;
        const bool extras =
            std::filesystem::exists(std::filesystem::path(DataFolder::Location()) / CSideStore::kFileName, ec);
        if (!extras && AgendaInPlace(SpanDays(from, days), today, json, when, out, table, damaged, err)) return damaged;
        CEventList& events = GetEventList();
        FollowKeptRules(events, err);
        CEventTypeList& types = GetEventTypeList();
        damaged = TellEvents(events, err) | TellTypes(types, err);
        TypeNames typeName(types);
        struct Occurrence {
            int64_t second;  // of the whole time line, so that dates before 1899-12-30 sort right too
            COleDateTime time;
            const CQvEvent* event;
        };
        std::vector<CQvEvent*> onDay;
        std::vector<CPartedDateTime> starts;
        std::vector<Occurrence> occurrences;
        events.Lock();
        for (int i = 0; i < days; ++i) {
            const COleDateTime day = from + COleDateTimeSpan(static_cast<double>(i));
            if (!day.IsValid()) break;
            onDay.clear();
            events.GetEventsOnDate(day, onDay);
            occurrences.clear();
            const CPartedDateTime partedDay(day);
            for (const CQvEvent* e : onDay) {
                const auto addAt = [&](const COleDateTime& time) {
                    COleDateTime::Parts parts;
                    const int64_t second = time.GetParts(parts)
                                               ? static_cast<int64_t>(parts.dayNumber) * 86400 + parts.SecondOfDay()
                                               : INT64_MAX;
                    occurrences.push_back({second, time, e});
                };
                // An occurrence of a series moved onto a day the series also occurs on shares it.
                if (!e->GetExtras() || !partedDay.HasParts()) {
                    addAt(e->GetOccurrence(day));
                    continue;
                }
                starts.clear();
                e->OccurrencesOn(partedDay, starts);
                for (const CPartedDateTime& start : starts) addAt(start.Value());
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
                    std::vector<std::string> row = {dayText,
                                                    time.empty() || e->IsAllDay() ? std::string() : time.substr(11, 5),
                                                    std::to_string(e->GetId()), typeName(e->GetTypeId())};
                    if (when) row.push_back(DaysAway(away));
                    row.push_back(name);
                    table.AddRow(std::move(row));
                }
            }
        }
        events.Unlock();
        return damaged;
    };
    return ReadOnly(Headers(when), json, out, err, fill);
}

int Run(const Invocation& how) {
    const OptionSet& options = how.options;
    RequireUtf8(options, "--from");
    const COleDateTime from = options.Given("--from")
                                  ? DateOption("--from", options.Text("--from"), DateArgs::ParseDate, "date YYYY-MM-DD")
                                  : how.now.DateOnly();
    const int64_t days = options.Given("--days") ? WholeNumber("--days", options.Text("--days")) : 1;
    if (days < 1 || days > 36600) Bad("--days: must be 1 to 36600");
    return Agenda(from, static_cast<int>(days), how.now, options.Flag("--json"), options.Flag("--when"), how.out,
                  how.err);
}

}  // namespace

const Command kAgendaCommand = DefineCommand("agenda", "The events of each day", kOptions, Run);

}  // namespace Cli
