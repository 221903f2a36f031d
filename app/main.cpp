// orlenta: the reminder calendar's desktop program.

#include <QApplication>
#include <QByteArray>
#include <clocale>
#include <cstdlib>

#include "OrlentaApp.h"

namespace {

// The clock and the reminder popups place themselves and stay on top, which Wayland compositors
// do not allow clients; XWayland does. A platform the user chose is left alone.
void PreferXcbOnWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

int main(int argc, char* argv[]) {
    PreferXcbOnWayland();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlenta"));
    QApplication::setApplicationVersion(QStringLiteral(ORLENTA_VERSION));
    // Day and month names in strftime follow the user's locale; numbers stay plain.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");

    COrlentaApp app;
    if (!app.InitInstance()) return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
