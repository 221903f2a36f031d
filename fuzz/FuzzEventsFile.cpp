// libFuzzer target: the events file loader over arbitrary bytes. What it loads must hold no id
// twice, leave counters that later adds can use, answer the views' and the checker's questions,
// and save into a file that loads again whole into the same records.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "EventList.h"
#include "FuzzSupport.h"

namespace {

using Fuzz::Check;
using Fuzz::Write;

// Each sublist's counter lies in its range and past every id of that range, in either sublist.
void CheckIds(CEventList& events) {
    std::unordered_set<uint32_t> ids;
    std::vector<uint32_t> all;
    for (CThreadSafeList<CQvEvent>* sublist :
         {static_cast<CThreadSafeList<CQvEvent>*>(&events.OneTime()), &events.Recurring()}) {
        auto c = sublist->GetCursor();
        while (const CQvEvent* e = c.Next()) {
            Check(ids.insert(e->GetId()).second);
            Check(sublist->Find(e->GetId()) == e);
            all.push_back(e->GetId());
        }
    }
    struct Range {
        const CThreadSafeList<CQvEvent>& sublist;
        uint32_t first, limit;
    } ranges[] = {{events.OneTime(), CEventList::kOneTimeFirstId, CEventList::kOneTimeIdLimit},
                  {events.Recurring(), CEventList::kRecurringFirstId, CEventList::kRecurringIdLimit}};
    for (const Range& r : ranges) {
        const uint32_t next = r.sublist.GetNextId(), limit = r.sublist.GetIdLimit();
        Check(limit > r.first && limit <= r.limit && next >= r.first && next <= limit);
        for (uint32_t id : all) Check(id < r.first || id >= r.limit || id < next);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = Fuzz::DataFolder("events");
    const std::filesystem::path file = dir / CEventList::kFileName;
    Write(file, reinterpret_cast<const char*>(data), size);
    // Writes nothing, so every input costs the same and the folder stays as it is.
    CEventList events;
    events.LoadFile(false);
    CheckIds(events);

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

    // What was loaded, saved, loads again whole and the same.
    const std::string saved = events.SaveToBytes();
    Check(!saved.empty());
    Write(file, saved.data(), saved.size());
    CEventList again;
    Check(again.LoadFile(false));
    Check(again.LastLoad().outcome == CLoadReport::whole);
    Check(again.OneTime().GetCount() == events.OneTime().GetCount());
    Check(again.Recurring().GetCount() == events.Recurring().GetCount());
    Check(again.SaveToBytes() == saved);
    return 0;
}
