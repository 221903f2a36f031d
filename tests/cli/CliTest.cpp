// orlenta-cli as a user runs it: a separate process on a temporary data folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestEnv.h"

extern char** environ;

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class CliTest : public ::testing::Test {
protected:
    Result Run(const std::vector<std::string>& args) {
        std::string cmd = Quote(ORLENTA_CLI_PATH);
        for (const auto& a : args) cmd += " " + Quote(a);
        const auto errFile = env.Root() / "stderr.txt";
        cmd += " 2>" + Quote(errFile.string());
        Result r;
        FILE* pipe = popen(cmd.c_str(), "r");
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        std::stringstream ss;
        ss << err.rdbuf();
        r.err = ss.str();
        return r;
    }

    static std::vector<nlohmann::ordered_json> JsonLines(const std::string& out) {
        std::vector<nlohmann::ordered_json> lines;
        std::stringstream ss(out);
        std::string line;
        while (std::getline(ss, line)) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    static std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    std::string Add(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"add"};
        all.insert(all.end(), args.begin(), args.end());
        const Result r = Run(all);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out.substr(0, r.out.find('\n'));
    }

    TempEnv env;
};

}  // namespace

TEST_F(CliTest, ANewDataFolderReadsAsEmptyWithoutComplaintsAndTheFirstAddSetsItUp) {
    const Result list = Run({"list", "--json"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, "");
    EXPECT_FALSE(std::filesystem::exists(env.DataDir() / "Evnt.est"));

    EXPECT_EQ(Add({"--name", "Dentist", "--start", "2027-03-10 10:00"}), "1");
    EXPECT_TRUE(std::filesystem::exists(env.DataDir() / "Type.qvt"));
    const auto types = JsonLines(Run({"types", "--json"}).out);
    ASSERT_EQ(types.size(), 10u);
    EXPECT_EQ(Keys(types[0]), (std::vector<std::string>{"id", "name", "icon", "duration", "remind_before",
                                                        "use_start", "start", "sound"}));
}

TEST_F(CliTest, ListAgendaAndDuePrintJsonInListAndDayOrder) {
    const std::string dentist = Add({"--name", "Dentist", "--start", "2027-03-10 10:00", "--remind-before", "900",
                                     "--type", "Appointment", "--note", "Bring the card"});
    const std::string mum = Add({"--name", "Mum", "--start", "2020-03-10 09:00", "--yearly", "--month", "3",
                                 "--day", "10", "--type", "Birthday"});
    const std::string gym = Add({"--name", "Gym", "--start", "2027-03-01 18:00", "--weekly", "1", "--days",
                                 "Mon,Wed,Fri", "--until", "2027-03-31"});
    EXPECT_EQ(mum, "2147483649");

    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Keys(list[0]), (std::vector<std::string>{"id", "type_id", "name", "note", "state", "enabled",
                                                       "start", "duration", "remind_before", "sound",
                                                       "snooze_time", "pattern_kind", "description"}));
    EXPECT_EQ(list[0]["name"], "Dentist");
    EXPECT_EQ(list[0]["remind_before"], 900);
    EXPECT_EQ(list[0]["pattern_kind"], -1);
    EXPECT_EQ(list[1]["description"], "Every Mar 10");
    EXPECT_EQ(list[2]["description"], "Every 1 week(s) on Monday,Wednesday,Friday");

    const auto agenda = JsonLines(Run({"agenda", "--from", "2027-03-10", "--days", "3", "--json"}).out);
    ASSERT_EQ(agenda.size(), 4u);
    EXPECT_EQ(agenda[0].dump(), "{\"day\":\"2027-03-10\",\"id\":" + dentist +
                                    ",\"name\":\"Dentist\",\"occurrence\":\"2027-03-10 10:00:00\","
                                    "\"type\":\"Appointment\"}");
    EXPECT_EQ(agenda[1]["id"].dump(), mum);
    EXPECT_EQ(agenda[1]["occurrence"], "2027-03-10 09:00:00");
    EXPECT_EQ(agenda[2]["id"].dump(), gym);
    EXPECT_EQ(agenda[2]["type"], "");
    EXPECT_EQ(agenda[3]["day"], "2027-03-12");

    // Nothing after the weekly series' last day.
    EXPECT_EQ(Run({"agenda", "--from", "2027-04-02", "--json"}).out, "");

    const auto due = JsonLines(Run({"due", "--at", "2027-03-10 09:50:00", "--json"}).out);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].dump(), "{\"at\":\"2027-03-10 09:50:00\",\"id\":" + dentist + ",\"name\":\"Dentist\"}");
    EXPECT_EQ(due[1]["name"], "Mum");
}

