#pragma once
// The answer to one HTTP request, or why there is none.

#include <string>

#include "HttpHeaders.h"

enum class HttpFailure {
    none,
    badUrl,  // not an absolute http or https URL
    insecure,  // plain http to a host other than this machine, refused before connecting
    redirectRefused,  // a redirect to another scheme, host or port
    tooManyRedirects,
    connect,  // no connection: name not found, refused, unreachable
    tls,  // the TLS handshake failed or the certificate was not trusted
    timeout,
    transfer,  // the connection broke or the answer was not HTTP
};

struct CHttpResponse {
    HttpFailure failure = HttpFailure::none;
    std::string message;  // what went wrong, for the user; empty when an answer came
    long status = 0;
    CHttpHeaders headers;
    std::string body;
    std::string url;  // the URL that answered, after redirects: hrefs are relative to it

    bool Answered() const { return failure == HttpFailure::none; }
};
