// The entry point of the iCalendar module (IcsModule.h).

#include "IcsModule.h"

// Turns the plain number into an IcsCommand and returns the status of the matching run; a number
// outside 0 to 2 gives kFailed.
extern "C" int OrlentaCliRunIcs(int command, const Cli::Invocation& how) {
    switch (static_cast<Cli::IcsCommand>(command)) {
        case Cli::IcsCommand::exportIcs:
            return Cli::RunExportIcs(how);
        case Cli::IcsCommand::importIcs:
            return Cli::RunImportIcs(how);
        case Cli::IcsCommand::sync:
            return Cli::RunSync(how);
    }
    return Cli::kFailed;
}
