#include "VEventReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "Archive.h"
#include "ExtrasReader.h"
#include "IcsText.h"
#include "IdentityProperties.h"
#include "RecurrenceRule.h"
#include "XProperties.h"

namespace ICalendarFile::detail {

namespace {

// The properties libical could not read, by name, from its X-LIC-ERROR notes ("... in RRULE
// property. Removing entire property: ...").
std::vector<std::string> UnreadProperties(icalcomponent* c) {
    std::vector<std::string> names;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        const char* text = icalproperty_get_xlicerror(p);
        if (!text) continue;
        const std::string s = text;
        const size_t end = s.find(" property");
        if (end == std::string::npos) continue;
        const size_t begin = s.rfind(' ', end - 1);
        names.push_back(
            s.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1)));
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An event's type as the user chose it, as our X- property kept it, by its first category, or
// the first type.
const CEventType* FindType(const std::vector<CEventType>& types, uint32_t id) {
    for (const CEventType& t : types) {
        if (t.GetId() == id) return &t;
    }
    return nullptr;
}

const CEventType* FindTypeNamed(const std::vector<CEventType>& types, const std::string& name) {
    for (const CEventType& t : types) {
        if (t.GetName() == name) return &t;
    }
    return nullptr;
}

// The file's text for a property, and our exact copy of it when that still matches.
std::string TextOf(const char* value, const XValues& x, const char* exactName) {
    const std::string text = value ? value : "";
    if (const std::string* exact = XValue(x, exactName)) {
        const std::string decoded = Decode(*exact);
        if (Comparable(decoded) == Comparable(text)) return decoded;
    }
    return text;
}

// The file's schedule of an event whose times are ours, for comparing with our X- description.
bool FileSchedule(icalcomponent* c, const COleDateTime& dtstart, const LibIcal::Zones& zones, Schedule& s) {
    s = Schedule();
    s.dtstart = dtstart;
    int rules = 0;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
        if (++rules > 1) return false;
        icalrecurrencetype r = icalproperty_get_rrule(p);
        if (!icaltime_is_null_time(r.until)) {
            s.hasUntil = true;
            s.untilLocal = icaltime_is_utc(r.until) ? LibIcal::ToLocal(r.until, nullptr) : LibIcal::FromIcal(r.until);
            r.until = icaltime_null_time();
        }
        s.rule = LibIcal::RuleText(r);
    }
    if (icalcomponent_get_first_property(c, ICAL_EXRULE_PROPERTY)) return false;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype when = icalproperty_get_rdate(p);
        if (icaltime_is_null_time(when.time)) return false;
        const LibIcal::Moment m = LibIcal::ReadMoment(p, when.time, zones);
        if (!m.Local()) return false;
        s.rdates.push_back(LibIcal::LocalOf(m));
    }
    int excluded = 0;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        const LibIcal::Moment m = LibIcal::ReadMoment(p, icalproperty_get_exdate(p), zones);
        if (++excluded > 1 || !m.Local() || LibIcal::LocalOf(m).m_dt != dtstart.m_dt) return false;
        s.excludeStart = true;
    }
    return true;
}

// Our own description of the series into rec, when the file's standard properties still say
// exactly what it would write for it, now or in the form of older files; false, with rec as it
// was, otherwise (another program changed the event, or it was written in another time zone).
bool OurSeries(icalcomponent* c, const XValues& x, const LibIcal::Moment& start, const LibIcal::Zones& zones,
               CReCurrence& rec) {
    const std::string* pattern = XValue(x, kXPattern);
    if (!pattern || !start.Local() || start.t.is_date) return false;
    std::unique_ptr<CRePattern> p = PatternFrom(*pattern);
    if (!p) return false;
    const COleDateTime dtstart = LibIcal::LocalOf(start);
    COleDateTime anchor = dtstart;
    if (const std::string* a = XValue(x, kXAnchor)) {
        if (!ReadWall(*a, anchor)) return false;
    }
    CReCurrence series(rec);
    series.SetStart(anchor);
    series.SetEnd(anchor);
    series.SetEndsOn(0);
    if (const std::string* e = XValue(x, kXEnd)) {
        // "<ends-on flag> <end>"
        const size_t space = e->find(' ');
        long long endsOn;
        COleDateTime end;
        if (space == std::string::npos || !ReadInt(e->substr(0, space), INT32_MIN, INT32_MAX, endsOn) ||
            !ReadWall(e->substr(space + 1), end)) {
            return false;
        }
        series.SetEndsOn(static_cast<int32_t>(endsOn));
        series.SetEnd(end);
    }
    AssignPattern(series, *p);
    Schedule ours, older, file;
    if (!ScheduleOf(series, ours) || !FileSchedule(c, dtstart, zones, file)) return false;
    if (!(ours == file) && !(ScheduleOf(series, older, LastDay::setPosition) && older == file)) return false;
    rec = series;
    return true;
}

