#include "ExtrasWriter.h"

#include <cstring>
#include <vector>

#include "ExtrasReader.h"
#include "IcsText.h"
#include "XProperties.h"

namespace ICalendarFile::detail {

namespace {

// Cuts a time down to its day: 2024-03-04 10:30 is written as 20240304. A date has no zone, so
// that is cleared too.
icaltimetype DateOf(const COleDateTime& t) {
    icaltimetype d = icaltime_null_time();
    LibIcal::ToIcal(t, d);
    d.hour = d.minute = d.second = 0;
    d.is_date = 1;
    d.zone = nullptr;
    return d;
}

// A time of the event as the file writes it: a date for an all-day event, else in our zone.
icalproperty* Timed(icalproperty* p, const COleDateTime& t, bool allDay, void (*set)(icalproperty*, icaltimetype)) {
    // A date must not carry a TZID, so this branch returns without WithZone.
    if (allDay) {
        set(p, DateOf(t));
        return p;
    }
    set(p, LibIcal::FileTime(t));
    return LibIcal::WithZone(p);
}

// These setters share one signature so that Timed can be handed any of them.
void SetDtstart(icalproperty* p, icaltimetype t) { icalproperty_set_dtstart(p, t); }
void SetExdate(icalproperty* p, icaltimetype t) { icalproperty_set_exdate(p, t); }
void SetRecurrenceId(icalproperty* p, icaltimetype t) { icalproperty_set_recurrenceid(p, t); }
void SetRdate(icalproperty* p, icaltimetype t) {
    icaldatetimeperiodtype when;
    when.time = t;
    // The null period tells libical that the RDATE is a point in time and not a period.
    when.period = icalperiodtype_null_period();
    icalproperty_set_rdate(p, when);
}

// TakeExtraDates recognises the user's own dates in our files by this parameter; without it they
// would be read as part of the series. The value is not looked at, only the name.
icalproperty* Marked(icalproperty* p) {
    icalparameter* mark = icalparameter_new_x("1");
    icalparameter_set_xname(mark, kXExtraParameter);
    icalproperty_add_parameter(p, mark);
    return p;
}

void RemoveAll(icalcomponent* c, icalproperty_kind kind) {
    // Collected first and removed afterwards, as removing during the walk would disturb libical's
    // position in the component.
    std::vector<icalproperty*> found;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind)) {
        found.push_back(p);
    }
    for (icalproperty* p : found) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

void RemoveX(icalcomponent* c, const char* name) {
    std::vector<icalproperty*> found;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* n = icalproperty_get_x_name(p);
        // All X- properties are of one kind to libical, so they are told apart by exact name.
        if (n && std::strcmp(n, name) == 0) found.push_back(p);
    }
    for (icalproperty* p : found) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// The occurrence the series itself has on a day: that day at the series' time.
COleDateTime OwnOccurrence(const CQvEvent& e, int32_t day) {
    // For a series starting at 09:30, the day number of 11 March gives 11 March 09:30.
    return COleDateTime::FromDayNumber(day, CPartedDateTime(e.GetRecurrence().GetStart()).SecondOfDay());
}

// An all-day event's dates: DTSTART and every date of the schedule a date, UNTIL too.
void MakeAllDay(icalcomponent* ev) {
    if (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY)) {
        // A TZID may not stand beside a date, so it goes before the value is cut to its day.
        icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
        icalproperty_set_dtstart(p, DateOf(LibIcal::FromIcal(icalproperty_get_dtstart(p))));
    }
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY)) {
        // This is a copy of the rule, so the changed UNTIL takes effect only once the rule is set
        // back on the property.
        icalrecurrencetype r = icalproperty_get_rrule(p);
        if (icaltime_is_null_time(r.until)) continue;
        // A UTC end has to become local before it is cut to a day. Five hours behind UTC, 4 March
        // 23:59:59 is stored as 5 March 04:59:59Z, and cutting that directly would let the series
        // run a day too long.
        const COleDateTime until =
            icaltime_is_utc(r.until) ? LibIcal::ToLocal(r.until, nullptr) : LibIcal::FromIcal(r.until);
        r.until = DateOf(until);
        icalproperty_set_rrule(p, r);
    }
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY)) {
        icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
        icalproperty_set_exdate(p, DateOf(LibIcal::FromIcal(icalproperty_get_exdate(p))));
    }
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
        // Only the TZID is dropped; the marker stays, so the date is still recognised as the
        // user's on import.
        icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
        SetRdate(p, DateOf(LibIcal::FromIcal(icalproperty_get_rdate(p).time)));
    }
}

icalcomponent* LeadAlarm(int32_t lead, const std::string& name) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger;
    std::memset(&trigger, 0, sizeof trigger);
    trigger.time = icaltime_null_time();
    // The trigger counts from the start, negative before it: a lead of 900 becomes -PT15M.
    trigger.duration = icaldurationtype_from_int(-lead);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(name.empty() ? "Reminder" : name.c_str()));
    return alarm;
}

}  // namespace

