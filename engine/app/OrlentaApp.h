#pragma once
// The application object: makes sure one copy runs, prepares the process-wide state, creates the
// clock window for the whole run, and saves and frees everything in a fixed order at the end. It
// also offers the services used all over the program (calendar window, sound, help, About).

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "CheckerThread.h"

class CClockWnd;
class CDataFolderLock;
class CExitSignals;

class COrlentaApp : public QObject {
    Q_OBJECT
public:
    // Tests that run several copies of themselves at once turn the single-instance check off.
    explicit COrlentaApp(const CCheckerThread::Timing& checkerTiming = CCheckerThread::Timing(),
                         bool checkSingleInstance = true);
    ~COrlentaApp() override;

    // The start-up sequence. False ends the process (another copy runs).
    bool InitInstance();
    // The run after a successful start-up: the event loop until Exit or a signal asks to end,
    // then the exit sequence. Returns the process's exit status.
    int Run();
    // The clock window's destruction, then the exit sequence; runs once.
    void ExitInstance();
    // Ends the run: closes the modal boxes, dialogs and menus that are open and ends the event
    // loops; Run() then runs the exit sequence, outside every handler. A request by a signal
    // shows no more boxes: they go to stderr, so that nothing holds the end of a session.
    void RequestExit(bool bySignal);
    bool IsExitRequested() const { return m_exitRequested; }

    CClockWnd* ClockWindow() const { return m_clock.get(); }
    // The steps of start-up and exit in the order they ran, for tests and diagnostics.
    const QStringList& Trace() const { return m_trace; }

    // Services.
    // Restores and raises the calendar window, or makes it (through the factory) when it does
    // not exist. Closing it never ends the program.
    void OpenCalendarWindow();
    // Makes a new calendar window: the program registers it at start, since the engine does not
    // know the window's class.
    static void SetCalendarWindowFactory(std::function<QWidget*()> factory);
    // Opens the calendar window, then runs the options sheet owned by it. After OK the clock is
    // shown or hidden as ShowClock now says and refitted; either way the calendar's view is
    // repainted.
    void OpenOptions();
    // The event type list dialog, owned by the calendar window when it is open; the calendar's
    // view is repainted after it, since types give the events their look.
    void OpenTypeListDialog();
    // The dialogs behind those two, which the program registers at start as the engine cannot
    // know their classes. The options runner returns true after OK.
    static void SetOptionsDialog(std::function<bool(QWidget* owner)> run);
    static void SetTypeListDialog(std::function<void(QWidget* owner)> run);
    void ShowHelp();
    void ShowAbout();

private:
    // Takes the data folder's lock for the run; false (after telling why) when another holds it.
    bool LockDataFolder();
    // Says once, at start, that nothing can be saved in a data folder this process cannot write.
    void TellWhenDataFolderIsReadOnly();
    // Saves the events before the exit sequence ends the program. A failed save asks whether to
    // try again or to keep running; false when the user chose to keep running.
    bool SaveEventsForExit();
    void SetUpFirstRun();
    void OnCommitData();
    static void CloseModalWindows();

    CCheckerThread::Timing m_checkerTiming;
    bool m_checkSingleInstance;
    std::unique_ptr<CClockWnd> m_clock;
    std::unique_ptr<CExitSignals> m_signals;
    std::unique_ptr<CDataFolderLock> m_dataLock;
    QStringList m_trace;
    bool m_started = false;
    bool m_exited = false;
    bool m_exitRequested = false;
    bool m_exitBySignal = false;
    bool m_dataReadOnly = false;  // told at start
};

// The application object while it exists.
COrlentaApp* GetApp();