// Builds an event from all its fields through its stored form, the one way to set a reminder
// state or a snooze time without the clock.
struct EventFields {
    uint32_t typeId = 0;
    std::string name, note, sound;
    int32_t state = kActive;
    COleDateTime start;
    int32_t duration = 0;
    COleDateTimeSpan remindBefore;
    COleDateTime snoozeTime;
    int32_t snoozeInterval = 0;
    int32_t enabled = 1;
};

void BuildEvent(CQvEvent& event, const EventFields& f, CReCurrence& rec) {
    CArchive out;
    out.WriteInt(1);
    out.WriteDword(0);
    out.WriteInt(f.state);
    out.WriteInt(f.snoozeInterval);
    out.WriteInt(f.duration);
    out.WriteInt(f.enabled);
    rec.Serialize(out);
    out.WriteString(f.name);
    out.WriteString(f.note);
    out.WriteString(f.sound);
    out.WriteDateTime(f.snoozeTime);
    out.WriteSpan(f.remindBefore);
    out.WriteDateTime(f.start);
    out.WriteDword(f.typeId);
    CArchive in(out.Buffer().data(), out.Buffer().size());
    event.Serialize(in);
}

// A sound name from a file, reduced to a plain file name in the sound folder.
std::string PlainSoundName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base == "." || base == ".." || base.find('\0') != std::string::npos) base.clear();
    return base;
}

std::string OneTimeNote(const COleDateTime& start) { return "; imported as a one-time event on " + Shown(start); }

// What one VEVENT is read with, and where its notes go.
struct EventReading {
    const ImportContext& ctx;
    icalcomponent* c;
    std::string_view text;  // the VEVENT's bytes, as libical read them
    std::vector<std::string> unread;
    XValues x;
    std::string name;
    size_t line;
    std::vector<std::string>& notes;

    void Note(const std::string& what) const {
        notes.push_back(Quoted(name) + " (line " + std::to_string(line) + "): " + what);
    }
    icalproperty* First(icalproperty_kind kind) const { return icalcomponent_get_first_property(c, kind); }
    const std::string* X(const char* xname) const { return XValue(x, xname); }
};

// The length of one occurrence in seconds; nullopt when it needs the zones.
std::optional<int32_t> ReadDuration(const EventReading& r, const LibIcal::Moment& start,
                                    const COleDateTime& localStart) {
    long long duration = start.t.is_date ? 86400 : 0;
    const std::string lasts = start.t.is_date ? "one day" : "no time";
    if (icalproperty* endProp = r.First(ICAL_DTEND_PROPERTY)) {
        const LibIcal::Moment end = LibIcal::ReadMoment(endProp, icalproperty_get_dtend(endProp), r.ctx.zones);
        if (LibIcal::IsOtherZone(end) && !r.ctx.zonesAllowed) return std::nullopt;
        const COleDateTime localEnd = LibIcal::LocalOf(end);
        if (Parted(localEnd).HasParts()) {
            duration = static_cast<long long>(std::llround((localEnd - localStart).m_span * 86400.0));
        } else {
            r.Note("its DTEND is no valid date; it lasts " + lasts);
        }
    } else if (icalproperty* durProp = r.First(ICAL_DURATION_PROPERTY)) {
        duration = icaldurationtype_as_int(icalproperty_get_duration(durProp));
    } else if (Has(r.unread, "DTEND") || Has(r.unread, "DURATION")) {
        r.Note("its end could not be read; it lasts " + lasts);
    }
    if (duration < 0) {
        r.Note("it ends before it starts; it lasts no time");
        duration = 0;
    } else if (duration > INT32_MAX) {
        r.Note("it lasts longer than 68 years; cut to that");
        duration = INT32_MAX;
    }
    return static_cast<int32_t>(duration);
}

