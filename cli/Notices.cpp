/*
 * Puts messages and notes on an error stream, each behind the program's prefix.
 */
#include "Notices.h"

#include <iostream>

#include "TextTable.h"

namespace Cli {

void PrintMessage(const std::string& text, MessageSink::Icon) {
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        // A line break becomes a sentence end: "Not saved\nDisk full" gives "Not saved. Disk
        // full", while "Reason:\nDisk full" keeps its colon.
        if (!line.empty() && line.back() != '.' && line.back() != ':' && line.back() != '!') line += '.';
        line += ' ';
    }
    std::cerr << "orlenta-cli: " << line << '\n';
}

void TellNotes(const std::vector<std::string>& notes, std::ostream& err) {
    for (const std::string& note : notes) err << "orlenta-cli: " << VisibleText(note) << '\n';
}

}  // namespace Cli
