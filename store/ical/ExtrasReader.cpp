/*
 * Gathers what a VEVENT says beyond the plain event record, from two views of it: the libical
 * component for typed values and the raw text for what must come back unaltered. TakeExtraDates
 * goes first and strips dates from the component; its result then feeds ReadExtras, which stores
 * them beside the location, the alarms and the leftover text. GiveToSeries folds a single changed
 * occurrence into its series, which must be in the list by then. The changes stay sorted by day,
 * as its binary search relies on that order.
 */
#include "ExtrasReader.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "IcsText.h"
#include "XProperties.h"

namespace ICalendarFile::detail {

namespace {

bool Marked(icalproperty* p) {
    for (icalparameter* q = icalproperty_get_first_parameter(p, ICAL_X_PARAMETER); q;
         q = icalproperty_get_next_parameter(p, ICAL_X_PARAMETER)) {
        // Only the parameter's name counts, in any case; its value is not looked at.
        const char* name = icalparameter_get_xname(q);
        if (name && strcasecmp(name, kXExtraParameter) == 0) return true;
    }
    return false;
}

// The name of a logical line: up to its first ';' or ':', in capitals.
std::string NameOf(std::string_view line) {
    const size_t end = line.find_first_of(";:");
    // Without a separator the whole line is the name; "dtstart;TZID=X:2024" gives "DTSTART".
    std::string name(line.substr(0, end == std::string_view::npos ? line.size() : end));
    for (char& ch : name) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    return name;
}

// Properties whose meaning the event or our own properties carry.
bool Understood(const std::string& name, bool typeMatched) {
    static const char* const kNames[] = {"UID",     "DTSTAMP",       "DTSTART",  "DTEND",   "DURATION",
                                         "SUMMARY", "DESCRIPTION",   "LOCATION", "RRULE",   "RDATE",
                                         "EXDATE",  "RECURRENCE-ID", "SEQUENCE", "CREATED", "LAST-MODIFIED"};
    for (const char* n : kNames) {
        if (name == n) return true;
    }
    // A category that did not name the type is reported as not understood, so ReadExtras keeps its
    // line as text instead of losing it.
    if (name == "CATEGORIES") return typeMatched;
    return name.compare(0, 10, "X-ORLENTA-") == 0 || name.compare(0, 6, "X-LIC-") == 0;
}

// An alarm that becomes a reminder lead: shown or sounded, a time before or at the start.
bool LeadAlarm(icalcomponent* a, long long& lead) {
    icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
    if (!action) return false;
    const icalproperty_action kind = icalproperty_get_action(action);
    if (kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO) return false;
    icalproperty* trig = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
    if (!trig) return false;
    icalparameter* related = icalproperty_get_first_parameter(trig, ICAL_RELATED_PARAMETER);
    const icaltriggertype t = icalproperty_get_trigger(trig);
    // A trigger at a fixed time or relative to the end cannot be a lead before the start;
    // ReadExtras then keeps that alarm as text.
    if (!icaltime_is_null_time(t.time) || (related && icalparameter_get_related(related) == ICAL_RELATED_END)) {
        return false;
    }
    // Triggers before the start are negative, leads positive: -PT15M is -900 seconds and gives
    // 900. A trigger after the start gives a negative lead, which ReadExtras raises to 0.
    lead = -static_cast<long long>(icaldurationtype_as_int(t.duration));
    return true;
}

std::string WithCrLf(std::string_view bytes) {
    std::string s(bytes);
    if (s.empty() || s.back() != '\n') s += "\r\n";
    // A bare line feed at the end gets its carriage return; breaks inside a folded line stay as
    // they are.
    if (s.size() >= 2 && s[s.size() - 2] != '\r') s.insert(s.size() - 1, "\r");
    return s;
}

}  // namespace

bool TakeExtraDates(icalcomponent* c, const LibIcal::Zones& zones, bool zonesAllowed, ExtraDates& out, bool all) {
    // A component with our pattern property uses plain EXDATEs and RDATEs to spell out the series
    // itself, so only the marked ones are taken. With all set, or without that property, every
    // date is taken.
    const bool ours = !all && icalcomponent_get_first_property(c, ICAL_X_PROPERTY) != nullptr &&
                      XValue(OurProperties(c), kXPattern) != nullptr;
    struct Found {
        icalproperty* p;
        COleDateTime local;
        bool excluded;
    };
    // Nothing is removed until both loops are through: an early return must leave c as it was, and
    // taking a property out would disturb libical's own walk over c.
    std::vector<Found> found;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        if (ours && !Marked(p)) continue;
        const LibIcal::Moment m = LibIcal::ReadMoment(p, icalproperty_get_exdate(p), zones);
        if (LibIcal::IsOtherZone(m) && !zonesAllowed) return false;
        found.push_back({p, LibIcal::LocalOf(m), true});
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        if (ours && !Marked(p)) continue;
        const icaldatetimeperiodtype when = icalproperty_get_rdate(p);
        // A period's start is its date.
        const icaltimetype t = icaltime_is_null_time(when.time) ? when.period.start : when.time;
        const LibIcal::Moment m = LibIcal::ReadMoment(p, t, zones);
        if (LibIcal::IsOtherZone(m) && !zonesAllowed) return false;
        found.push_back({p, LibIcal::LocalOf(m), false});
    }
    for (const Found& f : found) {
        // A date that is not valid is dropped, yet its property still leaves the component.
        if (f.local.IsValid()) (f.excluded ? out.excluded : out.added).push_back(f.local);
        // Removing only detaches the property, so it has to be freed as well.
        icalcomponent_remove_property(c, f.p);
        icalproperty_free(f.p);
    }
    std::sort(out.added.begin(), out.added.end());
    std::sort(out.excluded.begin(), out.excluded.end());
    return true;
}

