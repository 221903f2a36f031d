// orlenta: the reminder calendar's desktop program.

#include <QApplication>
#include <QByteArray>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "KeptRules.h"
#include "EventDlg.h"
#include "EventPainter.h"
#include "EventUndo.h"
#include "EventTypeListDlg.h"
#include "MainWnd.h"
#include "OleDateTime.h"
#include "OptionsSheet.h"
#include "OrlentaApp.h"
#include "ProgramServices.h"
#include "Translations.h"

namespace {

// The clock and the reminder popups place themselves and stay on top, which Wayland compositors
// do not allow clients; XWayland does. A platform the user chose is left alone.
void PreferXcbOnWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}

// --help and --version are answered before Qt looks for a display, so they work over ssh and in
// scripts. Returns true when one was answered.
bool AnswerInfoOption(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orlenta %s\n", ORLENTA_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "Usage: orlenta [OPTION]\n"
                "The Orlenta reminder calendar: a desktop clock, a tray icon and reminder popups.\n\n"
                "  -h, --help     print this help and exit\n"
                "      --version  print the version and exit\n\n"
                "Qt's own options, such as -platform NAME, are accepted too. See orlenta(1).\n");
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Repeat rules kept from iCalendar files are followed at their own occurrences.
    ICalendarFile::InstallKeptRules();
    if (AnswerInfoOption(argc, argv)) return 0;
    PreferXcbOnWayland();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlenta"));
    QApplication::setApplicationVersion(QStringLiteral(ORLENTA_VERSION));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORLENTA_APP_ID));
    // Day and month names in strftime follow the user's locale; numbers stay plain.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // The desktop's language where Orlenta has a translation for it, before any window has a text.
    Translations::Install();

    // The date the next calendar window starts from: the last current date of the run.
    COleDateTime lastCalendarDate;
    // The changes made to events in the calendar windows of the run, for Undo and Redo. Made once
    // the services exist, which it saves and tells the views through.
    std::unique_ptr<CEventUndo> calendarHistory;
    // The windows and dialogs that the engine cannot know, named to it here. The services outlive
    // every window of the run, the closed calendar windows deleted at the end included.
    CProgramServices services({
        [&lastCalendarDate, &calendarHistory](IAppServices& s) {
            return new CMainWnd(s, lastCalendarDate, *calendarHistory);
        },
        &EditEvent,
        &RunOptionsSheet,
        &RunEventTypeListDialog,
    });
    calendarHistory = std::make_unique<CEventUndo>(services);

    // Runs after the application object's exit sequence and before the QApplication goes:
    // closed calendar windows are deleted and the views' shared fonts freed while Qt still can.
    struct CalendarTeardown {
        ~CalendarTeardown() {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DeleteEventPainter();
        }
    } calendarTeardown;

    COrlentaApp app(services);
    if (!app.InitInstance()) return app.HandedOver() ? 0 : 1;
    return app.Run();
}
