// The Weekly and Monthly views on the 100,000-event calendar: what a step of the week stepper
// costs, that is reloading the items, laying them out and one full paint of the view.

#include "MonthlyView.h"
#include "ViewBench.h"
#include "WeeklyView.h"

namespace {

size_t WeeklyItems(const CWeeklyView& view) {
    size_t n = 0;
    for (int day = 0; day < CWeeklyView::kDays; ++day) n += view.DayItems(day).size();
    return n;
}

size_t MonthlyItems(const CMonthlyView& view) {
    size_t n = 0;
    for (int row = 0; row < CMonthlyView::kRows; ++row) {
        for (int column = 0; column < CMonthlyView::kColumns; ++column) n += view.CellItems(row, column).size();
    }
    return n;
}

void BM_WeeklyStep(benchmark::State& state) { ViewBench::Run<CWeeklyView>(state, WeeklyItems); }
void BM_MonthlyStep(benchmark::State& state) { ViewBench::Run<CMonthlyView>(state, MonthlyItems); }

}  // namespace

BENCHMARK(BM_WeeklyStep)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyStep)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ViewBench::Main(argc, argv); }
