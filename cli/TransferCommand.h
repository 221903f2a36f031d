#pragma once
// The frames of the commands that move the calendar in and out of files of the program's own kinds
// (backup, restore, export, import, import-holidays, import-older), as the calendar window's Event
// menu does. Each prints one line saying what it did; a file that cannot be read, is not of its
// kind or is damaged is told on err with the program's own message, fails and changes nothing.

#include <cstddef>
#include <ostream>
#include <string>

#include "Command.h"
#include "DataFiles.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "TransferFile.h"
#include "WriteSession.h"

namespace Cli {

// "1 event", "3 events"
std::string Counted(size_t n, const char* what);

// "3 events and 2 new types"
std::string EventsAndTypes(const CTransferResult& result, const char* type);

// Tells on err why a file of the calendar that could not be read whole is not copied out; true
// when it is not.
bool RefuseToCopy(const CLoadReport& report, const char* what, std::ostream& err);

// The frame of backup and export: the calendar as its files hold it (nothing at all for a new
// one), written out by write, which tells its own failures. Only the output file is written.
template <typename Write>
int CopyOut(const char* what, const char* done, std::ostream& out, std::ostream& err, Write&& write) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    CEventTypeList noTypes;
    CEventList noEvents;
    CEventTypeList* types = &noTypes;
    CEventList* events = &noEvents;
    if (found == Found::files) {
        events = &GetEventList();
        types = &GetEventTypeList();
        // A copy of part of a calendar, made without a word, would be taken for the whole of it.
        if (RefuseToCopy(events->LastLoad(), what, err) | RefuseToCopy(types->LastLoad(), what, err))
            return kFailed;
    }
    const CTransferResult result = write(*types, *events);
    if (!result.Ok()) return kFailed;
    out << done << ' ' << EventsAndTypes(result, "type") << '\n';
    return kOk;
}

// The frame of the write commands that change the calendar from a file: change works on the
// process's lists, read whole, under the data folder's lock, and saves what it changed; what it
// did is printed as done words it. A new calendar is set up as the program's first start would set
// it up (with the first types when firstTypes), but only once the change has succeeded: a bad file
// leaves the folder as it was.
template <typename Change, typename Done>
int ChangeFromFile(bool firstTypes, std::ostream& out, std::ostream& err, Change&& change, Done&& done) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CTransferResult result;
    if (IsFirstRun()) {
        CEventTypeList types;
        CEventList events;
        if (firstTypes) types.AddFirstRunTypes();
        result = change(types, events);
        // change saves only what it changed; a new calendar needs both files.
        if (!result.Ok() || !types.SaveFile() || !events.SaveFile()) return kFailed;
    } else {
        CEventList* events = session.Events(err);
        CEventTypeList* types = events ? session.Types(err) : nullptr;
        if (!types) return kFailed;
        result = change(*types, *events);
        if (!result.Ok()) return kFailed;
    }
    out << done(result) << '\n';
    return kOk;
}

}  // namespace Cli
