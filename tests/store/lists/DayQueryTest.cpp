// The events of a day, on generated calendars of every pattern kind: each recurring event is on
// the day when its occurrence for the day has the day's year and day of the year.

#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <vector>

#include "EventList.h"
#include "QvEvent.h"
#include "RePattern.h"

namespace {

// The day count of a calendar day at a time, sign-aware as stored values are.
COleDateTime DayAt(long day, int second) {
    const double t = second / 86400.0;
    return COleDateTime(day >= 0 ? day + t : day - t);
}

void RandomPattern(CReCurrence& r, std::mt19937& rng) {
    const int kind = static_cast<int>(rng() % 4);
    r.SetPatternKind(kind);
    switch (kind) {
        case kDaily:
            static_cast<CDailyRePattern*>(r.GetPattern())->SetInterval(1 + static_cast<int>(rng() % 9));
            break;
        case kWeekly: {
            auto* w = static_cast<CWeeklyRePattern*>(r.GetPattern());
            w->SetInterval(1 + static_cast<int>(rng() % 3));
            w->SetDays(static_cast<int>(rng() % 128));
            break;
        }
        case kMonthly: {
            auto* m = static_cast<CMonthlyRePattern*>(r.GetPattern());
            m->SetInterval(1 + static_cast<int>(rng() % 12));
            m->SetDayOfMonth(static_cast<int>(rng() % 32));
            m->SetOrdinal(1 + static_cast<int>(rng() % 5));
            m->SetWeekday(1 + static_cast<int>(rng() % 7));
            m->SetMode(static_cast<int>(rng() % 2));
            break;
        }
        default: {
            auto* y = static_cast<CYearlyRePattern*>(r.GetPattern());
            y->SetMonth(1 + static_cast<int>(rng() % 12));
            y->SetDayOfMonth(1 + static_cast<int>(rng() % 31));
            y->SetOrdinal(1 + static_cast<int>(rng() % 5));
            y->SetWeekday(1 + static_cast<int>(rng() % 7));
            y->SetMode(static_cast<int>(rng() % 2));
            break;
        }
    }
}

// Events around base: one-time and recurring, starting at midnight, during the day or a fraction
// of a second before midnight, some with an end date.
void Fill(CEventList& list, long base, int count, unsigned seed) {
    std::mt19937 rng(seed);
    const int seconds[] = {0, 1, 30600, 43200, 86399};
    for (int i = 0; i < count; ++i) {
        CQvEvent e;
        const long day = base + static_cast<long>(rng() % 160) - 80;
        COleDateTime start = DayAt(day, seconds[rng() % 5]);
        if (rng() % 10 == 0) start.m_dt += (start.m_dt >= 0 ? 1 : -1) * 0.6 / 86400.0;  // rounds up a second
        e.SetStart(start);
        e.SetName("event " + std::to_string(i));
        if (rng() % 3 != 0) {
            CReCurrence& r = e.GetRecurrence();
            r.SetStart(start);
            RandomPattern(r, rng);
            if (rng() % 4 == 0) {
                r.SetEndsOn(1);
                r.SetEnd(DayAt(day + static_cast<long>(rng() % 60), seconds[rng() % 5]));
            }
        }
        list.Add(e);
    }
    // Series that cannot occur: their search falls back to the start, yet they are on no day.
    for (int k = 0; k < 3; ++k) {
        const COleDateTime at = k == 2 ? COleDateTime(DayAt(base + 5, 86399).m_dt + (base >= 0 ? 0.6 : -0.6) / 86400.0)
                                       : DayAt(base + 5 + k, 0);
        CQvEvent none;
        none.SetStart(at);
        none.GetRecurrence().SetStart(at);
        none.GetRecurrence().SetPatternKind(kWeekly);
        static_cast<CWeeklyRePattern*>(none.GetRecurrence().GetPattern())->SetDays(0);
        list.Add(none);
        CQvEvent dayZero;
        dayZero.SetStart(at);
        dayZero.GetRecurrence().SetStart(at);
        dayZero.GetRecurrence().SetPatternKind(kMonthly);
        static_cast<CMonthlyRePattern*>(dayZero.GetRecurrence().GetPattern())->SetDayOfMonth(0);
        list.Add(dayZero);
    }
    // A record without pattern in the recurring sublist, as a damaged file can leave it.
    CQvEvent plain;
    plain.SetStart(DayAt(base + 3, 3600));
    list.Recurring().Add(plain, true);
}

// A weekly rule without days, or a monthly one on day 0.
bool NeverOccurs(const CReCurrence& r) {
    if (r.GetPatternKind() == kWeekly) return static_cast<const CWeeklyRePattern*>(r.GetPattern())->GetDays() == 0;
    if (r.GetPatternKind() != kMonthly) return false;
    const auto* m = static_cast<const CMonthlyRePattern*>(r.GetPattern());
    return m->GetMode() != 0 && m->GetDayOfMonth() == 0;
}

std::vector<CQvEvent*> PlainEventsOn(CEventList& list, const COleDateTime& day) {
    std::vector<CQvEvent*> out;
    struct tm wanted;
    if (!day.GetParts(wanted)) return out;
    list.OneTime().GetOnDate(day, out);
    auto cursor = list.Recurring().GetCursor();
    while (CQvEvent* e = cursor.Next()) {
        if (NeverOccurs(e->GetRecurrence())) continue;
        struct tm at;
        if (e->GetOccurrence(day).GetParts(at) && at.tm_year == wanted.tm_year && at.tm_yday == wanted.tm_yday) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace

TEST(DayQuery, EventsOfEachDayMatchTheOccurrenceOfEachEvent) {
    // Days of 2027 and days before 1899-12-30, asked at midnight and during the day.
    for (const long base : {COleDateTime::DayNumber(2027, 3, 1), -400L}) {
        CEventList list;
        Fill(list, base, 600, static_cast<unsigned>(base));
        CEventList::Guard guard(list);
        size_t recurringFound = 0;
        for (long day = base - 90; day <= base + 150; ++day) {
            for (const int second : {0, 50000}) {
                const COleDateTime asked = DayAt(day, second);
                std::vector<CQvEvent*> found;
                list.GetEventsOnDate(asked, found);
                const std::vector<CQvEvent*> expected = PlainEventsOn(list, asked);
                ASSERT_EQ(found, expected) << "day " << day << " second " << second;
                for (const CQvEvent* e : found) recurringFound += e->GetId() >= CEventList::kRecurringFirstId;
            }
        }
        EXPECT_GT(recurringFound, 1000u);  // the calendars do recur
    }
}

TEST(DayQuery, DayWithoutPartsHasNoEvents) {
    CEventList list;
    Fill(list, 45000, 50, 7);
    std::vector<CQvEvent*> found;
    CEventList::Guard guard(list);
    list.GetEventsOnDate(COleDateTime(45000.0, COleDateTime::invalid), found);
    list.GetEventsOnDate(COleDateTime(1e9), found);
    EXPECT_TRUE(found.empty());
}
