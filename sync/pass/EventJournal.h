#pragma once
// What a sync pass did to the event list in memory, kept so that it can be taken back: a pass
// that fails or is cut leaves its files as they were, and the list must then say what they say.
// Only the pass's own changes are undone; what the user did meanwhile to other events stays.

#include <cstdint>
#include <vector>

#include "QvEvent.h"

class CEventList;

class CEventJournal {
public:
    void Added(uint32_t id);
    void Modified(uint32_t id, const CQvEvent& before);
    void Removed(const CQvEvent& before);

    bool Empty() const { return m_changes.empty(); }
    // Takes every change back, the newest first, and forgets them. An event removed and put
    // back gets a new id.
    void RollBack(CEventList& events);

private:
    enum class Kind { added, modified, removed };
    struct Change {
        Kind kind;
        uint32_t id;
        CQvEvent before;
    };
    std::vector<Change> m_changes;
};