std::string RawRule(std::string_view vevent) {
    LineReader lines(vevent);
    LogicalLine line;
    int depth = 0;
    while (lines.Next(line)) {
        const std::string name = NameOf(line.head);
        if (name == "BEGIN") ++depth;
        if (name == "END") --depth;
        // The VEVENT's own BEGIN makes the depth 1, so an RRULE inside a nested component, at
        // depth 2 or more, is passed over. The first one at depth 1 is the answer.
        if (depth != 1 || name != "RRULE") continue;
        std::string unfolded;
        const std::string_view bytes = vevent.substr(line.begin, line.end - line.begin);
        // Unfolds by dropping each line break and the one character after it: "FREQ=DAILY;", a
        // break and " COUNT=3" become "FREQ=DAILY;COUNT=3". At the closing break the extra step
        // merely ends the loop.
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') continue;
            if (bytes[i] == '\n') {
                ++i;  // the blank that folds the line
                continue;
            }
            unfolded += bytes[i];
        }
        const size_t colon = unfolded.find(':');
        return colon == std::string::npos ? std::string() : unfolded.substr(colon + 1);
    }
    return std::string();
}

void ReadExtras(icalcomponent* c, std::string_view vevent, bool allDay, const ExtraDates& dates,
                const std::string& keptRule, bool typeMatched, CQvEvent& event) {
    // Starts from the extras the event already has, so fields not set here, such as uid, survive.
    CEventExtras x = event.GetExtras() ? *event.GetExtras() : CEventExtras();
    if (const char* where = icalcomponent_get_location(c)) x.location = where;
    x.allDay = allDay;
    x.keptRule = keptRule;
    // For a one-time event the excluded and added dates are not stored.
    if (event.IsRecurring()) {
        for (const COleDateTime& t : dates.excluded) {
            COccurrenceChange skip;
            skip.day = static_cast<int32_t>(CPartedDateTime(t).DayNumber());
            skip.skipped = true;
            // A day that already has a change keeps it, which also drops an EXDATE given twice.
            if (!x.ChangeOn(skip.day)) x.changes.push_back(skip);
        }
        std::sort(x.changes.begin(), x.changes.end(),
                  [](const COccurrenceChange& a, const COccurrenceChange& b) { return a.day < b.day; });
        x.moreOccurrences = dates.added;
    }

    // The alarms in the file's order: the first lead is the record's, the others follow it;
    // those that are no lead are kept as they came.
    std::vector<bool> keptAlarm;
    bool first = true;
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        long long lead = 0;
        const bool isLead = LeadAlarm(a, lead);
        // Indexed by the alarm's place among the VALARMs, so the walk over the text below can tell
        // which to keep. Alarms of -PT10M, an e-mail and -PT1H give false, true, false, and
        // moreReminders receives only 3600.
        keptAlarm.push_back(!isLead);
        if (!isLead) continue;
        if (!first) x.moreReminders.push_back(static_cast<int32_t>(std::clamp<long long>(lead, 0, INT32_MAX)));
        first = false;
    }

    // The second pass goes over the text, not the component, so that what is kept retains its
    // original spelling and folding.
    std::string kept;
    LineReader lines(vevent);
    LogicalLine line;
    int depth = 0;
    size_t alarm = 0;
    size_t componentBegin = 0;
    bool keepComponent = false;
    bool categorySeen = false;
    while (lines.Next(line)) {
        const std::string name = NameOf(line.head);
        const std::string_view bytes = vevent.substr(line.begin, line.end - line.begin);
        if (name == "BEGIN") {
            // Depth 2 is a component directly inside the VEVENT. Anything nested deeper is covered
            // by its bytes and needs no handling of its own.
            if (++depth == 2) {
                componentBegin = line.begin;
                const bool isAlarm = strncasecmp(line.head.c_str(), "BEGIN:VALARM", 12) == 0;
                // An alarm in the text beyond those libical delivered has no entry in keptAlarm
                // and is not kept.
                keepComponent = !isAlarm || (alarm < keptAlarm.size() && keptAlarm[alarm]);
                if (isAlarm) ++alarm;
            }
            continue;
        }
        if (name == "END") {
            // Compares the depth before the decrement, so this is the END that matches the BEGIN
            // at depth 2; the VEVENT's own END sees 1 and adds nothing.
            if (depth-- == 2 && keepComponent)
                kept += WithCrLf(vevent.substr(componentBegin, line.end - componentBegin));
            continue;
        }
        // Only the first CATEGORIES names the type; any others are the file's own.
        const bool understood = Understood(name, typeMatched && !categorySeen);
        if (name == "CATEGORIES") categorySeen = true;
        // Properties at greater depth are skipped here because they travel with their component.
        if (depth == 1 && !understood) kept += WithCrLf(bytes);
    }
    x.keptICalendar = kept;
    event.SetExtras(x);
}

