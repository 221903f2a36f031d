#pragma once
// What the load of a data file found: read whole, missing, read in part or refused, and where a
// copy of a file that could not be read whole was kept.

#include <string>

struct CLoadReport {
    // refused: not a regular file, unreadable, bad magic/version, cut header
    enum Outcome { whole, missing, partial, refused };
    Outcome outcome = whole;
    std::string path;  // the file the report is about
    std::string damagedCopy;  // where the damaged copy went, empty when none was written
};

// Whether the process's own lists (GetEventList, GetEventTypeList) keep a copy of a damaged data
// file when they create and load themselves; on by default. A tool that only reads turns it off
// before their first use, so that its loads write nothing.
void SetKeepDamagedCopies(bool keep);
bool KeepDamagedCopies();
