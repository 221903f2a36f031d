/*
 * Reports on err when a loaded list is incomplete, and tells the caller so through the result.
 * Both public tellers pass their list's last load report and count to one shared function, so the
 * wording stays the same.
 */
#include "ReadOnlyCommand.h"

namespace Cli {

namespace {

bool TellWhatWasRead(const CLoadReport& report, size_t count, const char* what, std::ostream& err) {
    if (ReadWhole(report)) return false;
    err << "orlenta-cli: " << report.path;
    if (report.outcome == CLoadReport::partial) {
        // A count of 1 gives "the 1 event read", while 0 or 2 gives "events".
        err << " is damaged: showing the " << count << ' ' << what << (count == 1 ? "" : "s")
            << " read before the damage\n";
    } else {
        err << " could not be read: showing none of its " << what << "s\n";
    }
    return true;
}

}  // namespace

std::string EventFilePath() { return CDataFile::PathOf(CEventList::kFileName, KeepDamagedCopies()); }

bool TellEvents(const CEventList& events, std::ostream& err) {
    return TellWhatWasRead(events.LastLoad(), events.GetCount(), "event", err);
}

bool TellTypes(const CEventTypeList& types, std::ostream& err) {
    return TellWhatWasRead(types.LastLoad(), types.GetCount(), "event type", err);
}

}  // namespace Cli
