/*
 * Turns the small files in the fixture's folder into addresses and an account for the tests. Find
 * and Account read them anew on every call; a file that is absent reads as an empty string, which
 * Find takes for a server that was not started.
 */
#include "DavServers.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace DavServers {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

std::string Folder() {
    const char* folder = std::getenv("ORLENTA_DAV_SERVERS");
    return folder ? folder : "";
}

bool Find(const std::string& name, CDavServer& server) {
    const std::string port = ReadFile(Folder() + "/" + name + ".port");
    if (port.empty()) return false;
    server.name = name;
    const bool tls = name == "radicale-tls";
    server.baseUrl = (tls ? "https://localhost:" : "http://127.0.0.1:") + port;
    server.hasAccounts = name != "xandikos";
    // The prefix also takes in xandikos-digest, which shares these paths but, unlike plain
    // xandikos, has accounts.
    const bool xandikos = name.compare(0, 8, "xandikos") == 0;
    server.homeUrl = server.baseUrl + (xandikos ? "/user/calendars/" : "/" + Account().user + "/");
    if (tls) server.caFile = Folder() + "/cert.pem";
    return true;
}

CHttpCredentials Account() { return {ReadFile(Folder() + "/user"), ReadFile(Folder() + "/password")}; }

std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    // The process id parts processes running at once, the counter parts calls within one.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(now % 1000000007) + "-" +
           std::to_string(++counter);
}

}  // namespace DavServers