// The event's type: the user's choice, ours kept in the file, its first category, the first type.
// Sets the type id and returns the type, null when there is none.
const CEventType* ChooseType(const EventReading& r, EventFields& f) {
    const std::vector<CEventType>& types = r.ctx.options.types;
    icalproperty* categories = r.First(ICAL_CATEGORIES_PROPERTY);
    const char* firstCategory = categories ? icalproperty_get_categories(categories) : nullptr;
    if (r.ctx.options.typeId) {
        f.typeId = *r.ctx.options.typeId;
        return FindType(types, f.typeId);
    }
    long long id;
    if (const std::string* kept = r.X(kXTypeId); kept && ReadInt(*kept, 0, UINT32_MAX, id)) {
        const CEventType* t = FindType(types, static_cast<uint32_t>(id));
        // Kept only while it is still the type the file names, or the file names none.
        if ((t && (!firstCategory || t->GetName() == firstCategory)) || (!t && !firstCategory)) {
            f.typeId = static_cast<uint32_t>(id);
            return t;
        }
    }
    const CEventType* type = firstCategory ? FindTypeNamed(types, firstCategory) : nullptr;
    if (!type && !types.empty()) type = &types.front();
    f.typeId = type ? type->GetId() : 0;
    return type;
}

// The state of the reminder, the sound and the snooze of an event we wrote.
void ReadOurState(const EventReading& r, EventFields& f) {
    long long v;
    if (const std::string* s = r.X(kXSound)) f.sound = PlainSoundName(Decode(*s));
    if (const std::string* s = r.X(kXState); s && ReadInt(*s, 0, 2, v)) f.state = static_cast<int32_t>(v);
    if (const std::string* s = r.X(kXEnabled); s && ReadInt(*s, 0, 1, v)) f.enabled = static_cast<int32_t>(v);
    if (const std::string* s = r.X(kXSnoozeInterval); s && ReadInt(*s, INT32_MIN, INT32_MAX, v)) {
        f.snoozeInterval = static_cast<int32_t>(v);
    }
    if (const std::string* s = r.X(kXSnoozeTime)) ReadWall(*s, f.snoozeTime);
}

