// orlenta-cli as a user runs it: a separate process on a temporary data folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataFolderLock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "store/FileBytes.h"
#include "store/formats/TransferFixtures.h"
#include "ProcessList.h"
#include "TestEnv.h"

// Checks the command-line program by its exit status, its two output streams and the files it
// leaves behind, from adding and listing events to locking, backups, imports and iCalendar
// exchange. A test hands arguments to Run, which starts a process, waits for it and returns a
// Result; JsonLines, Add and LastEvent then read the printed text. States the commands themselves
// do not make, such as cut files or a held lock, are set up from the test process with the data
// core's classes, Spit and the fixtures. Between two commands, state passes only through the files
// and the inherited environment. Throughout, status 0 means done, 2 an argument refused, and 1 a
// command that could not be carried out.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one finished process left. The status stays -1 unless the process exited by itself, so a
// crash or a kill by a signal cannot be mistaken for one of the program's own codes 0, 1 and 2.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Every entry of a folder with its bytes, to tell that a command wrote nothing there.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // The map is keyed and sorted by file name, so two snapshots compare equal whatever order the
    // directory iterator gives. It covers one level only: a subfolder counts as one entry, and
    // changes inside it would not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Anything but a regular file gets a fixed text instead of its bytes. This matters for the
        // fifo a later test puts in place of the events file: opening a fifo for reading blocks
        // until somebody writes to it, so reading it here would hang the test.
        files[entry.path().filename().string()] = entry.is_regular_file() ? Slurp(entry.path()) : "(not a file)";
    }
    return files;
}

// GoogleTest makes a new fixture object for each test, so each one has its own TempEnv and its run
// counter starts again at 0. The helpers build on each other: Run is Start followed by Wait, and
// Add and LastEvent are built on Run. Concurrency tests call Start and Wait apart, to have several
// processes alive at once.
class CliTest : public ::testing::Test {
protected:
    // A running orlenta-cli, its output going to files of its own.
    struct Started {
        // Belongs to the one Wait call that reaps the process. After that the number means
        // nothing, and the system may give it to another process.
        pid_t pid = -1;
        fs::path out, err;
    };

    // Starts the program without waiting for it. The caller must pass the returned value to Wait
    // exactly once, or the child is left unreaped and its output unread.
    Started Start(const std::vector<std::string>& args) {
        Started s;
        // A number of its own for each start keeps the output files of processes that run at the
        // same time apart: the first start writes out0.txt and err0.txt, the second out1.txt and
        // err1.txt.
        const std::string n = std::to_string(m_runs++);
        s.out = env.Root() / ("out" + n + ".txt");
        s.err = env.Root() / ("err" + n + ".txt");
        std::vector<std::string> all = {ORLENTA_CLI_PATH};
        // The vector must have its final size before argv is filled below. Another insertion could
        // move the strings, and the pointers already taken from them would then point to freed
        // memory.
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        // posix_spawn finds the end of the argument list by this null pointer. Arguments go over
        // one by one without a shell, so spaces, quotes, line breaks and empty strings in a test's
        // arguments arrive unchanged.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Redirecting to files rather than pipes means that a child with much output never blocks
        // on a full pipe, even when the test waits for other children first.
        posix_spawn_file_actions_addopen(&files, 1, s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child gets the environment as it is at this moment, which is how a test's setenv of
        // ORLENTA_DATA_DIR or TZ reaches the program. The path is used as given, without a search
        // through PATH.
        EXPECT_EQ(posix_spawn(&s.pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        return s;
    }

    // Blocks until this very child ends, so processes started together can be waited for in any
    // order. The output files are read only afterwards, when nothing more can be written to them.
    static Result Wait(const Started& s) {
        Result r;
        int status = 0;
        waitpid(s.pid, &status, 0);
        // An exit code is present only if the process ended by itself. For one ended by a signal
        // the macro WEXITSTATUS has no meaning, hence the -1.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(s.out);
        r.err = Slurp(s.err);
        return r;
    }

    // The usual way to run a command: it is over, and its output complete, when this returns.
    // Commands run one after the other therefore see each other's saved files.
    Result Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    // Takes output with one JSON object per line, as the --json commands print it. Empty output
    // gives an empty vector. A line that is not JSON makes parse throw, which fails the test, so
    // stray text on standard output cannot go unnoticed.
    static std::vector<nlohmann::ordered_json> JsonLines(const std::string& out) {
        // The ordered variant keeps the keys in the order they were printed. The plain json type
        // would sort them, and the checks with Keys and dump() could no longer tell whether the
        // program changed its field order.
        std::vector<nlohmann::ordered_json> lines;
        std::stringstream ss(out);
        std::string line;
        while (std::getline(ss, line)) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    // The keys in printed order, so that a test can pin down both which fields a line has and in
    // what order they come.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    // The last event of the list, null when there is none.
    nlohmann::ordered_json LastEvent() {
        // The exit status is not looked at, because a list that reports a damaged file still
        // prints what it could read. One-time events come before recurring ones in the list, so
        // the last line is the newest event only while no recurring event stands behind it.
        const auto events = JsonLines(Run({"list", "--json"}).out);
        return events.empty() ? nlohmann::ordered_json() : events.back();
    }

    // Runs add, expects it to succeed and returns the first line of its output, the new event's
    // id, as text. Tests put that text straight into later commands such as delete, skip and edit.
    // A failed add is recorded but does not end the test, which goes on with whatever was printed.
    std::string Add(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"add"};
        all.insert(all.end(), args.begin(), args.end());
        const Result r = Run(all);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out.substr(0, r.out.find('\n'));
    }

    // Writes an events file of these events through the data core, as the program would.
    void WriteEvents(std::vector<CQvEvent> events) {
        // Starts from an empty list and saves it whole, so an events file already there is
        // replaced, not added to. An ASSERT in here ends only this helper: the failure is
        // recorded, and the calling test runs on.
        CEventList list;
        for (CQvEvent& e : events) ASSERT_NE(list.Add(e), nullptr);
        ASSERT_TRUE(list.SaveFile());
    }

    // The two files that make up a calendar, in the data folder used when no --data-dir is given.
    // Tests read, cut and replace them directly to check what a command wrote or how it takes
    // damage.
    fs::path EventsFile() const { return env.DataDir() / "Evnt.est"; }
    fs::path TypesFile() const { return env.DataDir() / "Type.qvt"; }

    TempEnv env;

private:
    // Counts the processes started by this test and gives each its output file names. It only
    // grows, so no run writes over the output of an earlier one whose Result has yet to be read.
    int m_runs = 0;
};

// A one-time event with a name and a start and otherwise the class's defaults, for WriteEvents. It
// can carry dates the command line would refuse, such as an invalid one.
CQvEvent Event(const std::string& name, const COleDateTime& start) {
    CQvEvent e;
    e.SetName(name);
    e.SetStart(start);
    return e;
}

}  // namespace

// Reading a folder without files is no error and leaves it without an events file; only the add
// that follows writes the files. The order matters, since the check that Evnt.est is absent would
// mean nothing after the add.
TEST_F(CliTest, ANewDataFolderReadsAsEmptyWithoutComplaintsAndTheFirstAddSetsItUp) {
    const Result list = Run({"list", "--json"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, "");
    EXPECT_FALSE(std::filesystem::exists(env.DataDir() / "Evnt.est"));

    // One-time events are numbered from 1, so the first id in a new calendar is known in advance.
    // Several tests rely on this when they run delete with the id 1.
    EXPECT_EQ(Add({"--name", "Dentist", "--start", "2027-03-10 10:00"}), "1");
    EXPECT_TRUE(std::filesystem::exists(env.DataDir() / "Type.qvt"));
    const auto types = JsonLines(Run({"types", "--json"}).out);
    // A new calendar gets ten first types. Other tests count on the same number, on Alarm being
    // the first of them, and on the ids 2 for Birthday, 4 for Holiday and 6 for Meeting.
    ASSERT_EQ(types.size(), 10u);
    EXPECT_EQ(Keys(types[0]), (std::vector<std::string>{"id", "name", "icon", "duration", "remind_before", "use_start",
                                                        "start", "sound"}));
}

// Each phrase tries another mix of what the text says and what comes from elsewhere. In the first,
// "1pm" becomes 13:00:00, "for 1h" 3600 seconds and "remind 15m before" 900 seconds, the rest of
// the words become the name, and an option the phrase has no word for, --note, is added to it.
TEST_F(CliTest, AQuickPhraseAddsTheEventItNamesOverItsTypesDefaults) {
    const std::string lunch =
        Add({"--quick", "Lunch with the team Mar 10, 2027 1pm for 1h remind 15m before", "--note", "Upstairs"});
    // The date in the phrase is where the search for the series begins, not its first day: the
    // first 1st of a month from 2027-01-20 on is 2027-02-01, and that becomes the start.
    const std::string rent = Add({"--quick", "Rent 2027-01-20 every month on the 1st at 8:00", "--type", "payment"});
    // Only a day: the type's name, its defaults and the time of day New would give.
    const std::string party = Add({"--quick", "24.12.2027", "--type", "Birthday"});

    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 3u);
    // The list prints one-time events before recurring ones, so the order of adding, lunch, rent,
    // party, is not the order of its lines. Looking events up by id keeps the checks below free of
    // that order.
    std::map<std::string, nlohmann::ordered_json> byId;
    for (const auto& e : list) byId[std::to_string(e["id"].get<uint32_t>())] = e;
    EXPECT_EQ(byId[lunch]["name"], "Lunch with the team");
    EXPECT_EQ(byId[lunch]["note"], "Upstairs");
    EXPECT_EQ(byId[lunch]["start"], "2027-03-10 13:00:00");
    EXPECT_EQ(byId[lunch]["duration"], 3600);
    EXPECT_EQ(byId[lunch]["remind_before"], 900);
    EXPECT_EQ(byId[lunch]["pattern_kind"], -1);
    EXPECT_EQ(byId[rent]["name"], "Rent");
    EXPECT_EQ(byId[rent]["start"], "2027-02-01 08:00:00");
    EXPECT_EQ(byId[rent]["description"], "Monthly on the 1st");
    EXPECT_EQ(byId[party]["name"], "Birthday");
    EXPECT_EQ(byId[party]["duration"], 86400);
    // The phrase "24.12.2027" names no time of day, so only the first ten characters, the date,
    // are compared.
    EXPECT_EQ(byId[party]["start"].get<std::string>().substr(0, 10), "2027-12-24");

    // The agenda finds the series on its first day.
    const auto agenda = JsonLines(Run({"agenda", "--from", "2027-02-01", "--days", "1", "--json"}).out);
    ASSERT_EQ(agenda.size(), 1u);
    EXPECT_EQ(agenda[0]["name"], "Rent");
}

// Three kinds of event, one-time, yearly and weekly, are chosen so that list order and time order
// differ: Dentist leads the list as the one-time event, while Mum's 09:00 comes before it in the
// day.
TEST_F(CliTest, ListAgendaAndDuePrintJsonInListAndTimeOrder) {
    const std::string dentist = Add({"--name", "Dentist", "--start", "2027-03-10 10:00", "--remind-before", "900",
                                     "--type", "Appointment", "--note", "Bring the card"});
    const std::string mum = Add({"--name", "Mum", "--start", "2020-03-10 09:00", "--yearly", "--month", "3", "--day",
                                 "10", "--type", "Birthday"});
    const std::string gym = Add({"--name", "Gym", "--start", "2027-03-01 18:00", "--weekly", "1", "--days",
                                 "Mon,Wed,Fri", "--until", "2027-03-31"});
    // Recurring events have a number range of their own that begins at 2147483649, which is 2 to
    // the power of 31 plus 1. Mum is the second event added but the first recurring one. Such an
    // id needs an unsigned 32-bit type, which is why the tests read ids as uint32_t.
    EXPECT_EQ(mum, "2147483649");

    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 3u);
    // Fixes the whole set of fields and their order, since scripts may read this output. A field
    // added to the program's list output must be added here at the same place.
    EXPECT_EQ(Keys(list[0]),
              (std::vector<std::string>{"id", "type_id", "name", "note", "state", "enabled", "start", "duration",
                                        "remind_before", "sound", "snooze_time", "pattern_kind", "description", "uid",
                                        "location", "all_day", "since", "reminders", "exceptions"}));
    EXPECT_EQ(list[0]["name"], "Dentist");
    EXPECT_EQ(list[0]["start"], "2027-03-10 10:00:00");
    EXPECT_EQ(list[0]["remind_before"], 900);
    EXPECT_EQ(list[0]["pattern_kind"], -1);
    EXPECT_TRUE(list[0]["snooze_time"].is_null()) << list[0];  // never snoozed
    EXPECT_EQ(list[1]["description"], "Yearly on March 10");
    EXPECT_EQ(list[2]["description"], "Weekly on Monday, Wednesday and Friday");

    // The one-time event comes first in the list, but the day is told in the order of its hours.
    const auto agenda = JsonLines(Run({"agenda", "--from", "2027-03-10", "--days", "3", "--json"}).out);
    ASSERT_EQ(agenda.size(), 4u);
    EXPECT_EQ(agenda[0]["id"].dump(), mum);
    EXPECT_EQ(agenda[0]["occurrence"], "2027-03-10 09:00:00");
    // How far the day is from today depends on today: told apart below.
    nlohmann::ordered_json dentistLine = agenda[1];
    EXPECT_TRUE(dentistLine["in_days"].is_number_integer()) << dentistLine;
    dentistLine.erase("in_days");
    // The whole line is compared as text, so this also shows that a field with nothing to say,
    // such as location or all_day, is left out of an agenda line, unlike in the list, where it is
    // printed every time.
    EXPECT_EQ(dentistLine.dump(), "{\"day\":\"2027-03-10\",\"id\":" + dentist +
                                      ",\"name\":\"Dentist\",\"occurrence\":\"2027-03-10 10:00:00\","
                                      "\"type\":\"Appointment\"}");
    // Both numbers come from one run and so count from the same today. Their difference is fixed,
    // two days from 10 to 12 March, though each number changes with the date the test runs on.
    EXPECT_EQ(agenda[3]["in_days"].get<long>() - agenda[0]["in_days"].get<long>(), 2);
    EXPECT_EQ(agenda[2]["id"].dump(), gym);
    EXPECT_EQ(agenda[2]["type"], "Alarm");  // the first type
    EXPECT_EQ(agenda[3]["day"], "2027-03-12");

    // Nothing after the weekly series' last day.
    EXPECT_EQ(Run({"agenda", "--from", "2027-04-02", "--json"}).out, "");

    // At 09:50 the Dentist's reminder time has passed, 900 seconds before 10:00 being 09:45, and
    // so has Mum's 09:00. Gym, at 18:00 that day, is not due. The lines come in list order, so
    // Dentist stands first although Mum is earlier in the day.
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
    // The search runs from the end because the type column before the name holds "Alarm", which
    // begins with the same letter. The name is the last column, so the last "A" in the row is the
    // event's name.
    EXPECT_EQ(header.find("NAME"), first.rfind("A"));
    EXPECT_EQ(header.find("NAME"), second.find("Longer name"));
    // The event's id is 1. The date 2027-03-10 and the time 10:00 to its left hold no "1" followed
    // by a space, so this finds the id cell.
    EXPECT_EQ(header.find("ID"), first.find("1 "));
}

// The table keeps its columns; how far a day is comes as a WHEN column only when asked for.
TEST_F(CliTest, AgendaSaysHowFarEachDayIsOnlyWhenAsked) {
    // Gives the local date a number of days from now as the YYYY-MM-DD text the options take. The
    // dates cannot be fixed here as elsewhere, because the WHEN column counts from the day the
    // test runs on.
    const auto day = [](int fromToday) {
        std::time_t t = std::time(nullptr) + fromToday * 86400;
        std::tm parts{};
        localtime_r(&t, &parts);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
        return std::string(text);
    };
    Add({"--name", "Soon", "--start", day(3) + " 10:00"});
    const std::string plain = Run({"agenda", "--from", day(0), "--days", "5"}).out;
    // Only the header line is searched for WHEN; the words of the cell itself are looked for in
    // the whole output. Together they show that neither the column nor its content appears without
    // the option.
    EXPECT_EQ(plain.substr(0, plain.find('\n')).find("WHEN"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("in 3 days"), std::string::npos) << plain;
    const std::string when = Run({"agenda", "--from", day(0), "--days", "5", "--when"}).out;
    EXPECT_NE(when.substr(0, when.find('\n')).find("WHEN"), std::string::npos) << when;
    // The two spaces between the cell and the name show that WHEN stands directly before NAME,
    // separated like the other columns.
    EXPECT_NE(when.find("in 3 days  Soon"), std::string::npos) << when;
}

// backup, export and export-ics write only their own file: naming one of the calendar's files
// (by any path to it) is refused and leaves it as it was.
TEST_F(CliTest, OutputFilesNeverReplaceTheCalendarsOwnFiles) {
    Add({"--name", "Kept", "--start", "2027-03-10 10:00"});
    const std::string events = Slurp(EventsFile());
    const std::string types = Slurp(TypesFile());
    // Goes up from the data folder and back into it, so the text differs from the plain path while
    // the file is the same. A check that only compared path strings would let this one through.
    const std::string roundabout = (env.DataDir() / ".." / env.DataDir().filename() / "Type.qvt").string();
    for (const char* command : {"backup", "export", "export-ics"}) {
        for (const std::string& target : {EventsFile().string(), TypesFile().string(), roundabout}) {
            SCOPED_TRACE(std::string(command) + " " + target);
            const Result r = Run({command, target});
            // Status 2, as for any argument the program does not accept: the command is refused
            // because of the file named, not because the calendar could not be read or written.
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find("is a file of the calendar itself"), std::string::npos) << r.err;
        }
    }
    // Compared after all nine attempts, three commands with three targets each, so a write by any
    // one of them would show. The list run that follows confirms that the program can still read
    // the files.
    EXPECT_EQ(Slurp(EventsFile()), events);
    EXPECT_EQ(Slurp(TypesFile()), types);
    EXPECT_EQ(Run({"list", "--json"}).status, 0);
}

TEST_F(CliTest, DeleteRemovesAndSaves) {
    const std::string id = Add({"--name", "Gone", "--start", "2027-03-10 10:00"});
    EXPECT_EQ(Run({"delete", id}).status, 0);
    EXPECT_EQ(Run({"list", "--json"}).out, "");
    const Result again = Run({"delete", id});
    // An id that is well formed but not in use gives status 1, in contrast to text that is no id
    // at all, such as "abc", which gives 2. The second delete also shows that the first one was
    // saved.
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("no event has the id"), std::string::npos);
}

