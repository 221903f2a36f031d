// Writes a generated calendar of N events into a data folder, for the whole-program benchmarks,
// and with --remind the same events as a remind(1) file, for measuring the two side by side.
// Reminders already due are accepted, as a user keeping up with the calendar would have done,
// so that the program starts in its steady state instead of opening thousands of popups.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CalendarGenerator.h"
#include "Clock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "QvEvent.h"
#include "RemindFile.h"

namespace {

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s DATA_DIR COUNT [--seed N] [--recurring-every N] [--remind FILE]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage(argv[0]);
    unsigned seed = 1;
    size_t recurringEvery = 10;
    std::string remindPath;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        const std::string value = argv[++i];
        if (option == "--seed") {
            seed = static_cast<unsigned>(std::stoul(value));
        } else if (option == "--recurring-every") {
            recurringEvery = std::stoul(value);
            if (recurringEvery == 0) return Usage(argv[0]);
        } else if (option == "--remind") {
            remindPath = value;
        } else {
            return Usage(argv[0]);
        }
    }
    setenv("ORLENTA_DATA_DIR", argv[1], 1);
    CEventTypeList types;
    types.AddFirstRunTypes();
    CEventList events;
    CalendarGenerator::Fill(events, std::stoul(argv[2]), seed, recurringEvery);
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
    if (!remindPath.empty()) {
        std::ofstream remind(remindPath);
        RemindFile::Write(remind, events);
        if (!remind.flush()) return 1;
    }
    return types.SaveFile() && events.SaveFile() ? 0 : 1;
}
