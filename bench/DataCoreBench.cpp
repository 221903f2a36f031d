// Benchmarks of the data core on generated calendars of 1,000, 10,000 and 100,000 events.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CalendarGenerator.h"
#include "EventList.h"
#include "EventReminders.h"
#include "EventTypeList.h"
#include "QvEvent.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One data folder per calendar size, holding the generated events file; with extras, one event
// in ten carries a location (and so a UID), kept in the side store beside the file.
const fs::path& CalendarFolder(size_t count, bool extras = false) {
    // The library may call a benchmark function several times while it settles the iteration
    // count, so each calendar is generated once per process and found here afterwards. Map entries
    // do not move, which keeps the returned references valid as more are added.
    static std::map<std::pair<size_t, bool>, fs::path> folders;
    auto it = folders.find({count, extras});
    if (it != folders.end()) return it->second;
    const fs::path dir =
        fs::temp_directory_path() / ("orlenta-bench-" + std::to_string(count) + (extras ? "-extras" : ""));
    // Removes what an earlier run left, so that the folder holds only this calendar's files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The lists take no path when saving, so the variable has to be set before either SaveFile().
    // It stays set on return, but a folder found in the map leaves it untouched; callers therefore
    // set it themselves.
    setenv("ORLENTA_DATA_DIR", dir.c_str(), 1);
    CEventTypeList types;
    types.AddFirstRunTypes();
    types.SaveFile();
    CEventList events;
    CalendarGenerator::Fill(events, count, 1, 10, extras ? 10 : 0);
    events.SaveFile();
    return folders.emplace(std::make_pair(count, extras), dir).first->second;
}

// Loads a fresh list for the caller to own and change. A short load ends the whole program, since
// figures taken on part of a calendar would be misleading.
std::unique_ptr<CEventList> LoadedCalendar(size_t count) {
    setenv("ORLENTA_DATA_DIR", CalendarFolder(count).c_str(), 1);
    auto events = std::make_unique<CEventList>();
    events->LoadFile();
    if (events->GetCount() != count) {
        std::fprintf(stderr, "calendar of %zu events loaded %zu\n", count, events->GetCount());
        std::abort();
    }
    return events;
}

void LoadEventsFile(benchmark::State& state, bool extras) {
    const size_t count = static_cast<size_t>(state.range(0));
    // Generating the calendar, if it is still needed, happens here, ahead of the timed loop.
    setenv("ORLENTA_DATA_DIR", CalendarFolder(count, extras).c_str(), 1);
    for (auto _ : state) {
        // A new list each round makes every load start from empty. Its destruction at the end of
        // the round is part of the measured time.
        CEventList events;
        events.LoadFile();
        if (events.GetCount() != count) state.SkipWithError("calendar did not load whole");
        benchmark::DoNotOptimize(events.GetCount());
    }
}

void BM_LoadEventsFile(benchmark::State& state) { LoadEventsFile(state, false); }
// The same calendar with one event in ten carrying extras: the side store read beside the file.
void BM_LoadEventsFileWithExtras(benchmark::State& state) { LoadEventsFile(state, true); }

void BM_SaveEventsFile(benchmark::State& state) {
    // Must come before the variable is changed below, because loading points it at the calendar's
    // own folder. The saves then go to a separate folder, and the generated file that other
    // benchmarks load is not rewritten.
    auto events = LoadedCalendar(static_cast<size_t>(state.range(0)));
    const fs::path dir = fs::temp_directory_path() / "orlenta-bench-save";
    fs::create_directories(dir);
    setenv("ORLENTA_DATA_DIR", dir.c_str(), 1);
    for (auto _ : state) {
        if (!events->SaveFile()) state.SkipWithError("save failed");
    }
}

// What a Monthly view asks on reload: the events of 42 consecutive days.
void BM_MonthlyReload(benchmark::State& state) {
    auto events = LoadedCalendar(static_cast<size_t>(state.range(0)));
    const COleDateTime first = CalendarGenerator::Centre();
    std::vector<CQvEvent*> onDay;
    size_t found = 0;
    for (auto _ : state) {
        // One lock spans all 42 days, 1 March to 11 April 2027, so locking is paid once per
        // reload.
        events->Lock();
        for (int d = 0; d < 42; ++d) {
            // Clearing keeps the vector's capacity, so later days seldom allocate.
            onDay.clear();
            events->GetEventsOnDate(first + COleDateTimeSpan(static_cast<double>(d)), onDay);
            found += onDay.size();
        }
        events->Unlock();
    }
    // The total runs over all rounds and is no figure of its own; using it keeps the compiler from
    // dropping the work.
    benchmark::DoNotOptimize(found);
}

