#pragma once
// Whether the Orlenta program runs now: it would overwrite the events file at its next save, so
// commands that write refuse while it does.

#include <string>

namespace RunningInstance {
// True when a process whose executable's base name is exactly programName is running.
bool IsRunning(const std::string& programName = "orlenta");
}  // namespace RunningInstance
