#pragma once
// What the files that move a calendar in and out (backup, export, holiday and older-product
// files) share: how a command on one of them ended, reading such a file whole, its records read
// with every archive error passed on, and the saves that follow an import.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Archive.h"
#include "MessageSink.h"
#include "QvEvent.h"

class CEventList;
class CEventTypeList;

// How a backup, restore, export or import ended. Every failure has been told to the user
// already (through the message sink); the counts say what was done.
struct CTransferResult {
    enum Outcome {
        done,
        unreadable,  // the file could not be opened, read or written
        wrongKind,  // the file is not of the kind asked for (its magic)
        damaged,  // the file ends early or holds values no writer produces
        notSaved,  // the change was made but a data file could not be saved
    };
    Outcome outcome = done;
    size_t events = 0;  // written, restored or added
    size_t types = 0;  // written or restored; for an import, the types it added

    bool Ok() const { return outcome == done; }
};

namespace TransferFile {

// Reads the whole file at path into bytes; false, after telling the user with the standard file
// message, when it cannot be opened or read (or is no regular file).
bool Read(const std::string& path, std::string& bytes);

// Reads the whole file at path and checks that it opens with magic, a stored string. A file that
// does not is told with the text of wrongKindId (with icon) and is wrongKind; one that stops
// inside the magic is damaged and told so. On done, bytes holds the file and offset is where
// what follows the magic starts.
CTransferResult::Outcome ReadWithMagic(const std::string& path, const std::string& magic, StringId wrongKindId,
                                       MessageSink::Icon icon, std::string& bytes, size_t& offset);

// Writes bytes to path, replacing what is there only once they are all on disk.
bool Write(const std::string& path, const std::string& bytes);

// Writes the bytes toBytes makes of the two lists (an empty string when it failed) to path, the
// lists held still meanwhile; counts what they hold.
CTransferResult WriteLists(const std::string& path, CEventTypeList& types, CEventList& events,
                           std::string (*toBytes)(CEventTypeList&, CEventList&));

// Tells the user of an archive error met while reading path.
void ReportDamage(const std::string& path, const CArchiveException& error);

// count records of T read from ar, appended to out. Unlike a list's own load, an archive error
// is passed on to the caller, who decides what a damaged file means.
template <typename T>
void ReadRecords(CArchive& ar, uint32_t count, std::vector<T>& out) {
    // The count comes from the file: reserve no more than the bytes left could hold.
    out.reserve(out.size() + std::min<size_t>(count, ar.Remaining() / 8));
    // Copies of one blank record: constructing each afresh would read the clock every time.
    const T blank;
    for (uint32_t i = 0; i < count; ++i) {
        out.push_back(blank);
        out.back().Serialize(ar);
    }
}

// A list in the list format (count, next id, id limit, records), read to check it and to take
// its records.
template <typename T>
void ReadList(CArchive& ar, std::vector<T>& out) {
    const uint32_t count = ar.ReadDword();
    ar.ReadDword();  // next id
    ar.ReadDword();  // id limit
    ReadRecords(ar, count, out);
}

// Reads past a list in the list format, keeping nothing: the check of a file that is loaded
// only once it is known to be whole.
template <typename T>
void SkipList(CArchive& ar) {
    const uint32_t count = ar.ReadDword();
    ar.ReadDword();
    ar.ReadDword();
    T scratch;
    for (uint32_t i = 0; i < count; ++i) scratch.Serialize(ar);
}

// Adds events to the list as new events, in order; stops at the first one the list refuses (it
// has said why). The number added.
size_t AddEvents(CEventList& events, std::vector<CQvEvent>& added);

// After an import: the type file when types were added (first, so that no saved event refers to
// a type the files lack), then the events file. False when either save failed (told already).
bool SaveAfterImport(CEventTypeList& types, CEventList& events, bool typesAdded);

}  // namespace TransferFile
