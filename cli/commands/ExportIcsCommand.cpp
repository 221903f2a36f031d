// export-ics: every event to an iCalendar file (.ics) for other calendar programs. Only the data
// files are read; the events that could not be carried over exactly are told on err, one line each.
// Part of orlenta-cli-ics (IcsHelper.h); the command's entry is in IcsCommands.cpp.

#include <string>

#include "AtomicFile.h"
#include "Command.h"
#include "DataFiles.h"
#include "DataFolderLock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ICalendarFile.h"
#include "IcsHelper.h"
#include "Notices.h"

namespace Cli {

namespace {

int ExportIcs(const std::string& file, std::ostream& out, std::ostream& err) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    if (RefuseDataFile(file, err)) return kBadArguments;
    CEventList noEvents;
    CEventTypeList noTypes;
    CEventList* events = &noEvents;
    CEventTypeList* types = &noTypes;
    if (found == Found::files) {
        events = &GetEventList();
        types = &GetEventTypeList();
        // A file of part of the calendar, written without a word, would be taken for all of it.
        for (const CLoadReport* report : {&events->LastLoad(), &types->LastLoad()}) {
            if (ReadWhole(*report)) continue;
            err << "orlenta-cli: " << report->path
                << (report->outcome == CLoadReport::partial ? " is damaged" : " could not be read")
                << ", so no iCalendar file is written\n";
            return kFailed;
        }
    }
    const ICalendarFile::ExportResult result = ICalendarFile::ExportLists(*events, *types, {});
    if (!AtomicFile::Save(file, result.text)) return kFailed;
    out << ICalendarFile::ExportSummary(result, file) << '\n';
    TellNotes(result.notes, err);
    return kOk;
}

}  // namespace

// The file name is a name of the file system, whatever its bytes.
int RunExportIcs(const Invocation& how) { return ExportIcs(how.options.Text("FILE"), how.out, how.err); }

}  // namespace Cli
