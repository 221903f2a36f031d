/*
 * Fills an event list with a calendar whose size and mix the caller picks. Only the starts are
 * random, drawn from a generator with the caller's seed; names, lengths, reminders, types and
 * repeat rules follow from the event's index by remainders. Each event is built whole before it is
 * added, its start first, since the repeat rule takes its own start and length from the event.
 * Events already in the list stay, and saving is left to the caller.
 */
#include "CalendarGenerator.h"

#include <random>
#include <string>

#include "EventList.h"
#include "QvEvent.h"

namespace CalendarGenerator {

COleDateTime Centre() { return COleDateTime(2027, 3, 1, 0, 0, 0); }

// recurringEvery is a divisor, so it must be at least 1; 1 makes every event recurring.
// extrasEvery may be 0, which leaves out locations.
void Fill(CEventList& events, size_t count, unsigned seed, size_t recurringEvery, size_t extrasEvery) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> dayOffset(-730, 730);
    std::uniform_int_distribution<int> halfHour(0, 47);
    const COleDateTime centre = Centre();
    for (size_t i = 0; i < count; ++i) {
        CQvEvent e;
        e.SetName("Event " + std::to_string(i));
        e.SetNote(i % 3 == 0 ? "Bring the papers and call ahead" : "");
        // Day 2 and half hour 19 give 2 + 19/48 days, which is 9:30 on 3 March 2027. A further
        // draw in this loop would shift the starts of all later events.
        const COleDateTime start =
            centre + COleDateTimeSpan(static_cast<double>(dayOffset(rng)) + halfHour(rng) / 48.0);
        e.SetStart(start);
        e.SetDuration(1800 * (1 + static_cast<int>(i % 4)));
        e.SetRemindBefore(static_cast<int32_t>((i % 5) * 300));
        e.SetTypeId(static_cast<uint32_t>(i % 10) + 1);
        if (i % recurringEvery == recurringEvery - 1) {
            CReCurrence& r = e.GetRecurrence();
            r.SetStart(start - COleDateTimeSpan(365.0));
            r.SetDuration(e.GetDuration());
            // With the default spacing i is 9, 19, 29 and so on: 9 gives variant 0, 59 gives 5,
            // and 69 begins again at 0.
            const size_t variant = (i / 10) % 6;
            switch (variant) {
                case 0: {
                    // The kind is set before the pattern is fetched, here and in the other cases:
                    // the static_cast is unchecked and relies on the pattern being of the kind
                    // just set.
                    r.SetPatternKind(kDaily);
                    static_cast<CDailyRePattern*>(r.GetPattern())->SetInterval(1 + static_cast<int>(i % 7));
                    break;
                }
                case 1: {
                    r.SetPatternKind(kWeekly);
                    auto* w = static_cast<CWeeklyRePattern*>(r.GetPattern());
                    w->SetInterval(1 + static_cast<int>(i % 3));
                    // Bits 1 and 5 are always set. Event 79 adds bit 2 (79 % 7), giving 0x26;
                    // event 19 adds bit 5, which changes nothing.
                    w->SetDays(0x22 | (1 << (i % 7)));
                    break;
                }
                case 2: {
                    r.SetPatternKind(kMonthly);
                    auto* m = static_cast<CMonthlyRePattern*>(r.GetPattern());
                    m->SetInterval(1 + static_cast<int>(i % 12));
                    m->SetDayOfMonth(1 + static_cast<int>(i % 31));
                    m->SetMode(1);
                    break;
                }
                case 3: {
                    r.SetPatternKind(kMonthly);
                    auto* m = static_cast<CMonthlyRePattern*>(r.GetPattern());
                    m->SetInterval(1 + static_cast<int>(i % 2));
                    m->SetOrdinal(1 + static_cast<int>(i % 5));
                    m->SetWeekday(1 + static_cast<int>(i % 7));
                    m->SetMode(0);
                    break;
                }
                case 4: {
                    r.SetPatternKind(kYearly);
                    auto* y = static_cast<CYearlyRePattern*>(r.GetPattern());
                    y->SetMonth(1 + static_cast<int>(i % 12));
                    y->SetDayOfMonth(1 + static_cast<int>(i % 28));
                    y->SetMode(1);
                    break;
                }
                default: {
                    r.SetPatternKind(kYearly);
                    auto* y = static_cast<CYearlyRePattern*>(r.GetPattern());
                    y->SetMonth(1 + static_cast<int>(i % 12));
                    y->SetOrdinal(1 + static_cast<int>(i % 5));
                    y->SetWeekday(1 + static_cast<int>(i % 7));
                    y->SetMode(0);
                    break;
                }
            }
            // With the default spacing these are events 19, 39, 59 and so on, so the end dates
            // fall on variants 1, 3 and 5.
            if (i % 20 == 19) {
                r.SetEndsOn(1);
                r.SetEnd(centre + COleDateTimeSpan(200.0));
            }
        }
        // The zero test must come first, as it guards the division. With 10 the remainder sought
        // is 5, while recurring events at the default spacing leave 9, so the two never meet.
        if (extrasEvery != 0 && i % extrasEvery == extrasEvery / 2) {
            e.EditExtras().location = "Room " + std::to_string(i % 97);
        }
        events.Add(e);
    }
}

}  // namespace CalendarGenerator
