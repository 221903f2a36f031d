// The events of an import put into the calendar: those whose UID the calendar knows stored over
// their earlier version, so that importing a file again adds nothing twice.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "EventIdentity.h"
#include "EventList.h"
#include "ExtrasCodec.h"
#include "ICalendarFile.h"
#include "IcsText.h"

namespace ICalendarFile {

using namespace detail;

namespace {

// Whether the calendar's version of an event is later than the file's.
bool Later(const CEventExtras& calendars, const CEventExtras& files) {
    if (calendars.sequence != files.sequence) return calendars.sequence > files.sequence;
    return files.lastModified != 0 && calendars.lastModified > files.lastModified;
}

}  // namespace

bool AddTo(CEventList& events, ImportResult& result) {
    result.updated = 0;
    result.older = 0;
    CEventList::Guard guard(events);
    std::unordered_map<std::string, uint32_t> byUid;
    for (CThreadSafeList<CQvEvent>* sublist :
         {static_cast<CThreadSafeList<CQvEvent>*>(&events.OneTime()), &events.Recurring()}) {
        auto cursor = sublist->GetCursor();
        // An event without a UID yet is known by the one its exports gave it.
        while (const CQvEvent* e = cursor.Next()) byUid.emplace(EventIdentity::UidOf(*e), e->GetId());
    }
    std::unordered_set<std::string> inFile;
    for (CQvEvent& e : result.events) {
        const CEventExtras* x = e.GetExtras();
        const std::string uid = x ? x->uid : std::string();
        if (!uid.empty() && !inFile.insert(uid).second) {
            // Two events of one file cannot both be the calendar's event of that UID.
            CEventExtras own = *x;
            own.uid.clear();
            e.SetExtras(own);
            if (!events.Add(e)) return false;
            continue;
        }
        const auto known = uid.empty() ? byUid.end() : byUid.find(uid);
        CQvEvent* stored = known == byUid.end() ? nullptr : events.Find(known->second);
        if (!stored) {
            if (!events.Add(e)) return false;
            if (!uid.empty()) byUid[uid] = e.GetId();
            continue;
        }
        if (stored->GetExtras() && Later(*stored->GetExtras(), *x)) {
            ++result.older;
            result.notes.push_back("event " + Quoted(e.GetName()) +
                                   ": not updated: the calendar holds a later version of it");
            continue;
        }
        CEventExtras extras = *x;
        if (extras.created == 0 && stored->GetExtras()) extras.created = stored->GetExtras()->created;
        // The same event as before: what its reminder did stays.
        CQvEvent updated = ExtrasCodec::RecordKey(e) == ExtrasCodec::RecordKey(*stored) ? *stored : e;
        updated.SetExtras(extras);
        const uint32_t id = stored->GetId();
        updated.SetId(id);
        if (!events.Modify(id, updated)) return false;
        e.SetId(id);
        ++result.updated;
    }
    return true;
}

}  // namespace ICalendarFile
