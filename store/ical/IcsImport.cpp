// The import: the file cut into its components, the zones it defines read first, then its
// VEVENTs a batch at a time on several threads, in the file's order.

#include "ICalendarFile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

#include "EventTypeList.h"
#include "ExtrasReader.h"
#include "IcsChunks.h"
#include "IcsText.h"
#include "ImportWorkers.h"
#include "KeptRules.h"
#include "LibIcal.h"
#include "VEventReader.h"

namespace ICalendarFile {

using namespace detail;

ImportResult Import(std::string_view text, const ImportOptions& options) {
    LibIcal::Init();
    InstallKeptRules();
    ImportResult result;
    // A file with old Mac line ends (CR alone) is read as if they were line feeds.
    std::string converted;
    if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
        converted.assign(text);
        std::replace(converted.begin(), converted.end(), '\r', '\n');
        text = converted;
    }
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    std::vector<Chunk> chunks;
    if (!Split(text, chunks)) return result;
    result.isICalendar = true;

    LibIcal::Zones zones;
    for (const Chunk& chunk : chunks) {
        if (chunk.name != "VTIMEZONE" || !chunk.whole) continue;
        const std::string_view bytes = text.substr(chunk.begin, chunk.end - chunk.begin);
        LibIcal::Component comp = LibIcal::Parse(chunk.irregular ? std::string_view(Repaired(bytes)) : bytes);
        if (!comp || icalcomponent_isa(comp.get()) != ICAL_VTIMEZONE_COMPONENT || !LibIcal::UsableZone(comp.get())) {
            continue;
        }
        icalproperty* id = icalcomponent_get_first_property(comp.get(), ICAL_TZID_PROPERTY);
        const char* tzid = id ? icalproperty_get_tzid(id) : nullptr;
        if (!tzid || zones.count(tzid)) continue;
        const std::string key = tzid;
        LibIcal::Zone zone(icaltimezone_new());
        // The zone takes the component over.
        if (icaltimezone_set_component(zone.get(), comp.get())) {
            comp.release();
            zones.emplace(key, std::move(zone));
        }
    }

    const CQvEvent prototype;
    result.events.reserve(static_cast<size_t>(
        std::count_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.name == "VEVENT"; })));
    // The events are read a batch at a time on several threads: libical's parser keeps its state
    // per parser and per thread. An event with times of a zone other than ours and UTC is left to
    // this thread (see ImportContext). The thread that parsed an event frees it: memory freed by
    // another thread than the one that took it makes the threads wait on each other's heaps.
    struct Slot {
        LibIcal::Component parsed;  // kept for this thread when the event needs the zones
        std::optional<CQvEvent> event;
        std::vector<std::string> notes;
        Outcome outcome = Outcome::skipped;
    };
    constexpr size_t kBatch = 2048;
    ImportWorkers workers(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    const ImportContext anyThread{options, zones, prototype, false};
    const ImportContext thisThread{options, zones, prototype, true};
    std::vector<Slot> slots;
    // Changes of single occurrences wait for their series, which may come later in the file.
    struct Occurrence {
        CQvEvent event;
        std::vector<std::string> notes;
    };
    std::vector<Occurrence> occurrences;
    for (size_t first = 0; first < chunks.size(); first += kBatch) {
        const size_t count = std::min(kBatch, chunks.size() - first);
        slots.clear();
        slots.resize(count);
        const unsigned n = workers.Count();
        workers.Run([&](unsigned t) {
            for (size_t i = t; i < count; i += n) {
                const Chunk& chunk = chunks[first + i];
                if (chunk.name != "VEVENT" || !chunk.whole) continue;
                Slot& slot = slots[i];
                const std::string_view bytes = text.substr(chunk.begin, chunk.end - chunk.begin);
                const std::string repaired = chunk.irregular ? Repaired(bytes) : std::string();
                LibIcal::Component parsed = LibIcal::Parse(chunk.irregular ? std::string_view(repaired) : bytes);
                slot.event.emplace(prototype);
                slot.outcome = ReadEvent(anyThread, parsed.get(), bytes, chunk.line, *slot.event, slot.notes);
                if (slot.outcome == Outcome::needsZones) {
                    slot.notes.clear();
                    slot.parsed = std::move(parsed);
                }
            }
        });
        for (size_t i = 0; i < count; ++i) {
            const Chunk& chunk = chunks[first + i];
            Slot& slot = slots[i];
            if (chunk.name == "VTIMEZONE") continue;
            if (chunk.name != "VEVENT") {
                ++result.otherComponents[chunk.name];
                continue;
            }
            if (!chunk.whole) {
                ++result.damaged;
                result.notes.push_back("event (line " + std::to_string(chunk.line) +
                                       "): skipped: it is cut short (no END:VEVENT)");
                continue;
            }
            if (slot.outcome == Outcome::needsZones) {
                slot.outcome =
                    ReadEvent(thisThread, slot.parsed.get(), text.substr(chunk.begin, chunk.end - chunk.begin),
                              chunk.line, *slot.event, slot.notes);
                slot.parsed.reset();
            }
            if (slot.outcome == Outcome::occurrence) {
                occurrences.push_back({std::move(*slot.event), std::move(slot.notes)});
                continue;
            }
            for (std::string& note : slot.notes) result.notes.push_back(std::move(note));
            if (slot.outcome == Outcome::read) {
                result.events.push_back(std::move(*slot.event));
            } else {
                ++result.damaged;
            }
        }
    }
    for (Occurrence& o : occurrences) {
        if (GiveToSeries(result.events, o.event)) continue;
        // Without its series it stays what it says, a one-time event; not under the series'
        // UID, which would have it stored over the series itself when that is in the calendar.
        for (std::string& note : o.notes) result.notes.push_back(std::move(note));
        o.event.EditExtras().changes.clear();
        o.event.EditExtras().uid.clear();
        result.events.push_back(std::move(o.event));
    }
    return result;
}

std::string ImportSummary(const ImportResult& result, const std::string& path) {
    const size_t added = result.events.size() - result.updated - result.older;
    std::string s = "imported " + Plural(added, "event", "events") + " from " + path;
    if (result.updated) s += ", updated " + std::to_string(result.updated);
    std::string skipped;
    if (result.damaged) skipped = Plural(result.damaged, "damaged event", "damaged events");
    if (result.older) skipped += (skipped.empty() ? "" : ", ") + Plural(result.older, "older event", "older events");
    for (const auto& [name, count] : result.otherComponents) {
        skipped += (skipped.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    }
    if (!skipped.empty()) s += " (skipped: " + skipped + ")";
    return s;
}

ImportOptions OptionsFor(CEventTypeList& types, const COleDateTime& now) {
    ImportOptions options;
    auto cursor = types.GetCursor();
    while (const CEventType* t = cursor.Next()) options.types.push_back(*t);
    options.now = now;
    return options;
}

}  // namespace ICalendarFile
