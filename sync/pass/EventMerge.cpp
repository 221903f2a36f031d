#include "EventMerge.h"

#include <set>

#include "IcsDocument.h"

namespace {

const std::string kNone;

const std::string& Lines(const CIcsEvent* e, const std::string& name) {
    const std::string* lines = e ? e->Get(name) : nullptr;
    return lines ? *lines : kNone;
}

// Properties that both sides change with every edit: never a conflict of their own.
bool Bookkeeping(const std::string& name) { return name == "DTSTAMP" || name == "SEQUENCE" || name == "LAST-MODIFIED"; }

// The later of two versions of a bookkeeping property: the greater SEQUENCE, the later stamp.
std::string Later(const std::string& name, const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const std::string va = Ics::ValueOf(a), vb = Ics::ValueOf(b);
    if (name == "SEQUENCE") return std::stol("0" + va) >= std::stol("0" + vb) ? a : b;
    return va >= vb ? a : b;  // UTC stamps compare as text
}

// Merges one VEVENT (master or override) into out, which starts as the server's; false on a
// conflict.
bool MergeEvent(const CIcsEvent* l0, const CIcsEvent* l1, const CIcsEvent* s0, CIcsEvent& out) {
    std::set<std::string> names;
    for (const CIcsEvent* e : {l0, l1}) {
        if (!e) continue;
        for (const auto& p : e->properties) names.insert(p.first);
    }
    for (const std::string& name : names) {
        const std::string& before = Lines(l0, name);
        const std::string& mine = Lines(l1, name);
        if (before == mine) continue;  // not changed here: the server's stays
        const std::string theirs = Lines(&out, name);
        if (Bookkeeping(name)) {
            out.Set(name, Later(name, mine, theirs));
        } else if (Lines(s0, name) == theirs || theirs == mine) {
            out.Set(name, mine);
        } else {
            return false;
        }
    }
    return true;
}

// A component's TZID line (a VTIMEZONE's), or the whole component when it has none.
std::string ZoneOf(const std::string& component) {
    const size_t at = component.find("\nTZID");
    if (at == std::string::npos) return component;
    return component.substr(at, component.find('\n', at + 1) - at);
}

}  // namespace

namespace EventMerge {

CMergeResult Merge(const std::string& localBase, const std::string& localNow, const std::string& serverBase,
                   const std::string& serverNow) {
    const CIcsDocument l0 = Ics::Parse(localBase), l1 = Ics::Parse(localNow), s0 = Ics::Parse(serverBase);
    CIcsDocument out = Ics::Parse(serverNow);
    CMergeResult result;

    std::set<std::string> keys;
    for (const CIcsDocument* d : {&l0, &l1}) {
        for (const CIcsEvent& e : d->events) keys.insert(e.recurrenceId);
    }
    for (const std::string& key : keys) {
        const CIcsEvent* before = l0.Find(key);
        const CIcsEvent* mine = l1.Find(key);
        const CIcsEvent* base = s0.Find(key);
        CIcsEvent* theirs = out.Find(key);
        if (!before && mine) {
            // Made here: taken unless the server made one of its own meanwhile.
            if (!theirs) {
                out.events.push_back(*mine);
                continue;
            }
            CIcsEvent merged = *theirs;
            if (!MergeEvent(nullptr, mine, nullptr, merged)) return {true, {}};
            *theirs = merged;
        } else if (before && !mine) {
            // Removed here: gone unless the server changed it meanwhile.
            if (!theirs) continue;
            const bool changedThere = !base || base->properties != theirs->properties;
            if (changedThere) return {true, {}};
            out.events.erase(out.events.begin() + (theirs - out.events.data()));
        } else if (before && mine) {
            if (!theirs) {
                // The server dropped what was changed here: a deletion never beats an edit.
                if (before->properties == mine->properties) continue;
                out.events.push_back(*mine);
                continue;
            }
            if (!MergeEvent(before, mine, base, *theirs)) return {true, {}};
        }
    }
    // A zone the local version names and the server's does not have yet.
    for (const std::string& h : l1.head) {
        if (Ics::NameOf(h) != "BEGIN") continue;
        bool known = false;
        for (const std::string& o : out.head) known = known || ZoneOf(o) == ZoneOf(h);
        if (!known) out.head.push_back(h);
    }
    result.text = out.Text();
    return result;
}

}  // namespace EventMerge
