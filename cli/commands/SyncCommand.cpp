// sync: two-way sync of the calendar with CalDAV calendars, under the data folder's lock. With
// --url, --user and --password-file it syncs that calendar and remembers the account (the
// password file's path, never the password); without them, every remembered account, each
// reading its password from the file it was given with. A pass that fails, or that the deletion
// guard stops, leaves the calendar as it was.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BackupFile.h"
#include "CalDavClient.h"
#include "Clock.h"
#include "CommandTable.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "HttpClient.h"
#include "ICalendarFile.h"
#include "IcsHelper.h"
#include "JsonOutput.h"
#include "SyncAccounts.h"
#include "SyncPass.h"
#include "SyncState.h"
#include "WriteSession.h"

namespace Cli {

namespace {

// The password: the file's text without one trailing newline.
bool ReadPassword(const std::string& path, std::string& password, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        err << "orlenta-cli: sync: cannot read the password file " << path << '\n';
        return false;
    }
    password = text.str();
    if (!password.empty() && password.back() == '\n') password.pop_back();
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return true;
}

struct Totals {
    CSyncReport sum;
};

// One account's pass; false after saying why on err. synced: the collections synced in this run
// so far, which another spelling of one of them does not sync again.
bool SyncOne(CSyncAccount account, CEventList& events, CEventTypeList& types, CSyncState& state, CSyncOptions options,
             std::set<std::string>& synced, Totals& totals, std::ostream& out, std::ostream& err) {
    std::string password;
    if (!ReadPassword(account.passwordFile, password, err)) return false;
    CHttpClient http(CHttpCredentials{account.user, password});
    CCalDavClient client(http);
    std::string collection, why;
    std::vector<std::string> choices;
    if (!SyncAccounts::CollectionOf(client, account.collectionUrl, collection, why, &choices)) {
        err << "orlenta-cli: sync: " << why;
        if (!choices.empty()) {
            err << "; give one of them with --url:";
            for (const std::string& c : choices) err << "\n  " << c;
        }
        err << '\n';
        return false;
    }
    std::vector<CSyncAccount> stored;
    if (!state.Accounts(stored)) {
        err << "orlenta-cli: sync: " << state.Error() << '\n';
        return false;
    }
    // Stored under the collection found: the account given by its server's URL, or its
    // collection's spelled otherwise, is still the one account.
    const std::string former = account.collectionUrl;
    if (const CSyncAccount* known = SyncAccounts::StoredFor(stored, collection)) {
        const CSyncAccount given = account;
        account = *known;
        account.user = given.user;
        account.passwordFile = given.passwordFile;
    } else {
        account.collectionUrl = collection;
    }
    if (!synced.insert(account.collectionUrl).second) {
        // The same calendar remembered twice: once is enough.
        if (former != account.collectionUrl && !options.dryRun && !state.Remove(former)) {
            err << "orlenta-cli: sync: " << state.Error() << '\n';
            return false;
        }
        return true;
    }
    options.takesNew = stored.empty() || stored.front().collectionUrl == former ||
                       stored.front().collectionUrl == account.collectionUrl;
    if (!SyncAccounts::KeptElsewhere(state, stored, {account.collectionUrl, former}, options.keptElsewhere, why)) {
        err << "orlenta-cli: sync: " << why << '\n';
        return false;
    }
    std::vector<CSyncItem> items;
    if (!state.Items(account.collectionUrl, items) || (items.empty() && !state.Items(former, items))) {
        err << "orlenta-cli: sync: " << state.Error() << '\n';
        return false;
    }
    if (items.empty() && events.GetCount() > 0 && !options.dryRun) {
        const std::string backup = CBackupFile::BeforeFirstSyncPath();
        if (!CBackupFile::Write(backup, types, events).Ok()) {
            err << "orlenta-cli: sync: the backup before the first sync could not be written: " << backup << '\n';
            return false;
        }
        out << "backup of the calendar before its first sync: " << backup << '\n';
    }

    CSyncPass pass(client, events, ICalendarFile::OptionsFor(types, Clock::Now()));
    CSyncReport report;
    if (!pass.Run(account, items, options, report)) {
        err << "orlenta-cli: sync: " << account.collectionUrl << ": " << report.reason << '\n';
        return false;
    }
    if (!options.dryRun) {
        // The events first, then the state: a state that ran ahead of the events file would
        // take the old events for local changes.
        if (!events.SaveFile()) return false;
        if (!state.Save(account, items, former)) {
            err << "orlenta-cli: sync: the sync state could not be saved: " << state.Error() << '\n';
            return false;
        }
    }
    for (const std::string& name : report.conflictNames) {
        out << "conflict: \"" << name << "\" was changed on both sides: the server's version is kept on it, yours as \""
            << name << " (conflict copy)\"\n";
    }
    totals.sum.sent += report.sent;
    totals.sum.received += report.received;
    totals.sum.deleted += report.deleted;
    totals.sum.conflicts += report.conflicts;
    return true;
}

}  // namespace

