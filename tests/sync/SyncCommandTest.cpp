// orlenta-cli sync as a user runs it, against Radicale: two data folders and the test as a third
// client.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CalDavClient.h"
#include "DavServers.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SyncCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DavServers::Find("radicale", m_server)) GTEST_SKIP() << "radicale is not installed";
        char tmpl[] = "/tmp/orlenta-sync-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        for (const char* d : {"a", "b", "config"}) fs::create_directories(m_root / d);
        std::ofstream(m_root / "password") << DavServers::Account().password << '\n';
        std::ofstream(m_root / "wrong") << "not the password\n";
        m_http = std::make_unique<CHttpClient>(DavServers::Account());
        m_other = std::make_unique<CCalDavClient>(*m_http);
        m_calendar = m_server.homeUrl + DavServers::UniqueName("cli") + "/";
        ASSERT_TRUE(m_other->MakeCalendar(m_calendar, "CLI sync").Ok());
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_root.empty()) fs::remove_all(m_root, ec);
    }

    // orlenta-cli with args on the data folder named folder.
    Result Cli(const std::string& folder, const std::vector<std::string>& args) {
        std::string command = "env ORLENTA_DATA_DIR='" + (m_root / folder).string() + "' XDG_CONFIG_HOME='" +
                              (m_root / "config").string() + "' '" ORLENTA_CLI_PATH "'";
        for (const std::string& a : args) command += " '" + a + "'";
        const fs::path out = m_root / "out.txt", err = m_root / "err.txt";
        command += " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }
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
    static std::string LastLine(const std::string& text) {
        const size_t end = text.find_last_not_of('\n');
        const size_t start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1,
                           end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

    CDavServer m_server;
    fs::path m_root;
    std::unique_ptr<CHttpClient> m_http;
    std::unique_ptr<CCalDavClient> m_other;
    std::string m_calendar;
};

TEST_F(SyncCommandTest, SyncsTwoFoldersAndRemembersTheAccountWithoutThePassword) {
    ASSERT_EQ(Cli("a", {"add", "--name", "Dentist", "--start", "2027-03-02 10:00"}).status, 0);
    ASSERT_EQ(Cli("a", {"add", "--name", "Stretch", "--start", "2027-03-01 07:00", "--daily", "1"}).status, 0);

    const Result first = Sync("a", "password");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("backup of the calendar before its first sync: "), std::string::npos) << first.out;
    EXPECT_EQ(LastLine(first.out), "sent 2, received 0, deleted 0, conflicts 0");

    // The other folder: a dry run first, which writes nothing at all.
    const Result dry = Sync("b", "password", {"--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(LastLine(dry.out), "dry run, would have: sent 0, received 2, deleted 0, conflicts 0");
    EXPECT_FALSE(fs::exists(m_root / "b" / "Evnt.est"));
    EXPECT_FALSE(fs::exists(m_root / "b" / "Orlenta.db"));
    const Result down = Sync("b", "password", {"--json"});
    EXPECT_EQ(down.status, 0) << down.err;
    EXPECT_EQ(down.out, "{\"sent\":0,\"received\":2,\"deleted\":0,\"conflicts\":0}\n");

    // Remembered: no options, and the password comes from the file named then.
    ASSERT_EQ(Cli("b", {"delete", "1"}).status, 0);
    const Result again = Cli("b", {"sync"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(LastLine(again.out), "sent 0, received 0, deleted 1, conflicts 0");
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
        ASSERT_EQ(Cli("a", {"add", "--name", "Event " + std::to_string(i), "--start",
                            "2027-03-0" + std::to_string(i) + " 10:00"})
                      .status,
                  0);
    }
    ASSERT_EQ(Sync("a", "password").status, 0);
    const std::string events = Slurp(m_root / "a" / "Evnt.est");

    const Result refused = Sync("a", "wrong");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("orlenta-cli: sync: "), std::string::npos) << refused.err;

    // Emptied behind our back: the guard stops and names the option that goes on.
    const auto listing = m_other->ListVersions(m_calendar);
    for (const CItemVersion& v : listing.value) ASSERT_TRUE(m_other->Delete(v.url, v.etag).Ok());
    const Result stopped = Cli("a", {"sync"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find("--allow-deletions"), std::string::npos) << stopped.err;
    EXPECT_EQ(Slurp(m_root / "a" / "Evnt.est"), events);

    const Result allowed = Cli("a", {"sync", "--allow-deletions"});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    EXPECT_EQ(LastLine(allowed.out), "sent 0, received 0, deleted 7, conflicts 0");
}

}  // namespace