TEST_F(CliTest, DataDirOptionWinsOverTheEnvironment) {
    // The folder is made beforehand because add refuses a folder named with --data-dir that does
    // not exist, unless --create is given.
    const auto other = env.Root() / "other";
    std::filesystem::create_directories(other);
    EXPECT_EQ(Run({"--data-dir", other.string(), "add", "--name", "x", "--start", "2027-03-10 10:00"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(other / "Evnt.est"));
    // The environment still points to the usual folder during the run. That no events file appears
    // there shows that the option replaces that folder and is not used in addition to it.
    EXPECT_FALSE(std::filesystem::exists(env.DataDir() / "Evnt.est"));
}

TEST_F(CliTest, BadArgumentsGetOneLineNamingTheArgumentAndStatusTwo) {
    // One refused command line and the word its message must hold. That word need not be an
    // argument that was given: "--weekly 1" alone is reported under --days, the option it lacks,
    // and a wrong id under ID, the name of the position. The id 4294967296 is one more than an
    // unsigned 32-bit number can hold, and "--month 2 --day 30" is a day no year has, while 29
    // February is accepted in another test.
    struct Case {
        std::vector<std::string> args;
        std::string names;
    } cases[] = {
        {{"agenda", "--from", "2027-02-30"}, "--from"},
        {{"agenda", "--days", "0"}, "--days"},
        {{"agenda", "--days", "many"}, "--days"},
        {{"due", "--at", "2027-03-10 25:00:00"}, "--at"},
        {{"--data-dir", "", "list"}, "--data-dir"},
        {{"--data-dir", "", "add", "--name", "x"}, "--data-dir"},
        {{"add", "--start", "2027-03-10 10:00"}, "--name"},
        {{"add", "--quick", "Lunch Mar 10, 2027 1pm", "--start", "2027-03-10 10:00"}, "--quick"},
        {{"add", "--quick", "Lunch", "--name", "Lunch"}, "--quick"},
        {{"add", "--quick", "Lunch every day", "--until", "2027-03-31"}, "--quick"},
        {{"add", "--quick", "Lunch", "--yearly"}, "--quick"},
        {{"add", "--name", "x", "--start", "tomorrow"}, "--start"},
        {{"add", "--name", "x", "--daily", "0"}, "--daily"},
        {{"add", "--name", "x", "--weekly", "1"}, "--days"},
        {{"add", "--name", "x", "--weekly", "1", "--days", "Mon,Funday"}, "--days"},
        {{"add", "--name", "x", "--monthly", "13", "--day", "1"}, "--monthly"},
        {{"add", "--name", "x", "--monthly", "1", "--ordinal", "6", "--weekday", "Mon"}, "--ordinal"},
        {{"add", "--name", "x", "--monthly", "1", "--ordinal", "1", "--weekday", "Mo"}, "--weekday"},
        {{"add", "--name", "x", "--yearly", "--month", "2", "--day", "30"}, "--day"},
        {{"add", "--name", "x", "--yearly", "--month", "4", "--day", "31"}, "--day"},
        {{"add", "--name", "x", "--since", "1962"}, "--since"},
        {{"add", "--name", "x", "--yearly", "--month", "5", "--day", "14", "--since", "last"}, "--since"},
        {{"add", "--name", "x", "--remind-before", "15m", "--remind-before", "soon"}, "--remind-before"},
        {{"add", "--name", "x", "--all-day", "--start", "next week"}, "--start"},
        {{"skip", "5"}, "--date"},
        {{"skip", "5", "--date", "2027-02-30"}, "--date"},
        {{"skip", "0x5", "--date", "2027-03-01"}, "ID"},
        {{"edit", "5", "--date", "2027-03-01", "--since", "2000"}, "--since"},
        {{"edit", "5", "--date", "2027-03-01", "--remind-before", "5m"}, "--remind-before"},
        {{"edit", "5", "--date", "March"}, "--date"},
        {{"add", "--name", "x", "--until", "2027-01-01"}, "--until"},
        {{"add", "--name", "x", "--start", "2027-03-10 10:00", "--daily", "1", "--until", "2027-03-09"}, "--until"},
        {{"add", "--name", "x", "--start", "2027-03-10 10:00", "--yearly", "--month", "3", "--day", "10", "--until",
          "2020-01-01"},
         "--until"},
        {{"add", "--name", "x", "--duration", "-5"}, "--duration"},
        {{"add", "--name", "x", "--type", "No Such Type"}, "--type"},
        {{"delete", "abc"}, "ID"},
        {{"delete", "0x10"}, "ID"},
        {{"delete", "+5"}, "ID"},
        {{"delete", "-1"}, "ID"},
        {{"delete", " 5"}, "ID"},
        {{"delete", "5 "}, "ID"},
        {{"delete", "1e3"}, "ID"},
        {{"delete", "4294967296"}, "ID"},
        {{"delete", "99999999999999999999999"}, "ID"},
        {{"delete", ""}, "ID"},
        {{"frobnicate"}, "frobnicate"},
        // The files are UTF-8: other bytes would be stored as they came.
        {{"add", "--name", "caf\xe9"}, "--name"},
        {{"add", "--name", "x", "--note", "\xc0\xaf overlong"}, "--note"},
        {{"add", "--name", "x", "--type", "\xed\xa0\x80 surrogate"}, "--type"},
        {{"add", "--name", "x", "--sound", "cut \xe2\x82"}, "--sound"},
        {{"add", "--name", "x", "--weekly", "1", "--days", "Mon,\xff"}, "--days"},
        {{"agenda", "--from", "\xf5\x80\x80\x80"}, "--from"},
        {{"delete", "1\xff"}, "ID"},
    };
    // Each case is a process of its own on the same folder. One line break in the error output
    // means one message without a usage text behind it, and the empty standard output means a
    // script never takes an error for a result.
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.names << ": " << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "") << c.names;
    }
    // Holds for all the cases together: a refused argument leaves a new calendar without its
    // files. That includes an unknown --type, which can only be judged against a list of types,
    // yet does not cause the first types to be saved.
    EXPECT_FALSE(fs::exists(EventsFile()));
    EXPECT_FALSE(fs::exists(TypesFile()));
}

TEST_F(CliTest, WeekdaysInAnyCaseTheStartDayAsLastDayAndDecimalIdsWithZerosAreAccepted) {
    // The last day is the day the series starts, at 18:00. The --until date stands for the whole
    // day, so an 18:00 start on it is not after the end.
    const std::string weekly = Add({"--name", "w", "--start", "2027-03-01 18:00", "--weekly", "1", "--days",
                                    "mon,WED,fRi", "--until", "2027-03-01"});
    const std::string monthly =
        Add({"--name", "m", "--start", "2027-03-01 18:00", "--monthly", "1", "--ordinal", "5", "--weekday", "SUN"});
    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["description"], "Weekly on Monday, Wednesday and Friday");
    EXPECT_NE(list[1]["description"].get<std::string>().find("Sunday"), std::string::npos) << list[1];

    // Leading zeros make the text 13 characters long, more than any 32-bit number has digits, and
    // it is still the same id. So the value has to be judged, not the length, and the answer
    // prints the id without the zeros.
    const Result del = Run({"delete", "000" + weekly});
    EXPECT_EQ(del.status, 0) << del.err;
    EXPECT_EQ(del.out, "deleted " + weekly + "\n");
    EXPECT_EQ(Run({"delete", "4294967295"}).status, 1);  // the largest id is an id, just not one in use
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).out).size(), 1u);
    (void)monthly;
}

