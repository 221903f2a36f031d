#pragma once
// The application object: makes sure one copy runs, prepares the process-wide state, creates the
// clock window and the tray icon for the whole run, and saves and frees everything in a fixed
// order at the end. The services it is given are the ones it hands to the clock, and through it
// to every window of the run.

#include <QObject>
#include <QStringList>
#include <memory>

#include "CheckerThread.h"
#include "MessageSink.h"

class CClockWnd;
class CDataFolderLock;
class CDesktopIntegration;
class CExitSignals;
class CProgramServices;
class CShowRequestListener;
class CSyncScheduler;

class COrlentaApp : public QObject {
    Q_OBJECT
public:
    // Tests that run several copies of themselves at once turn the single-instance check off.
    explicit COrlentaApp(CProgramServices& services,
                         const CCheckerThread::Timing& checkerTiming = CCheckerThread::Timing(),
                         bool checkSingleInstance = true);
    ~COrlentaApp() override;

    // The start-up sequence. False ends the process (another copy runs).
    bool InitInstance();
    // After a false start-up: whether the running copy took the start over (it shows its calendar
    // window), which is a success; else the start was refused.
    bool HandedOver() const { return m_handedOver; }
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

private:
    // Takes the data folder's lock for the run; false (after telling why) when another holds it.
    bool LockDataFolder();
    // Lets the window system map and paint the clock before the loads hold this thread.
    void WaitUntilClockIsDrawn();
    // Says once, at start, that nothing can be saved in a data folder this process cannot write.
    void TellWhenDataFolderIsReadOnly();
    // Saves the events before the exit sequence ends the program. A failed save asks whether to
    // try again or to keep running; false when the user chose to keep running.
    bool SaveEventsForExit();
    void SetUpFirstRun();
    void OnCommitData();
    // The calendar's sync with its accounts for the run: at start, on the settings' interval and
    // after local changes, its result in the tray tip.
    void StartSync();
    // The data core's messages, in the program's boxes.
    void ShowInBox(const std::string& text, MessageSink::Icon icon);
    static void CloseModalWindows();

    CProgramServices& m_services;
    CCheckerThread::Timing m_checkerTiming;
    bool m_checkSingleInstance;
    std::unique_ptr<CClockWnd> m_clock;
    std::unique_ptr<CDesktopIntegration> m_desktop;
    std::unique_ptr<CExitSignals> m_signals;
    std::unique_ptr<CDataFolderLock> m_dataLock;
    std::unique_ptr<CShowRequestListener> m_showRequests;
    std::unique_ptr<CSyncScheduler> m_sync;
    QStringList m_trace;
    bool m_started = false;
    bool m_handedOver = false;
    bool m_exited = false;
    bool m_exitRequested = false;
    bool m_exitBySignal = false;
    bool m_dataReadOnly = false;  // told at start
};
