/*
 * Reads the extras options into a plain struct, then lays that struct over an event.
 * ExtrasArgsFrom checks values before anything is changed; ApplyExtras does the changing and
 * leaves what was not given as it stood. StartArgument and ApplyExtras share the all-day rule: the
 * first accepts a bare day, the second cuts the time off.
 */
#include "ExtrasArgs.h"

#include "Arguments.h"
#include "DateArgs.h"

namespace Cli {

ExtrasArgs ExtrasArgsFrom(const OptionSet& options) {
    ExtrasArgs a;
    if (options.Given("--location")) a.location = options.Text("--location");
    a.allDay = options.Flag("--all-day");
    for (const std::string& lead : options.Texts("--remind-before")) a.leads.push_back(Length("--remind-before", lead));
    if (options.Given("--since")) {
        const int64_t year = WholeNumber("--since", options.Text("--since"));
        // Checked while still 64 bits wide, so the narrowing below cannot wrap a huge number into
        // a valid year.
        if (year < 100 || year > 9999) Bad("--since: the year must be 100 to 9999");
        a.since = static_cast<int32_t>(year);
    }
    return a;
}

COleDateTime StartArgument(const OptionSet& options, bool allDay) {
    const std::string& text = options.Text("--start");
    if (allDay) {
        // Text that is no bare day falls through to the form with a time.
        if (const std::optional<COleDateTime> day = DateArgs::ParseDate(text)) return *day;
    }
    return DateOption("--start", text, DateArgs::ParseDateMinute,
                      allDay ? "start \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM\"" : "start \"YYYY-MM-DD HH:MM\"");
}

void ApplyExtras(CQvEvent& event, const ExtrasArgs& args, bool durationGiven) {
    if (!args.leads.empty()) event.SetRemindBefore(args.leads.front());
    const bool any = args.location || args.allDay || args.leads.size() > 1 || args.since;
    if (!any && args.leads.empty()) return;
    CEventExtras x = event.GetExtras() ? *event.GetExtras() : CEventExtras();
    if (args.location) x.location = *args.location;
    // Leads a, b, c put a on the event itself and b, c here; a single lead empties the list,
    // replacing earlier further reminders.
    if (!args.leads.empty()) x.moreReminders.assign(args.leads.begin() + 1, args.leads.end());
    if (args.since) x.sinceYear = *args.since;
    if (args.allDay) {
        x.allDay = true;
        event.SetStart(event.GetStart().DateOnly());
        if (!durationGiven) event.SetDuration(86400);
        // The recurrence has its own start and duration, so it is updated only after both are
        // final on the event.
        if (event.IsRecurring()) {
            event.GetRecurrence().SetStart(event.GetStart());
            event.GetRecurrence().SetDuration(event.GetDuration());
        }
    }
    event.SetExtras(x);
}

}  // namespace Cli