void AddExtras(icalcomponent* ev, const CQvEvent& e) {
    const CEventExtras* x = e.GetExtras();
    if (!x) return;
    if (!x->location.empty()) icalcomponent_add_property(ev, icalproperty_new_location(x->location.c_str()));
    for (const int32_t lead : x->moreReminders) icalcomponent_add_component(ev, LeadAlarm(lead, e.GetName()));
    if (e.IsRecurring()) {
        if (!x->keptRule.empty()) {
            // The kept text stands for the series; what was written for the record's stand-in
            // pattern would contradict it.
            RemoveAll(ev, ICAL_RRULE_PROPERTY);
            RemoveAll(ev, ICAL_RDATE_PROPERTY);
            RemoveAll(ev, ICAL_EXDATE_PROPERTY);
            RemoveX(ev, kXPattern);
            RemoveX(ev, kXAnchor);
            RemoveX(ev, kXEnd);
            if (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY)) {
                icalcomponent_remove_property(ev, p);
                icalproperty_free(p);
            }
            icalcomponent_add_property(
                ev, Timed(icalproperty_new(ICAL_DTSTART_PROPERTY), e.GetRecurrence().GetStart(), false, SetDtstart));
        }
        // These dates come after the removals above, which would otherwise take them out again.
        for (const COccurrenceChange& c : x->changes) {
            // A moved occurrence leaves its day too: its own VEVENT says where it went.
            if (!c.skipped) continue;
            icalcomponent_add_property(
                ev, Marked(Timed(icalproperty_new(ICAL_EXDATE_PROPERTY), OwnOccurrence(e, c.day), false, SetExdate)));
        }
        for (const COleDateTime& t : x->moreOccurrences) {
            icalcomponent_add_property(ev, Marked(Timed(icalproperty_new(ICAL_RDATE_PROPERTY), t, false, SetRdate)));
        }
    }
    // Must stay last: it turns every date in the component into a plain day, including those just
    // added as timed values.
    if (x->allDay) MakeAllDay(ev);
}

std::string WithKeptText(const CQvEvent& e, std::string vevent) {
    const CEventExtras* x = e.GetExtras();
    if (!x || (x->keptICalendar.empty() && x->keptRule.empty())) return vevent;
    static const std::string kEnd = "END:VEVENT\r\n";
    // Searches from the back, so the insertion lands before the VEVENT's own end and after
    // everything already in it.
    const size_t end = vevent.rfind(kEnd);
    if (end == std::string::npos) return vevent;
    std::string kept;
    if (!x->keptRule.empty() && e.IsRecurring()) kept += Folded("RRULE:" + x->keptRule);
    // ReadExtras ended each kept piece with a line break, so the text can go in as it stands.
    kept += x->keptICalendar;
    vevent.insert(end, kept);
    return vevent;
}

std::string OccurrenceComponents(const CQvEvent& e, const std::string& uid, const icaltimetype& stamp) {
    const CEventExtras* x = e.GetExtras();
    if (!x || !e.IsRecurring()) return std::string();
    std::string out;
    for (const COccurrenceChange& c : x->changes) {
        if (c.skipped) continue;
        LibIcal::Component comp(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        icalcomponent* ev = comp.get();
        icalcomponent_add_property(ev, icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));
        const COleDateTime own = OwnOccurrence(e, c.day);
        // RECURRENCE-ID names the time the series would have had, even for a moved occurrence: one
        // moved from 10:00 to 14:00 has 10:00 here and 14:00 in DTSTART.
        icalcomponent_add_property(
            ev, Timed(icalproperty_new(ICAL_RECURRENCEID_PROPERTY), own, x->allDay, SetRecurrenceId));
        icalcomponent_add_property(
            ev, Timed(icalproperty_new(ICAL_DTSTART_PROPERTY), c.start ? *c.start : own, x->allDay, SetDtstart));
        const int32_t duration = c.duration ? *c.duration : e.GetRecurrence().GetDuration();
        // A negative length is written as zero.
        icalcomponent_add_property(ev,
                                   icalproperty_new_duration(icaldurationtype_from_int(duration < 0 ? 0 : duration)));
        // An unset field takes the series' value, as GiveToSeries leaves it unset when the two are
        // equal. One set to an empty text overrides the series and writes no property.
        const std::string& name = c.name ? *c.name : e.GetName();
        const std::string& note = c.note ? *c.note : e.GetNote();
        const std::string& location = c.location ? *c.location : x->location;
        if (!name.empty()) icalcomponent_add_property(ev, icalproperty_new_summary(name.c_str()));
        if (!note.empty()) icalcomponent_add_property(ev, icalproperty_new_description(note.c_str()));
        if (!location.empty()) icalcomponent_add_property(ev, icalproperty_new_location(location.c_str()));
        out += LibIcal::Serialize(ev);
    }
    return out;
}

}  // namespace ICalendarFile::detail