TEST_F(CliTest, HumanOutputIsAlignedColumns) {
    Add({"--name", "A", "--start", "2027-03-10 10:00"});
    Add({"--name", "Longer name", "--start", "2027-03-10 11:30", "--daily", "2"});
    const std::string out = Run({"agenda", "--from", "2027-03-10"}).out;
    std::stringstream ss(out);
    std::string header, first, second;
    std::getline(ss, header);
    std::getline(ss, first);
    std::getline(ss, second);
    EXPECT_EQ(header.find("NAME"), first.find("A"));
    EXPECT_EQ(header.find("NAME"), second.find("Longer name"));
    EXPECT_EQ(header.find("ID"), first.find("1 "));
}

TEST_F(CliTest, DeleteRemovesAndSaves) {
    const std::string id = Add({"--name", "Gone", "--start", "2027-03-10 10:00"});
    EXPECT_EQ(Run({"delete", id}).status, 0);
    EXPECT_EQ(Run({"list", "--json"}).out, "");
    const Result again = Run({"delete", id});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("no event has the id"), std::string::npos);
}

TEST_F(CliTest, DataDirOptionWinsOverTheEnvironment) {
    const auto other = env.Root() / "other";
    std::filesystem::create_directories(other);
    EXPECT_EQ(Run({"--data-dir", other.string(), "add", "--name", "x", "--start", "2027-03-10 10:00"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(other / "Evnt.est"));
    EXPECT_FALSE(std::filesystem::exists(env.DataDir() / "Evnt.est"));
}

TEST_F(CliTest, BadArgumentsGetOneLineNamingTheArgumentAndStatusTwo) {
    struct Case { std::vector<std::string> args; std::string names; } cases[] = {
        {{"agenda", "--from", "2027-02-30"}, "--from"},
        {{"agenda", "--days", "0"}, "--days"},
        {{"agenda", "--days", "many"}, "--days"},
        {{"due", "--at", "2027-03-10 25:00:00"}, "--at"},
        {{"add", "--start", "2027-03-10 10:00"}, "--name"},
        {{"add", "--name", "x", "--start", "tomorrow"}, "--start"},
        {{"add", "--name", "x", "--daily", "0"}, "--daily"},
        {{"add", "--name", "x", "--weekly", "1"}, "--days"},
        {{"add", "--name", "x", "--weekly", "1", "--days", "Mon,Funday"}, "--days"},
        {{"add", "--name", "x", "--monthly", "13", "--day", "1"}, "--monthly"},
        {{"add", "--name", "x", "--monthly", "1", "--ordinal", "6", "--weekday", "Mon"}, "--ordinal"},
        {{"add", "--name", "x", "--yearly", "--month", "2", "--day", "29"}, "--day"},
        {{"add", "--name", "x", "--until", "2027-01-01"}, "--until"},
        {{"add", "--name", "x", "--duration", "-5"}, "--duration"},
        {{"add", "--name", "x", "--type", "No Such Type"}, "--type"},
        {{"delete", "abc"}, "ID"},
        {{"frobnicate"}, "frobnicate"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.names << ": " << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(env.DataDir() / "Evnt.est"));
}

TEST_F(CliTest, WritesAreRefusedWhileTheProgramRuns) {
    const std::string id = Add({"--name", "Keep", "--start", "2027-03-10 10:00"});
    // Any process whose file is named orlenta counts as the running program.
    const auto fake = env.Root() / "orlenta";
    std::filesystem::copy_file("/bin/sleep", fake);
    pid_t pid;
    std::string path = fake.string(), seconds = "30";
    char* argv[] = {path.data(), seconds.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);

    const Result add = Run({"add", "--name", "x", "--start", "2027-03-10 10:00"});
    const Result del = Run({"delete", id});
    const Result list = Run({"list", "--json"});
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    EXPECT_EQ(add.status, 1);
    EXPECT_NE(add.err.find("Orlenta is running"), std::string::npos) << add.err;
    EXPECT_EQ(del.status, 1);
    EXPECT_EQ(list.status, 0);  // reading is harmless
    EXPECT_EQ(JsonLines(list.out).size(), 1u);
}
