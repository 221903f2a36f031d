#include "TransferCommand.h"

#include "DataFiles.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "LoadReport.h"
#include "WriteSession.h"

namespace Cli {

namespace {

// Tells on err why a file of the calendar that could not be read whole is not copied out; true
// when it is not.
bool RefuseToCopy(const CLoadReport& report, const char* what, std::ostream& err) {
    if (ReadWhole(report)) return false;
    err << "orlenta-cli: " << report.path
        << (report.outcome == CLoadReport::partial ? " is damaged" : " could not be read") << ", so no " << what
        << " is written\n";
    return true;
}

}  // namespace

std::string Counted(size_t n, const char* what) { return std::to_string(n) + ' ' + what + (n == 1 ? "" : "s"); }

std::string EventsAndTypes(const CTransferResult& result, const char* type) {
    return Counted(result.events, "event") + " and " + Counted(result.types, type);
}

int CopyOut(const char* what, const char* done, const std::string& file, std::ostream& out, std::ostream& err,
            const Transfer& write) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    if (RefuseDataFile(file, err)) return kBadArguments;
    CEventTypeList noTypes;
    CEventList noEvents;
    CEventTypeList* types = &noTypes;
    CEventList* events = &noEvents;
    if (found == Found::files) {
        events = &GetEventList();
        types = &GetEventTypeList();
        // A copy of part of a calendar, made without a word, would be taken for the whole of it.
        if (RefuseToCopy(events->LastLoad(), what, err) | RefuseToCopy(types->LastLoad(), what, err)) return kFailed;
    }
    const CTransferResult result = write(*types, *events);
    if (!result.Ok()) return kFailed;
    out << done << ' ' << EventsAndTypes(result, "type") << '\n';
    return kOk;
}

int ChangeFromFile(bool firstTypes, std::ostream& out, std::ostream& err, const Transfer& change,
                   std::string (*done)(const CTransferResult& result)) {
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