// Event names can come from imported files, and control characters in them could move the cursor
// or recolour a terminal, or break a table row in two. The table therefore shows them as text,
// while JSON, which has its own escapes, gives back the exact name.
TEST_F(CliTest, ANameOrNoteFromOutsideReachesTheTableAsVisibleEscapesAndTheJsonAsItIs) {
    const std::string hostile = "Two\nlines\tand \x1b[31mred\x1b[0m \\ \xc2\x9b\x07 Ünï";
    // The backslash is doubled so that a real line break, shown as \n, stays different from a name
    // in which somebody typed a backslash and an n. The bytes C2 9B are the UTF-8 form of the
    // control character U+009B and are shown by that number. Letters such as Ü are left as they
    // are.
    const std::string shown = "Two\\nlines\\tand \\e[31mred\\e[0m \\\\ \\u009b\\x07 Ünï";
    Add({"--name", hostile, "--start", "2027-03-10 10:00", "--daily", "2"});
    Add({"--name", "plain", "--start", "2027-03-10 11:00", "--daily", "3"});

    const auto json = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["name"], hostile);

    // In characters, not bytes: the name holds letters of two bytes.
    const auto column = [](const std::string& line, const std::string& text) {
        const size_t at = line.find(text);
        if (at == std::string::npos) return std::string::npos;
        return static_cast<size_t>(std::count_if(line.begin(), line.begin() + static_cast<long>(at), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    for (const char* command : {"list", "agenda"}) {
        const Result r = command == std::string("list") ? Run({"list"}) : Run({"agenda", "--from", "2027-03-10"});
        std::stringstream ss(r.out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(ss, line);) lines.push_back(line);
        // A header and one row for each event; a line break let through from the name would make a
        // fourth line. For the agenda the number also rests on its default span ending before 12
        // March, when the event that repeats every two days would come again.
        ASSERT_EQ(lines.size(), 3u) << command << ":\n" << r.out;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << command;
        EXPECT_EQ(r.out.find("\xc2\x9b"), std::string::npos) << command;
        // The escaped name is longer than the original, so the columns line up only if the widths
        // are taken from the text as shown. The second row, with a short plain name, has to begin
        // its cells at the same places.
        EXPECT_EQ(column(lines[1], shown), column(lines[0], "NAME")) << command << ": " << lines[1];
        EXPECT_EQ(column(lines[2], "plain"), column(lines[0], "NAME")) << command;
        if (command == std::string("list")) {
            // The column after the escaped name lines up too.
            EXPECT_EQ(column(lines[1], "Every 2"), column(lines[0], "RECURRENCE")) << lines[1];
            EXPECT_EQ(column(lines[2], "Every 3"), column(lines[0], "RECURRENCE")) << lines[2];
        }
    }
}

TEST_F(CliTest, JsonTellsADateThatIsNoDateAndASnoozeThatNeverWasAsNull) {
    // The invalid date and the one far out of range cannot be entered with add, so the events are
    // built here and written by the data core. The value 1e12 is a count of days, far past the
    // last date the type can express, year 9999.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    CQvEvent snoozed = Event("snoozed", COleDateTime(2027, 3, 10, 10, 0, 0));
    snoozed.Snooze(600);
    WriteEvents({Event("never snoozed", COleDateTime(2027, 3, 10, 9, 0, 0)), Event("no date", invalid),
                 Event("far out", COleDateTime(1e12)), snoozed});
    // A date that cannot be shown does not count as damage: the file was read whole, so the status
    // is 0 and all four events are printed, null standing where there is no usable date.
    const Result r = Run({"list", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto list = JsonLines(r.out);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["start"], "2027-03-10 09:00:00");
    EXPECT_TRUE(list[0]["snooze_time"].is_null()) << list[0];
    EXPECT_TRUE(list[1]["start"].is_null()) << list[1];
    EXPECT_TRUE(list[2]["start"].is_null()) << list[2];
    // Only the event on which Snooze was called has a time here. Its value is taken from the clock
    // and changes with each run, so the test checks the kind of value and not its text.
    EXPECT_TRUE(list[3]["snooze_time"].is_string()) << list[3];
    EXPECT_EQ(list[3]["state"], 1);
    // The table shows such a date as an empty cell.
    EXPECT_EQ(Run({"list"}).status, 0);
}

TEST_F(CliTest, TheAgendaTellsEachDayInTimeOrderAndEventsAtOneTimeInListOrder) {
    // Added at the latest time first; the ties outnumber what a sort that keeps no order leaves alone.
    std::vector<CQvEvent> events;
    for (int i = 0; i < 24; ++i)
        events.push_back(Event("tie " + std::to_string(i), COleDateTime(2027, 3, 10, 12, 0, 0)));
    events.push_back(Event("evening", COleDateTime(2027, 3, 10, 20, 0, 0)));
    events.push_back(Event("morning", COleDateTime(2027, 3, 10, 7, 30, 0)));
    events.push_back(Event("next day", COleDateTime(2027, 3, 11, 6, 0, 0)));
    // The recurrence keeps a start of its own beside the event's, so both have to be set when an
    // event is built by hand. Pattern kind 0 is the daily one; events without a recurrence are
    // listed with -1.
    CQvEvent daily = Event("daily at noon", COleDateTime(2027, 3, 1, 12, 0, 0));
    daily.GetRecurrence().SetStart(daily.GetStart());
    daily.GetRecurrence().SetPatternKind(0);
    events.push_back(daily);
    CQvEvent early = Event("daily early", COleDateTime(2027, 3, 1, 5, 0, 0));
    early.GetRecurrence().SetStart(early.GetStart());
    early.GetRecurrence().SetPatternKind(0);
    events.push_back(early);
    WriteEvents(events);

    // Day one runs 05:00, 07:30, the 24 ties at 12:00, then the daily noon event and 20:00. The
    // noon event has the same time as the ties but follows them because recurring events stand
    // behind one-time ones in the list. Day two begins again with 05:00, then 06:00 and 12:00.
    std::vector<std::string> expected = {"daily early", "morning"};
    for (int i = 0; i < 24; ++i) expected.push_back("tie " + std::to_string(i));
    expected.insert(expected.end(), {"daily at noon", "evening", "daily early", "next day", "daily at noon"});

    const Result json = Run({"agenda", "--from", "2027-03-10", "--days", "2", "--json"});
    std::vector<std::string> names;
    for (const auto& j : JsonLines(json.out)) names.push_back(j["name"]);
    EXPECT_EQ(names, expected);

    const Result table = Run({"agenda", "--from", "2027-03-10", "--days", "2"});
    std::stringstream ss(table.out);
    std::string line;
    std::getline(ss, line);
    // The name is the last column, so everything from the position of its heading to the end of a
    // row is the name. This lets the table be compared with the same expected list as the JSON.
    const size_t nameAt = line.find("NAME");
    names.clear();
    while (std::getline(ss, line)) names.push_back(line.substr(nameAt));
    EXPECT_EQ(names, expected);
}

TEST_F(CliTest, ReadingNeedsAnExistingDataFolderAndCreatesNothing) {
    // Two levels are missing, so the last check can look at the upper one and see that not even a
    // parent folder was made.
    const fs::path missing = env.Root() / "missing" / "deeper";
    for (const char* command : {"list", "agenda", "due", "types"}) {
        const Result r = Run({"--data-dir", missing.string(), command, "--json"});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << command;
    }
    // A path that exists but is a file must be refused just like a missing one. An empty list with
    // status 0 would look like an empty calendar.
    Spit(env.Root() / "a file", "x");
    const Result r = Run({"--data-dir", (env.Root() / "a file").string(), "list"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("a file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(env.Root() / "missing"));
}

// Reading commands show what they can but must not hide that something is missing: the entries
// before the damage go to standard output, the message to standard error, and the status is 1.
// They never save, since saving the shorter list would lose the rest for good.
TEST_F(CliTest, ReadingADamagedFileShowsWhatWasReadSaysSoAndFailsWithoutWritingAnything) {
    WriteEvents({Event("first", COleDateTime(2027, 3, 10, 9, 0, 0)),
                 Event("second", COleDateTime(2027, 3, 10, 10, 0, 0)),
                 Event("third", COleDateTime(2027, 3, 10, 11, 0, 0))});
    {
        CEventTypeList types;
        types.AddFirstRunTypes();
        ASSERT_TRUE(types.SaveFile());
    }
    const std::string events = Slurp(EventsFile());
    const std::string types = Slurp(TypesFile());
    // Cut in the middle of the third event (the empty recurring sublist takes the last 12 bytes).
    Spit(EventsFile(), events.substr(0, events.size() - 30));
    // Five bytes fewer damage only the tenth and last type, so nine are still read.
    Spit(TypesFile(), types.substr(0, types.size() - 5));
    const auto before = Contents(env.DataDir());

    // The same commands run twice on the same bytes. If the first round had saved the shortened
    // lists, the second would find whole files, report no damage and return 0.
    for (int run = 0; run < 2; ++run) {
        const Result list = Run({"list", "--json"});
        EXPECT_EQ(list.status, 1);
        EXPECT_EQ(JsonLines(list.out).size(), 2u);
        EXPECT_NE(list.err.find(EventsFile().string() + " is damaged: showing the 2 events read"), std::string::npos)
            << list.err;
        EXPECT_NE(list.err.find(TypesFile().string() + " is damaged: showing the 9 event types read"),
                  std::string::npos)
            << list.err;

        const Result agenda = Run({"agenda", "--from", "2027-03-10", "--json"});
        EXPECT_EQ(agenda.status, 1);
        EXPECT_EQ(JsonLines(agenda.out).size(), 2u);
        // The third event starts at 11:00 and would be due at 12:00 if any part of it had been
        // taken over from the cut record.
        const Result due = Run({"due", "--at", "2027-03-10 12:00:00"});
        EXPECT_EQ(due.status, 1);
        EXPECT_EQ(due.out.find("third"), std::string::npos);
        const Result typeList = Run({"types", "--json"});
        EXPECT_EQ(typeList.status, 1);
        EXPECT_EQ(JsonLines(typeList.out).size(), 9u);
    }
    EXPECT_EQ(Contents(env.DataDir()), before);

    // A file that could not be read at all shows nothing of it.
    std::string foreign = events;
    // Changes one byte of the magic at the head of the file. A file that is not recognised is
    // refused as a whole, with a message other than the one for damage, and no events are shown
    // from it.
    foreign[1] = 'X';
    Spit(EventsFile(), foreign);
    Spit(TypesFile(), types);
    const Result refused = Run({"list", "--json"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(EventsFile().string() + " could not be read"), std::string::npos) << refused.err;
    // With its own file whole again, the types command succeeds while the events file is still
    // unreadable: each command answers only for the files it needs.
    const Result typesFine = Run({"types", "--json"});
    EXPECT_EQ(typesFine.status, 0) << typesFine.err;
}

// Write commands load the whole file, change the list and save it again, so going on after a
// partial read would drop whatever was not read. They therefore refuse and leave even the damaged
// bytes as they were.
TEST_F(CliTest, AFileThatCouldNotBeReadWholeIsNeverWrittenOver) {
    WriteEvents({Event("first", COleDateTime(2027, 3, 10, 9, 0, 0)),
                 Event("second", COleDateTime(2027, 3, 10, 10, 0, 0)),
                 Event("third", COleDateTime(2027, 3, 10, 11, 0, 0))});
    const std::string whole = Slurp(EventsFile());
    std::string foreign = whole, later = whole;
    foreign[1] = 'X';
    later[9] = 0x02;  // format version 0x0200
    // A way to put something unreadable where the events file belongs. The functions run one at a
    // time in the loop, as they all use the same path, and capture the whole file and its variants
    // by reference.
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"cut short", [&] { Spit(EventsFile(), whole.substr(0, whole.size() - 30)); }},
        {"cut in its header", [&] { Spit(EventsFile(), whole.substr(0, 6)); }},
        {"foreign magic", [&] { Spit(EventsFile(), foreign); }},
        {"later version", [&] { Spit(EventsFile(), later); }},
        {"a folder", [&] { fs::create_directory(EventsFile()); }},
        {"a fifo", [&] { ASSERT_EQ(mkfifo(EventsFile().c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        // Clears away what the last case left, which may be a folder or a fifo. Writing over it
        // would not do: Spit cannot replace a folder, and opening a fifo to write waits for a
        // reader.
        fs::remove_all(EventsFile());
        c.make();
        auto before = Contents(env.DataDir());
        // A write command takes the lock before it looks at the files, so the lock file may appear
        // or change even though the command is then refused. It is left out of both snapshots, and
        // all other entries have to match.
        before.erase(CDataFolderLock::kFileName);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"add", "--name", "new"}, std::vector<std::string>{"delete", "1"}}) {
            const Result r = Run(args);
            EXPECT_EQ(r.status, 1) << c.what << " " << args[0];
            EXPECT_EQ(r.out, "") << c.what;
            // Only a cut behind the header counts as damaged, because some events were read then.
            // In the other cases nothing could be taken from the file, so the message says that it
            // could not be read.
            EXPECT_NE(r.err.find(EventsFile().string() +
                                 (c.what == std::string("cut short") ? " is damaged" : " could not be read")),
                      std::string::npos)
                << c.what << ": " << r.err;
            EXPECT_NE(r.err.find("nothing is written"), std::string::npos) << r.err;
        }
        auto after = Contents(env.DataDir());
        after.erase(CDataFolderLock::kFileName);
        EXPECT_EQ(after, before) << c.what;
    }

    // A missing events file is an empty calendar, and the add makes it.
    fs::remove_all(EventsFile());
    EXPECT_EQ(Add({"--name", "new"}), "1");
    EXPECT_TRUE(fs::is_regular_file(EventsFile()));
}

TEST_F(CliTest, AnAddWithATypeRefusesATypeFileThatCouldNotBeReadWhole) {
    Add({"--name", "first"});
    const std::string types = Slurp(TypesFile());
    const std::string events = Slurp(EventsFile());
    // Cuts into the last type, while Alarm, the type asked for, is the first and still readable. A
    // named type is refused all the same, since a list known to be incomplete cannot settle which
    // type a name means.
    Spit(TypesFile(), types.substr(0, types.size() - 5));
    const Result r = Run({"add", "--name", "x", "--type", "Alarm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(TypesFile().string() + " is damaged"), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(EventsFile()), events);
    // The first type is read before the damage, and the type file is not written.
    EXPECT_EQ(Run({"add", "--name", "untyped"}).status, 0);
    EXPECT_EQ(LastEvent()["type_id"], 1);
}

TEST_F(CliTest, AnAddWithoutATypeTakesTheFirstTypeInListOrderAndANamedTypeIsFoundInAnyLetterCase) {
    // A new calendar's first type, with its defaults.
    Add({"--name", "Lunch", "--start", "2027-03-10 12:00"});
    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["type_id"], 1);
    EXPECT_EQ(list[0]["duration"], 300);  // Alarm's
    EXPECT_NE(Run({"list"}).out.find("Alarm"), std::string::npos);

    // The first in the list's order, which need not be the lowest id.
    {
        // The list starts empty and is saved over the calendar's ten types, so only these four
        // remain. Their ids are out of order on purpose, with 12 first, so that "first in the
        // list" and "lowest id" give different answers.
        CEventTypeList types;
        for (const auto& [id, name] :
             {std::pair<uint32_t, const char*>{12, "Zeta"}, {4, "Meeting"}, {7, "MEETING"}, {9, "Ärzte"}}) {
            CEventType t;
            t.SetId(id);
            t.SetName(name);
            // Ties the duration to the id, 12 giving 720 seconds and 4 giving 240, so the loop
            // below can tell from the duration that the type's defaults were taken over along with
            // its id.
            t.SetDuration(id * 60);
            ASSERT_NE(types.Types().Add(t, false), nullptr);
        }
        ASSERT_TRUE(types.SaveFile());
    }
    // "Meeting" and "MEETING" differ only in letter case, and each finds its own type because an
    // exact match is taken before any other. "zeta" has no exact match and just one that ignores
    // case, so it is accepted.
    const struct {
        std::vector<std::string> type;  // the --type option, if any
        int typeId;
    } cases[] = {
        {{}, 12},
        {{"--type", "Meeting"}, 4},
        {{"--type", "MEETING"}, 7},
        {{"--type", "zeta"}, 12},
        {{"--type", "ÄRZTE"}, 9},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--name", "x", "--start", "2027-03-10 12:00"};
        args.insert(args.end(), c.type.begin(), c.type.end());
        Add(args);
        // All events in this test are one-time, so the last line of the list is the one just
        // added.
        const auto last = LastEvent();
        EXPECT_EQ(last["type_id"], c.typeId) << (c.type.empty() ? "no type" : c.type[1]);
        EXPECT_EQ(last["duration"], c.typeId * 60) << (c.type.empty() ? "no type" : c.type[1]);
    }
    // Two names that differ only in case, neither of them typed exactly: the user must choose.
    const Result both = Run({"add", "--name", "x", "--type", "meeting"});
    // Status 2 and a list of the candidates: the name is refused as an argument, since picking one
    // of the two would be a guess. The same word in exact case was accepted above.
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err,
              "orlenta-cli: --type: \"meeting\" could be any of \"Meeting\", \"MEETING\"; give the name "
              "in the letter case orlenta-cli types shows\n");

    // An iCalendar import names its type the same way.
    const fs::path file = env.Root() / "one.ics";
    Spit(file,
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n"
         "DTSTART:20270105T100000\r\nSUMMARY:Call\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Finding "Ärzte" from "ärzte" needs letter case ignored beyond ASCII, where the two forms of
    // the first letter are different bytes.
    const Result imported = Run({"import-ics", file.string(), "--type", "ärzte"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(LastEvent()["type_id"], 9);
}

TEST_F(CliTest, LengthsAreTakenAsUsersTypeThemAndNumbersOnlyInDecimal) {
    // A plain number counts seconds, and units can be joined: 1h30m is 3600 + 1800 = 5400 seconds,
    // the same as 90m, and 2d is 172800.
    const struct {
        const char* duration;
        const char* remindBefore;
        int durationSeconds, remindSeconds;
    } taken[] = {
        {"90m", "15m", 5400, 900},
        {"1h30m", "2d", 5400, 172800},
        {"3600", "0", 3600, 0},
    };
    for (const auto& c : taken) {
        Add({"--name", "x", "--start", "2027-03-10 12:00", "--duration", c.duration, "--remind-before",
             c.remindBefore});
        const auto last = LastEvent();
        EXPECT_EQ(last["duration"], c.durationSeconds) << c.duration;
        EXPECT_EQ(last["remind_before"], c.remindSeconds) << c.remindBefore;
    }
    const size_t count = JsonLines(Run({"list", "--json"}).out).size();

    // Full messages are compared, so a change of wording in the program has to be made here too.
    // 25000d is 2160000000 seconds, more than a signed 32-bit number holds, and is refused rather
    // than wrapped round. A number of twenty nines is reported as out of range, not as malformed,
    // because its digits are fine.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } refused[] = {
        {{"add", "--name", "x", "--duration", "1h30"},
         "orlenta-cli: --duration: \"1h30\" not understood: \"30\" has no unit; give seconds (300) or a length such as "
         "15m, 90m, 1h30m or 2d (units d, h, m, s)\n"},
        {{"add", "--name", "x", "--remind-before", "15 min"},
         "orlenta-cli: --remind-before: \"15 min\" not understood at \" min\"; give seconds (300) or a length such as "
         "15m, 90m, 1h30m or 2d (units d, h, m, s)\n"},
        {{"add", "--name", "x", "--duration", "-5"},
         "orlenta-cli: --duration: \"-5\" not understood at \"-5\"; give seconds (300) or a length such as "
         "15m, 90m, 1h30m or 2d (units d, h, m, s)\n"},
        {{"add", "--name", "x", "--duration", "25000d"},
         "orlenta-cli: --duration: \"25000d\" is longer than 2147483647 seconds (about 68 years)\n"},
        // strtol's prefixes would read these as other numbers than the user means.
        {{"agenda", "--days", "0x7f"},
         "orlenta-cli: --days: expected a whole number in decimal digits, got \"0x7f\"\n"},
        {{"agenda", "--days", "+3"}, "orlenta-cli: --days: expected a whole number in decimal digits, got \"+3\"\n"},
        {{"agenda", "--days", " 3"}, "orlenta-cli: --days: expected a whole number in decimal digits, got \" 3\"\n"},
        {{"agenda", "--days", "99999999999999999999"}, "orlenta-cli: --days: must be 1 to 36600\n"},
        {{"add", "--name", "x", "--daily", "0x2"},
         "orlenta-cli: --daily: expected a whole number in decimal digits, got \"0x2\"\n"},
        {{"add", "--name", "x", "--weekly", "0b1", "--days", "Mon"},
         "orlenta-cli: --weekly: expected a whole number in decimal digits, got \"0b1\"\n"},
        {{"add", "--name", "x", "--yearly", "--month", "0x3", "--day", "1"},
         "orlenta-cli: --month: expected a whole number in decimal digits, got \"0x3\"\n"},
        {{"add", "--name", "x", "--monthly", "1", "--ordinal", "0x1", "--weekday", "Mon"},
         "orlenta-cli: --ordinal: expected a whole number in decimal digits, got \"0x1\"\n"},
    };
    for (const auto& c : refused) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Some of the refused commands are adds with a valid name. An unchanged count shows that none
    // of them saved an event before its bad option was found.
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).out).size(), count);

    // Leading zeros are decimal, not octal.
    Add({"--name", "m", "--start", "2027-03-08 12:00", "--monthly", "01", "--day", "08"});
    Add({"--name", "d", "--start", "2027-03-08 12:00", "--daily", "010"});
    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_GE(list.size(), 2u);
    // The two events just added are both recurring and so stand at the end of the list in the
    // order of adding, behind the one-time events from the first loop. Read as octal, "010" would
    // give every 8 days.
    EXPECT_EQ(list[list.size() - 2]["description"], "Monthly on the 8th");
    EXPECT_EQ(list.back()["description"], "Every 10 days");
    // Eleven days reach the daily event's second day, 2027-03-18; nine would not.
    const auto agenda = JsonLines(Run({"agenda", "--from", "2027-03-08", "--days", "011", "--json"}).out);
    ASSERT_FALSE(agenda.empty());
    EXPECT_EQ(agenda.back()["day"], "2027-03-18");
}

// A mistyped --data-dir must not quietly start a second calendar. Each write command stops before
// it makes the folder, and only --create, which needs --data-dir beside it, allows a new one.
TEST_F(CliTest, WriteCommandsRefuseANamedDataFolderThatDoesNotExistUnlessAskedToCreateIt) {
    const fs::path missing = env.Root() / "typo";
    const fs::path bak = env.Root() / "cal.bak";
    const fs::path exp = env.Root() / "cal.exp";
    const fs::path hdy = env.Root() / "days.hdy";
    const fs::path ics = env.Root() / "cal.ics";
    // The input files are made from a working calendar, so each command in the list below would
    // have something valid to read. The missing folder is then the only reason left for it to
    // fail.
    Add({"--name", "x", "--start", "2027-03-10 12:00"});
    ASSERT_EQ(Run({"backup", bak.string()}).status, 0);
    ASSERT_EQ(Run({"export", exp.string()}).status, 0);
    ASSERT_EQ(Run({"export-ics", ics.string()}).status, 0);
    Spit(hdy, "[Holidays]\n");
    fs::create_directories(env.Root() / "older");
    const std::vector<std::vector<std::string>> writes = {
        {"add", "--name", "x"},
        {"delete", "1"},
        {"restore", "--yes", bak.string()},
        {"import", exp.string()},
        {"import-holidays", hdy.string()},
        {"import-older", (env.Root() / "older").string()},
        {"import-ics", ics.string()},
    };
    for (const auto& command : writes) {
        std::vector<std::string> args = {"--data-dir", missing.string()};
        args.insert(args.end(), command.begin(), command.end());
        const Result r = Run(args);
        EXPECT_EQ(r.status, 1) << command[0];
        EXPECT_EQ(r.err, "orlenta-cli: the data folder " + missing.string() +
                             " does not exist; give --create to start a new calendar there\n")
            << command[0];
        EXPECT_EQ(r.out, "") << command[0];
        EXPECT_FALSE(fs::exists(missing)) << command[0];
    }

    // Neither this folder nor its parent exists yet, so --create has to make both levels.
    const fs::path deeper = missing / "deeper";
    const Result created = Run({"--data-dir", deeper.string(), "--create", "add", "--name", "x"});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_TRUE(fs::is_regular_file(deeper / "Evnt.est"));
    const Result imported = Run({"--data-dir", (missing / "other").string(), "--create", "import-ics", ics.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;

    const Result alone = Run({"--create", "add", "--name", "x"});
    // Without --data-dir there is no named folder for --create to apply to, so it is refused as an
    // argument error although the default folder exists.
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--create"), std::string::npos) << alone.err;

    // The default folder, named by no one, is made on first use.
    const std::string own = std::getenv("ORLENTA_DATA_DIR");
    unsetenv("ORLENTA_DATA_DIR");
    const Result first = Run({"add", "--name", "x"});
    setenv("ORLENTA_DATA_DIR", own.c_str(), 1);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(fs::is_regular_file(env.Root() / "xdgdata" / "Orlenta" / "Evnt.est"));
}

// Takes the commands and options from the program's own --help output, so a new command or option
// without a place in the guide fails here without a change to this test.
TEST_F(CliTest, TheUserGuideShowsEveryCommandWithAnExampleAndEveryOption) {
    const std::string guide = Slurp(ORLENTA_README_PATH);
    ASSERT_FALSE(guide.empty()) << ORLENTA_README_PATH;
    // The options a --help lists, such as "--data-dir".
    const auto options = [](const std::string& help) {
        std::set<std::string> found;
        // Steps through each "--" and takes the lower-case letters and hyphens that follow, so
        // "--data-dir TEXT" gives "--data-dir". A bare "--" with nothing behind it is passed over,
        // and the set drops repeats.
        for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
            size_t end = at + 2;
            while (end < help.size() && (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-'))
                ++end;
            if (end > at + 2) found.insert(help.substr(at, end - at));
        }
        return found;
    };
    const Result help = Run({"--help"});
    ASSERT_EQ(help.status, 0);
    std::vector<std::string> commands;
    std::stringstream lines(help.out.substr(help.out.find("Subcommands:")));
    std::string line;
    std::getline(lines, line);
    // The heading line has been dropped, and the first word of each line that is not blank counts
    // as a command. A description that wrapped onto a second line would thus add a false command,
    // which the fixed count below would catch.
    while (std::getline(lines, line)) {
        std::stringstream words(line);
        std::string command;
        if (words >> command) commands.push_back(command);
    }
    // Guards the parsing above: if the help text changed its form, an empty or short list would
    // make the loops below pass without checking much. The number has to follow when a command is
    // added or removed.
    EXPECT_EQ(commands.size(), 17u);
    for (const std::string& option : options(help.out.substr(0, help.out.find("Subcommands:")))) {
        EXPECT_NE(guide.find(option), std::string::npos) << option;
    }
    for (const std::string& command : commands) {
        const std::string example = "orlenta-cli " + command;
        bool shown = false;
        for (size_t at = guide.find(example); at != std::string::npos && !shown; at = guide.find(example, at + 1)) {
            // The character behind the match decides whether it is this command: "orlenta-cli
            // export" also begins "orlenta-cli export-ics", where a hyphen follows, so the search
            // goes on to the next match. A space or a closing backtick ends the command name.
            const char next = at + example.size() < guide.size() ? guide[at + example.size()] : '\n';
            shown = next == ' ' || next == '`';
        }
        EXPECT_TRUE(shown) << "no example of " << command;
        for (const std::string& option : options(Run({command, "--help"}).out)) {
            EXPECT_NE(guide.find(option), std::string::npos) << command << " " << option;
        }
    }
}

// Each write reads the file, changes it and saves it whole. Two that overlapped would both start
// from the same list, and the later save would drop the earlier change. All eleven processes are
// therefore started before the first is waited for.
TEST_F(CliTest, ConcurrentWritesRunOneAfterTheOtherAndLoseNothing) {
    Add({"--name", "first", "--start", "2027-03-10 10:00"});
    std::vector<Started> started;
    for (int i = 0; i < 10; ++i) {
        started.push_back(Start({"add", "--name", "add " + std::to_string(i), "--start", "2027-03-10 10:00"}));
    }
    started.push_back(Start({"delete", "1"}));
    std::set<std::string> ids;
    for (size_t i = 0; i < started.size(); ++i) {
        const Result r = Wait(started[i]);
        EXPECT_EQ(r.status, 0) << r.err;
        // The first ten are the adds and print their ids; the eleventh is the delete. Ten
        // different ids mean that no two adds read the same counter.
        if (i < 10) ids.insert(r.out);
    }
    EXPECT_EQ(ids.size(), 10u);
    const auto list = JsonLines(Run({"list", "--json"}).out);
    std::set<std::string> names;
    for (const auto& j : list) names.insert(j["name"]);
    // One event at the start, ten added and one deleted leave ten. Names are counted as well as
    // lines, so an event saved twice in place of another would show.
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.count("first"), 0u);
}

// Two kinds of holder are told apart by how the lock was taken. Against wholeRun, the running
// program, a write is refused with a message; against oneChange, another write command, it waits
// for a limited time.
TEST_F(CliTest, WritesAreRefusedWhileTheProgramHoldsTheFolderAndWaitForAnotherWriteCommand) {
    const std::string id = Add({"--name", "Keep", "--start", "2027-03-10 10:00"});

    // A program named orlenta is no reason to refuse: only the one holding this folder is.
    const auto fake = env.Root() / "orlenta";
    // A copy of sleep under the program's name gives a live process called orlenta that has
    // nothing to do with the folder. It is killed and reaped right after the one add, so it does
    // not outlive the test.
    fs::copy_file("/bin/sleep", fake);
    pid_t pid;
    std::string path = fake.string(), seconds = "30";
    char* argv[] = {path.data(), seconds.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    const Result beside = Run({"add", "--name", "beside", "--start", "2027-03-10 10:00"});
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(beside.status, 0) << beside.err;
    // Takes the extra event out again, so the saved bytes and the count of one below stand for the
    // single event "Keep".
    EXPECT_EQ(Run({"delete", beside.out.substr(0, beside.out.find('\n'))}).status, 0);
    const std::string kept = Slurp(EventsFile());

    {
        // This process stands in for the running program on the folder.
        CDataFolderLock program;
        ASSERT_EQ(program.Acquire(env.DataDir().string(), 0, CDataFolderLock::Hold::wholeRun),
                  CDataFolderLock::Result::acquired);
        const Result add = Run({"add", "--name", "x", "--start", "2027-03-10 10:00"});
        const Result del = Run({"delete", id});
        const Result list = Run({"list", "--json"});
        EXPECT_EQ(add.status, 1);
        EXPECT_NE(add.err.find("Orlenta is running"), std::string::npos) << add.err;
        EXPECT_EQ(del.status, 1);
        EXPECT_NE(del.err.find("Orlenta is running"), std::string::npos) << del.err;
        EXPECT_EQ(list.status, 0);  // reading is harmless
        EXPECT_EQ(JsonLines(list.out).size(), 1u);
        EXPECT_EQ(Slurp(EventsFile()), kept);
    }

    {
        // A write command that lets go within the wait is waited for.
        auto other = std::make_unique<CDataFolderLock>();
        ASSERT_EQ(other->Acquire(env.DataDir().string(), 0, CDataFolderLock::Hold::oneChange),
                  CDataFolderLock::Result::acquired);
        const Started waiting = Start({"add", "--name", "waited", "--start", "2027-03-10 10:00"});
        // Gives the new process time to reach the lock and begin to wait. Let go at once, the lock
        // might be free before the process asked for it, and the wait would not be tested.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.reset();
        const Result r = Wait(waiting);
        EXPECT_EQ(r.status, 0) << r.err;
    }

    {
        // One that does not is named, with its pid, once the wait is over.
        CDataFolderLock other;
        ASSERT_EQ(other.Acquire(env.DataDir().string(), 0, CDataFolderLock::Hold::oneChange),
                  CDataFolderLock::Result::acquired);
        const std::string before = Slurp(EventsFile());
        const Result r = Run({"delete", id});
        EXPECT_EQ(r.status, 1);
        // The lock is held by the test process, so its own name and pid must be in the message.
        // This tells the user which process to look at, where the running program is reported by
        // name alone.
        EXPECT_NE(r.err.find(ProcessList::OwnName() + " (pid " + std::to_string(getpid()) + ")"), std::string::npos)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(Slurp(EventsFile()), before);
    }
}

// Backup, restore, export and the imports from the command line.
namespace {

// An older product's folder: its type file of the fixture's two types and its events file of the
// fixture's three events, the magic as given.
void WriteOlderFolder(const fs::path& folder, const std::string& magic = "TESSIVO") {
    using namespace fixture;
    fs::create_directories(folder);
    Spit(folder / "evty.qvt", Bytes().Dword(2).Dword(3).Raw(TypeRecord(kMeeting) + TypeRecord(kBirthday)).str());
    Spit(folder / "evnt.qve", Bytes()
                                  .Str(magic)
                                  .Word(1)
                                  .Dword(0)
                                  .Dword(0)
                                  .Zeros(505)
                                  .Str("")
                                  .Str("")
                                  .Dword(3)
                                  .Dword(0)
                                  .Raw(EventRecord(kReview) + EventRecord(kCall) + EventRecord(kAnniversary))
                                  .str());
}

}  // namespace

TEST_F(CliTest, BackupAndRestoreMoveTheWholeCalendar) {
    // One one-time and one recurring event, so that both parts of the events file have content to
    // carry over.
    Add({"--name", "Dentist", "--start", "2027-03-10 10:00"});
    Add({"--name", "Mum", "--start", "2020-03-10 09:00", "--yearly", "--month", "3", "--day", "10"});
    const std::string bak = (env.Root() / "calendar.bak").string();
    const Result backup = Run({"backup", bak});
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(backup.out, "backed up 2 events and 10 types\n");
    EXPECT_EQ(backup.err, "");
    // The type file and the events file's body behind the magic.
    EXPECT_EQ(Slurp(bak), std::string("\x13KAVROLE[Backup]1000") + Slurp(TypesFile()) + Slurp(EventsFile()).substr(10));

    Add({"--name", "Later", "--start", "2027-03-11 10:00"});
    const auto before = Contents(env.DataDir());
    // Restore replaces the whole calendar, so without --yes it is refused as an argument error
    // before anything is touched. "Later" was added after the backup and would be lost.
    const Result unconfirmed = Run({"restore", bak});
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_NE(unconfirmed.err.find("--yes"), std::string::npos) << unconfirmed.err;
    EXPECT_EQ(unconfirmed.out, "");
    EXPECT_EQ(Contents(env.DataDir()), before);

    const Result restore = Run({"restore", bak, "--yes"});
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(restore.out, "restored 2 events and 10 types\n");
    const auto events = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "Dentist");
    EXPECT_EQ(events[1]["name"], "Mum");
    // The restored counters go on where the backup's stood.
    EXPECT_EQ(Add({"--name", "Next", "--start", "2027-03-12 10:00"}), "2");

    // Into a new calendar, which then has exactly the backup's files.
    const fs::path fresh = env.Root() / "fresh";
    fs::create_directories(fresh);
    const Result restored = Run({"--data-dir", fresh.string(), "restore", "--yes", bak});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.err, "");
    // The type file is the part of the backup directly behind the 20-byte header. A folder that
    // had no files before gets these bytes, not the first types of a new calendar.
    EXPECT_EQ(Slurp(fresh / "Type.qvt"), Slurp(bak).substr(20, Slurp(TypesFile()).size()));
}

TEST_F(CliTest, ExportAndImportTwiceAddTheEventsTwiceAndTheTypesOnce) {
    const std::string exp = (env.Root() / "calendar.exp").string();
    Spit(exp, fixture::ExportBytes());
    // Writes both files with nothing in them. The calendar then counts as set up and gets no first
    // types, so the two types reported as new below can only come from the import.
    WriteEvents({});
    {
        CEventTypeList types;
        ASSERT_TRUE(types.SaveFile());
    }
    const Result first = Run({"import", exp});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "imported 3 events and 2 new types\n");
    const Result second = Run({"import", exp});
    // Types are recognised by name and not added twice. The events of this format are not matched
    // with those already there, so each import adds its three again.
    EXPECT_EQ(second.out, "imported 3 events and 0 new types\n");
    EXPECT_EQ(second.err, "");
    const auto types = JsonLines(Run({"types", "--json"}).out);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]["name"], "Meeting*");
    // The events keep their own times.
    const auto events = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0]["start"], "2027-05-03 09:00:00");
    EXPECT_EQ(events[0]["duration"], 2700);
    EXPECT_EQ(events[0]["sound"], "chime.wav");

    const Result onlyTypes = Run({"import", "--no-events", exp});
    // Leaving out the events leaves only the types, and the calendar has both already, so nothing
    // is added. This is a success, not an error.
    EXPECT_EQ(onlyTypes.out, "imported 0 events and 0 new types\n");
    const Result nothing = Run({"import", "--no-types", "--no-events", exp});
    EXPECT_EQ(nothing.out, "imported 0 events and 0 new types\n");
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).out).size(), 6u);

    // The export of this calendar holds its two types and six events.
    const std::string out = (env.Root() / "out.exp").string();
    const Result exported = Run({"export", out});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported 6 events and 2 types\n");
    // An export has the same 20-byte header form as a backup, with another word in brackets. That
    // is how restore and import refuse each other's files.
    EXPECT_EQ(Slurp(out).substr(0, 20), std::string("\x13KAVROLE[Export]1000"));

    // Without types, the types the events use are added under their own names; a new calendar's
    // first types hold both names already (unlike the file's), so the events take those.
    const fs::path fresh = env.Root() / "fresh";
    fs::create_directories(fresh);
    const Result typesUsed = Run({"--data-dir", fresh.string(), "import", "--no-types", exp});
    EXPECT_EQ(typesUsed.status, 0) << typesUsed.err;
    EXPECT_EQ(typesUsed.out, "imported 3 events and 0 new types\n");
    const std::string refused = "orlenta-cli: This Event Type has already existed, please choose another name!\n";
    // The message comes once for each of the two types the events use, but it is only a notice:
    // the status stays 0 and all three events come in, joined to the types of the same name.
    EXPECT_EQ(typesUsed.err, refused + refused);
    const auto freshEvents = JsonLines(Run({"--data-dir", fresh.string(), "list", "--json"}).out);
    ASSERT_EQ(freshEvents.size(), 3u);
    EXPECT_EQ(freshEvents[0]["type_id"], 6);  // the first types' Meeting
    EXPECT_EQ(freshEvents[1]["type_id"], 2);  // and Birthday
    EXPECT_EQ(JsonLines(Run({"--data-dir", fresh.string(), "types", "--json"}).out).size(), 10u);
}

