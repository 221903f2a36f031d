#pragma once
// The iCalendar commands (export-ics, import-ics, and sync, whose bodies are iCalendar) and the
// occurrences of repeat rules kept as their iCalendar text need libical and the ICU libraries
// under it. They live in a program of their own, orlenta-cli-ics, which orlenta-cli runs in its
// own place (exec, the same command line) only when one of them is wanted: orlenta-cli itself is
// then linked statically and starts without the dynamic loader and its libraries.

#include <ostream>

#include "Command.h"

class CEventList;
class CQvEvent;

namespace Cli {

// The program's file name, found beside orlenta-cli (the build tree) or in the program's library
// folder (installed).
constexpr const char* kIcsHelperName = "orlenta-cli-ics";

// In orlenta-cli-ics: the commands' runs.
int RunExportIcs(const Invocation& how);
int RunImportIcs(const Invocation& how);
int RunSync(const Invocation& how);

enum class IcsCommand : int { exportIcs = 0, importIcs = 1, sync = 2 };

// What orlenta-cli-ics does itself where orlenta-cli hands over to it; told once at its start.
struct IcsHere {
    int (*run)(IcsCommand command, const Invocation& how);
    void (*followKeptRules)();
};
void DoIcsHere(const IcsHere& here);

// The command line as given, for handing it over whole.
void KeepCommandLine(int argc, char** argv);

// Runs one of the commands: in orlenta-cli-ics itself, in orlenta-cli by handing over.
int RunIcs(IcsCommand command, const Invocation& how);

// Makes the list's occurrences follow the kept rules when some event has one: orlenta-cli-ics
// installs libical's expansion, orlenta-cli hands the whole command over to orlenta-cli-ics and
// comes back only when that could not be run (said on err; the stand-in patterns then answer).
// Called after the list is loaded and before the command writes anything.
void FollowKeptRules(CEventList& events, std::ostream& err);
// The same for one event, before a command asks where it occurs.
void FollowKeptRules(const CQvEvent& event, std::ostream& err);

}  // namespace Cli
