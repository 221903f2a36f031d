#pragma once
// HTTP on libcurl for one account: TLS always verified, Basic or Digest with the account's
// password, plain http only to this machine, redirects only within the same scheme, host and
// port, and time limits on every request. One client serves one thread at a time; it keeps its
// connection between requests.

#include <functional>
#include <string>
#include <vector>

#include "HttpRequest.h"
#include "HttpResponse.h"

struct CHttpCredentials {
    std::string user;
    std::string password;  // handed in by the caller (a file, the keyring); never logged or shown
};

struct CHttpOptions {
    long connectTimeoutMs = 15000;
    // A request whose answer stalls this long (less than a byte a second) is given up.
    long stallTimeoutMs = 30000;
    long totalTimeoutMs = 300000;
    int maxRedirects = 5;
    // A certificate authority to trust instead of the system's, for a server with its own.
    std::string caFile;
    // curl's "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT" entries: reach a host at another
    // address while the URL, its checks and the certificate's name stay the URL's.
    std::vector<std::string> connectTo;
    // For tests: called before each request is sent; false fails it as a broken connection
    // would, unsent. Tests break the connection after some requests, or change the server
    // between two requests, with it.
    std::function<bool(const CHttpRequest&)> beforeSend;
};

class CHttpClient {
public:
    explicit CHttpClient(CHttpCredentials credentials, CHttpOptions options = {});
    ~CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    // Sends request, following redirects that stay on the same scheme, host and port.
    CHttpResponse Send(const CHttpRequest& request);

    // Why url may not be asked at all (badUrl, also for a URL holding a user name or password;
    // insecure), or none.
    static HttpFailure Refusal(const std::string& url);

private:
    CHttpResponse SendOnce(const CHttpRequest& request);

    CHttpCredentials m_credentials;
    CHttpOptions m_options;
    void* m_curl = nullptr;  // CURL*, kept so that its connections are used again
    long m_authSchemes;  // narrowed to what the server asked for once it has asked
};
