// The table of orlenta-cli's commands and the complaint about an unknown command, which names
// them in words of its own.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "CommandTable.h"

namespace {

TEST(CommandTable, TheUnknownCommandComplaintNamesEachCommandOfTheTableOnce) {
    std::multiset<std::string> named;
    std::stringstream words(Cli::CommandNamesInWords());
    std::string word;
    while (words >> word) {
        if (word == "or") continue;
        if (word.back() == ',') word.pop_back();
        named.insert(word);
    }
    std::multiset<std::string> commands;
    for (const Cli::Command& command : Cli::CommandTable()) commands.insert(command.name);
    EXPECT_EQ(std::set<std::string>(commands.begin(), commands.end()).size(), commands.size())
        << "two commands share a name";
    EXPECT_EQ(named, commands);
}

}  // namespace
