// The user's guide (README.md) against the calendar window as it is built: the panes are named
// as the toolbar names them, and nothing that exists is said to be missing.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <fstream>
#include <sstream>
#include <string>

#include "MainCommands.h"
#include "MainToolBar.h"

namespace {

std::string Guide() {
    std::ifstream in(ORLENTA_README_PATH);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(UserGuide, NamesEveryPaneAsTheToolbarDoesAndTellsOfNoPartAsMissing) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty()) << ORLENTA_README_PATH;

    QWidget window;
    CMainCommands commands(&window, [] { return CCommandContext{}; });
    CMainToolBar bar(&window);
    bar.Load(commands);
    int panes = 0;
    for (const QAction* a : bar.actions()) {
        if (a->isSeparator() || MainCommands::ViewOfCommand(a->data().toInt()) < 0) continue;
        ++panes;
        const std::string name = a->iconText().toStdString();
        EXPECT_NE(guide.find("**" + name + "**"), std::string::npos) << name;
        EXPECT_NE(guide.find("| " + name + " | "), std::string::npos) << name << " has no row in the table of panes";
    }
    EXPECT_EQ(panes, 6);
    for (const char* missing : {"not part of this version", "empty panes", "greyed"}) {
        EXPECT_EQ(guide.find(missing), std::string::npos) << missing;
    }
}

}  // namespace
