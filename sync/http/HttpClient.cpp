#include "HttpClient.h"

#include <curl/curl.h>

#include <strings.h>

#include <mutex>

#include "Url.h"

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// curl hands over the header lines of every answer in a request, the 401 before an
// authenticated retry and interim 100s among them; only the last answer's are kept.
size_t AppendHeader(char* data, size_t size, size_t count, void* target) {
    auto* headers = static_cast<CHttpHeaders*>(target);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        headers->Clear();
    } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
        size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        headers->Add(line.substr(0, colon), line.substr(start));
    }
    return size * count;
}

HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpFailure::tls;
        default:
            return HttpFailure::transfer;
    }
}

CHttpResponse Failed(HttpFailure failure, std::string message, const std::string& url) {
    CHttpResponse response;
    response.failure = failure;
    response.message = std::move(message);
    response.url = url;
    return response;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

}  // namespace

CHttpClient::CHttpClient(CHttpCredentials credentials, CHttpOptions options)
    : m_credentials(std::move(credentials)),
      m_options(std::move(options)),
      m_authSchemes(long(CURLAUTH_BASIC | CURLAUTH_DIGEST)) {
    GlobalInit();
    m_curl = curl_easy_init();
}

CHttpClient::~CHttpClient() { curl_easy_cleanup(static_cast<CURL*>(m_curl)); }

HttpFailure CHttpClient::Refusal(const std::string& url) {
    Url::CUrlParts parts;
    // The password comes from the caller alone: one written in a URL would travel with it
    // into every message that names the URL.
    if (!Url::Parse(url, parts) || parts.hasUserInfo) return HttpFailure::badUrl;
    if (parts.scheme == "http" && !Url::IsLoopbackHost(parts.host)) return HttpFailure::insecure;
    return HttpFailure::none;
}

CHttpResponse CHttpClient::Send(const CHttpRequest& request) {
    if (m_options.beforeSend && !m_options.beforeSend(request))
        return Failed(HttpFailure::transfer, "The connection to " + request.url + " broke", request.url);
    CHttpRequest current = request;
    for (int hop = 0;; ++hop) {
        CHttpResponse response = SendOnce(current);
        if (!response.Answered() || !IsRedirect(response.status)) return response;
        const auto location = response.headers.Find("Location");
        if (!location) return response;
        const std::string target = Url::Resolve(current.url, *location);
        if (target.empty())
            return Failed(HttpFailure::redirectRefused, "Unreadable redirect from " + current.url, current.url);
        // Another host could be anyone's: the password is not taken there, nor from https to http.
        if (!Url::SameOrigin(current.url, target)) {
            return Failed(HttpFailure::redirectRefused, "Redirect to another server refused: " + target, current.url);
        }
        if (hop + 1 > m_options.maxRedirects) {
            return Failed(HttpFailure::tooManyRedirects, "Too many redirects from " + request.url, current.url);
        }
        current.url = target;
        if (response.status == 303) {
            current.method = "GET";
            current.body.clear();
        }
    }
}

CHttpResponse CHttpClient::SendOnce(const CHttpRequest& request) {
    if (const HttpFailure refusal = Refusal(request.url); refusal != HttpFailure::none) {
        return Failed(refusal,
                      refusal == HttpFailure::insecure
                          ? "Plain http is only allowed to this computer; use https: " + request.url
                          : "Not an http or https URL without a user name or password in it",
                      request.url);
    }
    CURL* curl = static_cast<CURL*>(m_curl);
    if (!curl) return Failed(HttpFailure::transfer, "The HTTP library could not start", request.url);
    curl_easy_reset(curl);

    CHttpResponse response;
    response.url = request.url;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_options.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (m_options.stallTimeoutMs + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Orlenta");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");

    HeaderList connectTo;
    for (const std::string& entry : m_options.connectTo) connectTo.Add(entry);
    if (connectTo.list) curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo.list);

    if (!m_credentials.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, m_authSchemes);
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_credentials.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_credentials.password.c_str());
    }

    const bool carriesBody = !request.body.empty() || request.method == "PUT" || request.method == "POST";
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (carriesBody) {
        // From memory, so that curl can send it again after the server asked for credentials.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }

    HeaderList headers;
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers.Fields()) {
        headers.Add(name + ": " + value);
        if (strcasecmp(name.c_str(), "Content-Type") == 0) hasContentType = true;
    }
    // No 100-continue round trip: DAV bodies are small, and some servers never answer it.
    headers.Add("Expect:");
    if (carriesBody && !hasContentType) headers.Add("Content-Type: application/octet-stream");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code != CURLE_OK) {
        std::string message = errorText[0] ? errorText : curl_easy_strerror(code);
        return Failed(FailureOf(code), message + " (" + request.url + ")", request.url);
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);

    // Once the server has said which scheme it takes, later requests send it at once: Basic
    // without the unauthenticated first try, Digest still with its challenge. Digest wins
    // when both are offered, as it never sends the password itself.
    long offered = 0;
    if (curl_easy_getinfo(curl, CURLINFO_HTTPAUTH_AVAIL, &offered) == CURLE_OK) {
        if (offered & CURLAUTH_DIGEST) {
            m_authSchemes = long(CURLAUTH_DIGEST);
        } else if (offered & CURLAUTH_BASIC) {
            m_authSchemes = long(CURLAUTH_BASIC);
        }
    }
    return response;
}
