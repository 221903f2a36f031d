// orlenta-cli sync as a user runs it, against Radicale: two data folders and the test as a third
// client.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CalDavClient.h"
#include "DavServers.h"
#include "SyncState.h"

namespace {

namespace fs = std::filesystem;

// What one run of the command left behind. The status stays -1 unless the shell ended by a normal
// exit; out and err hold everything the run printed.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as bytes, so two results can be compared exactly. A file that cannot be
// opened gives an empty string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SyncCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp before the folder is made and the test body does not run, but
        // TearDown still does, with m_root empty.
        if (!DavServers::Find("radicale", m_server)) GTEST_SKIP() << "radicale is not installed";
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/orlenta-sync-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // a and b are the two data folders; config is shared by both, so whatever tells the two
        // apart has to come from the data folder.
        for (const char* d : {"a", "b", "config"}) fs::create_directories(m_root / d);
        std::ofstream(m_root / "password") << DavServers::Account().password << '\n';
        std::ofstream(m_root / "wrong") << "not the password\n";
        m_http = std::make_unique<CHttpClient>(DavServers::Account());
        m_other = std::make_unique<CCalDavClient>(*m_http);
        // The trailing slash lets an item's URL be made by appending its file name.
        m_calendar = m_server.homeUrl + DavServers::UniqueName("cli") + "/";
        ASSERT_TRUE(m_other->MakeCalendar(m_calendar, "CLI sync").Ok());
    }
    void TearDown() override {
        // With the error_code overload a failed removal does not throw out of TearDown. The
        // calendar stays on the server, where its unique name keeps it apart from other tests.
        std::error_code ec;
        if (!m_root.empty()) fs::remove_all(m_root, ec);
    }

    // orlenta-cli with args on the data folder named folder.
    Result Cli(const std::string& folder, const std::vector<std::string>& args) {
        // env sets both variables for this one command and leaves the test's own environment
        // alone. Paths and arguments stand in single quotes, so spaces such as in "2027-03-02
        // 10:00" survive the shell, but an argument must not contain a single quote itself.
        std::string command = "env ORLENTA_DATA_DIR='" + (m_root / folder).string() + "' XDG_CONFIG_HOME='" +
                              (m_root / "config").string() + "' '" ORLENTA_CLI_PATH "'";
        for (const std::string& a : args) command += " '" + a + "'";
        const fs::path out = m_root / "out.txt", err = m_root / "err.txt";
        // Each run writes over the same two files, which is why their text is read into the Result
        // before Cli returns.
        command += " >'" + out.string() + "' 2>'" + err.string() + "'";
        // system returns a wait status, not the exit code, so it has to be unpacked before it can
        // be compared with 0 or 1.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }
    // Syncs with the account spelled out in full. passwordFile is the name of a file in m_root,
    // "password" or "wrong", and the options in more go after the account's.
    Result Sync(const std::string& folder, const std::string& passwordFile, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"sync",
                                         "--url",
                                         m_calendar,
                                         "--user",
                                         DavServers::Account().user,
                                         "--password-file",
                                         (m_root / passwordFile).string()};
        args.insert(args.end(), more.begin(), more.end());
        return Cli(folder, args);
    }
    // Like Sync, but with a URL of the caller's choice, for a second calendar or another spelling
    // of the first; the password is the right one.
    Result SyncWith(const std::string& folder, const std::string& url) {
        return Cli(folder, {"sync", "--url", url, "--user", DavServers::Account().user, "--password-file",
                            (m_root / "password").string()});
    }
    // The events' names in calendar, as the other client finds them there.
    std::multiset<std::string> OnServer(const std::string& calendar) {
        std::vector<std::string> urls;
        for (const CItemVersion& v : m_other->ListVersions(calendar).value) urls.push_back(v.url);
        // A multiset, so that an event uploaded twice shows up twice instead of vanishing into one
        // name.
        std::multiset<std::string> names;
        for (const CCalendarItem& item : m_other->Fetch(calendar, urls).value.items) {
            // The leading newline ties the match to the start of a line, so a property whose name
            // merely ends in SUMMARY does not count. "\nSUMMARY:" is 9 characters long, hence the
            // 9 below, and the name runs up to the next CR or LF.
            const size_t at = item.data.find("\nSUMMARY:");
            if (at == std::string::npos) continue;
            const size_t from = at + 9;
            names.insert(item.data.substr(from, item.data.find_first_of("\r\n", from) - from));
        }
        return names;
    }
    // The names of the events in folder.
    std::multiset<std::string> Here(const std::string& folder) {
        std::multiset<std::string> names;
        std::istringstream lines(Cli(folder, {"list", "--json"}).out);
        for (std::string line; std::getline(lines, line);) {
            // Takes at most one event from each line of the listing. The searched text "name":" is
            // 8 characters, and the name ends at the next quote, so the tests' names must not
            // contain one.
            const size_t at = line.find("\"name\":\"");
            if (at != std::string::npos) names.insert(line.substr(at + 8, line.find('"', at + 8) - at - 8));
        }
        return names;
    }
    // Finds the id by the event's full name, closing quote included, so "From B" does not match
    // "From B edited". With two events of one name the first listed wins; with none the result is
    // empty.
    std::string IdOf(const std::string& folder, const std::string& name) {
        std::istringstream lines(Cli(folder, {"list", "--json"}).out);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("\"name\":\"" + name + "\"") == std::string::npos) continue;
            // "id": is 5 characters long; the id is the run of digits right after it.
            const size_t at = line.find("\"id\":") + 5;
            return line.substr(at, line.find_first_not_of("0123456789", at) - at);
        }
        return {};
    }
    // Reads the remembered accounts straight from the folder's Evnt.est, without going through the
    // command. The checks are EXPECT because ASSERT can only be used in a function that returns
    // void.
    std::vector<CSyncAccount> Accounts(const std::string& folder) {
        CSyncState state;
        std::vector<CSyncAccount> accounts;
        EXPECT_TRUE(state.Open((m_root / folder / "Evnt.est").string(), false)) << state.Error();
        EXPECT_TRUE(state.Accounts(accounts)) << state.Error();
        return accounts;
    }
    // Deletes the first event of that name as the other client. It returns void so that ASSERT and
    // FAIL can be used; they end this function, not the test that called it.
    void RemoveThere(const std::string& calendar, const std::string& name) {
        const auto listing = m_other->ListVersions(calendar);
        for (const CItemVersion& v : listing.value) {
            const auto got = m_other->Fetch(calendar, {v.url});
            const std::string text = got.value.items.empty() ? std::string() : got.value.items.front().data;
            const size_t at = text.find("\nSUMMARY:" + name);
            // The name must be followed by the end of the line, or removing "From B" could hit
            // "From B edited". If the text ends right after the name, the index equals its size,
            // which a const string answers with a null character.
            if (at != std::string::npos && (text[at + 9 + name.size()] == '\r' || text[at + 9 + name.size()] == '\n')) {
                ASSERT_TRUE(m_other->Delete(v.url, v.etag).Ok());
                return;
            }
        }
        FAIL() << name << " is not in " << calendar;
    }
    // The last line without its newline: in "a\nbc\n" end is 3 and start is 1, which gives "bc". A
    // single line has no earlier newline and starts at 0, and an empty text gives an empty string
    // because npos + 1 wraps to 0.
    static std::string LastLine(const std::string& text) {
        const size_t end = text.find_last_not_of('\n');
        const size_t start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1,
                           end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

    CDavServer m_server;
    // Empty until SetUp has made the folder; TearDown relies on that to know whether there is
    // anything to remove.
    fs::path m_root;
    std::unique_ptr<CHttpClient> m_http;
    // Built on *m_http and declared after it, so it is destroyed first.
    std::unique_ptr<CCalDavClient> m_other;
    std::string m_calendar;
};

