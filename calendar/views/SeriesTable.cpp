/*
 * Reduces recurring events to small rows and works out by arithmetic which days of a window they
 * fall on. RowOf copies an event's pattern and limits into a row, leaving the kind at kAsk where
 * the arithmetic would not hold and the event itself has to answer. Rows keeps the rows between
 * calls and makes them all again once the sublist's change count differs. DaysAfterStart takes one
 * row and a CDayWindow, whose months serve the monthly and yearly kinds, and appends day offsets;
 * the start's own day is not among them.
 */
#include "SeriesTable.h"

#include <algorithm>
#include <climits>

#include "RePattern.h"

// A negative count is taken as 0, which puts LastDay one day before FirstDay and leaves the month
// list empty.
CDayWindow::CDayWindow(long firstDay, int dayCount) : m_firstDay(firstDay), m_dayCount(std::max(dayCount, 0)) {
    if (m_dayCount == 0) return;
    const CPartedDateTime first(COleDateTime::FromDayNumber(firstDay, 0));
    if (!first.HasParts()) return;
    int year = first.Year(), month = first.Month();
    // Months are kept whole, so the first can begin before the window: one starting on the 15th
    // goes back 14 days. DaysAfterStart therefore checks each day it finds against the window.
    long monthFirst = firstDay - (first.Day() - 1);
    while (monthFirst <= LastDay()) {
        const int length = COleDateTime::DaysInMonth(year, month);
        m_months.push_back({year, month, monthFirst, length});
        monthFirst += length;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

namespace {

// A day of the month: the given day, or the month's last for a month shorter than that.
int ClampedDay(int dayOfMonth, int length) { return dayOfMonth < length ? dayOfMonth : length; }

// The n-th (1..4) or last (5) weekday (1 Sunday) of a month.
int NthWeekday(const CDayWindow::Month& m, int ordinal, int weekday) {
    const int firstDow = static_cast<int>((m.first + 6) % 7);  // 0 Sunday; day 0 was a Saturday
    // With the 1st on a Wednesday (firstDow 3), Monday (weekday 2) gives -2, then 5 once 7 is
    // added: the 6th. The added 7 is needed because % keeps the minus sign.
    const int firstMatch = 1 + ((weekday - 1 - firstDow) % 7 + 7) % 7;
    if (ordinal <= 4) return firstMatch + 7 * (ordinal - 1);
    // From the 6th in a month of 31 days, (31 - 6) / 7 = 3 whole weeks still fit, which gives the
    // 27th.
    return firstMatch + 7 * ((m.length - firstMatch) / 7);
}

}  // namespace

// The kind is set last, in the switch, so an early return leaves a kAsk row: its id and duration
// are filled in, but its day limits must not be relied on.
CSeriesRow SeriesTable::RowOf(const CQvEvent& event) {
    CSeriesRow row;
    row.event = &event;
    row.id = event.GetId();
    row.duration = event.GetDuration();
    const CReCurrence& r = event.GetRecurrence();
    const CRePattern* pattern = r.GetPattern();
    const CPartedDateTime start(r.GetStart());
    if (start.HasParts()) row.timeOfDay = start.SecondOfDay();
    // What the arithmetic below stands for holds on the linear day counts from 1899-12-30 on, for
    // a series that can occur, without extras that move or skip occurrences.
    if (event.GetExtras() || !pattern || !r.CanOccur() || !start.HasParts() || r.GetStart().m_dt < 0) return row;
    if (r.GetEndsOn() != 0) {
        const CPartedDateTime end(r.GetEnd());
        if (!end.HasParts() || r.GetEnd().m_dt < 0) return row;
        row.lastDay = static_cast<int32_t>(end.DayNumber());
    } else {
        // Without an end, the std::min in DaysAfterStart leaves the window's last day in force.
        row.lastDay = INT32_MAX;
    }
    if (start.DayNumber() > INT32_MAX) return row;
    row.startDay = static_cast<int32_t>(start.DayNumber());
    row.startYear = static_cast<int16_t>(start.Year());
    row.startMonth = static_cast<int8_t>(start.Month());
    switch (pattern->GetKind()) {
        case kDaily:
            row.interval = static_cast<const CDailyRePattern*>(pattern)->GetInterval();
            row.kind = CSeriesRow::kDaily;
            break;
        case kWeekly: {
            const auto* weekly = static_cast<const CWeeklyRePattern*>(pattern);
            row.interval = weekly->GetInterval();
            row.days = weekly->GetDays();
            row.kind = CSeriesRow::kWeekly;
            break;
        }
        case kMonthly: {
            const auto* monthly = static_cast<const CMonthlyRePattern*>(pattern);
            row.interval = monthly->GetInterval();
            row.dayOfMonth = static_cast<int8_t>(monthly->GetDayOfMonth());
            row.ordinal = static_cast<int8_t>(monthly->GetOrdinal());
            row.weekday = static_cast<int8_t>(monthly->GetWeekday());
            // The fields of both modes are copied; the kind decides which of them DaysAfterStart
            // reads.
            row.kind = monthly->GetMode() != 0 ? CSeriesRow::kMonthDay : CSeriesRow::kMonthWeekday;
            break;
        }
        case kYearly: {
            const auto* yearly = static_cast<const CYearlyRePattern*>(pattern);
            row.month = static_cast<int8_t>(yearly->GetMonth());
            row.dayOfMonth = static_cast<int8_t>(yearly->GetDayOfMonth());
            row.ordinal = static_cast<int8_t>(yearly->GetOrdinal());
            row.weekday = static_cast<int8_t>(yearly->GetWeekday());
            row.kind = yearly->GetMode() != 0 ? CSeriesRow::kYearDay : CSeriesRow::kYearWeekday;
            break;
        }
        default:
            break;
    }
    return row;
}

const std::vector<CSeriesRow>& SeriesTable::Rows(CEventList::RecurringList& list) {
    static std::vector<CSeriesRow> rows;
    static uint64_t rowsOf = 0;
    static bool made = false;
    const uint64_t now = list.ChangeCount();
    // The flag is needed for the first call: a change count of 0 would equal the initial rowsOf
    // and pass the empty vector off as current.
    if (made && rowsOf == now) return rows;
    rows.clear();
    rows.reserve(list.GetCount());
    CEventList::RecurringList::Cursor cursor = list.GetCursor();
    while (const CQvEvent* e = cursor.Next()) rows.push_back(RowOf(*e));
    rowsOf = now;
    made = true;
    return rows;
}

void SeriesTable::DaysAfterStart(const CSeriesRow& row, const CDayWindow& window, std::vector<int>& out) {
    // After the start's day, up to the end's, a day occurs exactly when the pattern says so.
    const long from = std::max<long>(window.FirstDay(), long(row.startDay) + 1);
    // The end's day may still occur. The range is empty when the window lies wholly before the
    // second day of the series or after its end.
    const long to = std::min<long>(window.LastDay(), row.lastDay);
    if (from > to) return;
    const long base = window.FirstDay();
    switch (row.kind) {
        case CSeriesRow::kAsk:
            return;
        case CSeriesRow::kDaily: {
            const int64_t n = row.interval;
            // Steps up to the next multiple of the interval: for start day 100, interval 3 and
            // from 104, past is 1, so the first day is 106.
            const int64_t past = (from - row.startDay) % n;
            for (int64_t day = from + (past == 0 ? 0 : n - past); day <= to; day += n) {
                out.push_back(static_cast<int>(day - base));
            }
            return;
        }
        case CSeriesRow::kWeekly: {
            // Only the last seven days of each cycle of interval weeks carry occurrences.
            const int64_t cycle = 7 * static_cast<int64_t>(row.interval);
            // For start day 100 and interval 2 the cycle is 14: day 101 has place 1 and jumps 6
            // days to 107, days 107 to 113 are tested against the day bits, and 114 jumps on to
            // 121. With interval 1 nothing is skipped.
            int64_t day = from;
            while (day <= to) {
                const int64_t place = (day - row.startDay) % cycle;
                if (place < cycle - 7) {
                    day += cycle - 7 - place;
                    continue;
                }
                const int dow = static_cast<int>((day + 6) % 7);  // 0 Sunday
                if ((row.days >> dow) & 1) out.push_back(static_cast<int>(day - base));
                ++day;
            }
            return;
        }
        default:
            break;
    }
    for (const CDayWindow::Month& m : window.Months()) {
        int dayOfMonth;
        switch (row.kind) {
            case CSeriesRow::kMonthDay:
            case CSeriesRow::kMonthWeekday: {
                // Whole months since the start's month: from November to the next February is 12 +
                // 2 - 11 = 3, which an interval of 3 accepts.
                const int offset = (m.year - row.startYear) * 12 + m.month - row.startMonth;
                if (offset < 0 || offset % row.interval != 0) continue;
                dayOfMonth = row.kind == CSeriesRow::kMonthDay ? ClampedDay(row.dayOfMonth, m.length)
                                                               : NthWeekday(m, row.ordinal, row.weekday);
                break;
            }
            default:
                // The yearly kinds need no test of the year, as the range check below drops days
                // up to the start.
                if (m.month != row.month) continue;
                dayOfMonth = row.kind == CSeriesRow::kYearDay ? ClampedDay(row.dayOfMonth, m.length)
                                                              : NthWeekday(m, row.ordinal, row.weekday);
                break;
        }
        const long day = m.first + dayOfMonth - 1;
        if (dayOfMonth >= 1 && day >= from && day <= to) out.push_back(static_cast<int>(day - base));
    }
}
