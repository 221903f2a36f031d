/*
 * Logs each change with what is needed to reverse it, then plays the log backwards on RollBack. An
 * addition keeps only the id, as removing the event needs no content; the other kinds keep a copy
 * of the earlier event. RollBack ends with an empty log, so the journal can be used again.
 */
#include "EventJournal.h"

#include <map>

#include "EventList.h"

void CEventJournal::Added(uint32_t id) { m_changes.push_back({Kind::added, id, CQvEvent()}); }

void CEventJournal::Modified(uint32_t id, const CQvEvent& before) { m_changes.push_back({Kind::modified, id, before}); }

void CEventJournal::Removed(const CQvEvent& before) { m_changes.push_back({Kind::removed, before.GetId(), before}); }

void CEventJournal::RollBack(CEventList& events) {
    // The ids that events put back were given, for the older changes that name them.
    std::map<uint32_t, uint32_t> movedTo;
    // Say event 5 was modified, then removed. The removal is undone first and puts it back as 9,
    // so undoing the modification must look up 5 and go to 9.
    const auto now = [&movedTo](uint32_t id) {
        const auto moved = movedTo.find(id);
        return moved == movedTo.end() ? id : moved->second;
    };
    for (auto c = m_changes.rbegin(); c != m_changes.rend(); ++c) {
        switch (c->kind) {
            case Kind::added:
                events.Remove(now(c->id));
                break;
            case Kind::modified: {
                CQvEvent before = c->before;
                before.SetId(now(c->id));
                events.Modify(now(c->id), before);
                break;
            }
            case Kind::removed: {
                CQvEvent before = c->before;
                // The id is read after Add, which gives the event its new one.
                if (events.Add(before)) movedTo[c->id] = before.GetId();
                break;
            }
        }
    }
    m_changes.clear();
}
