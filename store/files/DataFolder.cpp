#include "DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path Folder() {
    const std::string own = Env("ORLENTA_DATA_DIR");
    if (!own.empty()) return own;
    // The XDG rules say a relative value is to be ignored.
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return std::filesystem::path(xdg) / "Orlenta";
    const std::string home = Env("HOME");
    return std::filesystem::path(home.empty() ? "." : home) / ".local" / "share" / "Orlenta";
}

}  // namespace

namespace DataFolder {

std::string Location() { return Folder().string(); }

std::string Path() {
    const std::filesystem::path folder = Folder();
    // A failure here shows up as the file error of whatever is opened in the folder next.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder.string();
}

std::string FilePath(const std::string& name) { return (std::filesystem::path(Path()) / name).string(); }

}  // namespace DataFolder
