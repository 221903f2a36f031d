#pragma once
// Hand-made bytes of the records that backup, export and older-product files hold, spelled out
// field by field in little-endian order without the archive under test, and the same records
// built through the model, so that tests can compare what is written with what is expected and
// read what the Windows program would have written.

#include <cstdint>
#include <cstring>
#include <string>

#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "QvEvent.h"
#include "RePattern.h"

namespace fixture {

// A byte string built field by field.
class Bytes {
public:
    Bytes& Byte(uint8_t v) {
        m_s += static_cast<char>(v);
        return *this;
    }
    Bytes& Word(uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
    Bytes& Dword(uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
    Bytes& Int(int32_t v) { return Dword(static_cast<uint32_t>(v)); }
    Bytes& Double(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        return Dword(static_cast<uint32_t>(u)).Dword(static_cast<uint32_t>(u >> 32));
    }
    // A string below 255 bytes: its length in one byte, then the bytes.
    Bytes& Str(const std::string& s) {
        Byte(static_cast<uint8_t>(s.size()));
        m_s += s;
        return *this;
    }
    // A valid date-time or span: status 0, then the day count.
    Bytes& Date(double days) { return Int(0).Double(days); }
    Bytes& Raw(const std::string& s) {
        m_s += s;
        return *this;
    }
    Bytes& Zeros(size_t n) {
        m_s.append(n, '\0');
        return *this;
    }
    const std::string& str() const { return m_s; }
    operator const std::string&() const { return m_s; }

private:
    std::string m_s;
};

// Day counts, chosen so that every time of day is exact in binary.
constexpr double k2026Mar02 = 46083.0;
constexpr double k2027May03 = 46510.0;
constexpr double k2027Jun01 = 46539.0;

struct TypeSpec {
    uint32_t id;
    const char* name;
    int32_t icon;
    int32_t useStart;
    double start;
    int32_t duration;
    int32_t remindBefore;
    const char* sound;
    uint32_t textColor;
};

const TypeSpec kMeeting{1, "Meeting", 5, 1, k2026Mar02 + 0.25, 3600, 900, "bell.wav", 0x000080};
const TypeSpec kBirthday{2, "Birthday", 1, 0, k2026Mar02, 86400, 86400, "", 0x800080};

// A type record in the type file's layout, with the default font and background.
inline std::string TypeRecord(const TypeSpec& t) {
    return Bytes()
        .Int(1)  // version
        .Int(t.useStart)
        .Dword(0xC0C0C0)  // background colour
        .Dword(t.textColor)
        .Byte(0)  // character set
        .Byte(0)  // clip precision
        .Int(0)  // escapement
        .Str("MS Sans Serif")
        .Int(6)  // height
        .Byte(0)  // italic
        .Int(0)  // orientation
        .Byte(0)  // output precision
        .Byte(0)  // pitch and family
        .Byte(0)  // quality
        .Byte(0)  // strike-out
        .Byte(0)  // underline
        .Int(20)  // weight
        .Int(6)  // width
        .Int(t.duration)
        .Int(t.remindBefore)
        .Str(t.sound)
        .Str(t.name)
        .Date(t.start)
        .Dword(t.id)
        .Int(t.icon)
        .str();
}

inline CEventType MakeType(const TypeSpec& t) {
    CEventType type;
    type.SetId(t.id);
    type.SetName(t.name);
    type.SetIcon(t.icon);
    type.SetUseStart(t.useStart);
    type.SetStart(COleDateTime(t.start, COleDateTime::valid));
    type.SetDuration(t.duration);
    type.SetRemindBefore(t.remindBefore);
    type.SetSound(t.sound);
    type.SetTextColor(t.textColor);
    return type;
}

struct EventSpec {
    uint32_t id;
    uint32_t typeId;
    const char* name;
    const char* note;
    double start;
    int32_t duration;
    double remindBeforeDays;  // 0.25 is 21600 seconds, 1.0 is 86400
    const char* sound;
    int yearlyMonth;  // 0: one-time; else a yearly date-mode event on yearlyDay of this month
    int yearlyDay;
};

const EventSpec kReview{1, 1, "Review", "room 4", k2027May03 + 0.375, 2700, 0.25, "chime.wav", 0, 0};
const EventSpec kCall{2, 2, "Call", "", k2027May03 + 0.5, 600, 0.0, "", 0, 0};
const EventSpec kAnniversary{0x80000001u, 2, "Ann", "flowers", k2027Jun01, 86400, 1.0, "", 6, 1};

// An event record, active and enabled, never snoozed or accepted; its recurrence starts and
// ends at the event's start and lasts as long as the event.
inline std::string EventRecord(const EventSpec& e) {
    Bytes b;
    b.Int(1).Dword(e.id).Int(2).Int(0).Int(e.duration).Int(1);
    b.Int(1).Int(0).Int(e.duration).Date(e.start).Date(e.start).Date(0.0);
    if (e.yearlyMonth == 0) {
        b.Int(0);
    } else {
        b.Int(1).Str("CYearlyRePattern").Int(1).Int(1);
        b.Int(e.yearlyMonth).Int(e.yearlyDay).Int(1).Int(1).Int(1);  // month, day, ordinal, weekday, mode
    }
    b.Str(e.name).Str(e.note).Str(e.sound).Date(0.0).Date(e.remindBeforeDays).Date(e.start).Dword(e.typeId);
    return b.str();
}

inline CQvEvent MakeEvent(const EventSpec& e) {
    CQvEvent event;
    event.SetId(e.id);
    event.SetTypeId(e.typeId);
    event.SetName(e.name);
    event.SetNote(e.note);
    const COleDateTime start(e.start, COleDateTime::valid);
    event.SetStart(start);
    event.SetDuration(e.duration);
    event.SetRemindBefore(static_cast<int32_t>(e.remindBeforeDays * 86400));
    event.SetSound(e.sound);
    CReCurrence& r = event.GetRecurrence();
    r.SetStart(start);
    r.SetEnd(start);
    r.SetDuration(e.duration);
    if (e.yearlyMonth != 0) {
        r.SetPatternKind(kYearly);
        auto* y = static_cast<CYearlyRePattern*>(r.GetPattern());
        y->SetMonth(e.yearlyMonth);
        y->SetDayOfMonth(e.yearlyDay);
    }
    return event;
}

inline std::string TypeList(uint32_t nextId, const std::string& records, uint32_t count) {
    return Bytes().Dword(count).Dword(nextId).Dword(0xFFFFFFFFu).Raw(records).str();
}

// An export of the two types and three events: Review and Call one-time, Ann recurring.
inline std::string ExportBytes() {
    return Bytes()
        .Str("KAVROLE[Export]1000")
        .Raw(TypeList(3, TypeRecord(kMeeting) + TypeRecord(kBirthday), 2))
        .Dword(2)
        .Raw(EventRecord(kReview))
        .Raw(EventRecord(kCall))
        .Dword(1)
        .Raw(EventRecord(kAnniversary))
        .str();
}

// The calendar the export fixture was made of, built through the lists.
inline void FillCalendar(CEventTypeList& types, CEventList& events) {
    for (const TypeSpec* t : {&kMeeting, &kBirthday}) {
        CEventType type = MakeType(*t);
        types.Add(type);
    }
    for (const EventSpec* e : {&kReview, &kCall, &kAnniversary}) {
        CQvEvent event = MakeEvent(*e);
        events.Add(event);
    }
}

}  // namespace fixture
