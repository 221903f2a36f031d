/*
 * Syncs the stored accounts on a worker thread and stores the outcome on the scheduler's own. The
 * two timers and direct calls meet in RunNow(), which lets one run go at a time; Work() and
 * Passes() fill an Outcome, and a queued Finish() saves and reports it. Joining the thread hands
 * the outcome over, so it needs no lock. A run counts as a whole: the first failing account ends
 * it, and neither events nor sync state are then saved.
 */
#include "SyncScheduler.h"

#include <QMetaObject>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "AccountPasswords.h"
#include "BackupFile.h"
#include "CalDavClient.h"
#include "Clock.h"
#include "DataFolder.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "HttpClient.h"
#include "ICalendarFile.h"
#include "SyncAccounts.h"
#include "SyncPass.h"
#include "UiStrings.h"

// Written by the worker, read by Finish() after the join. When ok is false, toStore may still hold
// passes that finished before the failure; they are not stored.
struct CSyncScheduler::Outcome {
    struct Synced {
        CSyncAccount account;
        std::vector<CSyncItem> items;
        std::string formerUrl;  // what the account was stored under before
    };
    std::vector<Synced> toStore;
    std::vector<std::string> toRemove;
    CSyncReport sum;
    size_t accounts = 0;
    bool ok = true;
    std::string why;
    bool rolledBack = false;  // the passes' changes to the list taken back
};

namespace {
CSyncScheduler* g_program = nullptr;
}

CSyncScheduler* CSyncScheduler::Program() { return g_program; }

void CSyncScheduler::SetProgram(CSyncScheduler* scheduler) { g_program = scheduler; }

CSyncScheduler::CSyncScheduler(CEventList& events, CEventTypeList& types, Hooks hooks, QObject* parent)
    : QObject(parent), m_events(events), m_types(types), m_hooks(std::move(hooks)) {
    // Hooks left empty get their defaults. password and keepPassword are called on the worker
    // thread, saveEvents on the scheduler's own.
    if (!m_hooks.password) m_hooks.password = &CSyncScheduler::StoredPassword;
    if (!m_hooks.keepPassword) m_hooks.keepPassword = &AccountPasswords::Store;
    m_afterChange.setSingleShot(true);
    connect(&m_tick, &QTimer::timeout, this, &CSyncScheduler::RunNow);
    connect(&m_afterChange, &QTimer::timeout, this, &CSyncScheduler::RunNow);
}

CSyncScheduler::~CSyncScheduler() {
    if (g_program == this) g_program = nullptr;
    // Waits for a run still going, as the worker uses this object. A Finish() still queued is
    // dropped with the object.
    if (m_thread.joinable()) m_thread.join();
}

void CSyncScheduler::Start(int minutes) {
    SetInterval(minutes);
    RunNow();
}

void CSyncScheduler::SetInterval(int minutes) {
    if (minutes <= 0) {
        m_tick.stop();
        return;
    }
    m_tick.start(minutes * 60 * 1000);
}

// Starting the timer again moves its deadline, so a burst of changes gives one run: with a delay
// of 5000, changes at 0 s and 3 s lead to a run at 8 s.
void CSyncScheduler::LocalChange(int delayMs) { m_afterChange.start(std::max(0, delayMs)); }

void CSyncScheduler::RunNow() {
    if (m_running) {
        // However many requests come during a run, they leave one flag and so one further run,
        // which Finish() starts.
        m_again = true;
        return;
    }
    if (m_thread.joinable()) m_thread.join();
    m_again = false;
    m_running = true;
    emit Started();
    m_outcome = std::make_unique<Outcome>();
    Outcome* outcome = m_outcome.get();
    m_thread = std::thread([this, outcome] {
        Work(outcome);
        QMetaObject::invokeMethod(
            this, [this] { Finish(); }, Qt::QueuedConnection);
    });
}

QStringList CSyncScheduler::TakeNewConflicts() {
    QStringList names;
    names.swap(m_newConflicts);
    return names;
}

bool CSyncScheduler::StoredPassword(const CSyncAccount& account, std::string& password, std::string& why) {
    if (account.passwordFile.empty()) return AccountPasswords::Read(account, password, why);
    return PasswordFromFile(account, password, why);
}