TEST_F(CliTest, ImportHolidaysAndTheOlderProductsFolder) {
    Add({"--name", "Dentist", "--start", "2027-03-10 10:00"});
    const fs::path hdy = env.Root() / "holidays.hdy";
    // The first line is a heading and is not read as a holiday. "Bad" names a month 13 and is left
    // out without an error, so two of the three entries count. Lines may end in CR LF or in LF
    // alone.
    Spit(hdy, "Name,Kind\r\nNew Year,1,1,1\r\nBad,1,13,1\r\nThanksgiving,2,4,5,11\n");
    const Result holidays = Run({"import-holidays", hdy.string()});
    EXPECT_EQ(holidays.status, 0) << holidays.err;
    EXPECT_EQ(holidays.out, "imported 2 holidays\n");
    const auto events = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["name"], "New Year");
    EXPECT_EQ(events[1]["pattern_kind"], 3);
    EXPECT_EQ(events[1]["type_id"], 4);  // the first types' Holiday

    const fs::path folder = env.Root() / "Tessivo 2.3";
    WriteOlderFolder(folder);
    const Result older = Run({"import-older", folder.string()});
    EXPECT_EQ(older.status, 0) << older.err;
    // The older folder's two types count as new although the calendar already has its ten first
    // types. The second import finds them by name and adds only events.
    EXPECT_EQ(older.out, "imported 3 events and 2 new types\n");
    const Result again = Run({"import-older", folder.string()});
    EXPECT_EQ(again.out, "imported 3 events and 0 new types\n");
    EXPECT_EQ(again.err, "");
    // One event of its own, two holidays and three events from each of the two imports make nine.
    // Ten first types and the two imported ones make twelve.
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).out).size(), 9u);
    EXPECT_EQ(JsonLines(Run({"types", "--json"}).out).size(), 12u);
}

