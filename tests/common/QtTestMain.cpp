// The one main of every Qt test executable: one QApplication for the whole run, on the offscreen
// platform so the tests need no display; what the process holds of the GUI is freed before the
// application goes.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ProcessState.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    ProcessState::FreeGuiState();
    return rc;
}
