#include "Program.h"

#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Clock.h"
#include "Command.h"
#include "CommandTable.h"
#include "EventTypeList.h"
#include "IcsHelper.h"
#include "LoadReport.h"
#include "MessageSink.h"
#include "Notices.h"
#include "OptionSet.h"
#include "TextTable.h"

namespace {

int Run(int argc, char** argv) {
    Cli::KeepCommandLine(argc, argv);
    // Output goes through iostreams only; unsynced they buffer instead of writing per call.
    std::ios::sync_with_stdio(false);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");

    CLI::App app{"orlenta-cli: list, add and delete the events of the Orlenta reminder calendar"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "orlenta-cli " ORLENTA_VERSION, "Print the version and exit");
    Cli::GlobalArgs global;
    app.add_option("--data-dir", global.dataDir, "Data folder (else $ORLENTA_DATA_DIR, else the default)");
    app.add_flag("--create", global.create, "With --data-dir: a write command makes the folder if it does not exist");

    const std::vector<Cli::Command>& table = Cli::CommandTable();
    std::vector<CLI::App*> subcommands;
    std::vector<Cli::OptionSet> options;
    options.reserve(table.size());
    for (const Cli::Command& command : table) {
        subcommands.push_back(app.add_subcommand(command.name, command.help));
        options.emplace_back(*subcommands.back(), command.options, command.optionCount);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // An unknown word where the command belongs is reported by name, not as a missing command.
        if (app.get_subcommands().empty()) {
            for (int i = 1; i < argc; ++i) {
                const std::string arg = argv[i];
                if (arg == "--data-dir") {
                    ++i;
                } else if (arg.rfind("-", 0) != 0) {
                    std::cerr << "orlenta-cli: unknown command \"" << arg << "\" (use " << Cli::CommandNamesInWords()
                              << ")\n";
                    return Cli::kBadArguments;
                }
            }
        }
        std::cerr << "orlenta-cli: " << VisibleText(e.what()) << '\n';
        return Cli::kBadArguments;
    }

    try {
        // Not UTF-8-checked: a folder name is a name of the file system, whatever its bytes.
        if (app.count("--data-dir")) {
            if (global.dataDir.empty()) Cli::Bad("--data-dir: give a folder, not an empty name");
            setenv("ORLENTA_DATA_DIR", global.dataDir.c_str(), 1);
        } else if (global.create) {
            Cli::Bad("--create: only with --data-dir (the default data folder is made when first needed)");
        }
        // Nothing orlenta-cli reads leaves a copy behind; a write command refuses a file it could
        // not read whole rather than keep a copy and write over it.
        SetKeepDamagedCopies(false);
        MessageSink::SetHandler(Cli::PrintMessage);
        InstallEventTypeSource();
        for (size_t i = 0; i < table.size(); ++i) {
            if (!*subcommands[i]) continue;
            const Cli::Invocation how{options[i], global, Clock::Now(), std::cout, std::cerr};
            return table[i].run(how);
        }
    } catch (const Cli::BadArgument& e) {
        std::cerr << "orlenta-cli: " << e.message << '\n';
        return Cli::kBadArguments;
    }
    return Cli::kBadArguments;
}

}  // namespace

void Cli::RunProgram(int argc, char** argv) {
    const int status = Run(argc, argv);
    // Every command has saved what it changed by now: skip freeing a calendar that may hold
    // a hundred thousand events, which would cost more than the command itself.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
