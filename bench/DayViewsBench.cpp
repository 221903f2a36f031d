// The Daily and Week Day views on the 100,000-event calendar: what showing a day or a working
// week costs, that is reloading the items, laying them out and one full paint of the view into
// an offscreen image.

#include "DailyView.h"
#include "ViewBench.h"
#include "WeekdayView.h"

namespace {

size_t DailyItems(const CDailyView& view) {
    size_t n = 0;
    for (int slot = 0; slot < 48; ++slot) n += view.SlotItems(slot).size();
    return n;
}

size_t WeekdayItems(const CWeekdayView& view) {
    size_t n = 0;
    for (int row = 0; row < 48; ++row) {
        for (int column = 0; column < CWeekdayView::kDays; ++column) n += view.CellItems(row, column).size();
    }
    return n;
}

void BM_DailyShow(benchmark::State& state) { ViewBench::Run<CDailyView>(state, DailyItems); }
void BM_WeekdayShow(benchmark::State& state) { ViewBench::Run<CWeekdayView>(state, WeekdayItems); }

}  // namespace

BENCHMARK(BM_DailyShow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekdayShow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ViewBench::Main(argc, argv); }