bool CSyncScheduler::PasswordFromFile(const CSyncAccount& account, std::string& password, std::string& why) {
    std::ifstream in(account.passwordFile, std::ios::binary);
    std::ostringstream text;
    // An empty file fails here too, since streaming no characters sets the fail bit.
    if (!in || !(text << in.rdbuf())) {
        why = "cannot read the password file " + account.passwordFile;
        return false;
    }
    password = text.str();
    // At most one line end is taken off: "pw\r\n" gives "pw", but "pw\n\n" gives "pw\n". Blanks
    // stay part of the password.
    if (!password.empty() && password.back() == '\n') password.pop_back();
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return true;
}

// On the worker: the network and the list in memory, never a file but the first sync's backup.
// Nothing is saved after a failure, so the list in memory goes back to what the files hold:
// the passes of the accounts before the one that failed are taken back too.
void CSyncScheduler::Work(Outcome* outcome) {
    CEventJournal journal;
    Passes(outcome, journal);
    if (!outcome->ok && !journal.Empty()) {
        journal.RollBack(m_events);
        outcome->rolledBack = true;
    }
}

void CSyncScheduler::Passes(Outcome* outcome, CEventJournal& journal) {
    // Read only: a calendar without accounts gets no sync state from merely being looked at.
    CSyncState state;
    if (!state.Open(DataFolder::FilePath(CEventList::kFileName), false)) {
        outcome->ok = false;
        outcome->why = "the sync state cannot be opened: " + state.Error();
        return;
    }
    std::vector<CSyncAccount> accounts;
    if (!state.Accounts(accounts)) {
        outcome->ok = false;
        outcome->why = state.Error();
        return;
    }
    outcome->accounts = accounts.size();
    // A copy, since the loop rewrites URL and tokens while accounts must keep the stored spellings
    // for later comparisons.
    for (CSyncAccount account : accounts) {
        std::string password;
        std::string why;
        if (!m_hooks.password(account, password, why)) {
            outcome->ok = false;
            outcome->why = why;
            return;
        }
        CHttpClient http(CHttpCredentials{account.user, password}, m_hooks.http);
        CCalDavClient client(http);
        std::string collection;
        if (!SyncAccounts::CollectionOf(client, account.collectionUrl, collection, why)) {
            outcome->ok = false;
            outcome->why = why;
            return;
        }
        // Stored under the collection found: an account given by its server's URL, or by its
        // collection's spelled otherwise, is still the one account, synced once.
        const std::string former = account.collectionUrl;
        if (const CSyncAccount* known = SyncAccounts::StoredFor(accounts, collection)) {
            account.collectionUrl = known->collectionUrl;
            // The token and ctag belong to the record whose URL is taken over. Its items are read
            // under that URL below, so the three stay together.
            if (known->collectionUrl != former) {
                account.syncToken = known->syncToken;
                account.ctag = known->ctag;
            }
        } else {
            account.collectionUrl = collection;
        }
        bool again = false;
        for (const Outcome::Synced& done : outcome->toStore)
            again = again || done.account.collectionUrl == account.collectionUrl;
        // Take one calendar stored as S, the server's URL, and as C, its collection. If C was
        // synced first, S now resolves to C and S is removed. If S came first, it was synced as C,
        // and C's own record, its URL unchanged, is not removed.
        if (again) {
            // The same calendar remembered twice: once is enough.
            if (account.collectionUrl != former) outcome->toRemove.push_back(former);
            continue;
        }
        // The default hooks find a keyring password by user and URL, so a changed URL needs it
        // kept again, or the next run would not find it. A password file does not depend on the
        // URL.
        if (account.collectionUrl != former && account.passwordFile.empty() &&
            !m_hooks.keepPassword(account, password, why)) {
            outcome->ok = false;
            outcome->why = why;
            return;
        }
        CSyncOptions options;
        // True for the account at the head of the stored list. former is compared because
        // account.collectionUrl may have been rewritten above.
        options.takesNew = accounts.front().collectionUrl == former;
        std::set<std::string> mine = {account.collectionUrl, former};
        // Earlier passes of this run are not in the state yet, as Finish() writes it, so their
        // uids come from memory and their URLs, old and new, join mine.
        for (const Outcome::Synced& done : outcome->toStore) {
            mine.insert(done.account.collectionUrl);
            mine.insert(done.formerUrl);
            for (const CSyncItem& item : done.items) options.keptElsewhere.insert(item.uid);
        }
        if (!SyncAccounts::KeptElsewhere(state, accounts, mine, options.keptElsewhere, why)) {
            outcome->ok = false;
            outcome->why = why;
            return;
        }
        std::vector<CSyncItem> items;
        if (!state.Items(account.collectionUrl, items) || (items.empty() && !state.Items(former, items))) {
            outcome->ok = false;
            outcome->why = state.Error();
            return;
        }
        // Having no stored items is taken as a first sync. The backup is written before the pass
        // can touch the list, and a failed backup ends the run.
        if (items.empty() && m_events.GetCount() > 0) {
            const std::string backup = CBackupFile::BeforeFirstSyncPath();
            if (!CBackupFile::Write(backup, m_types, m_events).Ok()) {
                outcome->ok = false;
                outcome->why = "the backup before the first sync could not be written: " + backup;
                return;
            }
        }
        CSyncPass pass(client, m_events, ICalendarFile::OptionsFor(m_types, Clock::Now()), &journal);
        CSyncReport report;
        if (!pass.Run(account, items, options, report)) {
            outcome->ok = false;
            outcome->why = account.collectionUrl + ": " + report.reason;
            return;
        }
        outcome->sum.sent += report.sent;
        outcome->sum.received += report.received;
        outcome->sum.deleted += report.deleted;
        outcome->sum.conflicts += report.conflicts;
        outcome->sum.conflictNames.insert(outcome->sum.conflictNames.end(), report.conflictNames.begin(),
                                          report.conflictNames.end());
        outcome->toStore.push_back({std::move(account), std::move(items), former});
    }
}

