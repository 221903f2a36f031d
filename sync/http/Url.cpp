/*
 * Splits, resolves and compares URLs through libcurl's URL API. Parse is the gate: it takes only
 * http and https URLs with a host, and PathOf, SameOrigin and SameResource build on it, so a URL
 * it turns down matches nothing, not even itself. Curl handles live in a unique_ptr for the length
 * of one call, so no state is shared between calls. Unescaped and IsLoopbackHost work on the plain
 * text without curl.
 */
#include "Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Url {

namespace {

struct UrlHandleFree {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleFree>;

// An absent component and an empty one both come back as an empty string. curl allocates the text,
// so it is copied and then released with curl_free.
std::string Part(CURLU* h, CURLUPart what, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(h, what, &text, flags) != CURLUE_OK || !text) return {};
    std::string result(text);
    curl_free(text);
    return result;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// With no flags set curl does not guess a scheme, so "example.org/cal" gives a null handle.
UrlHandle ParseHandle(const std::string& url) {
    UrlHandle h(curl_url());
    if (!h || curl_url_set(h.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return nullptr;
    return h;
}

// The length limit comes before std::stoi, which would throw on a number too long for an int.
bool IsDecimalOctet(const std::string& s) {
    if (s.empty() || s.size() > 3) return false;
    if (!std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    return std::stoi(s) <= 255;
}

}  // namespace

bool Parse(const std::string& url, CUrlParts& parts) {
    UrlHandle h = ParseHandle(url);
    if (!h) return false;
    parts.scheme = Lower(Part(h.get(), CURLUPART_SCHEME));
    if (parts.scheme != "http" && parts.scheme != "https") return false;
    parts.host = Part(h.get(), CURLUPART_HOST);
    if (parts.host.empty()) return false;
    const std::string port = Part(h.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    parts.port = port.empty() ? 0 : std::stoi(port);
    parts.hasUserInfo = !Part(h.get(), CURLUPART_USER).empty() || !Part(h.get(), CURLUPART_PASSWORD).empty();
    parts.path = Part(h.get(), CURLUPART_PATH);
    if (parts.path.empty()) parts.path = "/";
    const std::string query = Part(h.get(), CURLUPART_QUERY);
    if (!query.empty()) parts.path += "?" + query;
    return true;
}

std::string Resolve(const std::string& base, const std::string& ref) {
    UrlHandle h = ParseHandle(base);
    if (!h || curl_url_set(h.get(), CURLUPART_URL, ref.c_str(), 0) != CURLUE_OK) return {};
    // A fragment names a part of a document, never another resource.
    curl_url_set(h.get(), CURLUPART_FRAGMENT, nullptr, 0);
    return Part(h.get(), CURLUPART_URL);
}

std::string PathOf(const std::string& url) {
    CUrlParts parts;
    return Parse(url, parts) ? parts.path : std::string();
}

bool SameOrigin(const std::string& a, const std::string& b) {
    CUrlParts pa, pb;
    if (!Parse(a, pa) || !Parse(b, pb)) return false;
    return pa.scheme == pb.scheme && Lower(pa.host) == Lower(pb.host) && pa.port == pb.port;
}

bool SameResource(const std::string& a, const std::string& b) {
    CUrlParts pa, pb;
    if (!SameOrigin(a, b) || !Parse(a, pa) || !Parse(b, pb)) return false;
    // The path carries the query, so only a slash at the very end goes: "/cal/" equals "/cal", but
    // "/cal/?x" differs from "/cal?x". The root "/" stays.
    auto trimmed = [](std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    };
    return trimmed(pa.path) == trimmed(pb.path);
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is copied as it stands. Decoded text is not read
        // again, so "%2540" becomes "%40", not "@".
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "[::1]" || h == "::1") return true;
    std::string octets[4];
    size_t n = 0, start = 0;
    for (size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            // A fifth part ends the scan before it could be written past the array.
            if (n == 4) return false;
            octets[n++] = h.substr(start, i - start);
            start = i + 1;
        }
    }
    // The order matters: std::stoi runs only once all four parts are known to be short decimal
    // numbers. "127.1" has two parts and is refused.
    return n == 4 && std::all_of(octets, octets + 4, IsDecimalOctet) && std::stoi(octets[0]) == 127;
}

}  // namespace Url
