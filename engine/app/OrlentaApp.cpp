#include "OrlentaApp.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <cstdio>

#include "AppMessages.h"
#include "AppSettings.h"
#include "Clock.h"
#include "ClockWnd.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "DesktopIntegration.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ExitSignals.h"
#include "FirstRun.h"
#include "ProcessList.h"
#include "ProgramServices.h"
#include "ReminderDlg.h"
#include "ReminderPopups.h"
#include "RunningCopy.h"
#include "Strings.h"
#include "SyncScheduler.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

// How long start-up waits for a write command of orlenta-cli to finish with the data folder.
constexpr int kDataLockWaitMs = 5000;

// Whether this process may make and replace files in folder, as a save does: with its effective
// ids, so that a read-only mount, the folder's mode and its access lists all count.
bool CanWriteIn(const std::string& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

COrlentaApp::COrlentaApp(CProgramServices& services, const CCheckerThread::Timing& checkerTiming,
                         bool checkSingleInstance)
    : m_services(services), m_checkerTiming(checkerTiming), m_checkSingleInstance(checkSingleInstance) {}

COrlentaApp::~COrlentaApp() { ExitInstance(); }

void COrlentaApp::ShowInBox(const std::string& text, MessageSink::Icon icon) {
    m_services.ShowText(QString::fromStdString(text), nullptr, QMessageBox::Ok,
                        icon == MessageSink::Icon::error     ? QMessageBox::Critical
                        : icon == MessageSink::Icon::warning ? QMessageBox::Warning
                                                             : QMessageBox::Information);
}

bool COrlentaApp::InitInstance() {
    // A kill, Ctrl+C or the end of the session saves like Exit does, and ends the program at any
    // moment: so the handling comes before the first box that start-up may show.
    m_signals = std::make_unique<CExitSignals>();
    connect(m_signals.get(), &CExitSignals::exitRequested, this, [this] { RequestExit(true); });

    // A start while the program runs means the user wants to see the calendar: the running copy
    // shows it. Only a copy that does not answer is told about in a box.
    if (m_checkSingleInstance && RunningCopy::AskToShowCalendar()) {
        m_handedOver = true;
        m_trace << QStringLiteral("handed over to the running copy");
        return false;
    }
    // Another copy of this program (any process whose file has our name) would save over our
    // data files.
    if (m_checkSingleInstance && ProcessList::CountRunningCopies() > 1) {
        m_services.ShowId(IDS_ALREADY_RUNNING, nullptr, QMessageBox::Ok, QMessageBox::Warning);
        m_trace << QStringLiteral("already running");
        return false;
    }
    if (!LockDataFolder()) return false;
    m_started = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setWindowIcon(AppIcon());
    }
    AppMessageType(AppMessage::EventPop);  // registers the four messages
    MessageSink::SetHandler([this](const std::string& text, MessageSink::Icon icon) { ShowInBox(text, icon); });
    TellWhenDataFolderIsReadOnly();
    InstallEventTypeSource();
    BuildTypeIcons();
    m_trace << QStringLiteral("icons built");

    if (IsFirstRun()) SetUpFirstRun();

    // The clock comes up before the loads, which take the longest of the start with a large
    // calendar: the user sees the program running at once. Nothing that acts on the event list
    // runs before the load is done: the load runs on this thread, so no menu, tooltip or window
    // can act in between, and the checker and the look back start only after it.
    m_clock = std::make_unique<CClockWnd>(m_services, m_checkerTiming);
    m_services.SetClock(m_clock.get());
    connect(m_clock.get(), &CClockWnd::exitRequested, this, [this] { RequestExit(false); });
    m_desktop = std::make_unique<CDesktopIntegration>(m_services, m_clock->Menu());
    connect(m_desktop.get(), &CDesktopIntegration::trayDoubleClicked, m_clock.get(), &CClockWnd::BringForward);
    connect(&m_clock->Popups(), &CReminderPopups::popupOpened, m_desktop.get(), &CDesktopIntegration::Notify);
    m_desktop->CreateTrayIcon();
    m_clock->ShowWindow(m_desktop->HasTray());
    m_desktop->TellWhenNoTray();
    m_trace << QStringLiteral("clock window created");
    WaitUntilClockIsDrawn();

    GetEventList();
    m_trace << QStringLiteral("event list loaded");
    // Whatever is wrong with the type file is told now, not in a box that holds the exit.
    GetEventTypeList();
    m_trace << QStringLiteral("type list loaded");
    // A signal during a box of the loads: no reminder for a program about to end.
    if (m_exitRequested) return true;

    m_clock->StartReminders();
    m_trace << QStringLiteral("reminders started");

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &COrlentaApp::OnCommitData);
    }
    // Once the clock runs: a later start hands over to this copy from now on. Without the socket
    // a later start is refused as before.
    m_showRequests = std::make_unique<CShowRequestListener>(m_services);
    m_showRequests->Listen();
    StartSync();
    return true;
}

