#pragma once
// The iCalendar commands (export-ics, import-ics, and sync, whose bodies are iCalendar) live in a module of their own,
// orlenta-cli-ics.so, that orlenta-cli loads only when one of them runs: libical and the ICU
// libraries it needs then cost the other commands nothing at start. The module calls back into
// orlenta-cli for everything else (the data core, the command helpers), which the program exports.

#include "Command.h"

namespace Cli {

// The file name of the module, found beside orlenta-cli (the build tree) or in the program's
// library folder (installed).
constexpr const char* kIcsModuleName = "orlenta-cli-ics.so";

// In the module: the commands' runs.
int RunExportIcs(const Invocation& how);
int RunImportIcs(const Invocation& how);
int RunSync(const Invocation& how);

// Which of them the module's entry runs.
enum class IcsCommand : int { exportIcs = 0, importIcs = 1, sync = 2 };

}  // namespace Cli

// The module's one entry point, looked up by this name.
extern "C" int OrlentaCliRunIcs(int command, const Cli::Invocation& how);
constexpr const char* kIcsModuleEntry = "OrlentaCliRunIcs";
