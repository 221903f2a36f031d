#include "OrlentaApp.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "AppMessages.h"
#include "AppSettings.h"
#include "Clock.h"
#include "ClockWnd.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ExitSignals.h"
#include "FirstRun.h"
#include "Folders.h"
#include "MessageBoxes.h"
#include "MessageSink.h"
#include "ProcessList.h"
#include "Strings.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

COrlentaApp* g_app = nullptr;

// How long start-up waits for a write command of orlenta-cli to finish with the data folder.
constexpr int kDataLockWaitMs = 5000;

// The data core's messages, in the program's boxes.
void ShowInBox(const std::string& text, MessageSink::Icon icon) {
    MessageBoxes::ShowText(QString::fromStdString(text), nullptr, QMessageBox::Ok,
                           icon == MessageSink::Icon::error     ? QMessageBox::Critical
                           : icon == MessageSink::Icon::warning ? QMessageBox::Warning
                                                                : QMessageBox::Information);
}

// Whether this process may make and replace files in folder, as a save does: with its effective
// ids, so that a read-only mount, the folder's mode and its access lists all count.
bool CanWriteIn(const std::string& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

COrlentaApp* GetApp() { return g_app; }

COrlentaApp::COrlentaApp(const CCheckerThread::Timing& checkerTiming, bool checkSingleInstance)
    : m_checkerTiming(checkerTiming), m_checkSingleInstance(checkSingleInstance) {
    g_app = this;
}

COrlentaApp::~COrlentaApp() {
    ExitInstance();
    if (g_app == this) g_app = nullptr;
}

bool COrlentaApp::InitInstance() {
    // A kill, Ctrl+C or the end of the session saves like Exit does, and ends the program at any
    // moment: so the handling comes before the first box that start-up may show.
    m_signals = std::make_unique<CExitSignals>();
    connect(m_signals.get(), &CExitSignals::exitRequested, this, [this] { RequestExit(true); });

    // Another copy of this program (any process whose file has our name) would save over our
    // data files.
    if (m_checkSingleInstance && ProcessList::CountRunningCopies() > 1) {
        MessageBoxes::ShowId(IDS_ALREADY_RUNNING, nullptr, QMessageBox::Ok, QMessageBox::Warning);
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
    MessageSink::SetHandler(&ShowInBox);
    TellWhenDataFolderIsReadOnly();
    InstallEventTypeSource();
    BuildTypeIcons();
    m_trace << QStringLiteral("icons built");

    if (IsFirstRun()) SetUpFirstRun();
    GetEventList();
    m_trace << QStringLiteral("event list loaded");
    // Whatever is wrong with the type file is told now, not in a box that holds the exit.
    GetEventTypeList();
    m_trace << QStringLiteral("type list loaded");
    // A signal during a box of the loads: no window for a program about to end.
    if (m_exitRequested) return true;

    m_clock = std::make_unique<CClockWnd>(m_checkerTiming);
    connect(m_clock.get(), &CClockWnd::exitRequested, this, [this] { RequestExit(false); });
    m_clock->Create();
    m_trace << QStringLiteral("clock window created");

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &COrlentaApp::OnCommitData);
    }
    return true;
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
            MessageBoxes::ShowId(IDS_ALREADY_RUNNING, nullptr, QMessageBox::Ok, QMessageBox::Warning);
            m_trace << QStringLiteral("already running");
        } else {
            // A write command that does not finish within the wait: its change must not be lost
            // under our first save.
            MessageBoxes::ShowText(UiStrings::Format(IDS_DATA_FOLDER_BUSY, QString::fromStdString(folder),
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
    MessageBoxes::Notice(UiStrings::Format(IDS_DATA_FOLDER_READ_ONLY, QString::fromStdString(folder)),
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
        const bool saved = events.SaveFile();
        MessageSink::SetHandler(&ShowInBox);
        if (saved) return true;
        const std::string eventsFile = DataFolder::FilePath(CEventList::kFileName);
        if (failure.empty()) failure = Strings::Format(IDS_FILE_WRITE_ERROR, eventsFile);
        if (m_dataReadOnly && !CanWriteIn(DataFolder::Path())) {
            // Told at start that nothing is kept: the exit says it no more, also when the
            // calendar window and the exit sequence try the events file again.
            MessageSink::SetHandler([eventsFile](const std::string& text, MessageSink::Icon icon) {
                if (text.find(eventsFile) == std::string::npos) {
                    ShowInBox(text, icon);
                } else {
                    std::fprintf(stderr, "%s\n", text.c_str());
                }
            });
            return true;
        }
        const int answer =
            MessageBoxes::ShowText(UiStrings::Format(IDS_EXIT_SAVE_FAILED, QString::fromStdString(failure)),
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
    GetEventList().SaveFile();
    GetAppSettings().Save();
}

void COrlentaApp::ExitInstance() {
    if (!m_started || m_exited) return;
    m_exited = true;
    if (m_clock) {
        m_clock->Destroy();
        m_trace << QStringLiteral("clock window destroyed");
        m_clock.reset();
    }
    GetEventList().SaveFile();
    m_trace << QStringLiteral("events saved");
    DeleteEventList();
    GetEventTypeList();
    DeleteEventTypeList();
    m_trace << QStringLiteral("type list deleted");
    GetAppSettings().Save();
    m_trace << QStringLiteral("settings saved");
    DeleteAppSettings();
    DestroyTypeIcons();
    m_trace << QStringLiteral("icons destroyed");
    // The files are saved: orlenta-cli may write them now.
    m_dataLock.reset();
    MessageSink::SetHandler(nullptr);
}

namespace {
std::function<QWidget*()>& CalendarWindowFactory() {
    static std::function<QWidget*()> factory;
    return factory;
}
}  // namespace

void COrlentaApp::SetCalendarWindowFactory(std::function<QWidget*()> factory) {
    CalendarWindowFactory() = std::move(factory);
}

void COrlentaApp::OpenCalendarWindow() {
    QWidget* calendar = GetCalendarWindow();
    if (calendar != nullptr) {
        if (calendar->isMinimized()) calendar->showNormal();
    } else {
        const auto& factory = CalendarWindowFactory();
        if (!factory) return;
        calendar = factory();
        if (calendar == nullptr) return;
        SetCalendarWindow(calendar);
    }
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
}

namespace {
std::function<bool(QWidget*)>& OptionsDialog() {
    static std::function<bool(QWidget*)> run;
    return run;
}
std::function<void(QWidget*)>& TypeListDialog() {
    static std::function<void(QWidget*)> run;
    return run;
}
}  // namespace

void COrlentaApp::SetOptionsDialog(std::function<bool(QWidget*)> run) { OptionsDialog() = std::move(run); }

void COrlentaApp::SetTypeListDialog(std::function<void(QWidget*)> run) { TypeListDialog() = std::move(run); }

void COrlentaApp::OpenOptions() {
    OpenCalendarWindow();
    const auto& run = OptionsDialog();
    if (!run) return;
    const bool confirmed = run(GetCalendarWindow());
    if (confirmed && m_clock) {
        // As at start-up: without a tray icon the clock stays, being the only way back in.
        if (GetAppSettings().GetShowClock() || m_clock->TrayIcon() == nullptr) {
            m_clock->show();
        } else {
            m_clock->hide();
        }
        m_clock->Refit(Clock::Now());
    }
    PostAppMessage(GetCalendarWindow(), AppMessage::Refresh, 1);
}

void COrlentaApp::OpenTypeListDialog() {
    const auto& run = TypeListDialog();
    if (!run) return;
    run(GetCalendarWindow());
    PostAppMessage(GetCalendarWindow(), AppMessage::Refresh, 1);
}

void COrlentaApp::ShowHelp() {
    const QString help = Folders::HelpFile();
    if (!QFileInfo::exists(help)) {
        MessageBoxes::Warning(IDS_HELP_MISSING);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void COrlentaApp::ShowAbout() {
    QDialog about;
    about.setObjectName(QStringLiteral("AboutDlg"));
    about.setWindowTitle(UiStrings::Load(IDS_ABOUT_TITLE));
    auto* layout = new QVBoxLayout(&about);
    auto* icon = new QLabel(&about);
    icon->setPixmap(AppIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(UiStrings::Format(IDS_ABOUT_TEXT, QStringLiteral(ORLENTA_VERSION)), &about);
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    MessageBoxes::KeepInFront(&about);
    about.exec();
}
