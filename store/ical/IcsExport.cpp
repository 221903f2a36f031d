// The export: every event a VEVENT with the standard properties that other programs read, and
// beside them our own, for what those cannot say.

#include "ICalendarFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include "EventList.h"
#include "EventTypeList.h"
#include "ExtrasWriter.h"
#include "IcsText.h"
#include "IdentityProperties.h"
#include "LibIcal.h"
#include "RecurrenceRule.h"
#include "XProperties.h"

namespace ICalendarFile {

using namespace detail;

namespace {

// Turns the computed schedule into DTSTART, RRULE, RDATE and EXDATE. Each added property belongs
// to the component from then on, so nothing is freed here.
void AddSchedule(icalcomponent* c, const Schedule& s) {
    icalcomponent_add_property(c, LibIcal::WithZone(icalproperty_new_dtstart(LibIcal::FileTime(s.dtstart))));
    if (!s.rule.empty()) {
        icalrecurrencetype rule = icalrecurrencetype_from_string(s.rule.c_str());
        // The end is set on the parsed rule rather than through its text, and replaces whatever
        // end the text gave it.
        if (s.hasUntil) rule.until = LibIcal::UntilTime(s.untilLocal);
        icalcomponent_add_property(c, icalproperty_new_rrule(rule));
    }
    for (const COleDateTime& d : s.rdates) {
        icaldatetimeperiodtype when;
        when.time = LibIcal::FileTime(d);
        // An RDATE holds either a time or a period; the null period marks this one as a time.
        when.period = icalperiodtype_null_period();
        icalcomponent_add_property(c, LibIcal::WithZone(icalproperty_new_rdate(when)));
    }
    // DTSTART counts as an occurrence by itself, so a start that the series does not include is
    // taken out again by an EXDATE of the same time.
    if (s.excludeStart) {
        icalcomponent_add_property(c, LibIcal::WithZone(icalproperty_new_exdate(LibIcal::FileTime(s.dtstart))));
    }
}

// Adds the property for other programs, and an encoded copy under exactName only when the text
// might not come back unchanged: a name "Tea " with its last blank also goes out as "Tea%20".
void AddText(icalcomponent* c, icalproperty* p, const std::string& text, const char* exactName) {
    icalcomponent_add_property(c, p);
    if (NeedsExactCopy(text)) AddX(c, exactName, Encode(text));
}

// The VEVENT of one event; null when the event has no date to write (why says so).
LibIcal::Component EventComponent(const CQvEvent& e, const icaltimetype& stamp, std::string& why) {
    // A recurring event takes its start and duration from its recurrence, a one-time event from
    // itself. Where the event's own values differ, they are written further down as X- properties.
    const bool recurring = e.IsRecurring();
    const CReCurrence& rec = e.GetRecurrence();
    Schedule s;
    if (recurring) {
        if (!ScheduleOf(rec, s)) {
            why = "its series has no valid start";
            return nullptr;
        }
    } else {
        if (!Parted(e.GetStart()).HasParts()) {
            why = "it has no valid start";
            return nullptr;
        }
        s.dtstart = e.GetStart();
    }
    // Checked before any component is built, so an event refused here leaves only its reason in
    // why.
    if (Parted(s.dtstart).Year() > LibIcal::kLastYear) {
        why = "it starts after the year " + std::to_string(LibIcal::kLastYear) +
              ", the last that iCalendar files here hold";
        return nullptr;
    }

    // c owns the component and ev only borrows it; what is added to ev is freed together with c.
    LibIcal::Component c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent* ev = c.get();
    AddIdentity(ev, e);
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));
    AddSchedule(ev, s);

