/*
 * Turns an event's extras into archive bytes and back, and reduces records and extras to 64-bit
 * digests. Write and Read mirror each other: the archive carries no field names, so the order and
 * types of the calls in one must match the other, behind a leading version number. The digests
 * feed fields through one running hash, so the order of those calls is part of the result too.
 * CSideFile keeps both digests with its stored rows and compares them at a save; with a changed
 * field or order the stored ones would no longer match.
 */
#include "ExtrasCodec.h"

#include <string_view>

#include "RePattern.h"

namespace ExtrasCodec {

namespace {

// Read accepts exactly this number and throws on others, so a change of layout needs a new number
// and a Read that knows both.
constexpr int32_t kVersion = 1;

// Which optional fields of a change follow.
enum ChangeField : uint8_t { kStart = 1, kDuration = 2, kName = 4, kNote = 8, kLocation = 16 };

}  // namespace

void Write(CArchive& ar, const CEventExtras& x) {
    ar.WriteInt(kVersion);
    ar.WriteString(x.uid);
    // The archive carries these times as doubles, which hold whole numbers exactly up to 2^53
    // (9007199254740992).
    ar.WriteDouble(static_cast<double>(x.created));
    ar.WriteDouble(static_cast<double>(x.lastModified));
    ar.WriteInt(x.sequence);
    ar.WriteString(x.location);
    ar.WriteByte(x.allDay ? 1 : 0);
    ar.WriteInt(x.sinceYear);
    ar.WriteDword(static_cast<uint32_t>(x.moreReminders.size()));
    for (const int32_t lead : x.moreReminders) ar.WriteInt(lead);
    ar.WriteDword(static_cast<uint32_t>(x.changes.size()));
    for (const COccurrenceChange& c : x.changes) {
        ar.WriteInt(c.day);
        ar.WriteByte(c.skipped ? 1 : 0);
        // One bit for each optional that is set, so a text changed to empty stays distinct from a
        // text not changed: a start and an empty note give 1 | 8 = 9, and Read then takes just
        // those two.
        const uint8_t fields = (c.start ? kStart : 0) | (c.duration ? kDuration : 0) | (c.name ? kName : 0) |
                               (c.note ? kNote : 0) | (c.location ? kLocation : 0);
        ar.WriteByte(fields);
        if (c.start) ar.WriteDateTime(*c.start);
        if (c.duration) ar.WriteInt(*c.duration);
        if (c.name) ar.WriteString(*c.name);
        if (c.note) ar.WriteString(*c.note);
        if (c.location) ar.WriteString(*c.location);
    }
    ar.WriteDword(static_cast<uint32_t>(x.moreOccurrences.size()));
    for (const COleDateTime& t : x.moreOccurrences) ar.WriteDateTime(t);
    ar.WriteString(x.keptRule);
    ar.WriteString(x.keptICalendar);
}

CEventExtras Read(CArchive& ar) {
    if (ar.ReadInt() != kVersion) throw CArchiveException(CArchiveException::badFormat);
    CEventExtras x;
    x.uid = ar.ReadString();
    x.created = static_cast<int64_t>(ar.ReadDouble());
    x.lastModified = static_cast<int64_t>(ar.ReadDouble());
    x.sequence = ar.ReadInt();
    x.location = ar.ReadString();
    x.allDay = ar.ReadByte() != 0;
    x.sinceYear = ar.ReadInt();
    // Counts come from the file: each entry takes at least four bytes, so a forged count fails
    // at the end of the bytes rather than asking for memory.
    const uint32_t leads = ar.ReadDword();
    // With 10 bytes left at most 10 / 4 = 2 leads fit, so a count of 3 throws before the loop.
    // Dividing the bytes left, rather than multiplying the count, cannot overflow.
    if (leads > ar.Remaining() / 4) throw CArchiveException(CArchiveException::endOfFile);
    for (uint32_t i = 0; i < leads; ++i) x.moreReminders.push_back(ar.ReadInt());
    const uint32_t changes = ar.ReadDword();
    // A change takes six bytes at least: the four of its day, the skipped byte and the field bits.
    if (changes > ar.Remaining() / 6) throw CArchiveException(CArchiveException::endOfFile);
    for (uint32_t i = 0; i < changes; ++i) {
        COccurrenceChange c;
        c.day = ar.ReadInt();
        c.skipped = ar.ReadByte() != 0;
        const uint8_t fields = ar.ReadByte();
        if (fields & kStart) c.start = ar.ReadDateTime();
        if (fields & kDuration) c.duration = ar.ReadInt();
        if (fields & kName) c.name = ar.ReadString();
        if (fields & kNote) c.note = ar.ReadString();
        if (fields & kLocation) c.location = ar.ReadString();
        x.changes.push_back(std::move(c));
    }
    const uint32_t times = ar.ReadDword();
    if (times > ar.Remaining() / 12) throw CArchiveException(CArchiveException::endOfFile);
    for (uint32_t i = 0; i < times; ++i) x.moreOccurrences.push_back(ar.ReadDateTime());
    x.keptRule = ar.ReadString();
    x.keptICalendar = ar.ReadString();
    return x;
}

namespace {

// FNV-1a fed field by field: no buffer is built for a digest, which every save works out for
// every event.
class Hasher {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            m_hash ^= p[i];
            m_hash *= 1099511628211ULL;
        }
    }
    template <typename T>
    void Value(const T& v) {
        // Takes the bytes as they lie in memory, so it suits plain numbers and flags; padding or
        // pointers inside a type would give equal values different hashes.
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view s) {
        // The length goes first so that neighbouring texts cannot run together: without it "ab"
        // then "c" would hash like "a" then "bc".
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Time(const COleDateTime& t) {
        Value(t.m_dt);
        Value(t.m_status);
    }
    uint64_t Result() const { return m_hash; }

private:
    // Every digest starts from this value, so another one would match no stored key or digest.
    uint64_t m_hash = 1469598103934665603ULL;
};

}  // namespace

