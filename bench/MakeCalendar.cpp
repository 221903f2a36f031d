// Writes a generated calendar of N events into a data folder, for the whole-program benchmarks.
// Reminders already due are accepted, as a user keeping up with the calendar would have done,
// so that the program starts in its steady state instead of opening thousands of popups.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CalendarGenerator.h"
#include "Clock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "QvEvent.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR COUNT\n", argv[0]);
        return 2;
    }
    setenv("ORLENTA_DATA_DIR", argv[1], 1);
    CEventTypeList types;
    types.AddFirstRunTypes();
    CEventList events;
    CalendarGenerator::Fill(events, std::stoul(argv[2]));
    const COleDateTime now = Clock::Now();
    std::vector<uint32_t> due;
    {
        auto c = events.OneTime().GetCursor();
        while (const CQvEvent* e = c.Next())
            if (e->IsDue(now)) due.push_back(e->GetId());
        auto r = events.Recurring().GetCursor();
        while (const CQvEvent* e = r.Next())
            if (e->IsDue(now)) due.push_back(e->GetId());
    }
    for (uint32_t id : due) {
        CQvEvent e;
        events.Lookup(id, e);
        e.Accept();
        events.Modify(id, e);
    }
    return types.SaveFile() && events.SaveFile() ? 0 : 1;
}