TEST_F(SyncCommandTest, SyncsTwoFoldersAndRemembersTheAccountWithoutThePassword) {
    ASSERT_EQ(Cli("a", {"add", "--name", "Dentist", "--start", "2027-03-02 10:00"}).status, 0);
    ASSERT_EQ(Cli("a", {"add", "--name", "Stretch", "--start", "2027-03-01 07:00", "--daily", "1"}).status, 0);

    const Result first = Sync("a", "password");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("backup of the calendar before its first sync: "), std::string::npos) << first.out;
    // Only the last line is compared, because the line about the backup comes before the counts.
    EXPECT_EQ(LastLine(first.out), "sent 2, received 0, deleted 0, conflicts 0");

    // The other folder: a dry run first, which writes nothing at all.
    const Result dry = Sync("b", "password", {"--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(LastLine(dry.out), "dry run, would have: sent 0, received 2, deleted 0, conflicts 0");
    EXPECT_FALSE(fs::exists(m_root / "b" / "Evnt.est"));
    EXPECT_FALSE(fs::exists(m_root / "b" / "Orlenta.db"));
    const Result down = Sync("b", "password", {"--json"});
    EXPECT_EQ(down.status, 0) << down.err;
    // Here the whole output is compared: with --json nothing may be printed around the one object,
    // not even on a first sync.
    EXPECT_EQ(down.out, "{\"sent\":0,\"received\":2,\"deleted\":0,\"conflicts\":0}\n");

    // Remembered: no options, and the password comes from the file named then.
    ASSERT_EQ(Cli("b", {"delete", "1"}).status, 0);
    const Result again = Cli("b", {"sync"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(LastLine(again.out), "sent 0, received 0, deleted 1, conflicts 0");
    // The deletion made in b reached the server with the sync before this one, so a now finds it
    // there and deletes its own copy. Swapping the two syncs would change both counts.
    EXPECT_EQ(LastLine(Cli("a", {"sync"}).out), "sent 0, received 0, deleted 1, conflicts 0");
    EXPECT_EQ(Cli("a", {"list", "--json"}).out, Cli("b", {"list", "--json"}).out);

    const std::string password = DavServers::Account().password;
    for (const Result* r : {&first, &dry, &down, &again}) {
        EXPECT_EQ(r->out.find(password), std::string::npos);
        EXPECT_EQ(r->err.find(password), std::string::npos);
    }
    EXPECT_EQ(Slurp(m_root / "a" / "Orlenta.db").find(password), std::string::npos);
}

TEST_F(SyncCommandTest, AFailedOrStoppedSyncChangesNothingAndSaysHowToGoOn) {
    for (int i = 1; i <= 7; ++i) {
        // The day is "0" plus one digit, so the loop must stay below 10 events.
        ASSERT_EQ(Cli("a", {"add", "--name", "Event " + std::to_string(i), "--start",
                            "2027-03-0" + std::to_string(i) + " 10:00"})
                      .status,
                  0);
    }
    ASSERT_EQ(Sync("a", "password").status, 0);
    // Taken after the good sync and before both failures; the comparison further down shows that
    // neither of them touched the event file by a single byte.
    const std::string events = Slurp(m_root / "a" / "Evnt.est");

    const Result refused = Sync("a", "wrong");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("orlenta-cli: sync: "), std::string::npos) << refused.err;

    // Emptied behind our back: the guard stops and names the option that goes on.
    const auto listing = m_other->ListVersions(m_calendar);
    for (const CItemVersion& v : listing.value) ASSERT_TRUE(m_other->Delete(v.url, v.etag).Ok());
    // Run without options, so it also shows that the refused sync did not replace the remembered
    // password file. With "wrong" remembered, the server would refuse this pass before the guard
    // had anything to name.
    const Result stopped = Cli("a", {"sync"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find("--allow-deletions"), std::string::npos) << stopped.err;
    EXPECT_EQ(Slurp(m_root / "a" / "Evnt.est"), events);

    const Result allowed = Cli("a", {"sync", "--allow-deletions"});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    EXPECT_EQ(LastLine(allowed.out), "sent 0, received 0, deleted 7, conflicts 0");
}

TEST_F(SyncCommandTest, TwoAccountsShareTheCalendarEachSyncingItsOwnEvents) {
    const std::string second = m_server.homeUrl + DavServers::UniqueName("cli-second") + "/";
    ASSERT_TRUE(m_other->MakeCalendar(second, "CLI sync, the second account").Ok());
    // The event is put there by the other client before the account is added, so that the first
    // sync of the second account has something to receive.
    ASSERT_TRUE(m_other
                    ->Put(second + "b.ics",
                          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another client//EN\r\nBEGIN:VEVENT\r\n"
                          "UID:b-" +
                              DavServers::UniqueName("event") +
                              "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270310T090000Z\r\n"
                              "DTEND:20270310T100000Z\r\nSUMMARY:From B\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                          std::nullopt)
                    .Ok());
    ASSERT_EQ(Cli("a", {"add", "--name", "Mine", "--start", "2027-03-02 10:00"}).status, 0);
    ASSERT_EQ(Sync("a", "password").status, 0);

    // The second account brings its event and takes none of the first one's.
    const Result added = SyncWith("a", second);
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(LastLine(added.out), "sent 0, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(Here("a"), (std::multiset<std::string>{"From B", "Mine"}));
    EXPECT_EQ(OnServer(m_calendar), std::multiset<std::string>{"Mine"});
    EXPECT_EQ(OnServer(second), std::multiset<std::string>{"From B"});

    // One change and what both calendars must hold after a single sync. The steps run in order on
    // the same data, so each one's expected names build on those of the step before.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::multiset<std::string> first, second;
    } steps[] = {
        {"an event made here goes to the first account only",
         [&] {
             // A failing ASSERT in a lambda leaves only the lambda; the loop goes on to the sync
             // and the checks.
             ASSERT_EQ(Cli("a", {"add", "--name", "New here", "--start", "2027-03-04 10:00"}).status, 0);
         },
         {"Mine", "New here"},
         {"From B"}},
        {"a deletion in the first account deletes in no other",
         [&] { RemoveThere(m_calendar, "Mine"); },
         {"New here"},
         {"From B"}},
        {"an edit of the second account's event goes there",
         [&] {
             // The id is looked up when the step runs, not when the table is built, since earlier
             // syncs may have changed the list.
             ASSERT_EQ(Cli("a", {"edit", IdOf("a", "From B"), "--name", "From B edited"}).status, 0);
         },
         {"New here"},
         {"From B edited"}},
        {"a deletion here goes to the account of the event",
         [&] {
             ASSERT_EQ(Cli("a", {"delete", IdOf("a", "From B edited")}).status, 0);
         },
         {"New here"},
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const Result synced = Cli("a", {"sync"});
        ASSERT_EQ(synced.status, 0) << synced.err;
        EXPECT_EQ(OnServer(m_calendar), step.first);
        EXPECT_EQ(OnServer(second), step.second);
        // The folder shows the events of both accounts together, so its names must be the sum of
        // the two calendars, duplicates included.
        std::multiset<std::string> both = step.first;
        both.insert(step.second.begin(), step.second.end());
        EXPECT_EQ(Here("a"), both);
    }
    // After all the steps a further pass finds nothing to do, so no step left a change that would
    // be sent or deleted later.
    EXPECT_EQ(LastLine(Cli("a", {"sync"}).out), "sent 0, received 0, deleted 0, conflicts 0");
}

TEST_F(SyncCommandTest, AnAccountGivenByAnotherUrlOfItsCalendarKeepsItsOneState) {
    ASSERT_EQ(Cli("a", {"add", "--name", "Dentist", "--start", "2027-03-02 10:00"}).status, 0);
    ASSERT_EQ(Sync("a", "password").status, 0);
    std::vector<CSyncAccount> accounts = Accounts("a");
    ASSERT_EQ(accounts.size(), 1u);
    // A copy, because accounts is filled anew in the loop below.
    const CSyncAccount stored = accounts.front();

    const std::string withoutSlash = m_calendar.substr(0, m_calendar.size() - 1);
    // The calendar's URL starts with homeUrl, so this index is the first character of the
    // calendar's own name.
    const size_t letter = m_server.homeUrl.size();
    // Room for the percent sign, two hex digits and the terminating null: a 'c' becomes %63. The
    // cast to unsigned char keeps a negative char from printing as more than two digits.
    char encoded[4];
    std::snprintf(encoded, sizeof encoded, "%%%02X", static_cast<unsigned char>(m_calendar[letter]));
    const std::string spellings[] = {
        withoutSlash,
        m_calendar.substr(0, letter) + encoded + m_calendar.substr(letter + 1),  // a letter percent-encoded
    };
    for (const std::string& url : spellings) {
        SCOPED_TRACE(url);
        const Result again = SyncWith("a", url);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(LastLine(again.out), "sent 0, received 0, deleted 0, conflicts 0");
        // A backup is announced before a calendar's first sync, so that line here would mean the
        // other spelling had been taken for a new account.
        EXPECT_EQ(again.out.find("backup of the calendar"), std::string::npos) << again.out;
        accounts = Accounts("a");
        ASSERT_EQ(accounts.size(), 1u);
        EXPECT_EQ(accounts.front().collectionUrl, stored.collectionUrl);
    }

    // Remembered twice already, as it was typed elsewhere: synced once, and then remembered once.
    {
        // The inner block destroys state before the command opens the same file.
        CSyncState state;
        ASSERT_TRUE(state.Open((m_root / "a" / "Evnt.est").string(), true)) << state.Error();
        // The same calendar without its slash, with the fields after the password file left empty,
        // so this second entry brings nothing over from earlier syncs.
        ASSERT_TRUE(state.Save(CSyncAccount{withoutSlash, stored.user, stored.passwordFile, {}, {}}, {}));
    }
    ASSERT_EQ(Cli("a", {"add", "--name", "Haircut", "--start", "2027-03-05 10:00"}).status, 0);
    const Result all = Cli("a", {"sync"});
    EXPECT_EQ(all.status, 0) << all.err;
    // One new event and two entries for its calendar: "sent 1" shows that it went up once, not
    // once for each entry.
    EXPECT_EQ(LastLine(all.out), "sent 1, received 0, deleted 0, conflicts 0");
    accounts = Accounts("a");
    ASSERT_EQ(accounts.size(), 1u);
    // Of the two entries the one with the URL stored first remains, not the spelling saved above.
    EXPECT_EQ(accounts.front().collectionUrl, stored.collectionUrl);
    EXPECT_EQ(OnServer(m_calendar), (std::multiset<std::string>{"Dentist", "Haircut"}));
    EXPECT_EQ(Here("a"), (std::multiset<std::string>{"Dentist", "Haircut"}));
}

}  // namespace
