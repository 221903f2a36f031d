#pragma once
// What the fuzz targets share: a data folder of their own, quiet messages, a file written from
// the fuzzer's bytes, and a check that aborts, which libFuzzer reports with the input.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "MessageSink.h"

namespace Fuzz {

inline void Check(bool holds) {
    if (!holds) std::abort();
}

inline void Write(const std::filesystem::path& file, const char* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

// The target's data folder, set up on first use; messages go nowhere.
inline const std::filesystem::path& DataFolder(const char* target) {
    static const std::filesystem::path dir = [target] {
        auto d = std::filesystem::temp_directory_path() /
                 ("orlenta-fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        setenv("ORLENTA_DATA_DIR", d.c_str(), 1);
        MessageSink::SetHandler([](const std::string&, MessageSink::Icon) {});
        return d;
    }();
    return dir;
}

}  // namespace Fuzz