// A daily pattern that ends on its own start day: from 4 March 10:00 the end is 4 March, so the
// repeat on 5 March is already past it.
void MakeSingleSeries(CReCurrence& rec, const COleDateTime& start) {
    rec.SetStart(start);
    rec.SetPatternKind(kDaily);
    rec.SetEndsOn(1);
    rec.SetEnd(start.DateOnly());
}

}  // namespace ICalendarFile::detail

namespace ICalendarFile::detail {

bool GiveToSeries(std::vector<CQvEvent>& events, const CQvEvent& occurrence) {
    const CEventExtras* given = occurrence.GetExtras();
    if (!given || given->changes.size() != 1) return false;
    for (CQvEvent& series : events) {
        const CEventExtras* x = series.GetExtras();
        if (!series.IsRecurring() || !x || x->uid != given->uid) continue;
        COccurrenceChange change = given->changes.front();
        const CReCurrence& rec = series.GetRecurrence();
        const COleDateTime own = COleDateTime::FromDayNumber(change.day, CPartedDateTime(rec.GetStart()).SecondOfDay());
        // A field equal to the series' own value is left unset, so it follows the series. With a
        // series at 10:00, a start of 10:00 on that same day is cleared, while 14:00 stays.
        if (change.start && change.start->m_dt == own.m_dt) change.start.reset();
        if (change.duration == rec.GetDuration()) change.duration.reset();
        if (change.name == series.GetName()) change.name.reset();
        if (change.note == series.GetNote()) change.note.reset();
        if (change.location == x->location) change.location.reset();
        CEventExtras& edit = series.EditExtras();
        std::vector<COccurrenceChange>& changes = edit.changes;
        const auto at = std::lower_bound(changes.begin(), changes.end(), change.day,
                                         [](const COccurrenceChange& c, int32_t d) { return c.day < d; });
        // A day holds at most one change: this one replaces whatever was there, a skip included,
        // and otherwise goes in where the order by day is kept.
        if (at != changes.end() && at->day == change.day) {
            *at = change;
        } else {
            changes.insert(at, change);
        }
        return true;
    }
    return false;
}

}  // namespace ICalendarFile::detail
