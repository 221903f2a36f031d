#pragma once
// The three-way merge of one calendar resource: the local changes since the last sync patched
// into the server's version, property by property and occurrence by occurrence, so that what the
// local side never touched (properties and overrides Orlenta does not show) stays exactly as the
// server has it.

#include <string>

struct CMergeResult {
    // The same property (or the same override) changed differently on both sides: nothing is
    // merged, both versions are to be kept.
    bool conflict = false;
    std::string text;  // the merged resource, when there is no conflict
};

namespace EventMerge {

// localBase and localNow: the event as it travels at the last sync and now; serverBase and
// serverNow: the server's body at the last sync and now.
CMergeResult Merge(const std::string& localBase, const std::string& localNow, const std::string& serverBase,
                   const std::string& serverNow);

}  // namespace EventMerge