uint64_t RecordKey(const CQvEvent& e) {
    Hasher h;
    h.Value(e.GetDuration());
    h.Text(e.GetName());
    h.Text(e.NoteView());
    h.Text(e.SoundView());
    h.Value(e.GetRemindBeforeSpan().m_span);
    h.Value(e.GetRemindBeforeSpan().m_status);
    h.Time(e.GetStart());
    h.Value(e.GetTypeId());
    const CReCurrence& r = e.GetRecurrence();
    h.Value(r.GetEndsOn());
    h.Value(r.GetDuration());
    h.Time(r.GetEnd());
    h.Time(r.GetStart());
    if (const CRePattern* p = r.GetPattern()) {
        // The pattern is hashed through its own serialization, so this code needs no knowledge of
        // its fields. The class name goes first to tell apart two kinds that store the same bytes.
        CArchive ar;
        ar.WriteString(p->GetClassName());
        // Storing reads the pattern only.
        const_cast<CRePattern*>(p)->Serialize(ar);
        h.Text(ar.Buffer());
    }
    return h.Result();
}

uint64_t Digest(const CEventExtras& x) {
    Hasher h;
    h.Text(x.uid);
    h.Value(x.created);
    h.Value(x.lastModified);
    h.Value(x.sequence);
    h.Text(x.location);
    h.Value(x.allDay);
    h.Value(x.sinceYear);
    // Counts before lists and has_value before optionals mark where each part ends, so an unset
    // duration does not hash like a duration of zero.
    h.Value(x.moreReminders.size());
    for (const int32_t lead : x.moreReminders) h.Value(lead);
    h.Value(x.reminderAnswers.size());
    for (const CReminderAnswer& a : x.reminderAnswers) {
        h.Value(a.lead);
        h.Time(a.accepted);
        h.Time(a.snoozedFor);
        h.Time(a.snoozeTime);
    }
    h.Value(x.changes.size());
    for (const COccurrenceChange& c : x.changes) {
        h.Value(c.day);
        h.Value(c.skipped);
        h.Value(c.start.has_value());
        if (c.start) h.Time(*c.start);
        h.Value(c.duration.has_value());
        if (c.duration) h.Value(*c.duration);
        for (const std::optional<std::string>* text : {&c.name, &c.note, &c.location}) {
            h.Value(text->has_value());
            if (*text) h.Text(**text);
        }
    }
    h.Value(x.moreOccurrences.size());
    for (const COleDateTime& t : x.moreOccurrences) h.Time(t);
    h.Text(x.keptRule);
    h.Text(x.keptICalendar);
    return h.Result();
}

}  // namespace ExtrasCodec
