#pragma once
// The events' extras in a backup or export file: a block after everything the older program
// reads, which it never looks at (it stops after the last record). The block names each event
// by its sublist and its place there, as the records before it come:
//   string "ORLENTA-EXTRAS", DWORD version, DWORD count,
//   count times: DWORD sublist (0 one-time, 1 recurring), DWORD place, the extras
//   (ExtrasCodec::Write).
// Only events with extras are listed. A file without the block holds no extras.

#include <string>
#include <vector>

#include "Archive.h"
#include "QvEvent.h"

class CEventList;

namespace ExtrasBlock {

// Appends the block of the list's events (whose list-wide lock the caller holds).
void Write(CArchive& ar, CEventList& events);

// Reads the block, when what is left of ar (an archive over the end of bytes, the whole file)
// begins with one, onto the events of the two sublists as read from the same file. A file that ends where the block
// would begin, or goes on with something else, gives no extras. Throws CArchiveException when the block is damaged or
// names an event the file does not hold.
void Read(CArchive& ar, const std::string& bytes, std::vector<CQvEvent>& oneTime, std::vector<CQvEvent>& recurring);
// The same onto the list's events, as a load of the same file left them.
void Read(CArchive& ar, const std::string& bytes, CEventList& events);

}  // namespace ExtrasBlock
