#pragma once
// The whole run of orlenta-cli from its command line, shared by orlenta-cli and orlenta-cli-ics
// (IcsHelper.h), which answers the same command line. It ends the process.

namespace Cli {

[[noreturn]] void RunProgram(int argc, char** argv);

}  // namespace Cli
