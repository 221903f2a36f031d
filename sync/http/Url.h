#pragma once
// URLs as the CalDAV transport meets them: parsed and resolved by libcurl's URL parser, never
// by hand, so that what is checked here is what curl connects to. Percent-encoding is kept as
// the server wrote it: an href goes back to the server byte for byte.

#include <string>

namespace Url {

struct CUrlParts {
    std::string scheme;  // lower case
    std::string host;  // as written; an IPv6 address in brackets
    int port = 0;  // the scheme's default when the URL names none
    std::string path;  // with the query, percent-encoding kept; "/" at least
    bool hasUserInfo = false;  // "user:password@" before the host
};

// False when url is not an absolute http or https URL.
bool Parse(const std::string& url, CUrlParts& parts);

// ref (absolute, or relative such as an href "/cal/a.ics") against base; empty when either is
// not a URL.
std::string Resolve(const std::string& base, const std::string& ref);

// The path and query of url, for a DAV:href in a request body; empty when url is none.
std::string PathOf(const std::string& url);

// Scheme, host and port alike: a redirect may go only there.
bool SameOrigin(const std::string& a, const std::string& b);

// The same resource: equal but for the letter case of scheme and host, the default port and a
// trailing slash (servers name a collection with or without one).
bool SameResource(const std::string& a, const std::string& b);

// text with every percent-encoding undone. Servers encode the names written to them as they
// please ("@" or "%40"): what names one item or collection is compared in this form.
std::string Unescaped(const std::string& text);

// A name or address that can only reach this machine: localhost, 127.0.0.0/8 written as four
// decimal numbers, ::1.
bool IsLoopbackHost(const std::string& host);

}  // namespace Url
