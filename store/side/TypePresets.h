#pragma once
// The event types' presets in the side store: one row per type id whose preset is not the one
// the type list gives it by itself (CEventTypeList::BuiltInPreset). The type file is written
// first, then this table whole, so a crash between the two leaves the presets the type file had
// before (a row whose type is gone is never asked for). A folder whose types keep their built-in
// presets gets no store for them.
//
// Every value goes through a prepared statement with bound parameters.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TypePreset.h"

namespace TypePresets {

using Entry = std::pair<uint32_t, CTypePreset>;

// The presets stored beside the events file at eventsPath, in type id order. A missing store,
// or one without the table yet, holds none. False when the store could not be read.
bool Read(const std::string& eventsPath, std::vector<Entry>& out);

// Replaces every stored preset by entries (an empty preset among them is stored too: it stands
// for a built-in one taken away). With none to store, no store is made or brought up to date.
// False when the store could not be written.
bool Write(const std::string& eventsPath, const std::vector<Entry>& entries);

}  // namespace TypePresets