void COrlentaApp::StartSync() {
    CSyncScheduler::Hooks hooks;
    // Not the services' SaveEvents: the sync's own save is no local change.
    hooks.saveEvents = [] { return GetEventList().SaveFile(); };
    m_sync = std::make_unique<CSyncScheduler>(GetEventList(), GetEventTypeList(), std::move(hooks));
    CSyncScheduler::SetProgram(m_sync.get());
    connect(m_sync.get(), &CSyncScheduler::Started, this, [this] {
        if (m_desktop) m_desktop->SetSyncResult(UiStrings::Load(IDS_SYNC_RUNNING));
    });
    connect(m_sync.get(), &CSyncScheduler::Finished, this, [this](const QString& result, bool, bool eventsCameIn) {
        if (eventsCameIn) m_services.TellViews(AppMessage::Refresh);
        if (m_desktop) m_desktop->SetSyncResult(result);
    });
    m_services.SetAfterSave([this] {
        if (m_sync) m_sync->LocalChange();
    });
    m_sync->Start(m_services.Settings().GetSyncMinutes());
}

void COrlentaApp::WaitUntilClockIsDrawn() {
    // Shown means drawn: without this the window would be mapped at once but stay blank until
    // the loads are done. Only the window system's events are taken meanwhile, no input and no
    // timer; the wait is bounded for a display server that never answers. The offscreen
    // platform shows nobody anything.
    if (!m_clock->isVisible() || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QWindow* window = m_clock->windowHandle();
    if (!window) return;
    constexpr int kMaxWaitMs = 500;
    constexpr auto kOnlyWindowSystem = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < kMaxWaitMs) {
        QCoreApplication::processEvents(kOnlyWindowSystem);
    }
    // The expose painted the window; this sends the picture to the server.
    QCoreApplication::processEvents(kOnlyWindowSystem);
}

bool COrlentaApp::LockDataFolder() {
    // Held for the whole run: a write command of orlenta-cli then knows that the program runs on
    // this very folder and would save over what it writes, and another copy is kept off it.
    const std::string folder = DataFolder::Path();
    m_dataLock = std::make_unique<CDataFolderLock>();
    switch (m_dataLock->Acquire(folder, kDataLockWaitMs, CDataFolderLock::Hold::wholeRun)) {
        case CDataFolderLock::Result::acquired:
            return true;
        case CDataFolderLock::Result::busy:
            if (m_dataLock->CurrentHolder().hold == CDataFolderLock::Hold::wholeRun) {
                m_services.ShowId(IDS_ALREADY_RUNNING, nullptr, QMessageBox::Ok, QMessageBox::Warning);
                m_trace << QStringLiteral("already running");
            } else {
                // A write command that does not finish within the wait: its change must not be lost
                // under our first save.
                m_services.ShowText(UiStrings::Format(IDS_DATA_FOLDER_BUSY, QString::fromStdString(folder),
                                                      QString::fromStdString(m_dataLock->HolderDescription())),
                                    nullptr, QMessageBox::Ok, QMessageBox::Warning);
                m_trace << QStringLiteral("data folder busy");
            }
            m_dataLock.reset();
            return false;
        case CDataFolderLock::Result::failed:
            // No lock file can be made there (a read-only folder): the program still shows the
            // calendar, and the single-instance check keeps a second copy away.
            m_dataLock.reset();
            return true;
    }
    return true;
}

void COrlentaApp::TellWhenDataFolderIsReadOnly() {
    // Otherwise the user would first hear of it from a failed save, perhaps only at exit.
    const std::string folder = DataFolder::Path();
    m_dataReadOnly = !CanWriteIn(folder);
    if (!m_dataReadOnly) return;
    m_services.Notice(UiStrings::Format(IDS_DATA_FOLDER_READ_ONLY, QString::fromStdString(folder)),
                      QMessageBox::Warning);
    m_trace << QStringLiteral("data folder read-only");
}

void COrlentaApp::SetUpFirstRun() {
    // A new user starts silently with an empty calendar and a first set of types.
    WriteFirstRunFiles();
    m_trace << QStringLiteral("first run set up");
}

