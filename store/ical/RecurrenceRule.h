#pragma once
// Orlenta's repeat patterns and iCalendar's repeat rules, both ways: the schedule that the
// standard properties (DTSTART, RRULE with its UNTIL, RDATE, EXDATE) give a series on export, and
// the pattern that an RRULE of another program's event comes in as, with its end, when its days
// are days that Orlenta's patterns can say.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LibIcal.h"
#include "OleDateTime.h"
#include "ReCurrence.h"
#include "RePattern.h"

namespace ICalendarFile::detail {

using Parted = CPartedDateTime;

// When an event occurs, as the standard properties say it: DTSTART, one RRULE, RDATEs and an
// EXDATE of the start. Worked out from Orlenta's series on export, and from a file's properties
// on import to tell whether our X- description still matches them.
struct Schedule {
    COleDateTime dtstart;  // local wall-clock time
    std::string rule;  // RRULE as libical writes it, without UNTIL; empty for none
    bool hasUntil = false;
    COleDateTime untilLocal;  // the last moment of the series' end day
    std::vector<COleDateTime> rdates;
    bool excludeStart = false;  // the series has no day at all

    bool operator==(const Schedule& o) const {
        return dtstart.m_dt == o.dtstart.m_dt && rule == o.rule && hasUntil == o.hasUntil &&
               (!hasUntil || untilLocal.m_dt == o.untilLocal.m_dt) && excludeStart == o.excludeStart &&
               rdates.size() == o.rdates.size() &&
               std::equal(rdates.begin(), rdates.end(), o.rdates.begin(),
                          [](const COleDateTime& a, const COleDateTime& b) { return a.m_dt == b.m_dt; });
    }
};

// How a rule says a month's last day. Files written before said it as the list of the days it
// can be with BYSETPOS=-1, which some readers (calcurse) ignore, putting the event on every day
// of the list; those files are still read as ours.
enum class LastDay { negative, setPosition };

// The schedule of a series. False when its start has no date.
bool ScheduleOf(const CReCurrence& rec, Schedule& s, LastDay form = LastDay::negative);

// Gives the series a copy of the pattern (the record clones only from another record).
void AssignPattern(CReCurrence& rec, const CRePattern& p);

// A repeat rule as an Orlenta pattern, in the wall-clock time of the event's start.
struct Mapped {
    std::unique_ptr<CRePattern> pattern;
    long anchorDay = 0;  // the series' start day: the first repeat, or for weeks of more than
                         // one the first day of the 7-day block whose last block holds it
    std::string why;  // why Orlenta cannot express the rule; empty when it can
};

// The pattern of a rule of an event that starts at start (its wall-clock time in its own zone);
// why says when there is none.
Mapped MapRule(const icalrecurrencetype& r, const Parted& start);

// Shifts a mapped rule by whole days, for a start whose day here differs from its day in its own
// zone. Only rules that count days can move: a day of the month would move to another day.
bool ShiftDays(Mapped& m, long delta);

// The raw INTERVAL and COUNT values of the RRULE lines in an event's text: libical keeps them in
// a short and an int and takes anything longer as something else.
bool RawRuleNumbersFit(std::string_view chunk);

// The last day of a mapped rule from its UNTIL or COUNT, in the start's own wall-clock time; -1
// for none. why says when the rule cannot be taken.
long RuleEndDay(const icalrecurrencetype& rule, const Mapped& m, const LibIcal::Moment& start, const Parted& wallStart,
                std::string& why);

// For a start in another zone: whether the series falls here on the days libical puts it there
// (the next two years compared), and whether its times here move with the zones' clock changes.
bool SameDaysAsThere(const icalrecurrencetype& rule, const LibIcal::Moment& start, const Parted& wallStart, long endDay,
                     const CReCurrence& rec, const Parted& here, bool& drift);

}  // namespace ICalendarFile::detail