TEST_F(CliTest, AFileThatIsNotOfItsKindOrIsDamagedGetsTheMenusMessageAndChangesNothing) {
    Add({"--name", "Dentist", "--start", "2027-03-10 10:00"});
    const fs::path exp = env.Root() / "calendar.exp";
    Spit(exp, fixture::ExportBytes());
    const fs::path cutExp = env.Root() / "cut.exp";
    // Keeps the header valid and cuts somewhere behind it, so the file is recognised and fails
    // only while it is being read. What was read up to then must not be saved.
    Spit(cutExp, fixture::ExportBytes().substr(0, 300));
    const fs::path bak = env.Root() / "calendar.bak";
    ASSERT_EQ(Run({"backup", bak.string()}).status, 0);
    const fs::path cutBak = env.Root() / "cut.bak";
    Spit(cutBak, Slurp(bak).substr(0, Slurp(bak).size() / 2));
    const fs::path wrongFolder = env.Root() / "wrong";
    // The magic differs from the accepted one in its last letter only.
    WriteOlderFolder(wrongFolder, "TESSIVA");
    const std::string missing = (env.Root() / "missing.hdy").string();
    const std::string endOfFile = "orlenta-cli: An unexpected end of file was encountered while reading ";

    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"restore", "--yes", exp.string()}, "orlenta-cli: Invalid Backup File!\n"},
        {{"restore", "--yes", cutBak.string()}, endOfFile + cutBak.string() + ".\n"},
        {{"import", bak.string()}, "orlenta-cli: Invalid Export File!\n"},
        {{"import", cutExp.string()}, endOfFile + cutExp.string() + ".\n"},
        {{"import-holidays", missing}, "orlenta-cli: " + missing + " was not found.\n"},
        {{"import-older", wrongFolder.string()}, "orlenta-cli: Invalid Tessivo 2.3 File.\n"},
    };
    // Taken after an add, so the lock file is already there and the whole folder can be compared
    // without leaving it out.
    const auto before = Contents(env.DataDir());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(Contents(env.DataDir()), before);
    }

    // A new calendar is not set up by a file that fails.
    const fs::path fresh = env.Root() / "fresh";
    fs::create_directories(fresh);
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--data-dir", fresh.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args).status, 1);
    }
    // Only the lock, which every write command takes, is there.
    for (const auto& entry : fs::directory_iterator(fresh)) EXPECT_EQ(entry.path().filename(), ".lock");
}

