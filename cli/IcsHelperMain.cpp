// orlenta-cli-ics: orlenta-cli with the commands that need libical run in it (IcsHelper.h).
// orlenta-cli runs it in its own place with the same command line.

#include "ICalendarFile.h"
#include "IcsHelper.h"
#include "KeptRules.h"
#include "Program.h"

namespace {

int Run(Cli::IcsCommand command, const Cli::Invocation& how) {
    switch (command) {
        case Cli::IcsCommand::exportIcs:
            return Cli::RunExportIcs(how);
        case Cli::IcsCommand::importIcs:
            return Cli::RunImportIcs(how);
        case Cli::IcsCommand::sync:
            return Cli::RunSync(how);
    }
    return Cli::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    Cli::DoIcsHere({Run, ICalendarFile::InstallKeptRules});
    Cli::RunProgram(argc, argv);
}
