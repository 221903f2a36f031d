#include "RemindFile.h"

#include <cstdio>
#include <string>

#include "EventList.h"
#include "QvEvent.h"

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// remind's date constant, '2027-03-01'.
std::string DateConstant(const COleDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", t.GetYear(), t.GetMonth(), t.GetDay());
    return buf;
}

std::string DatePhrase(const COleDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d %s %d", t.GetDay(), kMonths[t.GetMonth() - 1], t.GetYear());
    return buf;
}

// The months since year 0 of the trigger date, for an every-n-months test against the start's.
std::string MonthsOff(const COleDateTime& start) {
    return "(12*year(trigdate())+monnum(trigdate())-" + std::to_string(12 * start.GetYear() + start.GetMonth()) + ")";
}

std::string LastWeekOfMonth() { return "day(trigdate())>daysinmon(monnum(trigdate()),year(trigdate()))-7"; }

std::string OrdinalTest(int ordinal) {
    if (ordinal == 5) return LastWeekOfMonth();
    return "(day(trigdate())+6)/7==" + std::to_string(ordinal);
}

// The part of a REM line before AT: which days the event falls on; a SATISFY expression, when
// there is one, follows a \x01.
std::string Trigger(const CQvEvent& e) {
    if (!e.IsRecurring()) return DatePhrase(e.GetStart());
    const CReCurrence& r = e.GetRecurrence();
    const COleDateTime& start = r.GetStart();
    std::string from = " FROM " + DatePhrase(start);
    if (r.GetEndsOn() != 0) from += " UNTIL " + DatePhrase(r.GetEnd());
    switch (r.GetPatternKind()) {
        case kDaily: {
            const auto* p = static_cast<const CDailyRePattern*>(r.GetPattern());
            std::string line = DatePhrase(start) + " *" + std::to_string(p->GetInterval());
            if (r.GetEndsOn() != 0) line += " UNTIL " + DatePhrase(r.GetEnd());
            return line;
        }
        case kWeekly: {
            const auto* p = static_cast<const CWeeklyRePattern*>(r.GetPattern());
            std::string days;
            for (int d = 0; d < 7; ++d)
                if ((p->GetDays() >> d) & 1) days += std::string(kWeekdays[d]) + " ";
            const int cycle = 7 * p->GetInterval();
            std::string line = days + from.substr(1);
            // Only the last week of each cycle of n weeks carries occurrences.
            if (p->GetInterval() > 1) {
                line += "\x01[(trigdate()-" + DateConstant(start) + ")%" + std::to_string(cycle) +
                        ">=" + std::to_string(cycle - 7) + "]";
            }
            return line;
        }
        case kMonthly: {
            const auto* p = static_cast<const CMonthlyRePattern*>(r.GetPattern());
            const std::string grid = MonthsOff(start) + "%" + std::to_string(p->GetInterval()) + "==0";
            if (p->GetMode() != 0) {
                const int d = p->GetDayOfMonth();
                if (d <= 28) return std::to_string(d) + from + "\x01[" + grid + "]";
                // A day the month lacks falls on its last day.
                return from.substr(1) + "\x01[day(trigdate())==min(" + std::to_string(d) +
                       ",daysinmon(monnum(trigdate()),year(trigdate()))) && " + grid + "]";
            }
            return std::string(kWeekdays[p->GetWeekday() - 1]) + from + "\x01[" + OrdinalTest(p->GetOrdinal()) +
                   " && " + grid + "]";
        }
        case kYearly: {
            const auto* p = static_cast<const CYearlyRePattern*>(r.GetPattern());
            const std::string month = kMonths[p->GetMonth() - 1];
            if (p->GetMode() != 0) return month + " " + std::to_string(p->GetDayOfMonth()) + from;
            return std::string(kWeekdays[p->GetWeekday() - 1]) + " " + month + from + "\x01[" +
                   OrdinalTest(p->GetOrdinal()) + "]";
        }
    }
    return DatePhrase(e.GetStart());
}

void WriteEvent(std::ostream& out, const CQvEvent& e) {
    const COleDateTime& at = e.IsRecurring() ? e.GetRecurrence().GetStart() : e.GetStart();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", at.GetHour(), at.GetMinute());
    // remind wants AT before SATISFY, whose expression ends the trigger. No DURATION: remind's
    // calendar would show an event crossing midnight again on the next day, where the agenda
    // shows each occurrence once, on the day it starts.
    std::string trigger = Trigger(e), satisfy;
    const size_t cut = trigger.find('\x01');
    if (cut != std::string::npos) {
        satisfy = " SATISFY " + trigger.substr(cut + 1);
        trigger.resize(cut);
    }
    out << "REM " << trigger << " AT " << time << satisfy << " MSG " << e.GetName() << '\n';
}

}  // namespace

namespace RemindFile {

void Write(std::ostream& out, CEventList& events) {
    auto oneTime = events.OneTime().GetCursor();
    while (const CQvEvent* e = oneTime.Next()) WriteEvent(out, *e);
    auto recurring = events.Recurring().GetCursor();
    while (const CQvEvent* e = recurring.Next()) WriteEvent(out, *e);
}

}  // namespace RemindFile
