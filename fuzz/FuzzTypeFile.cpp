// libFuzzer target: the event type file loader over arbitrary bytes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EventTypeList.h"
#include "MessageSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("orlenta-fuzz-types-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        setenv("ORLENTA_DATA_DIR", d.c_str(), 1);
        MessageSink::SetHandler([](const std::string&, MessageSink::Icon) {});
        return d;
    }();
    std::filesystem::remove(dir / "Type.qvt.damaged");
    {
        std::ofstream out(dir / "Type.qvt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CEventTypeList types;
    types.LoadFile();
    return 0;
}
