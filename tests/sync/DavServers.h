#pragma once
// The CalDAV servers that tests/sync/dav-servers.sh started for these tests, found through the
// folder it was given (ORLENTA_DAV_SERVERS).

#include <string>

#include "HttpClient.h"

struct CDavServer {
    std::string name;  // radicale, radicale-tls, xandikos
    std::string baseUrl;  // the server's root, no slash at the end
    std::string homeUrl;  // where a test makes its calendars
    bool hasAccounts = false;
    std::string caFile;  // the certificate to trust, for https
};

namespace DavServers {

// The server called name, or false when the fixture did not start it (xandikos not installed).
bool Find(const std::string& name, CDavServer& server);
// The account of the servers that have accounts.
CHttpCredentials Account();
// A name no other test of any run uses, for a calendar of one test's own.
std::string UniqueName(const std::string& prefix);
// The folder the fixture keeps its files in.
std::string Folder();

}  // namespace DavServers
