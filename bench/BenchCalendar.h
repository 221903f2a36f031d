#pragma once
// What the GUI benchmarks do before their first measure: the data folder pointed at a temporary
// folder of the benchmark's own, boxes answered without showing them (a fresh folder reports its
// missing data files), and the process's lists holding the first-run types and no events.

#include <QMessageBox>
#include <cstdlib>
#include <filesystem>

#include "EventList.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"

namespace BenchCalendar {

inline void Prepare(const char* folder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    setenv("ORLENTA_DATA_DIR", dir.c_str(), 1);
    MessageBoxes::SetAnswerer([](const QString&, const QString&) { return int(QMessageBox::Ok); });
    InstallEventTypeSource();
    GetEventTypeList().RemoveAll();
    GetEventTypeList().AddFirstRunTypes();
    GetEventList().RemoveAll();
}

}  // namespace BenchCalendar
