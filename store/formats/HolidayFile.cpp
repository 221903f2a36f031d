/*
 * Turns the text of a holiday file into yearly events and adds them to the calendar. Import reads
 * the file, Parse cuts it into lines, ParseLine checks each one, and BuildEvent makes an event
 * from each holiday that passed. Lines that do not fit are dropped silently, so a file with no
 * usable line still ends as a successful import of zero events if saving works.
 */
#include "HolidayFile.h"

#include "Clock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "RePattern.h"
#include "TextCodec.h"

namespace {

// The decimal digits line[begin, end) starts with; 0 when it starts with none. Held below a
// bound far above every range, so that a long run of digits cannot overflow.
int LeadingNumber(const std::string& line, size_t begin, size_t end) {
    int value = 0;
    for (size_t i = begin; i < end && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // With the value held at 100000, the next step gives at most 1000009, which fits an int.
        // The result is still far outside the ranges checked later, so the line is refused.
        if (value > 100000) value = 100000;
    }
    return value;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

bool CHolidayFile::ParseLine(const std::string& line, Holiday& out) {
    const size_t nameEnd = line.find(',');
    if (nameEnd == std::string::npos) return false;
    const size_t kindEnd = line.find(',', nameEnd + 1);
    if (kindEnd == std::string::npos) return false;
    // Filled apart from out, so a refused line leaves the caller's holiday untouched.
    Holiday h;
    h.kind = LeadingNumber(line, nameEnd + 1, kindEnd);
    const size_t third = line.find(',', kindEnd + 1);
    if (third == std::string::npos) return false;
    if (h.kind == 1) {
        h.month = LeadingNumber(line, kindEnd + 1, third);
        h.day = LeadingNumber(line, third + 1, line.size());
        if (!InRange(h.month, 1, 12) || !InRange(h.day, 1, 31)) return false;
    } else if (h.kind == 2) {
        // This kind has one field more. "X,2,4,5,11" gives ordinal 4, weekday 5 and month 11: the
        // fourth Thursday of November.
        const size_t fourth = line.find(',', third + 1);
        if (fourth == std::string::npos) return false;
        h.ordinal = LeadingNumber(line, kindEnd + 1, third);
        h.weekday = LeadingNumber(line, third + 1, fourth);
        h.month = LeadingNumber(line, fourth + 1, line.size());
        if (!InRange(h.ordinal, 1, 5) || !InRange(h.weekday, 1, 7) || !InRange(h.month, 1, 12)) return false;
    } else {
        return false;
    }
    // Holiday files come from Windows too, in its code page.
    h.name = TextCodec::FromStored(line.substr(0, nameEnd));
    out = std::move(h);
    return true;
}

std::vector<CHolidayFile::Holiday> CHolidayFile::Parse(const std::string& text) {
    std::vector<Holiday> holidays;
    size_t begin = text.find('\n');  // the first line is not read
    while (begin != std::string::npos && begin < text.size()) {
        ++begin;
        size_t end = text.find('\n', begin);
        // Kept before end is moved, since end may become the text's size or step back over a CR.
        // The next round must start from the line feed itself, or stop at npos after the last
        // line.
        const size_t next = end;
        if (end == std::string::npos) end = text.size();
        if (end > begin && text[end - 1] == '\r') --end;
        Holiday h;
        if (ParseLine(text.substr(begin, end - begin), h)) holidays.push_back(std::move(h));
        begin = next;
    }
    return holidays;
}

CQvEvent CHolidayFile::BuildEvent(const Holiday& holiday, const COleDateTime& today, CEventTypeList& types) {
    CQvEvent event;
    event.SetStart(today);
    event.SetRemindBefore(86400);
    event.SetName(holiday.name);
    CReCurrence& recurrence = event.GetRecurrence();
    // The kind must be set before GetPattern is called below, because the cast to CYearlyRePattern
    // is unchecked and relies on it.
    recurrence.SetPatternKind(kYearly);
    recurrence.SetStart(today);
    recurrence.SetEnd(today);
    recurrence.SetEndsOn(0);
    recurrence.SetDuration(86400);
    // Mode 1 goes with a day of the month, mode 0 with an ordinal and a weekday; the month applies
    // to both.
    auto* yearly = static_cast<CYearlyRePattern*>(recurrence.GetPattern());
    yearly->SetMonth(holiday.month);
    if (holiday.kind == 1) {
        yearly->SetMode(1);
        yearly->SetDayOfMonth(holiday.day);
    } else {
        yearly->SetMode(0);
        yearly->SetOrdinal(holiday.ordinal);
        yearly->SetWeekday(holiday.weekday);
    }
    CEventType type;
    if (types.FindByName(kTypeName, type)) {
        event.SetTypeId(type.GetId());
        event.TakeTypeDefaults(type);
    } else {
        event.SetTypeId(0);
    }
    return event;
}

CTransferResult CHolidayFile::Import(const std::string& path, CEventTypeList& types, CEventList& events) {
    CTransferResult result;
    std::string text;
    if (!TransferFile::Read(path, text)) {
        result.outcome = CTransferResult::unreadable;
        return result;
    }
    // Taken once, so that all events of one import start on the same date even if midnight passes
    // meanwhile.
    const COleDateTime today = Clock::Now().DateOnly();
    std::vector<CQvEvent> added;
    for (const Holiday& h : Parse(text)) added.push_back(BuildEvent(h, today, types));
    result.events = TransferFile::AddEvents(events, added);
    // A failed save changes only the outcome: the events added stay in the list and in the count.
    if (!events.SaveFile()) result.outcome = CTransferResult::notSaved;
    return result;
}
