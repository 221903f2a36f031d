// libFuzzer target: the events file loader over arbitrary bytes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EventList.h"
#include "MessageSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("orlenta-fuzz-events-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        setenv("ORLENTA_DATA_DIR", d.c_str(), 1);
        MessageSink::SetHandler([](const std::string&, MessageSink::Icon) {});
        return d;
    }();
    std::filesystem::remove(dir / "Evnt.est.damaged");
    {
        std::ofstream out(dir / "Evnt.est", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CEventList events;
    events.LoadFile();
    // Everything loaded must answer the views' and the checker's questions.
    std::vector<CQvEvent*> onDay;
    events.Lock();
    events.GetEventsOnDate(COleDateTime(2027, 3, 10, 0, 0, 0), onDay);
    {
        auto c = events.Recurring().GetCursor();
        while (const CQvEvent* e = c.Next()) {
            e->IsDue(COleDateTime(2027, 3, 10, 12, 0, 0));
            e->GetRecurrence().GetDescription();
        }
    }
    events.Unlock();
    return 0;
}