    const int32_t duration = recurring ? rec.GetDuration() : e.GetDuration();
    // A negative duration goes out as 0, and the real one follows in kXDuration: -60 gives a
    // DURATION of zero and an X- value of -60.
    const int32_t written = duration < 0 ? 0 : duration;
    icalcomponent_add_property(ev, icalproperty_new_duration(icaldurationtype_from_int(written)));
    if (!e.GetName().empty()) AddText(ev, icalproperty_new_summary(e.GetName().c_str()), e.GetName(), kXName);
    if (!e.GetNote().empty()) AddText(ev, icalproperty_new_description(e.GetNote().c_str()), e.GetNote(), kXNote);

    const int32_t lead = e.GetRemindBefore();
    // The alarm is written whether or not the event is enabled; that flag travels only in
    // kXEnabled.
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger;
    std::memset(&trigger, 0, sizeof trigger);
    // libical writes a trigger as a date when its time is set, so the null time is what makes it
    // use the duration. A lead of 900 seconds becomes -PT15M, a quarter of an hour before the
    // start.
    trigger.time = icaltime_null_time();
    // The lead's negation, which the 32-bit lead may not have.
    trigger.duration = icaldurationtype_from_int(lead == INT32_MIN ? INT32_MAX : -lead);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    // A DISPLAY alarm must have a description, so a nameless event gets a fixed word.
    icalcomponent_add_property(alarm,
                               icalproperty_new_description(e.GetName().empty() ? "Reminder" : e.GetName().c_str()));
    icalcomponent_add_component(ev, alarm);

    AddX(ev, kXTypeId, std::to_string(e.GetTypeId()));
    if (!e.GetSound().empty()) AddX(ev, kXSound, Encode(e.GetSound()));
    AddX(ev, kXEnabled, std::to_string(e.GetEnabled()));
    AddX(ev, kXState, std::to_string(e.GetState()));
    // Zero means that no snooze time is set, and the property is left out.
    if (e.GetSnoozeTime().m_dt != 0.0) {
        const std::string t = WallText(e.GetSnoozeTime());
        if (!t.empty()) AddX(ev, kXSnoozeTime, t);
    }
    if (e.GetSnoozeInterval() != 0) AddX(ev, kXSnoozeInterval, std::to_string(e.GetSnoozeInterval()));
    // A lead of a fraction of a second or one after the start (whose seconds the lead rounds
    // toward zero) is kept as its exact span.
    if (e.GetRemindBeforeSpan() != COleDateTimeSpan::FromSeconds(lead)) {
        char exact[40];
        // 17 significant digits bring a double back exactly; the longest such text has 24
        // characters, well within the buffer.
        std::snprintf(exact, sizeof exact, "%.17g", e.GetRemindBeforeSpan().m_span);
        AddX(ev, kXRemind, exact);
    }
    // The start as a reader gets it back from DTSTART. The event's start and the series' anchor
    // are written separately only when they differ from it, by a fraction of a second or by a
    // whole date.
    const double dtstartBack = LibIcal::ToTheSecond(s.dtstart).m_dt;
    if (e.GetStart().m_dt != dtstartBack) {
        const std::string t = WallText(e.GetStart());
        if (!t.empty()) AddX(ev, kXStart, t);
    }
    // Differs when the duration was negative, or when a recurring event has a duration other than
    // its recurrence's.
    if (e.GetDuration() != written) AddX(ev, kXDuration, std::to_string(e.GetDuration()));
    if (recurring) {
        AddX(ev, kXPattern, PatternText(*rec.GetPattern()));
        if (rec.GetStart().m_dt != dtstartBack) AddX(ev, kXAnchor, WallText(rec.GetStart()));
        // The end is kept whether or not the series ends, as the recurrence dialog shows it.
        const std::string end = WallText(rec.GetEnd());
        // The value is the number of GetEndsOn, a blank, then the end's wall time.
        if (!end.empty()) AddX(ev, kXEnd, std::to_string(rec.GetEndsOn()) + " " + end);
        if (rec.GetLastAccepted().m_dt != 0.0) {
            const std::string t = WallText(rec.GetLastAccepted());
            if (!t.empty()) AddX(ev, kXAccepted, t);
        }
    }
    AddExtras(ev, e);
    return c;
}

}  // namespace

