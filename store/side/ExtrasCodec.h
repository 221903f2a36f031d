#pragma once
// Event extras in the archive encoding, for the files that carry them beside the records (backup
// and export), and the two digests the side store keys and compares rows by.

#include <cstdint>

#include "Archive.h"
#include "EventExtras.h"
#include "QvEvent.h"

namespace ExtrasCodec {

// Writes extras with a version of its own first, so later fields can follow.
void Write(CArchive& ar, const CEventExtras& extras);
// Reads what Write wrote; throws CArchiveException on damage.
CEventExtras Read(CArchive& ar);

// A digest of what the user set in the event's record: everything but the id and the state of
// its reminder (state, snooze, popup, enabled, last accepted occurrence). A row of the side store
// belongs to the record with its id and this key: after a crash between the two writes, or after
// the older program changed the events file, a row whose record is gone is told apart from the
// record that took its id, while answering a reminder keeps the key.
uint64_t RecordKey(const CQvEvent& event);

// A digest of every field of extras, to tell whether a stored row is up to date.
uint64_t Digest(const CEventExtras& extras);

}  // namespace ExtrasCodec
