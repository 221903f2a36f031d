// edit: changes an event, or with --date one occurrence of a series alone; saved under the data
// folder's lock.

#include <cstdint>
#include <optional>
#include <string>

#include "Arguments.h"
#include "CommandTable.h"
#include "DataFiles.h"
#include "DateArgs.h"
#include "EventList.h"
#include "ExtrasArgs.h"
#include "FirstRun.h"
#include "OccurrenceArgs.h"
#include "WriteSession.h"

namespace Cli {

namespace {

// Changes one event by filling a local CQvEvent from the list, altering it and handing it back by
// id. Run gathers the options into an EditArgs, and Edit begins the write session, looks the event
// up and picks EditOccurrence or EditWhole by whether a date was given. Either may refuse, and
// then neither Modify nor SaveFile is reached.
constexpr OptionSpec kOptions[] = {
    RequiredOption("ID", "Event id (decimal)"),
    TextOption("--date", "Change only the occurrence on this day, YYYY-MM-DD"),
    TextOption("--name", "Name"),
    TextOption("--note", "Note"),
    TextOption("--start", "Start, \"YYYY-MM-DD HH:MM\""),
    TextOption("--duration", "Duration: seconds, or e.g. 15m, 1h30m, 2d", "LENGTH"),
    ListOption("--remind-before", "Reminder lead: seconds, or e.g. 15m, 1h30m, 2d; again for further reminders",
               "LENGTH"),
    TextOption("--location", "Where it takes place"),
    FlagOption("--all-day", "A whole day (or days): --start may be a day alone"),
    TextOption("--since", "Year a yearly event began, for the age or count it shows", "YEAR"),
};

// An empty optional means the option was not given and the field stays as it is. One holding an
// empty string is still applied.
struct EditArgs {
    uint32_t id = 0;
    std::optional<COleDateTime> date;
    std::optional<std::string> name, note;
    std::optional<COleDateTime> start;
    std::optional<int32_t> duration;
    ExtrasArgs extras;
};

EditArgs EditArgsFrom(const OptionSet& options) {
    EditArgs a;
    a.id = EventIdArgument(options.Text("ID"));
    if (options.Given("--date")) {
        a.date = DateOption("--date", options.Text("--date"), DateArgs::ParseDate, "date YYYY-MM-DD");
        // EditOccurrence takes only the location from the extras, so these three are refused with
        // --date instead of being dropped without a word.
        for (const char* whole : {"--remind-before", "--all-day", "--since"}) {
            if (options.Given(whole)) Bad(std::string(whole) + ": only for the whole event, not with --date");
        }
    }
    if (options.Given("--name")) a.name = options.Text("--name");
    if (options.Given("--note")) a.note = options.Text("--note");
    a.extras = ExtrasArgsFrom(options);
    // The extras must be read first, because allDay tells StartArgument whether a day alone will
    // do.
    if (options.Given("--start")) a.start = StartArgument(options, a.extras.allDay);
    if (options.Given("--duration")) a.duration = Length("--duration", options.Text("--duration"));
    return a;
}

// The occurrence on a.date changed; the series keeps its own fields.
bool EditOccurrence(CQvEvent& event, const EditArgs& a, std::ostream& err) {
    // Asked before EditChangeOn, so that no change is filed for a day on which the series does not
    // occur.
    if (!SeriesOccursOn(event, *a.date, err)) return false;
    // Changes are filed by whole day number, counted from 1899-12-30: 2024-01-01 has m_dt 45292.0
    // and so the key 45292.
    COccurrenceChange& change = event.EditExtras().EditChangeOn(static_cast<int32_t>(a.date->m_dt));
    change.skipped = false;
    if (a.start) change.start = *a.start;
    if (a.duration) change.duration = *a.duration;
    if (a.name) change.name = *a.name;
    if (a.note) change.note = *a.note;
    if (a.extras.location) change.location = *a.extras.location;
    return true;
}

// The --since test stands before the first setter, so a refused edit leaves the event as it was
// looked up.
bool EditWhole(CQvEvent& event, const EditArgs& a, std::ostream& err) {
    if (a.extras.since && event.GetRecurrence().GetPatternKind() != kYearly) {
        err << "orlenta-cli: --since: event " << event.GetId() << " is not a yearly event\n";
        return false;
    }
    if (a.name) event.SetName(*a.name);
    if (a.note) event.SetNote(*a.note);
    // A recurring event holds its start in its recurrence as well. Both are set together, as with
    // the duration below, or the series would go on with the old value.
    if (a.start) {
        event.SetStart(*a.start);
        if (event.IsRecurring()) event.GetRecurrence().SetStart(*a.start);
    }
    if (a.duration) {
        event.SetDuration(*a.duration);
        if (event.IsRecurring()) event.GetRecurrence().SetDuration(*a.duration);
    }
    // Whether --duration was given is passed on separately, since the event's own duration no
    // longer shows it.
    ApplyExtras(event, a.extras, a.duration.has_value());
    return true;
}

int Edit(const EditArgs& a, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CEventList* events = nullptr;
    if (!IsFirstRun() && !(events = session.Events(err))) return kFailed;
    CQvEvent event;
    if (!events || !events->Lookup(a.id, event)) {
        err << "orlenta-cli: no event has the id " << a.id << '\n';
        return kFailed;
    }
    if (!(a.date ? EditOccurrence(event, a, err) : EditWhole(event, a, err))) return kFailed;
    // Until Modify puts it back, the altered event exists only in this function; the result is
    // told only when the save has succeeded too.
    if (!events->Modify(a.id, event) || !events->SaveFile()) return kFailed;
    out << "changed " << a.id;
    if (a.date) out << " on " << DateArgs::FormatDate(*a.date);
    out << '\n';
    return kOk;
}

int Run(const Invocation& how) {
    for (const char* option : {"ID", "--date", "--name", "--note", "--start", "--location"}) {
        RequireUtf8(how.options, option);
    }
    const EditArgs args = EditArgsFrom(how.options);
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    return Edit(args, how.out, how.err);
}

}  // namespace

const Command kEditCommand =
    DefineCommand("edit", "Change an event, or with --date one occurrence of a series", kOptions, Run);

}  // namespace Cli
