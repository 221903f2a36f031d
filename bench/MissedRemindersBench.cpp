// The look back for missed reminders on generated calendars of 10,000 and 100,000 events, a
// first start's (no last-seen moment: a year back): the count over the repeating events, which
// runs on a thread of its own, and the filling of the "Missed reminders" window with one row per
// event, which runs on the user-interface thread and so must stay short at any size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTreeWidget>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "BenchCalendar.h"
#include "CalendarGenerator.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "MissedDlg.h"
#include "MissedLookBack.h"
#include "ProgramServices.h"
#include "TypeIcons.h"

namespace {

// The process's lists hold a generated calendar of count events and the first-run types.
void UseCalendar(size_t count) {
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        BenchCalendar::Prepare("orlenta-bench-missed");
        BuildTypeIcons();
    }
    if (GetEventList().GetCount() != count) {
        GetEventList().RemoveAll();
        CalendarGenerator::Fill(GetEventList(), count);
    }
    if (GetEventList().GetCount() != count) std::abort();
}

std::vector<CUnseenSpan> FirstStart() {
    const COleDateTime now = CalendarGenerator::Centre();
    return {{MissedReminders::LookBackStart(COleDateTime(0.0, COleDateTime::invalid), now), now}};
}

void Count(benchmark::State& state, const std::vector<CMissedReminder>& missed) {
    double reminders = 0;
    for (const CMissedReminder& m : missed) reminders += m.count;
    state.counters["rows"] = static_cast<double>(missed.size());
    state.counters["reminders"] = reminders;
}

void BM_MissedLookBack(benchmark::State& state) {
    UseCalendar(static_cast<size_t>(state.range(0)));
    const std::vector<CUnseenSpan> spans = FirstStart();
    const std::atomic<bool> stop{false};
    std::vector<CMissedReminder> missed;
    for (auto _ : state) {
        missed = CMissedLookBack::Count(GetEventList(), spans, stop);
        benchmark::DoNotOptimize(missed.data());
    }
    Count(state, missed);
}

// From what the look back found to the window shown with its rows laid out and painted.
void BM_MissedListFill(benchmark::State& state) {
    UseCalendar(static_cast<size_t>(state.range(0)));
    const std::atomic<bool> stop{false};
    const std::vector<CMissedReminder> missed = CMissedLookBack::Count(GetEventList(), FirstStart(), stop);
    CProgramServices services;
    for (auto _ : state) {
        CMissedDlg* dlg = CMissedDlg::ShowMissed(services, missed);
        if (dlg == nullptr) std::abort();
        dlg->List()->viewport()->repaint();
        state.PauseTiming();
        delete dlg;
        state.ResumeTiming();
    }
    Count(state, missed);
}

}  // namespace

BENCHMARK(BM_MissedLookBack)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissedListFill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DeleteEventList();
    DeleteEventTypeList();
    DestroyTypeIcons();
    return 0;
}
