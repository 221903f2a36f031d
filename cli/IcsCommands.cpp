// The entries of export-ics, import-ics and sync: their names, help and options are known at start, for
// parsing and --help, while what they run is in orlenta-cli-ics (IcsHelper.h), which orlenta-cli
// hands the command line over to when one of them is given.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "EventList.h"
#include "IcsHelper.h"
#include "KeptRule.h"
#include "ReadOnlyCommand.h"

namespace Cli {

namespace {

constexpr OptionSpec kExportOptions[] = {
    RequiredOption("FILE", "iCalendar file to write"),
};

constexpr OptionSpec kImportOptions[] = {
    RequiredOption("FILE", "iCalendar file to read"),
    TextOption("--type", "Event type of every event (else by its category, else the first type)"),
};

constexpr OptionSpec kSyncOptions[] = {
    TextOption("--url", "CalDAV calendar (or server) URL; remembered with the user name"),
    TextOption("--user", "User name on the server"),
    TextOption("--password-file", "File holding the password (or app password), read at every sync"),
    FlagOption("--dry-run", "Show what a sync would do, change nothing"),
    FlagOption("--allow-deletions", "Go on with a sync that deletes more than half the calendar"),
    FlagOption("--json", "Print the counts as JSON"),
};

IcsHere g_here{nullptr, nullptr};
std::vector<char*> g_commandLine;

// The folder of the running program, from the kernel's link to it rather than argv[0].
std::string ProgramFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

// Replaces this process by orlenta-cli-ics with the same command line; what comes back is why
// that failed.
std::string HandOver() {
    if (g_commandLine.empty()) return "no command line to hand over";
    const std::string folder = ProgramFolder();
    const std::string places[] = {folder + "/" + kIcsHelperName,
                                  folder + "/../" ORLENTA_CLI_HELPER_DIR "/" + std::string(kIcsHelperName)};
    // Nothing is written yet; whatever is buffered must still not be lost or doubled.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::string failure = "it is not installed";
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        execv(place.c_str(), g_commandLine.data());
        failure = std::strerror(errno);
    }
    return failure;
}

bool HasKeptRule(const CQvEvent& event) {
    const CEventExtras* x = event.GetExtras();
    return event.IsRecurring() && x && !x->keptRule.empty();
}

bool HasKeptRule(CEventList& events) {
    bool found = false;
    events.Lock();
    {
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) {
            if (HasKeptRule(*e)) {
                found = true;
                break;
            }
        }
    }
    events.Unlock();
    return found;
}

// Installs the kept rules' expansion here, or hands the command over to orlenta-cli-ics. A write
// command's lock goes with the exec (its descriptor closes), and the new run takes it afresh.
void Follow(std::ostream& err) {
    if (g_here.followKeptRules) {
        g_here.followKeptRules();
        return;
    }
    const std::string failure = HandOver();
    err << "orlenta-cli: the iCalendar part of orlenta-cli (" << kIcsHelperName << ") could not be run (" << failure
        << "): repeat rules kept as they came are shown by the patterns standing in for them\n";
}

int RunExport(const Invocation& how) { return RunIcs(IcsCommand::exportIcs, how); }
int RunImport(const Invocation& how) { return RunIcs(IcsCommand::importIcs, how); }
int RunSyncCommand(const Invocation& how) { return RunIcs(IcsCommand::sync, how); }

}  // namespace

void DoIcsHere(const IcsHere& here) { g_here = here; }

void KeepCommandLine(int argc, char** argv) { g_commandLine.assign(argv, argv + argc + 1); }

int RunIcs(IcsCommand command, const Invocation& how) {
    if (g_here.run) return g_here.run(command, how);
    const std::string failure = HandOver();
    how.err << "orlenta-cli: the iCalendar part of orlenta-cli (" << kIcsHelperName << ") could not be run: " << failure
            << '\n';
    return kFailed;
}

void FollowKeptRules(CEventList& events, std::ostream& err) {
    if (!KeptRulesFollowed() && HasKeptRule(events)) Follow(err);
}

void FollowKeptRules(const CQvEvent& event, std::ostream& err) {
    if (!KeptRulesFollowed() && HasKeptRule(event)) Follow(err);
}

const Command kExportIcsCommand =
    DefineCommand("export-ics", "Write every event to an iCalendar file (.ics) for other calendar programs",
                  kExportOptions, RunExport);

const Command kImportIcsCommand =
    DefineCommand("import-ics", "Add the events of an iCalendar file (.ics)", kImportOptions, RunImport);

const Command kSyncCommand =
    DefineCommand("sync", "Sync the calendar with CalDAV calendars (the one given, else the remembered ones)",
                  kSyncOptions, RunSyncCommand);

}  // namespace Cli