// The reminder lead from the first display or sound alarm relative to the start; the type's
// lead stays when there is none.
void ReadLead(const EventReading& r, EventFields& f) {
    bool alarmUnused = false;
    for (icalcomponent* a = icalcomponent_get_first_component(r.c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(r.c, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        if (!action) continue;
        const icalproperty_action kind = icalproperty_get_action(action);
        if (kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO) continue;
        icalproperty* trig = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        icalparameter* related = trig ? icalproperty_get_first_parameter(trig, ICAL_RELATED_PARAMETER) : nullptr;
        const icaltriggertype t = trig ? icalproperty_get_trigger(trig) : icaltriggertype{};
        if (!trig || !icaltime_is_null_time(t.time) ||
            (related && icalparameter_get_related(related) == ICAL_RELATED_END)) {
            alarmUnused = true;
            continue;
        }
        const long long lead = -static_cast<long long>(icaldurationtype_as_int(t.duration));
        COleDateTimeSpan exact;
        if (const std::string* kept = r.X(kXRemind); kept && ReadSpan(*kept, exact) && LeadSeconds(exact) == lead) {
            f.remindBefore = exact;
        } else if (lead < 0) {
            r.Note("its reminder comes after the start; it reminds at the start");
            f.remindBefore = COleDateTimeSpan::FromSeconds(0);
        } else {
            f.remindBefore = COleDateTimeSpan::FromSeconds(static_cast<int32_t>(std::min<long long>(lead, INT32_MAX)));
        }
        return;
    }
    if (alarmUnused) r.Note("its alarm at a fixed time or relative to its end is not kept; its type's lead is used");
}

// Why the file's repeat properties cannot become one of Orlenta's patterns, before the rule
// itself is looked at; empty when the rule may be mapped.
std::string RuleObstacle(const EventReading& r, bool hasDates) {
    if (!r.First(ICAL_RRULE_PROPERTY)) return "lists its dates (RDATE, EXDATE), which Orlenta's repeats cannot";
    if (icalcomponent_get_next_property(r.c, ICAL_RRULE_PROPERTY)) return "has several RRULEs";
    if (r.First(ICAL_EXRULE_PROPERTY)) return "has an EXRULE";
    if (hasDates) return "adds or excludes dates (RDATE, EXDATE)";
    if (!RawRuleNumbersFit(r.text)) return "has an INTERVAL or COUNT too large to read";
    return std::string();
}

// The file's repeat rule as a series in rec; false, with the note why, when Orlenta cannot
// express it exactly.
bool ReadRule(const EventReading& r, const LibIcal::Moment& start, const COleDateTime& localStart, bool hasDates,
              CReCurrence& rec) {
    icalproperty* ruleProp = r.First(ICAL_RRULE_PROPERTY);
    const icalrecurrencetype rule = ruleProp ? icalproperty_get_rrule(ruleProp) : icalrecurrencetype{};
    std::string why = RuleObstacle(r, hasDates);
    const Parted wallStart(LibIcal::FromIcal(start.t));
    Mapped m;
    if (why.empty()) {
        m = MapRule(rule, wallStart);
        why = m.why;
    }
    const long endDay = why.empty() ? RuleEndDay(rule, m, start, wallStart, why) : -1;
    // Moved to the day the start falls on here.
    const Parted here(localStart);
    const long delta = here.DayNumber() - wallStart.DayNumber();
    if (why.empty() && !ShiftDays(m, delta)) why = "falls on other days here than in " + start.zoneName;
    if (why.empty()) {
        rec.SetStart(COleDateTime::FromDayNumber(m.anchorDay, here.SecondOfDay()));
        rec.SetEnd(rec.GetStart());
        AssignPattern(rec, *m.pattern);
        if (endDay >= 0) {
            rec.SetEndsOn(1);
            rec.SetEnd(COleDateTime::FromDayNumber(endDay + delta, 0));
        }
        bool drift = false;
        if (!start.Local() && !SameDaysAsThere(rule, start, wallStart, endDay, rec, here, drift)) {
            why = "falls on other days here than in " + start.zoneName;
            rec.RemovePattern();
            rec.SetEndsOn(0);
        } else if (drift) {
            r.Note("its repeats follow " + start.zoneName + "'s clock changes there; here they are kept at " +
                   Shown(localStart).substr(11));
        }
    }
    if (why.empty()) return true;
    const std::string ruleText = ruleProp ? " (" + LibIcal::RuleText(rule) + ")" : std::string();
    r.Note("its repeat rule" + ruleText + " " + why + OneTimeNote(localStart));
    return false;
}

// The series of the event: ours kept in the file while the standard properties still say it,
// else what those say, where Orlenta can express it. False for a one-time event. ourSeries says
// whether ours was taken.
bool ReadSeries(const EventReading& r, const LibIcal::Moment& start, const COleDateTime& localStart, CReCurrence& rec,
                bool& ourSeries) {
    const bool hasRule = r.First(ICAL_RRULE_PROPERTY) != nullptr;
    const bool hasDates = r.First(ICAL_RDATE_PROPERTY) != nullptr || r.First(ICAL_EXDATE_PROPERTY) != nullptr;
    ourSeries = OurSeries(r.c, r.x, start, r.ctx.zones, rec);
    if (ourSeries) return true;
    if (Has(r.unread, "RRULE") || Has(r.unread, "EXRULE") || Has(r.unread, "RDATE") || Has(r.unread, "EXDATE")) {
        r.Note("its repeat rule could not be read" + OneTimeNote(localStart));
        return false;
    }
    if (r.First(ICAL_RECURRENCEID_PROPERTY)) {
        r.Note("it changes one occurrence of a repeating event" + OneTimeNote(localStart));
        return false;
    }
    return (hasRule || hasDates) && ReadRule(r, start, localStart, hasDates, rec);
}

size_t Count(icalcomponent* c, icalproperty_kind kind) {
    size_t n = 0;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind)) {
        ++n;
    }
    return n;
}

