#pragma once
// A CalDAV client (RFC 4791, with RFC 6578 collection sync and RFC 6764 discovery) for one
// account. Items and collections are named by absolute URLs, resolved from the server's hrefs
// against the URL that answered, percent-encoding kept.

#include <optional>
#include <string>
#include <vector>

#include "CalDavResult.h"
#include "DavXml.h"
#include "HttpClient.h"

struct CCalendarInfo {
    std::string url;
    std::string displayName;
    std::vector<std::string> components;  // "VEVENT", "VTODO", ...; empty when the server says none
    std::string ctag;  // empty when the server has none
    std::string syncToken;  // empty when the server has none: no sync-collection
};

struct CItemVersion {
    std::string url;
    std::string etag;
};

struct CCollectionChanges {
    std::vector<CItemVersion> changed;  // new or changed since the token
    std::vector<std::string> removed;  // gone since the token
    std::string syncToken;  // to store once these changes are applied
    bool truncated = false;  // the server gave part: ask again from syncToken
};

struct CCalendarItem {
    std::string url;
    std::string etag;
    std::string data;  // the iCalendar text as the server keeps it
};

struct CFetchedItems {
    std::vector<CCalendarItem> items;
    std::vector<std::string> missing;  // asked for but not there (removed meanwhile)
};

struct CPutOutcome {
    // The item's new ETag when the server stored the body as sent; none when it changed it
    // or did not say, so that the caller fetches it again.
    std::optional<std::string> etag;
};

class CCalDavClient {
public:
    explicit CCalDavClient(CHttpClient& http) : m_http(http) {}

    // The calendars behind url: a calendar collection itself, or a server, principal or
    // calendar home, found through current-user-principal, /.well-known/caldav and
    // calendar-home-set.
    CDavResult<std::vector<CCalendarInfo>> Discover(const std::string& url);
    // The calendar collection at url with its ctag and sync token; notCalDav when it is none.
    CDavResult<CCalendarInfo> Calendar(const std::string& url);

    // The members changed and removed since syncToken (empty: all of them). tokenRejected when
    // the server no longer knows the token.
    CDavResult<CCollectionChanges> ChangesSince(const std::string& collectionUrl, const std::string& syncToken);
    // Every member of the collection with its ETag: the full listing.
    CDavResult<std::vector<CItemVersion>> ListVersions(const std::string& collectionUrl);
    // The items at itemUrls, asked for in batches of batchSize.
    CDavResult<CFetchedItems> Fetch(const std::string& collectionUrl, const std::vector<std::string>& itemUrls,
                                    size_t batchSize = 100);

    // Writes body to itemUrl: over the version etag (If-Match) or, with none, only where no
    // item is yet (If-None-Match: *). preconditionFailed when that did not hold.
    CDavResult<CPutOutcome> Put(const std::string& itemUrl, const std::string& body,
                                const std::optional<std::string>& etag);
    // Removes the item at itemUrl if it is still at version etag (unconditionally when the server
    // gave the item none).
    CDavStatus Delete(const std::string& itemUrl, const std::string& etag);

    // Makes a calendar collection for events at url.
    CDavStatus MakeCalendar(const std::string& url, const std::string& displayName);

private:
    // A multistatus answer and the URL that gave it, against which its hrefs are resolved.
    struct CAnswer {
        std::string url;
        CMultistatus multistatus;
    };

    CDavResult<CAnswer> Multistatus(const std::string& method, const std::string& url, const char* depth,
                                    const std::string& body);
    CDavResult<CAnswer> Propfind(const std::string& url, const char* depth, const std::vector<CDavName>& props);
    CDavResult<std::vector<CCalendarInfo>> CalendarsIn(const std::string& homeUrl);

    CHttpClient& m_http;
};
