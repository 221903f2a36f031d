// iCalendar export and import of generated calendars of 10,000 and 100,000 events: in process
// (the mapping and libical alone) and as a user runs them, through orlenta-cli, with the peak
// memory of the command.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CalendarGenerator.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ICalendarFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Times in a zone with daylight saving, so that every start is written with its TZID.
const bool kZoneSet = [] {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return true;
}();

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("orlenta-ics-bench-" + name);
    fs::create_directories(dir);
    return dir;
}

// A data folder holding the first types and a generated calendar of count events, and the
// iCalendar file exported from it.
struct Calendar {
    fs::path folder;
    fs::path ics;
};

const Calendar& CalendarOf(size_t count) {
    static std::map<size_t, Calendar> calendars;
    auto it = calendars.find(count);
    if (it != calendars.end()) return it->second;
    Calendar c{Scratch(std::to_string(count)), Scratch("files") / ("calendar-" + std::to_string(count) + ".ics")};
    setenv("ORLENTA_DATA_DIR", c.folder.c_str(), 1);
    CEventTypeList types;
    types.AddFirstRunTypes();
    CEventList events;
    CalendarGenerator::Fill(events, count);
    if (!types.SaveFile() || !events.SaveFile()) std::abort();
    const ICalendarFile::ExportResult r = ICalendarFile::ExportLists(events, types, {});
    if (r.exported != count || !AtomicFile::Save(c.ics.string(), r.text)) std::abort();
    return calendars.emplace(count, c).first->second;
}

void BM_ExportInProcess(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const Calendar& c = CalendarOf(count);
    setenv("ORLENTA_DATA_DIR", c.folder.c_str(), 1);
    CEventTypeList types;
    CEventList events;
    types.LoadFile();
    events.LoadFile();
    size_t bytes = 0;
    for (auto _ : state) {
        const ICalendarFile::ExportResult r = ICalendarFile::ExportLists(events, types, {});
        if (r.exported != count) state.SkipWithError("not every event was exported");
        bytes = r.text.size();
        benchmark::DoNotOptimize(r.text.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ImportInProcess(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    AtomicFile::CFileBytes file;
    if (file.Read(CalendarOf(count).ics.string()) != AtomicFile::ReadResult::ok) std::abort();
    CEventTypeList types;
    types.AddFirstRunTypes();
    const ICalendarFile::ImportOptions options = ICalendarFile::OptionsFor(types, COleDateTime(2027, 3, 1, 0, 0, 0));
    for (auto _ : state) {
        ICalendarFile::ImportResult r = ICalendarFile::Import(std::string_view(file.Data(), file.Size()), options);
        CEventList events;
        for (CQvEvent& e : r.events) events.Add(e);
        if (events.GetCount() != count || !r.notes.empty()) state.SkipWithError("not every event came in exactly");
        benchmark::DoNotOptimize(events.GetCount());
    }
}

// Runs orlenta-cli and returns its peak resident memory in megabytes, or -1 when it failed.
// Measured by GNU time, a small process of its own: a child spawned from this one would count
// this process's memory as its own until it runs the command.
double RunCli(const std::vector<std::string>& args) {
    const fs::path report = Scratch("files") / "peak.txt";
    std::vector<std::string> all = {"/usr/bin/time", "-f", "%M", "-o", report.string(), ORLENTA_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::FILE* f = std::fopen(report.c_str(), "r");
    long kilobytes = -1;
    if (f) {
        if (std::fscanf(f, "%ld", &kilobytes) != 1) kilobytes = -1;
        std::fclose(f);
    }
    return kilobytes < 0 ? -1 : static_cast<double>(kilobytes) / 1024.0;
}

// orlenta-cli export-ics: load the calendar, write the file.
void BM_CliExportIcs(benchmark::State& state) {
    const Calendar& c = CalendarOf(static_cast<size_t>(state.range(0)));
    const fs::path out = Scratch("files") / "out.ics";
    double peak = 0;
    for (auto _ : state) {
        const double mb = RunCli({"--data-dir", c.folder.string(), "export-ics", out.string()});
        if (mb < 0) state.SkipWithError("export-ics failed");
        peak = std::max(peak, mb);
    }
    state.counters["peak_MB"] = peak;
}

// orlenta-cli import-ics into a new calendar: read the file, add every event, save.
void BM_CliImportIcs(benchmark::State& state) {
    const Calendar& c = CalendarOf(static_cast<size_t>(state.range(0)));
    const fs::path folder = Scratch("import");
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.ResumeTiming();
        const double mb = RunCli({"--data-dir", folder.string(), "import-ics", c.ics.string()});
        if (mb < 0) state.SkipWithError("import-ics failed");
        peak = std::max(peak, mb);
    }
    state.counters["peak_MB"] = peak;
}

}  // namespace

BENCHMARK(BM_ExportInProcess)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportInProcess)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliExportIcs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliImportIcs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