TEST_F(CliTest, TheImportsAndRestoreAreRefusedWhileTheProgramRunsAndCopiesAreNot) {
    Add({"--name", "Dentist", "--start", "2027-03-10 10:00"});
    const std::string exp = (env.Root() / "calendar.exp").string();
    const std::string bak = (env.Root() / "calendar.bak").string();
    Spit(exp, fixture::ExportBytes());
    ASSERT_EQ(Run({"backup", bak}).status, 0);
    const fs::path hdy = env.Root() / "h.hdy";
    Spit(hdy, "x\nNew Year,1,1,1\n");
    const fs::path folder = env.Root() / "older";
    WriteOlderFolder(folder);
    CDataFolderLock program;
    // The test process plays the running program until the end of the test, as the lock is let go
    // only when the object is destroyed.
    ASSERT_EQ(program.Acquire(env.DataDir().string(), 0, CDataFolderLock::Hold::wholeRun),
              CDataFolderLock::Result::acquired);
    // Taken while the lock is held, so whatever Acquire itself put in the folder belongs to the
    // starting state and does not count as a change.
    const auto before = Contents(env.DataDir());
    const std::vector<std::vector<std::string>> writes = {{"restore", "--yes", bak},
                                                          {"import", exp},
                                                          {"import-holidays", hdy.string()},
                                                          {"import-older", folder.string()}};
    for (const auto& args : writes) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("Orlenta is running"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Contents(env.DataDir()), before);
    const Result backup = Run({"backup", (env.Root() / "while.bak").string()});
    EXPECT_EQ(backup.status, 0) << backup.err;
    // Nothing was written in between, so a copy made beside the running program must have the same
    // bytes as the one made before it.
    EXPECT_EQ(Slurp(env.Root() / "while.bak"), Slurp(bak));
    EXPECT_EQ(Run({"export", (env.Root() / "while.exp").string()}).status, 0);
}

TEST_F(CliTest, ACalendarThatCouldNotBeReadWholeIsNotCopiedOut) {
    WriteEvents(
        {Event("first", COleDateTime(2027, 3, 10, 9, 0, 0)), Event("second", COleDateTime(2027, 3, 10, 10, 0, 0))});
    {
        CEventTypeList types;
        ASSERT_TRUE(types.SaveFile());
    }
    const std::string events = Slurp(EventsFile());
    // Damages the second event while the first can still be read. A copy of that part alone would
    // look complete later on, so no file is written at all.
    Spit(EventsFile(), events.substr(0, events.size() - 30));
    for (const char* command : {"backup", "export"}) {
        const fs::path file = env.Root() / (std::string("copy.") + command);
        const Result r = Run({command, file.string()});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find(EventsFile().string() + " is damaged, so no " + command + " is written"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(file));
    }
}

// ---- iCalendar files

namespace {

std::string IcsCalendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

}  // namespace

TEST_F(CliTest, IcsExportAndImportCarryTheEventsOverAndSayWhatTheyDid) {
    // The comma in the name and the semicolon and line break in the note all have a meaning of
    // their own in iCalendar text, so they survive the trip only if export escapes them and import
    // undoes it.
    Add({"--name", "Dentist, Dr. Wu", "--start", "2027-03-10 10:00", "--remind-before", "900", "--type", "Appointment",
         "--note", "Bring the card;\nand the letter"});
    Add({"--name", "Choir", "--start", "2027-01-04 19:30", "--weekly", "2", "--days", "Mon,Thu", "--until",
         "2027-12-31"});
    Add({"--name", "Rent", "--start", "2027-01-31 09:00", "--monthly", "1", "--day", "31"});
    const fs::path file = env.Root() / "calendar.ics";
    const Result exported = Run({"export-ics", file.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported 3 events to " + file.string() + "\n");
    EXPECT_EQ(exported.err, "");
    EXPECT_EQ(Slurp(file).rfind("BEGIN:VCALENDAR\r\n", 0), 0u);

    // Into a new calendar, which the import sets up with the first types.
    const fs::path other = env.Root() / "other";
    const Result imported = Run({"--data-dir", other.string(), "--create", "import-ics", file.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported 3 events from " + file.string() + "\n");
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(JsonLines(Run({"--data-dir", other.string(), "types", "--json"}).out).size(), 10u);
    // Picks the fields an iCalendar file has to carry over and leaves out those that belong to one
    // calendar, such as the id. The type ids can be compared because both calendars have the same
    // first types.
    auto fields = [](const std::string& out) {
        std::vector<std::string> rows;
        for (auto& j : JsonLines(out)) {
            rows.push_back(j["name"].dump() + j["note"].dump() + j["start"].dump() + j["description"].dump() +
                           j["remind_before"].dump() + j["type_id"].dump() + j["duration"].dump());
        }
        return rows;
    };
    EXPECT_EQ(fields(Run({"--data-dir", other.string(), "list", "--json"}).out), fields(Run({"list", "--json"}).out));
}

// The UIDs name the events: a file imported again, or a calendar's own export imported into it,
// updates them instead of adding copies.
TEST_F(CliTest, IcsImportOfKnownUidsUpdatesTheEventsAndSaysSo) {
    Add({"--name", "Dentist", "--start", "2027-03-10 10:00"});
    Add({"--name", "Choir", "--start", "2027-01-04 19:30", "--weekly", "1", "--days", "Mon"});
    const fs::path file = env.Root() / "calendar.ics";
    ASSERT_EQ(Run({"export-ics", file.string()}).status, 0);
    // Importing a calendar's own export matches both events by UID, so nothing is added and two
    // are updated. A rule that only compared names or times would not be enough once an event had
    // been edited.
    const Result own = Run({"import-ics", file.string()});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, "imported 0 events from " + file.string() + ", updated 2\n");
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).out).size(), 2u);

    const fs::path other = env.Root() / "other";
    const Result first = Run({"--data-dir", other.string(), "--create", "import-ics", file.string()});
    EXPECT_EQ(first.out, "imported 2 events from " + file.string() + "\n");
    const Result again = Run({"--data-dir", other.string(), "import-ics", file.string()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "imported 0 events from " + file.string() + ", updated 2\n");
    EXPECT_EQ(JsonLines(Run({"--data-dir", other.string(), "list", "--json"}).out).size(), 2u);
    // The other calendar's export names the events as the first one did.
    const fs::path back = env.Root() / "back.ics";
    ASSERT_EQ(Run({"--data-dir", other.string(), "export-ics", back.string()}).status, 0);
    auto uids = [](const std::string& text) {
        std::set<std::string> found;
        // The search includes the line break before the name, so only a property called exactly
        // UID matches, not one that merely ends in those letters. That text is six characters
        // long, so the value begins at at + 6 and runs to the next line break.
        for (size_t at = text.find("\r\nUID:"); at != std::string::npos; at = text.find("\r\nUID:", at + 1)) {
            found.insert(text.substr(at + 6, text.find("\r\n", at + 6) - at - 6));
        }
        return found;
    };
    // The second calendar kept the UIDs it imported and did not make new ones. Files can therefore
    // go back and forth between the two without events doubling.
    EXPECT_EQ(uids(Slurp(back)), uids(Slurp(file)));
    EXPECT_EQ(uids(Slurp(file)).size(), 2u);
}

TEST_F(CliTest, IcsImportTellsEachEventItCouldNotCarryOverOnALineOfItsOwn) {
    Add({"--name", "first"});
    const fs::path file = env.Root() / "mixed.ics";
    // Four entries with four outcomes: taken as it is, taken with a notice about its rule, passed
    // over as a VTODO and counted, and skipped because month 13 does not exist.
    Spit(file, IcsCalendar("BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20270105T100000\r\nSUMMARY:Fine\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20270105T100000\r\nSUMMARY:Last workday\r\n"
                           "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\nEND:VEVENT\r\n"
                           "BEGIN:VTODO\r\nUID:3\r\nSUMMARY:Task\r\nEND:VTODO\r\n"
                           "BEGIN:VEVENT\r\nUID:4\r\nDTSTART:20271345T100000\r\nSUMMARY:Bad\r\nEND:VEVENT\r\n"));
    const Result r = Run({"import-ics", file.string()});
    // A partly usable file is still a success. The skipped entries are counted on standard output,
    // while standard error explains the events one by one; the VTODO is only counted.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "imported 2 events from " + file.string() + " (skipped: 1 damaged event, 1 VTODO)\n");
    EXPECT_EQ(r.err,
              "orlenta-cli: \"Last workday\" (line 9): its repeat rule (FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1) "
              "is kept as it came and its occurrences follow it\n"
              "orlenta-cli: \"Bad\" (line 19): skipped: its DTSTART 20271345T100000 is no valid date\n");
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).out).size(), 3u);
}

