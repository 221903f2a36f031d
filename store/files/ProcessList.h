#pragma once
// Counting the user's running copies of a program for the single-instance check.

#include <sys/types.h>

#include <string>

namespace ProcessList {

// The base name of a running process's executable: the link /proc/<pid>/exe (its " (deleted)"
// mark dropped, so a copy whose file was replaced still counts), or, when that link cannot be
// read (another user's process), the first element of /proc/<pid>/cmdline. Empty when neither is.
std::string ExecutableName(int pid);

// Our own executable's base name.
std::string OwnName();

// The real user id of a running process, from /proc/<pid>/status. False when it cannot be read.
bool RealUid(int pid, uid_t& uid);

// Processes of our own real user id whose executable base name equals name byte for byte
// (case-sensitive); our own process counts. 0 when the process list cannot be read.
int CountNamed(const std::string& name);

// CountNamed(OwnName()): greater than 1 when another copy runs.
int CountRunningCopies();

}  // namespace ProcessList
