// libFuzzer target: the iCalendar import over arbitrary bytes. Every event it reads must have a
// start with a date, and the events it read, exported and imported again, must come back as
// they were: the same records, with nothing to tell.

#include <cstdint>
#include <string>
#include <string_view>

#include <time.h>

#include "Archive.h"
#include "EventType.h"
#include "FuzzSupport.h"
#include "ICalendarFile.h"
#include "QvEvent.h"

namespace {

using Fuzz::Check;

std::string Stored(CQvEvent e) {
    e.SetId(0);
    CArchive ar;
    e.Serialize(ar);
    return ar.TakeBuffer();
}

ICalendarFile::ImportOptions Options() {
    ICalendarFile::ImportOptions options;
    for (uint32_t id = 1; id <= 3; ++id) {
        CEventType t;
        t.SetId(id);
        t.SetName(id == 1 ? "Birthday" : id == 2 ? "Meeting" : "Call");
        t.SetRemindBefore(static_cast<int32_t>(id) * 600);
        options.types.push_back(t);
    }
    options.now = COleDateTime(2024, 6, 1, 12, 0, 0);
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool zone = [] {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        Fuzz::DataFolder("icalendar");
        return true;
    }();
    (void)zone;
    static const ICalendarFile::ImportOptions options = Options();
    const ICalendarFile::ImportResult first =
        ICalendarFile::Import(std::string_view(reinterpret_cast<const char*>(data), size), options);
    if (!first.isICalendar) Check(first.events.empty());
    for (const CQvEvent& e : first.events) Check(CPartedDateTime(e.GetStart()).HasParts());

    const ICalendarFile::ExportResult exported = ICalendarFile::Export(
        first.events, [](uint32_t id) { return id >= 1 && id <= 3 ? options.types[id - 1].GetName() : std::string(); },
        {});
    const ICalendarFile::ImportResult second = ICalendarFile::Import(exported.text, options);
    Check(second.isICalendar);
    Check(second.events.size() == exported.exported);
    if (exported.skipped == 0) {
        Check(second.notes.empty());
        for (size_t i = 0; i < second.events.size(); ++i) Check(Stored(second.events[i]) == Stored(first.events[i]));
    }
    return 0;
}
