// One QApplication for the whole run, on the offscreen platform so the tests need no display.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "EventPainter.h"
#include "TypeIcons.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // Fonts and pixmaps must go before the application does.
    DeleteEventPainter();
    DestroyTypeIcons();
    return rc;
}
