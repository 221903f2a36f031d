// import-ics: adds the events of an iCalendar file (.ics), under the data folder's lock; an
// event whose UID the calendar has already updates that one. A file that is not iCalendar fails
// and changes nothing; the events that could not be carried over exactly are told on err, one
// line each. Part of orlenta-cli-ics (IcsHelper.h); the command's entry is in IcsCommands.cpp.

#include <optional>
#include <string>
#include <string_view>

#include "Arguments.h"
#include "AtomicFile.h"
#include "Clock.h"
#include "Command.h"
#include "DataFiles.h"
#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "ICalendarFile.h"
#include "IcsHelper.h"
#include "Notices.h"
#include "TextTable.h"
#include "TypeChoice.h"
#include "WriteSession.h"

namespace Cli {

namespace {

// type: the name of the type every imported event gets, as add takes it.
int ImportIcs(const std::string& file, const std::optional<std::string>& type, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    // A new folder gets its files only once the file has proved to be iCalendar; until then its
    // types are the first ones, as they will be written.
    const bool newCalendar = IsFirstRun();
    CEventList* events = nullptr;
    if (!newCalendar && !(events = session.Events(err))) return kFailed;
    CEventTypeList firstTypes;
    CEventTypeList* types = &firstTypes;
    if (newCalendar) {
        firstTypes.AddFirstRunTypes();
    } else if (!(types = session.Types(err))) {
        return kFailed;
    }
    ICalendarFile::ImportOptions options = ICalendarFile::OptionsFor(*types, Clock::Now());
    if (type) {
        CEventType chosen;
        std::string problem;
        if (!TypeChoice::Named(*types, *type, chosen, problem)) {
            err << "orlenta-cli: --type: " << problem << '\n';
            return kBadArguments;
        }
        options.typeId = chosen.GetId();
    }

    AtomicFile::CFileBytes bytes;
    const AtomicFile::ReadResult read = bytes.Read(file, true);
    if (read != AtomicFile::ReadResult::ok) {
        err << "orlenta-cli: " << VisibleText(AtomicFile::ReadErrorText(file, read, bytes.Error())) << '\n';
        return kFailed;
    }
    ICalendarFile::ImportResult result = ICalendarFile::Import(std::string_view(bytes.Data(), bytes.Size()), options);
    if (!result.isICalendar) {
        err << "orlenta-cli: " << file << " is not an iCalendar file (it does not begin with BEGIN:VCALENDAR); "
            << "nothing was imported\n";
        return kFailed;
    }

    if (newCalendar) {
        if (!WriteFirstRunFiles() || !(events = session.Events(err))) return kFailed;
    }
    if (!ICalendarFile::AddTo(*events, result)) return kFailed;
    if (!events->SaveFile()) return kFailed;
    out << ICalendarFile::ImportSummary(result, file) << '\n';
    TellNotes(result.notes, err);
    return kOk;
}

}  // namespace

int RunImportIcs(const Invocation& how) {
    const OptionSet& options = how.options;
    RequireUtf8(options, "--type");
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    const std::optional<std::string> type =
        options.Given("--type") ? std::optional<std::string>(options.Text("--type")) : std::nullopt;
    return ImportIcs(options.Text("FILE"), type, how.out, how.err);
}

}  // namespace Cli