// A repeat rule no pattern can hold comes in kept as its text: the agenda, the due test and skip
// follow the rule itself, not the pattern that stands in for it in the events file.
TEST_F(CliTest, ImportedRulesKeptAsTheyCameAreShownDueAndSkippedAtTheirOwnOccurrences) {
    // One rule together with what the agenda, the due test and skip must make of it. The due time
    // and the skipped day are picked where only the rule has an occurrence, so following the
    // stored pattern instead would fail the case.
    struct Case {
        const char* rule;
        const char* from;
        const char* days;
        std::vector<std::string> occurrences;  // the agenda's, in order
        const char* dueAt;  // just after an occurrence the stand-in does not have
        size_t skipped;  // the agenda's occurrence to skip, on a day the stand-in does not have
    };
    // In the first case 5 January is not a last working day but is shown as the series' start, and
    // 120 days from 1 January end exactly on 30 April. In the second, 30 hours after 22:00 on the
    // 7th is 04:00 on the 9th, so the 8th has no occurrence, and COUNT ends the series with the
    // fifth.
    const Case cases[] = {
        // The last working day of each month, and the series' start.
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
         "2027-01-01",
         "120",
         {"2027-01-05 10:00:00", "2027-01-29 10:00:00", "2027-02-26 10:00:00", "2027-03-31 10:00:00",
          "2027-04-30 10:00:00"},
         "2027-03-31 10:00:01",
         1},
        // Every thirty hours, five times: a later hour each day, and a day without.
        {"FREQ=HOURLY;INTERVAL=30;COUNT=5",
         "2027-01-04",
         "10",
         {"2027-01-05 10:00:00", "2027-01-06 16:00:00", "2027-01-07 22:00:00", "2027-01-09 04:00:00",
          "2027-01-10 10:00:00"},
         "2027-01-09 04:00:01",
         3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A calendar of its own for each rule, because both files use the UID kept-1, and the
        // second import would otherwise update the first event instead of adding one.
        const std::string data = (env.Root() / ("kept" + std::to_string(n++))).string();
        const fs::path file = data + ".ics";
        Spit(file, IcsCalendar(std::string("BEGIN:VEVENT\r\nUID:kept-1\r\nDTSTART:20270105T100000\r\n"
                                           "DURATION:PT30M\r\nSUMMARY:Kept\r\nRRULE:") +
                               c.rule + "\r\nEND:VEVENT\r\n"));
        const Result imported = Run({"--data-dir", data, "--create", "import-ics", file.string()});
        ASSERT_EQ(imported.status, 0) << imported.err;

        const auto list = JsonLines(Run({"--data-dir", data, "list", "--json"}).out);
        ASSERT_EQ(list.size(), 1u);
        // A rule that fits no pattern has no wording of its own, so the description is the rule's
        // text behind "RRULE:".
        EXPECT_EQ(list[0]["description"], std::string("RRULE:") + c.rule);

        const Result agenda = Run({"--data-dir", data, "agenda", "--from", c.from, "--days", c.days, "--json"});
        EXPECT_EQ(agenda.status, 0);
        EXPECT_EQ(agenda.err, "");
        std::vector<std::string> shown;
        for (const auto& line : JsonLines(agenda.out)) shown.push_back(line["occurrence"]);
        EXPECT_EQ(shown, c.occurrences);
        const Result table = Run({"--data-dir", data, "agenda", "--from", c.from, "--days", c.days});
        // One line for the header and one for each occurrence: the table must follow the rule in
        // the same way as the JSON.
        EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 1 + static_cast<long>(c.occurrences.size()))
            << table.out;

        const Result due = Run({"--data-dir", data, "due", "--at", c.dueAt, "--json"});
        EXPECT_EQ(due.err, "");
        const auto dueLines = JsonLines(due.out);
        ASSERT_EQ(dueLines.size(), 1u) << due.out;
        EXPECT_EQ(dueLines[0]["name"], "Kept");

        const std::string id = std::to_string(list[0]["id"].get<uint32_t>());
        // The first ten characters are the occurrence's date, which is how skip names it, whatever
        // its hour: 2027-01-09 stands for the one at 04:00.
        const std::string day = c.occurrences[c.skipped].substr(0, 10);
        const Result skip = Run({"--data-dir", data, "skip", id, "--date", day});
        EXPECT_EQ(skip.status, 0) << skip.err;
        EXPECT_EQ(skip.out, "skipped " + id + " on " + day + "\n");
        std::vector<std::string> left = c.occurrences;
        // Skipping must take away this one occurrence and no other. In the counted series it is
        // not made up for by a further one at the end.
        left.erase(left.begin() + static_cast<long>(c.skipped));
        shown.clear();
        for (const auto& line :
             JsonLines(Run({"--data-dir", data, "agenda", "--from", c.from, "--days", c.days, "--json"}).out)) {
            shown.push_back(line["occurrence"]);
        }
        EXPECT_EQ(shown, left);
    }
}

TEST_F(CliTest, IcsImportOfAFileThatIsNotICalendarFailsAndChangesNothing) {
    const fs::path notIcs = env.Root() / "notes.txt";
    Spit(notIcs, "Shopping list\nmilk\n");
    // A new calendar stays as it was: no data files.
    Result r = Run({"import-ics", notIcs.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orlenta-cli: " + notIcs.string() +
                         " is not an iCalendar file (it does not begin with BEGIN:VCALENDAR); nothing was imported\n");
    EXPECT_FALSE(fs::exists(EventsFile()));
    EXPECT_FALSE(fs::exists(TypesFile()));

    Add({"--name", "Keep"});
    auto before = Contents(env.DataDir());
    // Three ways a path can fail: a file of another kind, no file, and a folder. Each gets one
    // line that names the path, and status 1, since the option itself was well formed.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import-ics", notIcs.string()},
          std::vector<std::string>{"import-ics", (env.Root() / "missing.ics").string()},
          std::vector<std::string>{"import-ics", env.Root().string()}}) {
        r = Run(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(args[1]), std::string::npos) << r.err;
    }
    // Both the file and the type name are wrong here, and the type name is reported, with status
    // 2: arguments are judged before the file is.
    r = Run({"import-ics", notIcs.string(), "--type", "No such type"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "orlenta-cli: --type: no event type is named \"No such type\" (see orlenta-cli types)\n");
    auto after = Contents(env.DataDir());
    before.erase(CDataFolderLock::kFileName);
    after.erase(CDataFolderLock::kFileName);
    EXPECT_EQ(after, before);
}

TEST_F(CliTest, IcsImportTakesTheNamedTypeForEveryEvent) {
    Add({"--name", "first"});
    const fs::path file = env.Root() / "two.ics";
    Spit(file, IcsCalendar("BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20270105T100000\r\nCATEGORIES:Birthday\r\n"
                           "SUMMARY:One\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20270106T100000\r\nSUMMARY:Two\r\nEND:VEVENT\r\n"));
    // The first import goes by the file: the category "Birthday" matches a type of that name, id
    // 2, and the event without a category gets the first type, id 1.
    ASSERT_EQ(Run({"import-ics", file.string()}).status, 0);
    // The same events under other UIDs, so that they come in beside the first ones.
    std::string again = Slurp(file);
    // Seven characters, "UID:1" and its line break, are replaced by as many. With the UIDs
    // unchanged, the second import would update the two events, and the list would show only one
    // pair.
    again.replace(again.find("UID:1\r\n"), 7, "UID:3\r\n");
    again.replace(again.find("UID:2\r\n"), 7, "UID:4\r\n");
    Spit(file, again);
    ASSERT_EQ(Run({"import-ics", file.string(), "--type", "Meeting"}).status, 0);
    std::vector<std::string> types;
    for (auto& j : JsonLines(Run({"list", "--json"}).out))
        types.push_back(j["name"].get<std::string>() + ":" + j["type_id"].dump());
    // By the category, else the first type; then the named one.
    EXPECT_EQ(types, (std::vector<std::string>{"first:1", "One:2", "Two:1", "One:6", "Two:6"}));
}

// Import writes the calendar and so needs the lock and a file that was read whole. Export only
// reads it and works beside the running program, but it too refuses a damaged file.
TEST_F(CliTest, IcsImportIsRefusedWhileTheProgramRunsOrOverADamagedFileAndExportOnlyOverDamage) {
    Add({"--name", "Keep", "--start", "2027-03-10 10:00"});
    const fs::path file = env.Root() / "in.ics";
    Spit(file, IcsCalendar("BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20270105T100000\r\nSUMMARY:New\r\nEND:VEVENT\r\n"));
    const std::string kept = Slurp(EventsFile());
    {
        CDataFolderLock program;
        ASSERT_EQ(program.Acquire(env.DataDir().string(), 0, CDataFolderLock::Hold::wholeRun),
                  CDataFolderLock::Result::acquired);
        const Result in = Run({"import-ics", file.string()});
        EXPECT_EQ(in.status, 1);
        EXPECT_NE(in.err.find("Orlenta is running"), std::string::npos) << in.err;
        const Result out = Run({"export-ics", (env.Root() / "out.ics").string()});
        EXPECT_EQ(out.status, 0) << out.err;  // reading is harmless
        EXPECT_EQ(Slurp(EventsFile()), kept);
    }

    // Never written over an events file that could not be read whole, nor copied out in part.
    Spit(EventsFile(), kept.substr(0, kept.size() - 30));
    const std::string damaged = Slurp(EventsFile());
    const Result in = Run({"import-ics", file.string()});
    EXPECT_EQ(in.status, 1);
    EXPECT_NE(in.err.find(EventsFile().string() + " is damaged, so nothing is written"), std::string::npos) << in.err;
    EXPECT_EQ(Slurp(EventsFile()), damaged);
    const fs::path partial = env.Root() / "partial.ics";
    const Result out = Run({"export-ics", partial.string()});
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.err.find(EventsFile().string() + " is damaged, so no iCalendar file is written"), std::string::npos)
        << out.err;
    EXPECT_FALSE(fs::exists(partial));

    // Nor does an export go over the calendar's own files.
    Spit(EventsFile(), kept);
    const Result over = Run({"export-ics", EventsFile().string()});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(Slurp(EventsFile()), kept);
}

