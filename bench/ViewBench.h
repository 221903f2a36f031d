#pragma once
// What the calendar view benchmarks share: the process's lists filled with the generated
// calendar of 100,000 events (or as many as a benchmark's argument asks for) and its first-run
// types, one measured step of a view (reload, lay out, paint the whole client area into an
// offscreen image) and a main that runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <type_traits>

#include "BenchCalendar.h"
#include "CalendarGenerator.h"
#include "EventList.h"
#include "EventPainter.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "ProgramServices.h"
#include "TypeIcons.h"

namespace ViewBench {

constexpr size_t kEvents = 100000;

// The calendar of count events, made anew when the one filled before has another size.
inline void FillCalendar(size_t count = kEvents) {
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        BenchCalendar::Prepare("orlenta-bench-views");
    }
    if (GetEventList().GetCount() == count) return;
    GetEventList().RemoveAll();
    CalendarGenerator::Fill(GetEventList(), count);
    if (GetEventList().GetCount() != count) std::abort();
}

// What a view is made with: the day views read the office hours from the services' settings.
inline CProgramServices& Services() {
    static CProgramServices services;
    return services;
}

template <class View>
std::unique_ptr<View> MakeView() {
    if constexpr (std::is_constructible_v<View, IAppServices&>) {
        return std::make_unique<View>(Services());
    } else {
        return std::make_unique<View>();
    }
}

// Measures one step of a 1000 x 700 view shown at the generated calendar's centre, over a calendar
// of state.range(0) events; the counter "items" is what
// countItems finds in the shown range.
template <class View>
void Run(benchmark::State& state, size_t (*countItems)(const View&)) {
    FillCalendar(static_cast<size_t>(state.range(0)));
    const std::unique_ptr<View> view = MakeView<View>();
    view->resize(1000, 700);
    view->show();
    QCoreApplication::processEvents();
    view->SetDate(CalendarGenerator::Centre());
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->ReloadItems();
        view->LayoutItems();
        view->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = static_cast<double>(countItems(*view));
}

inline int Main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DeleteEventList();
    DeleteEventTypeList();
    // Fonts and pixmaps go before the application does.
    DeleteEventPainter();
    DestroyTypeIcons();
    return 0;
}

}  // namespace ViewBench