// One checker pass: the due test over every event at one moment.
void BM_DuePass(benchmark::State& state) {
    auto events = LoadedCalendar(static_cast<size_t>(state.range(0)));
    // Noon on 1 March 2027, a fixed moment, so the result does not depend on the day the benchmark
    // is run.
    const COleDateTime now = CalendarGenerator::Centre() + COleDateTimeSpan(0.5);
    size_t due = 0;
    for (auto _ : state) {
        // The inner block ends both cursors before Unlock(), so neither outlives the lock.
        events->Lock();
        {
            auto oneTime = events->OneTime().GetCursor();
            while (const CQvEvent* e = oneTime.Next()) due += e->IsDue(now);
            auto recurring = events->Recurring().GetCursor();
            while (const CQvEvent* e = recurring.Next()) due += e->IsDue(now);
        }
        events->Unlock();
    }
    benchmark::DoNotOptimize(due);
}

// The checker's own pass: every reminder of every event through EventReminders::EachDue. Argument 1
// gives every tenth event a second and a third reminder (a day and an hour ahead).
void BM_ReminderPass(benchmark::State& state) {
    auto events = LoadedCalendar(static_cast<size_t>(state.range(0)));
    if (state.range(1) != 0) {
        // Held only while the reminders are added; it is released before the timed loop, which
        // takes the lock itself.
        CEventList::Guard guard(*events);
        size_t n = 0;
        for (CEventList::Sublist s : {CEventList::kOneTime, CEventList::kRecurring}) {
            const size_t count =
                s == CEventList::kOneTime ? events->OneTime().GetCount() : events->Recurring().GetCount();
            for (int i = 0; i < static_cast<int>(count); ++i) {
                // Looked up by id to get a pointer through which the event can be changed.
                CQvEvent* e = events->Find(events->GetAt(s, i).GetId());
                // n runs on across both sublists. Of 10,000 events, 9,000 are one-time and 1,000
                // recurring, so 900 and 100 of them get the added reminders. The change stays in
                // memory, leaving the saved calendar as it was for other benchmarks.
                if (e && n++ % 10 == 0) e->EditExtras().moreReminders = {86400, 3600};
            }
        }
    }
    const COleDateTime now = CalendarGenerator::Centre() + COleDateTimeSpan(0.5);
    // One buffer serves all the EachDue calls, so it need not be allocated anew for each event.
    std::vector<CDueReminder> due;
    size_t rang = 0;
    for (auto _ : state) {
        events->Lock();
        {
            auto oneTime = events->OneTime().GetCursor();
            while (const CQvEvent* e = oneTime.Next()) {
                EventReminders::EachDue(*e, now, due, [&](int) { ++rang; });
            }
            auto recurring = events->Recurring().GetCursor();
            while (const CQvEvent* e = recurring.Next()) {
                EventReminders::EachDue(*e, now, due, [&](int) { ++rang; });
            }
        }
        events->Unlock();
    }
    benchmark::DoNotOptimize(rang);
}

// orlenta-cli agenda --days 42 as a whole process. Its peak memory is taken by GNU time: a child
// spawned from this process would inherit the benchmark's own large footprint in its figure.
void BM_CliAgenda42(benchmark::State& state) {
    const fs::path dir = CalendarFolder(static_cast<size_t>(state.range(0)));
    const std::string cli = ORLENTA_CLI_PATH;
    const std::string dataDir = dir.string();
    const std::string peakFile = (fs::temp_directory_path() / "orlenta-bench-peak").string();
    long peakKb = 0;
    for (auto _ : state) {
        // The date is that of CalendarGenerator::Centre() and the span that of BM_MonthlyReload; a
        // change to either belongs here too.
        std::vector<std::string> args = {"/usr/bin/time", "-f",     "%M",     "-o",         peakFile, cli, "--data-dir",
                                         dataDir,         "agenda", "--from", "2027-03-01", "--days", "42"};
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must stay unchanged until the spawn.
        // The closing null marks the end of the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both outputs are discarded, so printing to a terminal is not measured. The memory figure
        // still arrives, as -o sends it to its own file.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid;
        const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error instead of setting errno. After a failure pid holds no
        // child to wait for, hence the break.
        if (spawned != 0) {
            state.SkipWithError("cannot start /usr/bin/time");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // GNU time ends with the status of the command it ran, so a failed orlenta-cli shows here.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("orlenta-cli failed");
        std::ifstream peak(peakFile);
        long kb = 0;
        // Keeps the highest peak of all rounds; a report that does not start with a number is
        // passed over. %M is in kilobytes, so 51200 is shown as 50 MB.
        if (peak >> kb) peakKb = std::max(peakKb, kb);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

}  // namespace

BENCHMARK(BM_LoadEventsFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEventsFileWithExtras)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEventsFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyReload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuePass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The second argument is the switch read through state.range(1): 0 leaves the calendar as loaded,
// 1 adds the reminders.
BENCHMARK(BM_ReminderPass)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliAgenda42)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
