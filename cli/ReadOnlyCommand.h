#pragma once
// What the read-only commands (list, agenda, due, types) share. They write nothing; a data file
// they could not read whole makes them show what was read, say so on err and fail.

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Command.h"
#include "DataFiles.h"
#include "EventFileScan.h"
#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "QvEvent.h"
#include "TextTable.h"

namespace Cli {

// Each says on err what is shown of its file when that could not be read whole; true when it
// could not.
bool TellEvents(const CEventList& events, std::ostream& err);
bool TellTypes(const CEventTypeList& types, std::ostream& err);

// The events file to scan in place (CEventFileScan) rather than load, when it can be: the path the
// list's load would read.
std::string EventFilePath();

// The frame of a read-only command: the data folder looked at, the table filled by fill (which
// tells whether a file it read was damaged) and printed unless the output is JSON, the status.
template <typename Fill>
int ReadOnly(std::vector<std::string> headers, bool json, std::ostream& out, std::ostream& err, Fill&& fill) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    TextTable table(std::move(headers));
    const bool damaged = found == Found::files && fill(table);
    if (!json) table.Print(out);
    return damaged ? kFailed : kOk;
}

// Every stored event in list order: the one-time sublist, then the recurring one.
template <typename Fn>
void ForEachEvent(CEventList& events, Fn&& fn) {
    events.Lock();
    {
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) fn(*e);
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) fn(*e);
    }
    events.Unlock();
}

// The names of the event types by id, read once: an agenda asks for one per line.
class TypeNames {
public:
    explicit TypeNames(CEventTypeList& types) : m_types(types) {}

    const std::string& operator()(uint32_t typeId) {
        static const std::string none;
        if (typeId == 0) return none;
        if (!m_loaded) {
            m_loaded = true;
            auto cursor = m_types.GetCursor();
            while (const CEventType* t = cursor.Next()) m_names.emplace(t->GetId(), t->GetName());
        }
        const auto it = m_names.find(typeId);
        return it == m_names.end() ? none : it->second;
    }

private:
    CEventTypeList& m_types;
    bool m_loaded = false;
    std::unordered_map<uint32_t, std::string> m_names;
};

}  // namespace Cli
