/*
 * Stores events' extras behind the event records of a file and puts them back by position. Write
 * walks both sublists in cursor order and gives each entry its sublist and place. Both Read
 * overloads decode the whole block through Entries first, then match each entry to an event by
 * that place. The records and the block must therefore come from the same, unreordered list.
 */
#include "ExtrasBlock.h"

#include <cstring>
#include <string>

#include "EventList.h"
#include "ExtrasCodec.h"

namespace ExtrasBlock {

namespace {

const char kMagic[] = "ORLENTA-EXTRAS";
constexpr uint32_t kVersion = 1;

// Whether the rest of ar is a block: its magic, as WriteString stores it.
bool Begins(const CArchive& ar, const char* data) {
    // The magic has 14 characters, so the block must start with a length byte of 14 and take at
    // least 15 bytes. The length test comes first because data[0] may lie past the end when
    // nothing remains.
    const size_t n = sizeof kMagic - 1;
    return ar.Remaining() >= n + 1 && static_cast<uint8_t>(data[0]) == n && std::memcmp(data + 1, kMagic, n) == 0;
}

struct Entry {
    uint32_t sublist;
    uint32_t place;
    CEventExtras extras;
};

// The entries of the block; none when there is no block.
std::vector<Entry> Entries(CArchive& ar, const char* rest) {
    std::vector<Entry> entries;
    if (!Begins(ar, rest)) return entries;
    ar.ReadString();
    if (ar.ReadDword() != kVersion) throw CArchiveException(CArchiveException::badFormat);
    const uint32_t count = ar.ReadDword();
    // Each entry takes more than 8 bytes: a forged count meets the end of the bytes first.
    if (count > ar.Remaining() / 8) throw CArchiveException(CArchiveException::endOfFile);
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        e.sublist = ar.ReadDword();
        e.place = ar.ReadDword();
        // The value picks one of two sublists and later indexes an array of two, so anything above
        // 1 must stop here.
        if (e.sublist > 1) throw CArchiveException(CArchiveException::badFormat);
        e.extras = ExtrasCodec::Read(ar);
        entries.push_back(std::move(e));
    }
    return entries;
}

template <typename List>
void WriteSublist(CArchive& ar, List& sublist, uint32_t which, uint32_t& count) {
    auto cursor = sublist.GetCursor();
    // The place also counts events without extras: if only the second of three events has some,
    // its entry says 1. Counting just the listed ones would attach extras to the wrong events on
    // reading.
    uint32_t place = 0;
    while (const CQvEvent* e = cursor.Next()) {
        if (const CEventExtras* x = e->GetExtras()) {
            ar.WriteDword(which);
            ar.WriteDword(place);
            ExtrasCodec::Write(ar, *x);
            ++count;
        }
        ++place;
    }
}

// Where what is left of ar begins in bytes.
const char* Rest(const CArchive& ar, const std::string& bytes) { return bytes.data() + bytes.size() - ar.Remaining(); }

}  // namespace

void Write(CArchive& ar, CEventList& events) {
    // The count stands before the entries but is known only after both walks, so the entries are
    // collected in an archive of their own first.
    CArchive body;
    uint32_t count = 0;
    WriteSublist(body, events.OneTime(), 0, count);
    WriteSublist(body, events.Recurring(), 1, count);
    if (count == 0) return;
    ar.WriteString(kMagic);
    ar.WriteDword(kVersion);
    ar.WriteDword(count);
    const std::string& bytes = body.Buffer();
    for (const char c : bytes) ar.WriteByte(static_cast<uint8_t>(c));
}

void Read(CArchive& ar, const std::string& bytes, std::vector<CQvEvent>& oneTime, std::vector<CQvEvent>& recurring) {
    for (Entry& e : Entries(ar, Rest(ar, bytes))) {
        std::vector<CQvEvent>& sublist = e.sublist == 0 ? oneTime : recurring;
        if (e.place >= sublist.size()) throw CArchiveException(CArchiveException::badFormat);
        sublist[e.place].SetExtras(e.extras);
    }
}

void Read(CArchive& ar, const std::string& bytes, CEventList& events) {
    const std::vector<Entry> entries = Entries(ar, Rest(ar, bytes));
    if (entries.empty()) return;
    CEventList::Guard guard(events);
    // Places need indexed access, which the cursors do not give, so the events' addresses are
    // gathered first. They are used only while the guard above is held.
    std::vector<CQvEvent*> sublists[2];
    {
        auto cursor = events.OneTime().GetCursor();
        while (CQvEvent* e = cursor.Next()) sublists[0].push_back(e);
        auto recurring = events.Recurring().GetCursor();
        while (CQvEvent* e = recurring.Next()) sublists[1].push_back(e);
    }
    for (const Entry& e : entries) {
        if (e.place >= sublists[e.sublist].size()) throw CArchiveException(CArchiveException::badFormat);
        sublists[e.sublist][e.place]->SetExtras(e.extras);
    }
    events.MarkChanged();
}

}  // namespace ExtrasBlock
