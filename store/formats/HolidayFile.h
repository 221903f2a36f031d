#pragma once
// The holiday file (.hdy): text, one holiday a line after a first line that is not read. A line
// is "name,1,month,day" for a fixed date or "name,2,ordinal,weekday,month" for a weekday in a
// month; every holiday becomes a yearly event of the type named "Holiday".

#include <string>
#include <vector>

#include "OleDateTime.h"
#include "QvEvent.h"
#include "TransferFile.h"

class CEventList;
class CEventTypeList;

class CHolidayFile {
public:
    // The name of the type every holiday event takes, when the calendar has it.
    static constexpr const char* kTypeName = "Holiday";

    struct Holiday {
        std::string name;  // everything before the first comma, untrimmed, in UTF-8
        int kind = 0;  // 1 fixed date, 2 weekday in month
        int month = 0;  // 1..12
        int day = 0;  // kind 1: 1..31
        int ordinal = 0;  // kind 2: 1..4, or 5 for the last
        int weekday = 0;  // kind 2: 1 Sunday .. 7 Saturday
    };

    // One line without its line end. False for a line to skip: too few commas, another kind, or
    // a number out of its range. Numbers are the decimal digits a field starts with (none: 0).
    static bool ParseLine(const std::string& line, Holiday& out);
    // Every holiday of a file's text: its lines (ending in LF or CR LF) after the first, the
    // lines to skip left out.
    static std::vector<Holiday> Parse(const std::string& text);

    // The yearly event of a holiday, as of today (a date at 00:00): starting today with one day
    // of remind-before and a one-day recurrence, then given the defaults of the type named
    // kTypeName in types when there is one (its id 0 otherwise).
    static CQvEvent BuildEvent(const Holiday& holiday, const COleDateTime& today, CEventTypeList& types);

    // Adds the holidays of the file at path as new events and saves the events file, even when
    // there were none. A file that cannot be read is told and adds nothing. Counts the events
    // added.
    static CTransferResult Import(const std::string& path, CEventTypeList& types, CEventList& events);
};
