#pragma once
// One HTTP request as the CalDAV client hands it to the HTTP client. The credentials are the
// client's, never part of a request.

#include <string>

#include "HttpHeaders.h"

struct CHttpRequest {
    std::string method = "GET";
    std::string url;
    CHttpHeaders headers;
    std::string body;  // sent when not empty, or always for a method that carries one (PUT)
};
