#pragma once
// What the calendar view benchmarks share: the process's lists filled once with the generated
// 100,000-event calendar and its first-run types, one measured step of a view (reload, lay out,
// paint the whole client area into an offscreen image) and a main that runs on the offscreen
// platform.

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

inline void FillCalendar() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    BenchCalendar::Prepare("orlenta-bench-views");
    CalendarGenerator::Fill(GetEventList(), kEvents);
    if (GetEventList().GetCount() != kEvents) std::abort();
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

// Measures one step of a 1000 x 700 view shown at the generated calendar's centre; the counter
// "items" is what countItems finds in the shown range.
template <class View>
void Run(benchmark::State& state, size_t (*countItems)(const View&)) {
    FillCalendar();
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
