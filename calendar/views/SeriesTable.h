#pragma once
// The recurring events as the views read them: one small row per series holding what its
// occurrences follow from (pattern, start, end, time of day, length), kept until the recurring
// sublist changes. A view step then walks rows packed side by side rather than every event's
// record, and works out the days of most series by arithmetic.

#include <cstdint>
#include <vector>

#include "EventList.h"
#include "OleDateTime.h"

struct CSeriesRow {
    // How the row's days are worked out: by the event itself (extras, unusual values), or from
    // the pattern's fields below.
    enum Kind : uint8_t { kAsk, kDaily, kWeekly, kMonthDay, kMonthWeekday, kYearDay, kYearWeekday };

    const CQvEvent* event = nullptr;  // valid while the sublist is unchanged and locked
    uint32_t id = 0;
    Kind kind = kAsk;
    int8_t ordinal = 0;  // 1..5, 5 the last
    int8_t weekday = 0;  // 1 Sunday .. 7 Saturday
    int8_t month = 0;  // the yearly patterns' month
    int16_t startYear = 0;
    int8_t startMonth = 0;
    int8_t dayOfMonth = 0;
    int32_t startDay = 0;  // the start's day number; its own day is the event's to answer
    int32_t lastDay = 0;  // the last day that may occur: the end's day, or the largest day number
    int32_t timeOfDay = 0;  // seconds
    int32_t duration = 0;  // the event's, as stored
    int32_t interval = 1;  // days, weeks or months
    int32_t days = 0;  // the weekly pattern's days, bit 0 Sunday
};

// The days a view asks about: dayCount days from firstDay, with the months they touch.
class CDayWindow {
public:
    struct Month {
        int year;
        int month;
        long first;  // the day number of its 1st
        int length;
    };

    CDayWindow(long firstDay, int dayCount);

    long FirstDay() const { return m_firstDay; }
    long LastDay() const { return m_firstDay + m_dayCount - 1; }
    const std::vector<Month>& Months() const { return m_months; }

private:
    long m_firstDay;
    int m_dayCount;
    std::vector<Month> m_months;
};

namespace SeriesTable {

// The row of a recurring event; kAsk unless its days follow from the fields alone.
CSeriesRow RowOf(const CQvEvent& event);

// The rows of the list's recurring events in list order, made again when the sublist changed
// since the last call. Call and read under the sublist's lock.
const std::vector<CSeriesRow>& Rows(CEventList::RecurringList& list);

// For a row of another kind than kAsk: appends the days of the window after the start's day on
// which the series occurs (as CQvEvent::OccursOn says), as offsets from the window's first day,
// in order. The window must lie on day numbers 0 and later.
void DaysAfterStart(const CSeriesRow& row, const CDayWindow& window, std::vector<int>& out);

}  // namespace SeriesTable