TEST_F(CliTest, IcsTimesAreWrittenInTheSystemsZoneInUtcOrFloatingAsTheZoneAllowsAndReadBackAlike) {
    // One event in winter and one series that runs from January to June, across the change to
    // summer time, so its later occurrences keep 19:30 only if the zone's rules are written and
    // read correctly.
    Add({"--name", "Choir", "--start", "2027-01-04 19:30", "--weekly", "1", "--days", "Mon", "--until", "2027-06-28"});
    Add({"--name", "Dentist", "--start", "2027-03-10 10:00"});
    const char* before = std::getenv("TZ");
    // The value is copied because the pointer may no longer be valid after the first setenv.
    // Afterwards the pointer is only tested for null, to tell a variable that was unset from an
    // empty one.
    const std::string saved = before ? before : "";
    // The system's zone decides the form. A named zone is written with its TZID and a VTIMEZONE
    // block, UTC with a Z at the end and no block. The third text includes the line break, so it
    // matches only if nothing, not even a Z, follows the time.
    const struct {
        const char* tz;
        const char* dtstart;  // how the Dentist's start is written
        bool vtimezone;
    } zones[] = {
        {"Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270310T100000", true},
        {"UTC", "DTSTART:20270310T100000Z", false},
        // A rule without a zone name: local times without a zone, which every reader takes as its own.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "DTSTART:20270310T100000\r\n", false},
    };
    int n = 0;
    for (const auto& z : zones) {
        SCOPED_TRACE(z.tz);
        // Works because each command is a new process that reads TZ from the environment it
        // inherits. The test's own process does not convert any times here.
        setenv("TZ", z.tz, 1);
        const fs::path file = env.Root() / "zone.ics";
        ASSERT_EQ(Run({"export-ics", file.string()}).status, 0);
        const std::string text = Slurp(file);
        EXPECT_NE(text.find(z.dtstart), std::string::npos) << text.substr(0, 2000);
        EXPECT_EQ(text.find("BEGIN:VTIMEZONE") != std::string::npos, z.vtimezone);
        const fs::path other = env.Root() / ("other-" + std::to_string(n++));
        const Result r = Run({"--data-dir", other.string(), "--create", "import-ics", file.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Exported and imported in the same zone, the times must come back as the same local
        // hours, so the two tables match as whole texts, ids included.
        EXPECT_EQ(Run({"--data-dir", other.string(), "list"}).out, Run({"list"}).out);
    }
    if (before) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

// A sound name in a file from elsewhere may be a path. Only its last part is kept, after the
// percent codes are decoded: %2E is a dot and %5C a backslash, so both kinds of separator are
// covered and neither name can lead out of the folder.
TEST_F(CliTest, IcsImportKeepsASoundNameInsideTheSoundFolder) {
    const fs::path file = env.Root() / "sound.ics";
    Spit(file, IcsCalendar("BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20270105T100000\r\nSUMMARY:Bell\r\n"
                           "X-ORLENTA-STATE:2\r\nX-ORLENTA-SOUND:../../%2E%2E/etc/passwd\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20270105T100000\r\nSUMMARY:Gong\r\n"
                           "X-ORLENTA-STATE:2\r\nX-ORLENTA-SOUND:C:%5CSounds%5Cgong.wav\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(Run({"import-ics", file.string()}).status, 0);
    std::vector<std::string> sounds;
    for (auto& j : JsonLines(Run({"list", "--json"}).out)) sounds.push_back(j["sound"].get<std::string>());
    EXPECT_EQ(sounds, (std::vector<std::string>{"passwd", "gong.wav"}));
}

TEST_F(CliTest, AddAndEditCarryLocationAllDayRemindersAndTheYearAYearlyEventBegan) {
    // An all-day event takes a date without a time: its start becomes midnight and its duration
    // 86400 seconds. --remind-before may be repeated, and each value becomes one entry of the
    // reminders, in the order given.
    const std::string mum =
        Add({"--name", "Mum's birthday", "--start", "1962-05-14", "--all-day", "--yearly", "--month", "5", "--day",
             "14", "--since", "1962", "--remind-before", "2d", "--remind-before", "2h", "--location", "Garden"});
    const std::string leap = Add({"--name", "Leap", "--start", "2000-02-29 08:00", "--yearly", "--month", "2", "--day",
                                  "29", "--since", "2000"});
    auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0]["uid"].get<std::string>().empty()) << list[0];
    EXPECT_EQ(list[0]["location"], "Garden");
    EXPECT_EQ(list[0]["all_day"], true);
    EXPECT_EQ(list[0]["start"], "1962-05-14 00:00:00");
    EXPECT_EQ(list[0]["duration"], 86400);
    EXPECT_EQ(list[0]["since"], 1962);
    EXPECT_EQ(list[0]["reminders"].dump(), "[172800,7200]");
    EXPECT_EQ(list[0]["exceptions"].dump(), "[]");
    EXPECT_EQ(list[1]["all_day"], false);

    // The age reached that day; a leap-day birthday on 28 February in other years; no time for a
    // whole day.
    const auto agenda = JsonLines(Run({"agenda", "--from", "2027-02-28", "--days", "100", "--json"}).out);
    ASSERT_EQ(agenda.size(), 2u);
    EXPECT_EQ(agenda[0]["name"], "Leap (27)");
    EXPECT_EQ(agenda[0]["occurrence"], "2027-02-28 08:00:00");
    EXPECT_EQ(agenda[1]["name"], "Mum's birthday (65)");
    EXPECT_EQ(agenda[1]["all_day"], true);
    EXPECT_EQ(agenda[1]["location"], "Garden");
    // From 28 February to 14 May 2027 are 75 days. As both numbers come from one run, the
    // difference does not depend on today.
    EXPECT_EQ(agenda[1]["in_days"].get<long>() - agenda[0]["in_days"].get<long>(), 75);
    const std::string table = Run({"agenda", "--from", "2027-05-14", "--when"}).out;
    // The line break in the search text ties the match to the start of a row, and the next two
    // steps cut out just that row, so the checks below cannot be met by the header or another
    // line.
    const size_t row = table.find("\n2027-05-14 ");
    ASSERT_NE(row, std::string::npos) << table;
    const std::string line = table.substr(row + 1, table.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find(mum + "  Alarm  in "), std::string::npos) << table;
    EXPECT_EQ(line.substr(line.size() - std::string("Mum's birthday (65)").size()), "Mum's birthday (65)") << table;
    EXPECT_EQ(line.find(':'), std::string::npos) << "no time for a whole day: " << table;

    // An edit without --date changes the event itself. --remind-before replaces all earlier
    // reminders, so the two become one, 1d or 86400 seconds, and remind_before follows it.
    const Result edited = Run({"edit", mum, "--location", "Kitchen", "--remind-before", "1d", "--since", "1963"});
    EXPECT_EQ(edited.status, 0) << edited.err;
    EXPECT_EQ(edited.out, "changed " + mum + "\n");
    list = JsonLines(Run({"list", "--json"}).out);
    EXPECT_EQ(list[0]["location"], "Kitchen");
    EXPECT_EQ(list[0]["reminders"].dump(), "[86400]");
    EXPECT_EQ(list[0]["remind_before"], 86400);
    EXPECT_EQ(list[0]["since"], 1963);
    EXPECT_EQ(list[0]["name"], "Mum's birthday") << "the rest stays";
    // Only a yearly event counts years.
    const std::string once = Add({"--name", "Once", "--start", "2027-03-10 10:00"});
    // The option is well formed, and only a look at the event shows that it does not apply, so the
    // status is 1 and not 2.
    const Result refused = Run({"edit", once, "--since", "2000"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is not a yearly event"), std::string::npos) << refused.err;
}

TEST_F(CliTest, SkipAndEditWithADateChangeOneOccurrenceAndLeaveTheSeriesAlone) {
    // Mondays and Thursdays at 09:00, reminded 15 minutes ahead.
    const std::string id = Add({"--name", "Meeting", "--start", "2027-03-01 09:00", "--weekly", "1", "--days",
                                "Mon,Thu", "--remind-before", "15m"});
    // The date names the occurrence by its day in the series. 4 March 2027 is a Thursday, one of
    // the two weekdays, and so has one to skip.
    Result r = Run({"skip", id, "--date", "2027-03-04"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "skipped " + id + " on 2027-03-04\n");
    // Here --date says which occurrence is meant and --start where it goes, so the Monday meeting
    // of the 8th moves to Tuesday the 9th at 15:00. The name and location also apply to this one
    // alone.
    r = Run({"edit", id, "--date", "2027-03-08", "--start", "2027-03-09 15:00", "--name", "Meeting (moved)",
             "--location", "Room 2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "changed " + id + " on 2027-03-08\n");

    std::vector<std::string> shown;
    for (const auto& line : JsonLines(Run({"agenda", "--from", "2027-03-01", "--days", "12", "--json"}).out)) {
        shown.push_back(line["occurrence"].get<std::string>() + " " + line["name"].get<std::string>() +
                        (line.contains("changed") ? " (changed)" : ""));
    }
    // Of the four regular days from the 1st to the 12th, the 4th is gone and the 8th appears as
    // the 9th under its new name. The 1st and the 11th are untouched.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"2027-03-01 09:00:00 Meeting", "2027-03-09 15:00:00 Meeting (moved) (changed)",
                                        "2027-03-11 09:00:00 Meeting"}));
    const auto event = LastEvent();
    // Each exception is filed under the original day and holds only what differs from the series.
    // An occurrence moved on the 8th is therefore still found under the 8th, and the event's own
    // name and start below stay as they were.
    EXPECT_EQ(event["exceptions"].dump(),
              "[{\"date\":\"2027-03-04\",\"skipped\":true},{\"date\":\"2027-03-08\",\"skipped\":false,"
              "\"start\":\"2027-03-09 15:00:00\",\"name\":\"Meeting (moved)\",\"location\":\"Room 2\"}]");
    EXPECT_EQ(event["name"], "Meeting");
    EXPECT_EQ(event["start"], "2027-03-01 09:00:00");

    // The next reminder passes over the skipped occurrence and follows the moved one.
    struct DueCase {
        const char* at;
        bool due;
    } cases[] = {{"2027-03-04 08:50:00", false}, {"2027-03-08 08:50:00", false}, {"2027-03-09 14:50:00", true}};
    // The reminder comes 15 minutes ahead. At 08:50 on the 4th and the 8th it would already have
    // come for the regular 09:00, but one occurrence is skipped and the other moved. On the 9th,
    // 14:50 lies after 14:45, the reminder time of the new start.
    for (const DueCase& c : cases) {
        EXPECT_EQ(Run({"due", "--at", c.at, "--json"}).out.empty(), !c.due) << c.at;
    }

    // A day the series has no occurrence on, and an event that does not repeat.
    r = Run({"skip", id, "--date", "2027-03-05"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orlenta-cli: event " + id + " has no occurrence on 2027-03-05\n");
    const std::string once = Add({"--name", "Once", "--start", "2027-03-10 10:00"});
    r = Run({"edit", once, "--date", "2027-03-10", "--name", "x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("does not repeat"), std::string::npos) << r.err;
    r = Run({"skip", "12345", "--date", "2027-03-10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orlenta-cli: no event has the id 12345\n");

    // An occurrence moved onto a day the series also occurs on shows beside that day's own.
    r = Run({"edit", id, "--date", "2027-03-01", "--start", "2027-03-11 07:00"});
    EXPECT_EQ(r.status, 0) << r.err;
    shown.clear();
    for (const auto& line : JsonLines(Run({"agenda", "--from", "2027-03-10", "--days", "2", "--json"}).out)) {
        // The one-time event "Once" falls on 10 March and would be in the same agenda, so only the
        // lines of the series are kept.
        if (line["id"].get<uint32_t>() != std::stoul(id)) continue;
        shown.push_back(line["occurrence"].get<std::string>() + " " + line["name"].get<std::string>());
    }
    // Both lines fall on 11 March: the occurrence brought over from the 1st at 07:00 and the day's
    // own at 09:00. An occurrence is known by its original day, so the two do not replace each
    // other.
    EXPECT_EQ(shown, (std::vector<std::string>{"2027-03-11 07:00:00 Meeting", "2027-03-11 09:00:00 Meeting"}));
}

// What another program's file carries comes in with its events, stays with them in the data
// folder and goes back out with export-ics.
TEST_F(CliTest, IcsImportKeepsTheFilesExtrasInTheCalendarAndExportWritesThemBack) {
    const fs::path file = env.Root() / "khal.ics";
    // The two events carry things this calendar handles in different ways: a rule with two days of
    // the month, which no pattern holds, a skipped day, a location, and an ATTENDEE line, which
    // the checks find again only in the export.
    Spit(file,
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//PIMUTILS.ORG//NONSGML khal / icalendar //EN\r\n"
         "BEGIN:VEVENT\r\nSUMMARY:Pay rent\r\nDTSTART:20270101T090000\r\nDURATION:PT30M\r\nUID:rent@example.org\r\n"
         "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15\r\nLOCATION:Bank\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nSUMMARY:Yoga\r\nDTSTART:20270105T190000\r\nDURATION:PT1H\r\nUID:yoga@example.org\r\n"
         "RRULE:FREQ=WEEKLY;BYDAY=TU\r\nEXDATE:20270112T190000\r\nATTENDEE;CN=Ann:mailto:ann@example.org\r\n"
         "END:VEVENT\r\nEND:VCALENDAR\r\n");
    Result r = Run({"import-ics", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto list = JsonLines(Run({"list", "--json"}).out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["uid"], "rent@example.org");
    EXPECT_EQ(list[0]["location"], "Bank");
    EXPECT_EQ(list[0]["description"], "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15");
    // The EXDATE line becomes the same kind of exception that skip makes, filed under its date.
    EXPECT_EQ(list[1]["exceptions"].dump(), "[{\"date\":\"2027-01-12\",\"skipped\":true}]");
    std::vector<std::string> shown;
    for (const auto& line : JsonLines(Run({"agenda", "--from", "2027-01-01", "--days", "20", "--json"}).out)) {
        shown.push_back(line["day"].get<std::string>() + " " + line["name"].get<std::string>());
    }
    // The series kept by its rule on the 1st and the 15th, the weekly one without its skipped day.
    EXPECT_EQ(shown, (std::vector<std::string>{"2027-01-01 Pay rent", "2027-01-05 Yoga", "2027-01-15 Pay rent",
                                               "2027-01-19 Yoga"}));
    const fs::path out = env.Root() / "out.ics";
    r = Run({"export-ics", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = Slurp(out);
    // The export must hold these lines letter for letter, with their line breaks, so a rule cut
    // short or an ATTENDEE without its parameter would not match. The UIDs are the imported ones,
    // so the program the file came from can recognise its events.
    for (const char* kept : {"UID:rent@example.org\r\n", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15\r\n", "LOCATION:Bank\r\n",
                             "ATTENDEE;CN=Ann:mailto:ann@example.org\r\n", "UID:yoga@example.org\r\n"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    }
}
