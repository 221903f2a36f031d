/*
 * Brings the process-wide state up and takes it down again in a fixed order. InitInstance sets
 * m_started once the single-instance check has passed; ExitInstance does nothing without that
 * flag, and m_exited limits it to one run. Requests from the clock window and from CExitSignals
 * both reach OnExitRequested, which runs the exit, emits finished and ends the event loop. The
 * destructor calls ExitInstance as well, for a run that ends another way.
 */
#include "OrlentaApp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "AppMessages.h"
#include "AppSettings.h"
#include "ClockWnd.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ExitSignals.h"
#include "FirstRun.h"
#include "Folders.h"
#include "MessageBoxes.h"
#include "MessageSink.h"
#include "ProcessList.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

COrlentaApp* g_app = nullptr;

constexpr unsigned kRunningText = 61710;
constexpr unsigned kHelpMissing = 32854;
constexpr unsigned kAboutTitle = 61712;
constexpr unsigned kAboutText = 61713;

}  // namespace

COrlentaApp* GetApp() { return g_app; }

COrlentaApp::COrlentaApp(const CCheckerThread::Timing& checkerTiming, bool checkSingleInstance)
    : m_checkerTiming(checkerTiming), m_checkSingleInstance(checkSingleInstance) {
    g_app = this;
}

COrlentaApp::~COrlentaApp() {
    ExitInstance();
    // Clears the pointer only if it is still ours, so a newer application object stays registered.
    if (g_app == this) g_app = nullptr;
}

bool COrlentaApp::InitInstance() {
    // Another copy of this program (any process whose file has our name) would save over our
    // data files.
    if (m_checkSingleInstance && ProcessList::CountRunningCopies() > 1) {
        // The count includes this process, so 1 means we are alone. m_started is still false here,
        // which keeps the destructor's ExitInstance from saving over the running copy's files.
        MessageBoxes::ShowId(kRunningText, nullptr, QMessageBox::Ok, QMessageBox::Warning);
        m_trace << QStringLiteral("already running");
        return false;
    }
    m_started = true;
    // Under a plain QCoreApplication the cast gives null and the window settings are skipped.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Without this, closing the last open window would end the program; the end is meant to
        // come through OnExitRequested.
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setWindowIcon(AppIcon());
    }
    AppMessageType(AppMessage::EventPop);  // registers the four messages
    // Set before the data files are read, so that a message raised while loading already gets a
    // box.
    MessageSink::SetHandler([](const std::string& text, MessageSink::Icon icon) {
        MessageBoxes::ShowText(QString::fromStdString(text), nullptr, QMessageBox::Ok,
                               icon == MessageSink::Icon::error ? QMessageBox::Critical
                               : icon == MessageSink::Icon::warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information);
    });
    InstallEventTypeSource();
    BuildTypeIcons();
    m_trace << QStringLiteral("icons built");

    // Has to come before the event list is loaded, so that the list starts from the files written
    // here.
    if (IsFirstRun()) SetUpFirstRun();
    // Called for its effect: the list is loaded now, before the clock window and its checker need
    // it.
    GetEventList();
    m_trace << QStringLiteral("event list loaded");

    m_clock = std::make_unique<CClockWnd>(m_checkerTiming);
    connect(m_clock.get(), &CClockWnd::exitRequested, this, &COrlentaApp::OnExitRequested);
    m_clock->Create();
    m_trace << QStringLiteral("clock window created");

    // A kill, Ctrl+C or the end of the session saves like Exit does.
    m_signals = std::make_unique<CExitSignals>();
    connect(m_signals.get(), &CExitSignals::exitRequested, this, &COrlentaApp::OnExitRequested);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &COrlentaApp::OnCommitData);
    }
    return true;
}

void COrlentaApp::SetUpFirstRun() {
    // A new user starts silently with an empty calendar and a first set of types.
    WriteFirstRunFiles();
    m_trace << QStringLiteral("first run set up");
}

void COrlentaApp::OnExitRequested() {
    // Everything is saved and freed before the loop is told to end, so listeners of finished()
    // find the exit sequence complete.
    ExitInstance();
    emit finished();
    // Not quit(): that asks every window to close first, and reminder popups refuse.
    QCoreApplication::exit(0);
}

// Saves without freeing anything and leaves m_exited alone, so the program can carry on if the
// session does not end, and the full exit can still follow.
void COrlentaApp::OnCommitData() {
    // The session may end without letting us run the exit sequence: keep the files current.
    GetEventList().SaveFile();
    GetAppSettings().Save();
}

void COrlentaApp::ExitInstance() {
    if (!m_started || m_exited) return;
    // Set before the work starts, so a second request that arrives while the window is being
    // destroyed returns at once.
    m_exited = true;
    // The clock window goes first, while the lists, settings and icons still exist; they are saved
    // and freed only after it is gone.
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
    MessageSink::SetHandler(nullptr);
}

void COrlentaApp::OpenCalendarWindow() {
    // The calendar window is not part of this build yet.
    if (QWidget* calendar = GetCalendarWindow()) {
        // Also brings the window back from being minimised, which raise and activateWindow alone
        // do not do.
        calendar->showNormal();
        calendar->raise();
        calendar->activateWindow();
    }
}

void COrlentaApp::OpenOptions() {
    OpenCalendarWindow();
}

void COrlentaApp::OpenTypeListDialog() {}

void COrlentaApp::ShowHelp() {
    const QString help = Folders::HelpFile();
    if (!QFileInfo::exists(help)) {
        MessageBoxes::Warning(kHelpMissing);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void COrlentaApp::ShowAbout() {
    // The dialog lives on the stack and owns the labels, layout and buttons as its children, so
    // they are freed when the function returns.
    QDialog about;
    about.setObjectName(QStringLiteral("AboutDlg"));
    about.setWindowTitle(UiStrings::Load(kAboutTitle));
    auto* layout = new QVBoxLayout(&about);
    auto* icon = new QLabel(&about);
    icon->setPixmap(AppIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(UiStrings::Format(kAboutText, QStringLiteral(ORLENTA_VERSION)), &about);
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}