int COrlentaApp::Run() {
    // The exit sequence destroys the clock window with its menus, so it must never run inside the
    // handler of the menu command (or of a box opened from it) that asked for it: it runs here,
    // once the event loop has ended and every handler has returned.
    int result = 0;
    for (;;) {
        if (!m_exitRequested) result = QApplication::exec();
        // A signal's end waits for no answer: the exit sequence saves and reports as it can.
        if (m_exitBySignal) break;
        const bool saved = SaveEventsForExit();
        // A signal that came while the question was up ends the run all the same.
        if (saved || m_exitBySignal) break;
        // The user keeps the program running, to save once the cause is mended.
        m_exitRequested = false;
        m_trace << QStringLiteral("exit cancelled");
    }
    ExitInstance();
    return result;
}

bool COrlentaApp::SaveEventsForExit() {
    CEventList& events = GetEventList();
    // Never saved over, as the user was told when it was loaded: asking could not help.
    if (!events.CanSaveFile()) return true;
    for (;;) {
        std::string failure;
        MessageSink::SetHandler([&failure](const std::string& text, MessageSink::Icon) {
            failure += failure.empty() ? text : "\n" + text;
        });
        const bool saved = m_services.SaveEvents();
        MessageSink::SetHandler([this](const std::string& text, MessageSink::Icon icon) { ShowInBox(text, icon); });
        if (saved) return true;
        const std::string eventsFile = DataFolder::FilePath(CEventList::kFileName);
        if (failure.empty()) failure = Strings::Format(IDS_FILE_WRITE_ERROR, eventsFile);
        if (m_dataReadOnly && !CanWriteIn(DataFolder::Path())) {
            // Told at start that nothing is kept: the exit says it no more, also when the
            // calendar window and the exit sequence try the events file again.
            MessageSink::SetHandler([this, eventsFile](const std::string& text, MessageSink::Icon icon) {
                if (text.find(eventsFile) == std::string::npos) {
                    ShowInBox(text, icon);
                } else {
                    std::fprintf(stderr, "%s\n", text.c_str());
                }
            });
            return true;
        }
        const int answer = m_services.ShowText(UiStrings::Format(IDS_EXIT_SAVE_FAILED, QString::fromStdString(failure)),
                                               nullptr, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Warning);
        if (m_exitBySignal) return true;
        // Cancel, Escape or the close box: the program runs on.
        if (answer != QMessageBox::Retry) return false;
    }
}

void COrlentaApp::RequestExit(bool bySignal) {
    if (bySignal && !m_exitBySignal) {
        m_exitBySignal = true;
        // No box may hold the end of a session (or a kill) now, not even one already open.
        MessageSink::SetHandler(nullptr);
    }
    m_exitRequested = true;
    CloseModalWindows();
    // Ends every running event loop, nested ones included (a box, a dialog, a menu's own loop),
    // and keeps a loop that starts later from waiting. Not quit(): that asks every window to
    // close first, and reminder popups refuse.
    QCoreApplication::exit(0);
}

void COrlentaApp::CloseModalWindows() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Menus first: a box may have been opened from one. A menu that will not close is left to
    // the end of its loop.
    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;) {
        popup->close();
        QWidget* next = QApplication::activePopupWidget();
        if (next == popup) break;
        popup = next;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->reject();
        } else {
            window->close();
        }
    }
}

void COrlentaApp::OnCommitData() {
    // The session may end without letting us run the exit sequence: keep the files current.
    m_services.SaveEvents();
    m_services.Settings().Save();
}

void COrlentaApp::ExitInstance() {
    if (!m_started || m_exited) return;
    m_exited = true;
    // A start from now on must not hand over to a copy that is ending.
    m_showRequests.reset();
    // A running pass ends before the lists are saved and freed.
    m_services.SetAfterSave(nullptr);
    m_sync.reset();
    if (m_clock) {
        m_clock->Destroy();
        // The tray icon goes with the clock, whose menu it shows.
        m_desktop.reset();
        m_trace << QStringLiteral("clock window destroyed");
        m_clock.reset();
        m_services.SetClock(nullptr);
    }
    m_services.SaveEvents();
    m_trace << QStringLiteral("events saved");
    DeleteEventList();
    GetEventTypeList();
    DeleteEventTypeList();
    m_trace << QStringLiteral("type list deleted");
    m_services.Settings().Save();
    m_trace << QStringLiteral("settings saved");
    m_services.ForgetSettings();
    DestroyTypeIcons();
    m_trace << QStringLiteral("icons destroyed");
    // The files are saved: orlenta-cli may write them now.
    m_dataLock.reset();
    MessageSink::SetHandler(nullptr);
}