// A series the patterns cannot say, kept for the extras to give its occurrences: a single rule
// libical can walk, kept as its text, or dates listed without a rule. The one-time note of the
// failed reading is taken back.
bool KeepSeries(const EventReading& r, const ExtraDates& dates, const COleDateTime& localStart, bool local,
                size_t notesBefore, CReCurrence& rec, std::string& keptRule) {
    // Walked in our wall-clock time: a rule of another zone would fall on other days.
    if (!local || r.First(ICAL_RECURRENCEID_PROPERTY) || Has(r.unread, "RRULE") || Has(r.unread, "EXRULE") ||
        !RawRuleNumbersFit(r.text)) {
        return false;
    }
    const size_t rules = Count(r.c, ICAL_RRULE_PROPERTY);
    if (rules > 1 || r.First(ICAL_EXRULE_PROPERTY)) return false;
    if (rules == 1) {
        const icalrecurrencetype rule = icalproperty_get_rrule(r.First(ICAL_RRULE_PROPERTY));
        if (rule.freq == ICAL_NO_RECURRENCE) return false;
        keptRule = RawRule(r.text);
        if (keptRule.empty()) return false;
    } else if (dates.added.empty()) {
        return false;
    }
    r.notes.erase(r.notes.begin() + static_cast<std::ptrdiff_t>(notesBefore), r.notes.end());
    if (!keptRule.empty())
        r.Note("its repeat rule (" + keptRule + ") is kept as it came and its occurrences follow it");
    MakeSingleSeries(rec, localStart);
    return true;
}

// Whether the file's first category named the event's type, which then says it.
bool TypeMatched(const EventReading& r, const CEventType* type) {
    icalproperty* categories = r.First(ICAL_CATEGORIES_PROPERTY);
    const char* first = categories ? icalproperty_get_categories(categories) : nullptr;
    return !first || (type && type->GetName() == first);
}

// The occurrence this event changes, as the first change of its extras: the day its series has
// it on and the time it is moved to.
bool OccurrenceChange(const EventReading& r, CQvEvent& event) {
    icalproperty* p = r.First(ICAL_RECURRENCEID_PROPERTY);
    const LibIcal::Moment id = LibIcal::ReadMoment(p, icalproperty_get_recurrenceid(p), r.ctx.zones);
    const CPartedDateTime day(LibIcal::LocalOf(id));
    if (!day.HasParts() || !event.GetExtras() || event.GetExtras()->uid.empty()) return false;
    CEventExtras x = *event.GetExtras();
    COccurrenceChange change;
    change.day = static_cast<int32_t>(day.DayNumber());
    change.start = event.GetStart();
    change.skipped = icalcomponent_get_status(r.c) == ICAL_STATUS_CANCELLED;
    change.duration = event.GetDuration();
    change.name = event.GetName();
    change.note = event.GetNote();
    change.location = x.location;
    x.changes = {change};
    event.SetExtras(x);
    return true;
}

}  // namespace