// Builds the whole file as text, one serialized component after another. An event that cannot be
// written is counted and noted, and the others still go out. typeName is asked once for each type
// id and never for id 0, which has no category.
ExportResult Export(const std::vector<CQvEvent>& events, const std::function<std::string(uint32_t)>& typeName,
                    const ExportOptions& options) {
    LibIcal::Init();
    ExportResult result;
    std::string& out = result.text;
    out.reserve(events.size() * 600 + 4096);
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orlenta//Orlenta Calendar//EN\r\nCALSCALE:GREGORIAN\r\n";
    if (LibIcal::Component vtimezone = LibIcal::LocalZoneComponent()) out += LibIcal::Serialize(vtimezone.get());
    // All events share one DTSTAMP; a stamp of 0 in the options means the current time.
    const icaltimetype stamp = icaltime_from_timet_with_zone(options.stamp ? options.stamp : std::time(nullptr), 0,
                                                             icaltimezone_get_utc_timezone());
    std::unordered_map<uint32_t, std::string> names;
    for (const CQvEvent& e : events) {
        auto it = names.find(e.GetTypeId());
        if (it == names.end()) it = names.emplace(e.GetTypeId(), e.GetTypeId() ? typeName(e.GetTypeId()) : "").first;
        std::string why;
        LibIcal::Component c = EventComponent(e, stamp, why);
        if (!c) {
            ++result.skipped;
            result.notes.push_back("event " + std::to_string(e.GetId()) + " " + Quoted(e.GetName()) +
                                   ": skipped: " + why);
            continue;
        }
        std::string vevent = LibIcal::Serialize(c.get());
        // Written here: libical writes a comma of a category unescaped, which every reader takes
        // as two categories.
        if (!it->second.empty()) {
            // The line goes directly after BEGIN:VEVENT, so it is a property of the event and not
            // of the alarm nested in it. A type "Home, garden" gives CATEGORIES:Home\, garden.
            static const std::string kBegin = "BEGIN:VEVENT\r\n";
            if (vevent.compare(0, kBegin.size(), kBegin) == 0) {
                vevent.insert(kBegin.size(), Folded("CATEGORIES:" + EscapeText(it->second)));
            }
        }
        out += WithKeptText(e, std::move(vevent));
        // The UID is read back from the component just written, so the changed occurrences carry
        // the same one as their series. The pointer belongs to c and is used while c still lives.
        if (const char* uid = icalcomponent_get_uid(c.get())) out += OccurrenceComponents(e, uid, stamp);
        ++result.exported;
    }
    out += "END:VCALENDAR\r\n";
    return result;
}

// Skipped events are not part of the first count: "exported 3 events to a.ics (skipped: 1)" stands
// for four events.
std::string ExportSummary(const ExportResult& result, const std::string& path) {
    std::string s = "exported " + Plural(result.exported, "event", "events") + " to " + path;
    if (result.skipped) s += " (skipped: " + std::to_string(result.skipped) + ")";
    return s;
}

// Copies the events, one-time ones first, and the type names, then exports from the copies.
ExportResult ExportLists(CEventList& events, CEventTypeList& types, const ExportOptions& options) {
    std::vector<CQvEvent> copies;
    {
        // The guard ends with this block, so the list is not held during the slower work of
        // building the text.
        CEventList::Guard guard(events);
        copies.reserve(events.GetCount());
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) copies.push_back(*e);
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) copies.push_back(*e);
    }
    std::unordered_map<uint32_t, std::string> names;
    {
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) names.emplace(t->GetId(), t->GetName());
    }
    return Export(
        copies,
        [&](uint32_t id) {
            const auto it = names.find(id);
            // An id without a type gives an empty name: the event gets no CATEGORIES but keeps its
            // number in kXTypeId.
            return it == names.end() ? std::string() : it->second;
        },
        options);
}

}  // namespace ICalendarFile