// On the GUI thread: the events file first, then the state, as a state that ran ahead of the
// events file would take the old events for local changes.
void CSyncScheduler::Finish() {
    if (m_thread.joinable()) m_thread.join();
    const std::unique_ptr<Outcome> outcome = std::move(m_outcome);
    bool ok = outcome->ok;
    QString why = QString::fromStdString(outcome->why);
    // A pass taken back may have been seen half done.
    const bool cameIn =
        outcome->rolledBack || outcome->sum.received > 0 || outcome->sum.deleted > 0 || outcome->sum.conflicts > 0;
    if (ok && !outcome->toStore.empty()) {
        if (m_hooks.saveEvents && !m_hooks.saveEvents()) {
            ok = false;
            why = UiStrings::Load(IDS_SYNC_EVENTS_NOT_SAVED);
        } else {
            CSyncState state;
            ok = state.Open(DataFolder::FilePath(CEventList::kFileName), true);
            // The first failure stops this loop and the removals after it, and state.Error() then
            // gives the reason.
            for (size_t i = 0; ok && i < outcome->toStore.size(); ++i) {
                const Outcome::Synced& done = outcome->toStore[i];
                ok = state.Save(done.account, done.items, done.formerUrl);
            }
            for (size_t i = 0; ok && i < outcome->toRemove.size(); ++i) ok = state.Remove(outcome->toRemove[i]);
            if (!ok) why = UiStrings::Load(IDS_SYNC_STATE_NOT_SAVED).arg(QString::fromStdString(state.Error()));
        }
    }
    const CSyncReport& r = outcome->sum;
    // Without accounts there is nothing to tell.
    m_lastResult = ok && outcome->accounts == 0 ? QString()
                   : ok ? UiStrings::Load(IDS_SYNC_RESULT).arg(r.sent).arg(r.received).arg(r.deleted).arg(r.conflicts)
                        : UiStrings::Load(IDS_SYNC_FAILED).arg(why);
    if (ok) {
        for (const std::string& name : r.conflictNames) m_newConflicts << QString::fromStdString(name);
    }
    // Cleared before the signal, so that a slot calling RunNow() starts a run at once. That call
    // also clears m_again, so the check below adds no second run.
    m_running = false;
    emit Finished(m_lastResult, ok, cameIn);
    if (m_again) RunNow();
}