Outcome ReadEvent(const ImportContext& ctx, icalcomponent* c, std::string_view text, size_t line, CQvEvent& out,
                  std::vector<std::string>& notes) {
    if (!c || icalcomponent_isa(c) != ICAL_VEVENT_COMPONENT) {
        notes.push_back("event (line " + std::to_string(line) + "): skipped: it could not be read");
        return Outcome::skipped;
    }
    EventReading r{ctx, c, text, UnreadProperties(c), OurProperties(c), std::string(), line, notes};
    r.name = TextOf(icalcomponent_get_summary(c), r.x, kXName);

    icalproperty* startProp = r.First(ICAL_DTSTART_PROPERTY);
    if (!startProp) {
        r.Note(Has(r.unread, "DTSTART") ? "skipped: its DTSTART could not be read" : "skipped: it has no DTSTART");
        return Outcome::skipped;
    }
    const LibIcal::Moment start = LibIcal::ReadMoment(startProp, icalproperty_get_dtstart(startProp), ctx.zones);
    if (LibIcal::IsOtherZone(start) && !ctx.zonesAllowed) return Outcome::needsZones;
    const COleDateTime localStart = LibIcal::LocalOf(start);
    if (!Parted(localStart).HasParts()) {
        r.Note("skipped: its DTSTART " + std::string(icaltime_as_ical_string(start.t)) + " is no valid date");
        return Outcome::skipped;
    }
    if (!start.unknownZone.empty())
        r.Note("its time zone \"" + start.unknownZone + "\" is unknown; its times are taken as local");
    const std::optional<int32_t> duration = ReadDuration(r, start, localStart);
    if (!duration) return Outcome::needsZones;
    ExtraDates dates;
    if (!TakeExtraDates(c, ctx.zones, ctx.zonesAllowed, dates)) return Outcome::needsZones;

    EventFields f;
    f.name = r.name;
    f.note = TextOf(icalcomponent_get_description(c), r.x, kXNote);
    f.start = localStart;
    f.duration = *duration;
    const CEventType* type = ChooseType(r, f);
    f.remindBefore = COleDateTimeSpan::FromSeconds(type ? type->GetRemindBefore() : 0);
    // Events we wrote keep their own state; others come in active, or finished for a one-time
    // event already past.
    const bool ours = r.X(kXState) != nullptr;
    if (ours) {
        ReadOurState(r, f);
    } else if (type) {
        f.sound = type->GetSound();
    }
    ReadLead(r, f);

    CReCurrence rec(ctx.prototype.GetRecurrence());
    rec.RemovePattern();
    rec.SetEndsOn(0);
    bool ourSeries = false;
    const size_t notesBefore = notes.size();
    bool recurring = ReadSeries(r, start, localStart, rec, ourSeries);
    // Our series changed elsewhere: the dates it lists are the other program's now.
    if (!ourSeries && r.X(kXPattern) &&
        (r.First(ICAL_EXDATE_PROPERTY) != nullptr || r.First(ICAL_RDATE_PROPERTY) != nullptr)) {
        if (!TakeExtraDates(c, ctx.zones, ctx.zonesAllowed, dates, true)) return Outcome::needsZones;
        notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(notesBefore), notes.end());
        rec = CReCurrence(ctx.prototype.GetRecurrence());
        rec.RemovePattern();
        rec.SetEndsOn(0);
        recurring = ReadSeries(r, start, localStart, rec, ourSeries);
    }
    std::string keptRule;
    if (!recurring) recurring = KeepSeries(r, dates, localStart, start.Local(), notesBefore, rec, keptRule);
    // Our series that the file no longer says as we wrote it (another program changed it, or it
    // was written in another zone): what we kept beside it (the event's own start and length
    // apart from the series', its state) belongs to a series the file does not have.
    const bool seriesChanged = ours && r.X(kXPattern) && !ourSeries;
    // The length of an occurrence is the series'; the event's own start and length follow it
    // unless ours in the file say otherwise.
    rec.SetDuration(f.duration);
    if (recurring) {
        f.start = rec.GetStart();
        COleDateTime accepted;
        if (const std::string* s = r.X(kXAccepted); s && ReadWall(*s, accepted)) rec.SetLastAccepted(accepted);
    } else if (seriesChanged) {
        f.state = localStart < ctx.options.now ? kFinished : kActive;
    } else if (!ours && localStart < ctx.options.now) {
        f.state = kFinished;
    }
    if (ours && !seriesChanged) {
        // Kept while the standard properties still say what we wrote with them: a one-time
        // event that another program moved or lengthened takes the file's start and length.
        long long v;
        COleDateTime exact;
        if (const std::string* s = r.X(kXStart);
            s && ReadWall(*s, exact) && (recurring || LibIcal::ToTheSecond(exact).m_dt == f.start.m_dt)) {
            f.start = exact;
        }
        if (const std::string* s = r.X(kXDuration);
            s && ReadInt(*s, INT32_MIN, INT32_MAX, v) && (recurring || std::max<long long>(v, 0) == f.duration)) {
            f.duration = static_cast<int32_t>(v);
        }
    }
    if (!recurring) {
        // A one-time event's series only waits for a repeat: it starts and ends with the event.
        rec.SetStart(f.start);
        rec.SetEnd(f.start);
        rec.SetDuration(f.duration);
    }
    BuildEvent(out, f, rec);
    ReadIdentity(c, out);
    ReadExtras(c, text, start.t.is_date, dates, keptRule, TypeMatched(r, type), out);
    if (r.First(ICAL_RECURRENCEID_PROPERTY)) return OccurrenceChange(r, out) ? Outcome::occurrence : Outcome::read;
    return Outcome::read;
}

}  // namespace ICalendarFile::detail
