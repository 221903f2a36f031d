// The entries of export-ics, import-ics and sync: their names, help and options are known at start, for
// parsing and --help, while what they run is loaded from the iCalendar module (IcsModule.h) only
// when one of them is given.

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "CommandTable.h"
#include "IcsModule.h"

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

// The folder of the running program, from the kernel's link to it rather than argv[0].
std::string ProgramFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

using Entry = int (*)(int, const Invocation&);

Entry LoadEntry(std::ostream& err) {
    const std::string folder = ProgramFolder();
    const std::string places[] = {folder + "/" + kIcsModuleName,
                                  folder + "/../" ORLENTA_CLI_MODULE_DIR "/" + std::string(kIcsModuleName)};
    std::string failure;
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            failure = dlerror();
            continue;
        }
        if (void* entry = dlsym(module, kIcsModuleEntry)) return reinterpret_cast<Entry>(entry);
        failure = dlerror();
    }
    err << "orlenta-cli: the iCalendar part of orlenta-cli (" << kIcsModuleName << ") could not be loaded"
        << (failure.empty() ? std::string(": it is not installed") : ": " + failure) << '\n';
    return nullptr;
}

int RunFromModule(IcsCommand command, const Invocation& how) {
    const Entry entry = LoadEntry(how.err);
    return entry ? entry(static_cast<int>(command), how) : kFailed;
}

int RunExport(const Invocation& how) { return RunFromModule(IcsCommand::exportIcs, how); }
int RunImport(const Invocation& how) { return RunFromModule(IcsCommand::importIcs, how); }
int RunSyncCommand(const Invocation& how) { return RunFromModule(IcsCommand::sync, how); }

}  // namespace

const Command kExportIcsCommand =
    DefineCommand("export-ics", "Write every event to an iCalendar file (.ics) for other calendar programs",
                  kExportOptions, RunExport);

const Command kImportIcsCommand =
    DefineCommand("import-ics", "Add the events of an iCalendar file (.ics)", kImportOptions, RunImport);

const Command kSyncCommand =
    DefineCommand("sync", "Sync the calendar with CalDAV calendars (the one given, else the remembered ones)",
                  kSyncOptions, RunSyncCommand);

}  // namespace Cli
