// The All Events list on generated calendars of 10,000 to 1,000,000 events: filling its rows from
// the event list, and sorting them by each of its five columns. The list is shown, so that what
// the list control does on a fill or a sort is counted too.

#include "EventListModel.h"
#include "EventListView.h"
#include "ViewBench.h"

namespace {

// The process's lists hold a generated calendar of count events and the first-run types.
void UseCalendar(size_t count) {
    ViewBench::FillCalendar();  // folders, message boxes, types and the large calendar, once
    if (GetEventList().GetCount() != count) {
        GetEventList().RemoveAll();
        CalendarGenerator::Fill(GetEventList(), count);
    }
    if (GetEventList().GetCount() != count) std::abort();
}

struct ShownList {
    CEventListModel model;
    CEventListView list{"EventListView", CEventListView::kAllEventsId};
    ShownList() {
        list.SetModel(&model);
        list.resize(1000, 700);
        list.show();
        QCoreApplication::processEvents();
    }
};

void BM_Fill(benchmark::State& state) {
    UseCalendar(static_cast<size_t>(state.range(0)));
    ShownList shown;
    for (auto _ : state) {
        shown.model.Fill();
        benchmark::DoNotOptimize(shown.model.Count());
    }
    state.counters["rows"] = shown.model.Count();
}

void BM_Sort(benchmark::State& state) {
    UseCalendar(static_cast<size_t>(state.range(0)));
    ShownList shown;
    const int column = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // Every round sorts the list as a fill leaves it, so no sort starts from sorted rows.
        state.PauseTiming();
        shown.model.Fill();
        state.ResumeTiming();
        shown.model.SortByColumn(column);
        shown.list.viewport()->repaint();
    }
    state.counters["rows"] = shown.model.Count();
}

}  // namespace

BENCHMARK(BM_Fill)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Columns: 0 Name, 1 Time, 2 Type, 3 Recurrence, 4 Duration.
BENCHMARK(BM_Sort)->ArgsProduct({{10000, 100000}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ViewBench::Main(argc, argv); }
