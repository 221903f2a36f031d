#pragma once
// The application object: makes sure one copy runs, prepares the process-wide state, creates the
// clock window for the whole run, and saves and frees everything in a fixed order at the end. It
// also offers the services used all over the program (calendar window, sound, help, About).

#include <QObject>
#include <QStringList>
#include <memory>

#include "CheckerThread.h"

class CClockWnd;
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
    // The clock window's destruction, then the exit sequence; runs once.
    void ExitInstance();

    CClockWnd* ClockWindow() const { return m_clock.get(); }
    // The steps of start-up and exit in the order they ran, for tests and diagnostics.
    const QStringList& Trace() const { return m_trace; }

    // Services.
    void OpenCalendarWindow();
    void OpenOptions();
    void OpenTypeListDialog();
    void ShowHelp();
    void ShowAbout();

signals:
    // The exit sequence is done; the event loop may end.
    void finished();

private:
    void SetUpFirstRun();
    void OnExitRequested();
    void OnCommitData();

    CCheckerThread::Timing m_checkerTiming;
    bool m_checkSingleInstance;
    std::unique_ptr<CClockWnd> m_clock;
    std::unique_ptr<CExitSignals> m_signals;
    QStringList m_trace;
    bool m_started = false;
    bool m_exited = false;
};

// The application object while it exists.
COrlentaApp* GetApp();
