#pragma once
// A temporary folder per test, with the data and config locations pointed into it, so no test
// touches the user's files.

#include <cstdlib>
#include <filesystem>
#include <string>

class TempEnv {
public:
    TempEnv() {
        char tmpl[] = "/tmp/orlenta-test-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        m_root = dir ? dir : "/tmp/orlenta-test";
        std::filesystem::create_directories(m_root / "data");
        std::filesystem::create_directories(m_root / "config");
        setenv("ORLENTA_DATA_DIR", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "xdgdata").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    }
    ~TempEnv() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path DataDir() const { return m_root / "data"; }

private:
    std::filesystem::path m_root;
};