int RunSync(const Invocation& how) {
    const OptionSet& o = how.options;
    const bool named = o.Given("--url") || o.Given("--user") || o.Given("--password-file");
    if (named && !(o.Given("--url") && o.Given("--user") && o.Given("--password-file"))) {
        how.err << "orlenta-cli: sync: --url, --user and --password-file go together\n";
        return kBadArguments;
    }
    if (!FolderToWrite(how.global, how.err)) return kFailed;
    CWriteSession session;
    if (!session.Begin(how.err)) return kFailed;
    const bool dryRun = o.Flag("--dry-run");
    // A dry run writes nothing at all: a new calendar stays without its files.
    if (!dryRun && IsFirstRun() && !WriteFirstRunFiles()) return kFailed;
    CEventList* events = session.Events(how.err);
    CEventTypeList* types = events ? session.Types(how.err) : nullptr;
    if (!types) return kFailed;
    CSyncState state;
    if (!state.Open(DataFolder::FilePath(CEventList::kFileName), !dryRun)) {
        how.err << "orlenta-cli: sync: the sync state cannot be opened: " << state.Error() << '\n';
        return kFailed;
    }

    std::vector<CSyncAccount> accounts;
    if (named) {
        // Remembered by its full path: a later sync may run from another folder.
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::absolute(o.Text("--password-file"), ec);
        accounts.push_back({o.Text("--url"), o.Text("--user"), ec ? o.Text("--password-file") : file.string(), {}, {}});
    } else if (!state.Accounts(accounts)) {
        how.err << "orlenta-cli: sync: " << state.Error() << '\n';
        return kFailed;
    } else if (accounts.empty()) {
        how.err << "orlenta-cli: sync: no calendar account yet: give --url, --user and --password-file once\n";
        return kFailed;
    }

    CSyncOptions options;
    options.dryRun = dryRun;
    options.allowDeletions = o.Flag("--allow-deletions");
    Totals totals;
    std::set<std::string> synced;
    bool ok = true;
    for (const CSyncAccount& account : accounts) {
        ok = SyncOne(account, *events, *types, state, options, synced, totals, how.out, how.err) && ok;
        if (!ok) break;  // the calendar in memory may hold a failed pass's changes: never saved
    }
    if (!ok) return kFailed;
    const CSyncReport& r = totals.sum;
    if (o.Flag("--json")) {
        Json j;
        j["sent"] = r.sent;
        j["received"] = r.received;
        j["deleted"] = r.deleted;
        j["conflicts"] = r.conflicts;
        if (options.dryRun) j["dry_run"] = true;
        PrintJson(how.out, j);
    } else {
        how.out << (options.dryRun ? "dry run, would have: " : "") << "sent " << r.sent << ", received " << r.received
                << ", deleted " << r.deleted << ", conflicts " << r.conflicts << '\n';
    }
    return kOk;
}

}  // namespace Cli
