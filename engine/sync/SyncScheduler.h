#pragma once
// When the program syncs the calendar with its CalDAV accounts: once at start, every few
// minutes, and a short while after a local change. A pass talks to the servers on a worker
// thread, so the user interface never waits for the network; the event list's own lock guards
// the list meanwhile. The save of the events file, then of the sync state, happens back on the
// GUI thread, in that order, and only after a pass that succeeded; after one that failed, the list
// in memory is put back as it was. One pass at a time: a change
// or tick during a pass asks for another one after it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "HttpClient.h"
#include "SyncState.h"

class CEventJournal;
class CEventList;
class CEventTypeList;

class CSyncScheduler : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Saves the events file (the services' SaveEvents without the change it stands for).
        std::function<bool()> saveEvents;
        // The password of an account, false when there is none to be had (why in the text).
        std::function<bool(const CSyncAccount& account, std::string& password, std::string& why)> password;
        // Keeps the password of an account stored under a new URL, which the password is found
        // by from then on (when it is not read from a file); the desktop keyring's by default.
        std::function<bool(const CSyncAccount& account, const std::string& password, std::string& why)> keepPassword;
        // How the passes' HTTP goes (time limits, trusted certificates, a look at each request).
        CHttpOptions http;
    };

    static constexpr int kDefaultMinutes = 15;
    static constexpr int kAfterChangeMs = 10000;

    CSyncScheduler(CEventList& events, CEventTypeList& types, Hooks hooks, QObject* parent = nullptr);
    // Waits for a running pass: its thread must not outlive the lists.
    ~CSyncScheduler() override;
    CSyncScheduler(const CSyncScheduler&) = delete;
    CSyncScheduler& operator=(const CSyncScheduler&) = delete;

    // A pass now, then every minutes; 0: only now and after local changes.
    void Start(int minutes = kDefaultMinutes);
    void SetInterval(int minutes);
    // The calendar changed here: a pass after delayMs, counted anew from each change.
    void LocalChange(int delayMs = kAfterChangeMs);
    // A pass now, or right after the running one.
    void RunNow();

    bool IsRunning() const { return m_running; }
    // The minutes between the timed passes; 0 when only start and changes bring one.
    int IntervalMinutes() const { return m_tick.isActive() ? m_tick.interval() / 60000 : 0; }
    // "sent N, received N, deleted N, conflicts N", or why the last pass failed; empty before
    // the first pass and while there is no account.
    QString LastResult() const { return m_lastResult; }
    // The names of the events that passes kept twice since the last call, each once.
    QStringList TakeNewConflicts();

    // The program's scheduler, for the windows that show its result (null in other processes).
    static CSyncScheduler* Program();
    static void SetProgram(CSyncScheduler* scheduler);

    // The password kept for the account: in its password file when it names one (as
    // orlenta-cli sync leaves it), else in the desktop keyring.
    static bool StoredPassword(const CSyncAccount& account, std::string& password, std::string& why);
    // The password read from the account's password file, without one trailing newline.
    static bool PasswordFromFile(const CSyncAccount& account, std::string& password, std::string& why);

signals:
    void Started();
    // A pass ended: its result as LastResult() says it; eventsCameIn when the list changed.
    void Finished(const QString& result, bool ok, bool eventsCameIn);

private:
    struct Outcome;
    void Finish();
    void Work(Outcome* outcome);
    void Passes(Outcome* outcome, CEventJournal& journal);

    CEventList& m_events;
    CEventTypeList& m_types;
    Hooks m_hooks;
    QTimer m_tick;
    QTimer m_afterChange;
    std::unique_ptr<Outcome> m_outcome;  // the running pass's
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    bool m_again = false;
    QString m_lastResult;
    QStringList m_newConflicts;
};
