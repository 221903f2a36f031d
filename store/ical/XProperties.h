#pragma once
// Our own properties: what iCalendar has no place for, so that a file written here and read
// here gives back the same events. Their names, the forms of their values (wall-clock times,
// numbers, spans, repeat patterns) and the reading of them from a VEVENT.

#include <cstddef>
#include <memory>
#include <string>

#include "LibIcal.h"
#include "OleDateTime.h"
#include "RePattern.h"

namespace ICalendarFile::detail {

// Inline arrays rather than pointers: each name is the same object in every file, so XValue finds
// it by its address before it compares letters.
inline constexpr char kXTypeId[] = "X-ORLENTA-TYPE-ID";
inline constexpr char kXSound[] = "X-ORLENTA-SOUND";
inline constexpr char kXEnabled[] = "X-ORLENTA-ENABLED";
inline constexpr char kXState[] = "X-ORLENTA-STATE";
inline constexpr char kXSnoozeTime[] = "X-ORLENTA-SNOOZE-TIME";
inline constexpr char kXSnoozeInterval[] = "X-ORLENTA-SNOOZE-INTERVAL";
inline constexpr char kXAccepted[] = "X-ORLENTA-ACCEPTED";
inline constexpr char kXStart[] = "X-ORLENTA-START";  // the event's start, when not DTSTART
inline constexpr char kXDuration[] = "X-ORLENTA-DURATION";  // the event's duration, when not DURATION
inline constexpr char kXRemind[] = "X-ORLENTA-REMIND-BEFORE";  // a lead that no TRIGGER of ours says
inline constexpr char kXPattern[] = "X-ORLENTA-PATTERN";  // the repeat as Orlenta keeps it
inline constexpr char kXAnchor[] = "X-ORLENTA-ANCHOR";  // the series' start, when not DTSTART
inline constexpr char kXEnd[] = "X-ORLENTA-END";  // the series' ends-on flag and end
inline constexpr char kXName[] = "X-ORLENTA-NAME";  // exact copies of texts that libical
inline constexpr char kXNote[] = "X-ORLENTA-NOTE";  // would change (carriage returns)

// "20240304T100000", the form of our X- dates: local wall-clock time like the events' own, with
// "=" and the exact day count after it when the value lies between two seconds (a snooze time is
// the clock plus a span). Empty for a value without a date.
std::string WallText(const COleDateTime& t);
bool ReadWall(const std::string& s, COleDateTime& out);
// A whole number from lo to hi, in decimal; false for anything else.
bool ReadInt(const std::string& s, long long lo, long long hi, long long& out);
// A span's day count as our X- property keeps it; false for anything else.
bool ReadSpan(const std::string& s, COleDateTimeSpan& out);
// The whole seconds of a lead, as the event counts them.
long long LeadSeconds(const COleDateTimeSpan& span);

// "WEEKLY 2 42": the repeat as Orlenta keeps it, every field of the pattern.
std::string PatternText(const CRePattern& p);
// A pattern from its text; null when the text is none we write.
std::unique_ptr<CRePattern> PatternFrom(const std::string& text);

// Adds one of our properties, its value as it stands.
void AddX(icalcomponent* c, const char* name, const std::string& value);

// The X- properties of ours (the first of each), by their place in kOurNames.
inline constexpr const char* kOurNames[] = {kXTypeId,         kXSound,    kXEnabled, kXState,    kXSnoozeTime,
                                            kXSnoozeInterval, kXAccepted, kXStart,   kXDuration, kXRemind,
                                            kXPattern,        kXAnchor,   kXEnd,     kXName,     kXNote};
inline constexpr size_t kOurCount = sizeof kOurNames / sizeof kOurNames[0];

struct XValues {
    std::string value[kOurCount];
    bool present[kOurCount] = {};
};

XValues OurProperties(icalcomponent* c);
// The value of one of our properties by its name (one of the kX names), null when the VEVENT
// has none.
const std::string* XValue(const XValues& x, const char* name);

}  // namespace ICalendarFile::detail
