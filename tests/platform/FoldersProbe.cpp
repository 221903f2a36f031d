// Prints where the platform layer finds the program's folders, as seen from wherever this file
// has been copied: the folder tests and the package check place copies in install-like trees.
// With --wait it reads one line from stdin first, so a test can replace the file while it runs.

#include <cstring>
#include <iostream>
#include <string>

#include "Folders.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--wait") == 0) {
        std::string line;
        std::getline(std::cin, line);
    }
    std::cout << "program=" << Folders::ProgramPath().toStdString() << '\n'
              << "name=" << Folders::ProgramName().toStdString() << '\n'
              << "share=" << Folders::ShareDir().toStdString() << '\n'
              << "help=" << Folders::HelpFile().toStdString() << '\n'
              << "autostart=" << Folders::AutostartExecutable().toStdString() << '\n';
    return 0;
}
