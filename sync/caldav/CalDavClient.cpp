/*
 * Speaks CalDAV over m_http: finds calendars, reports what changed in one, fetches items and
 * writes them back. PROPFIND and REPORT requests go through Multistatus, which sends, maps the
 * HTTP status with StatusOf and parses the XML; Put, Delete and MakeCalendar send their own
 * requests and use the status alone. Hrefs in an answer are resolved against the address that
 * answered before they are compared or returned. A caller usually goes from Discover to a
 * calendar, then from ChangesSince, or ListVersions when the token is rejected, to Fetch. Errors
 * come back as a CDavStatus inside the result.
 */
#include "CalDavClient.h"

#include <algorithm>
#include <set>

#include "Url.h"

namespace {

const CDavName kResourceType{DavNs::dav, "resourcetype"};
const CDavName kDisplayName{DavNs::dav, "displayname"};
const CDavName kEtag{DavNs::dav, "getetag"};
const CDavName kSyncToken{DavNs::dav, "sync-token"};
const CDavName kPrincipal{DavNs::dav, "current-user-principal"};
// getctag is a CalendarServer extension, not part of the CalDAV standard, so an answer may lack
// it.
const CDavName kCtag{DavNs::calendarServer, "getctag"};
const CDavName kHomeSet{DavNs::calDav, "calendar-home-set"};
const CDavName kComponents{DavNs::calDav, "supported-calendar-component-set"};
const CDavName kCalendarData{DavNs::calDav, "calendar-data"};

// What isCalendar and InfoOf need. It copies the names above at start-up, so it has to stay below
// them: objects of one file are initialized in the order they are defined.
const std::vector<CDavName> kCalendarProps{kResourceType, kDisplayName, kComponents, kCtag, kSyncToken};

// For failures found here and not by StatusOf; httpStatus stays 0 when no single HTTP answer is to
// blame.
template <typename T>
CDavResult<T> Failure(DavFailure failure, std::string message, long httpStatus = 0) {
    CDavResult<T> result;
    result.failure = failure;
    result.httpStatus = httpStatus;
    result.message = std::move(message);
    return result;
}

// Only the CDavStatus part is copied, which lets a failure pass between results of different value
// types; the new value stays default-made.
template <typename T, typename U>
CDavResult<T> FailureOf(const CDavResult<U>& other) {
    CDavResult<T> result;
    static_cast<CDavStatus&>(result) = other;
    return result;
}

// The failure an answer stands for, or none for a 2xx.
CDavStatus StatusOf(const CHttpResponse& response, const std::string& what) {
    CDavStatus status;
    // Without an answer there is no HTTP status to judge: httpStatus is left alone and the
    // transport's own reason is passed on.
    if (!response.Answered()) {
        status.failure = DavFailure::transport;
        status.transport = response.failure;
        status.message = response.message;
        return status;
    }
    status.httpStatus = response.status;
    // 207, the usual answer to PROPFIND and REPORT, passes here. A 3xx that reaches this point
    // does not, and ends as a server failure in the default case.
    if (response.status >= 200 && response.status <= 299) return status;
    const std::string code = std::to_string(response.status);
    switch (response.status) {
        case 401:
            status.failure = DavFailure::unauthorized;
            status.message = "The server refused the user name or password (" + response.url + ")";
            break;
        case 403:
            status.failure = DavFailure::forbidden;
            status.message = what + " was refused by the server (403, " + response.url + ")";
            break;
        // Both codes mean the resource is gone, so callers see one failure; the message keeps the
        // code.
        case 404:
        case 410:
            status.failure = DavFailure::notFound;
            status.message = "Not found on the server (" + code + ", " + response.url + ")";
            break;
        // The answer to an If-Match or If-None-Match that did not hold, as sent by Put and Delete.
        case 412:
            status.failure = DavFailure::preconditionFailed;
            status.message = "The item changed on the server meanwhile (" + response.url + ")";
            break;
        default:
            status.failure = DavFailure::server;
            status.message = what + " failed with status " + code + " (" + response.url + ")";
    }
    return status;
}

// The pointer leads into multistatus and is good only as long as that lives; null when the answer
// has no responses.
const CDavResource* Describing(const CMultistatus& multistatus, const std::string& baseUrl, const std::string& url) {
    for (const CDavResource& resource : multistatus.responses) {
        if (Url::SameResource(Url::Resolve(baseUrl, resource.href), url)) return &resource;
    }
    // A server that names the resource otherwise (another alias of it) still answers for it
    // first when asked at depth 0.
    return multistatus.responses.empty() ? nullptr : &multistatus.responses.front();
}

// A property the server left out becomes an empty string, so an absent ctag or sync token looks
// the same as an empty one.
CCalendarInfo InfoOf(const CDavResource& resource, const std::string& url) {
    CCalendarInfo info;
    info.url = url;
    info.displayName = resource.displayName.value_or("");
    info.components = resource.components;
    info.ctag = resource.ctag.value_or("");
    info.syncToken = resource.syncToken.value_or("");
    return info;
}

// A listing at depth 1 also names the collection itself, and may name collections inside it;
// neither is an item.
bool IsMember(const CDavResource& resource, const std::string& url, const std::string& collectionUrl) {
    return !resource.isCollection && !Url::SameResource(url, collectionUrl);
}

}  // namespace

CDavResult<CCalDavClient::CAnswer> CCalDavClient::Multistatus(const std::string& method, const std::string& url,
                                                              const char* depth, const std::string& body) {
    CHttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.headers.Add("Depth", depth);
    request.headers.Add("Content-Type", "application/xml; charset=utf-8");
    const CHttpResponse response = m_http.Send(request);

    CDavResult<CAnswer> result;
    static_cast<CDavStatus&>(result) = StatusOf(response, method);
    if (!result.Ok()) {
        // A server says why it refused in a DAV:error body; the caller needs to know one reason.
        if (DavXml::HasCondition(response.body, {DavNs::dav, "valid-sync-token"})) {
            // Set whatever the HTTP status was, so this reason takes the place of the one StatusOf
            // chose, such as forbidden for a 403.
            result.failure = DavFailure::tokenRejected;
        }
        return result;
    }
    // The address that answered may differ from the one asked for, and relative hrefs count from
    // it.
    result.value.url = response.url;
    std::string error;
    // A 2xx whose body cannot be parsed is a failure too; the HTTP status is kept beside it.
    if (!DavXml::ParseMultistatus(response.body, result.value.multistatus, error)) {
        return Failure<CAnswer>(DavFailure::badAnswer, method + " of " + response.url + ": " + error, response.status);
    }
    return result;
}

// Depth "0" asks about the resource alone, "1" about its direct members as well.
CDavResult<CCalDavClient::CAnswer> CCalDavClient::Propfind(const std::string& url, const char* depth,
                                                           const std::vector<CDavName>& props) {
    return Multistatus("PROPFIND", url, depth, DavXml::Propfind(props));
}

// Tries in turn: the URL as a calendar itself, a home set or principal named there, the well-known
// address, then the principal's home set. The first calendar home found is listed by CalendarsIn.
CDavResult<std::vector<CCalendarInfo>> CCalDavClient::Discover(const std::string& url) {
    std::vector<CDavName> props = kCalendarProps;
    props.push_back(kPrincipal);
    props.push_back(kHomeSet);
    auto first = Propfind(url, "0", props);
    // These two end the search at once. Others, such as a 404 or an answer that is no multistatus,
    // still leave the well-known address to try.
    if (first.failure == DavFailure::transport || first.failure == DavFailure::unauthorized) {
        return FailureOf<std::vector<CCalendarInfo>>(first);
    }

    std::string principal, home;
    if (first.Ok()) {
        if (const CDavResource* self = Describing(first.value.multistatus, first.value.url, first.value.url)) {
            // A URL that is itself a calendar gives a list of just that one, even if its home
            // holds more.
            if (self->isCalendar) {
                CDavResult<std::vector<CCalendarInfo>> result;
                result.value.push_back(InfoOf(*self, first.value.url));
                return result;
            }
            // Both may be given. The home set then wins, as the principal is asked only while home
            // is empty.
            if (self->calendarHomeSet) home = Url::Resolve(first.value.url, *self->calendarHomeSet);
            if (self->currentUserPrincipal) principal = Url::Resolve(first.value.url, *self->currentUserPrincipal);
        }
    }
    if (principal.empty() && home.empty()) {
        // A server named without the path of its DAV service: its well-known address leads there.
        const std::string wellKnown = Url::Resolve(url, "/.well-known/caldav");
        // Calendar properties are not asked for here, since this address serves only to find the
        // principal or home. A failure other than the two below falls through to notCalDav.
        auto known = Propfind(wellKnown, "0", {kPrincipal, kHomeSet});
        if (known.failure == DavFailure::transport || known.failure == DavFailure::unauthorized) {
            return FailureOf<std::vector<CCalendarInfo>>(known);
        }
        if (known.Ok()) {
            if (const CDavResource* self = Describing(known.value.multistatus, known.value.url, known.value.url)) {
                if (self->calendarHomeSet) home = Url::Resolve(known.value.url, *self->calendarHomeSet);
                if (self->currentUserPrincipal) principal = Url::Resolve(known.value.url, *self->currentUserPrincipal);
            }
        }
    }
    if (home.empty() && !principal.empty()) {
        auto ofPrincipal = Propfind(principal, "0", {kHomeSet});
        // The server itself named this principal, so a failure here is reported as it is and not
        // as notCalDav.
        if (!ofPrincipal.Ok()) return FailureOf<std::vector<CCalendarInfo>>(ofPrincipal);
        const CDavResource* self = Describing(ofPrincipal.value.multistatus, ofPrincipal.value.url, principal);
        if (self && self->calendarHomeSet) home = Url::Resolve(ofPrincipal.value.url, *self->calendarHomeSet);
    }
    if (home.empty()) {
        return Failure<std::vector<CCalendarInfo>>(DavFailure::notCalDav, "No CalDAV calendars were found at " + url);
    }
    return CalendarsIn(home);
}

// Members that are no calendars are passed over, the home itself among them. A home without
// calendars gives success with an empty list.
CDavResult<std::vector<CCalendarInfo>> CCalDavClient::CalendarsIn(const std::string& homeUrl) {
    auto listing = Propfind(homeUrl, "1", kCalendarProps);
    if (!listing.Ok()) return FailureOf<std::vector<CCalendarInfo>>(listing);
    CDavResult<std::vector<CCalendarInfo>> result;
    for (const CDavResource& resource : listing.value.multistatus.responses) {
        if (resource.isCalendar)
            result.value.push_back(InfoOf(resource, Url::Resolve(listing.value.url, resource.href)));
    }
    return result;
}

// The info carries the address that answered, which the caller should store in place of the one it
// asked for.
CDavResult<CCalendarInfo> CCalDavClient::Calendar(const std::string& url) {
    auto answer = Propfind(url, "0", kCalendarProps);
    if (!answer.Ok()) return FailureOf<CCalendarInfo>(answer);
    const CDavResource* self = Describing(answer.value.multistatus, answer.value.url, answer.value.url);
    if (!self || !self->isCalendar) {
        return Failure<CCalendarInfo>(DavFailure::notCalDav, "Not a calendar collection: " + url);
    }
    CDavResult<CCalendarInfo> result;
    result.value = InfoOf(*self, answer.value.url);
    return result;
}

// By RFC 6578 an empty syncToken asks for a first sync: the current members come as changed,
// together with a token for next time.
CDavResult<CCollectionChanges> CCalDavClient::ChangesSince(const std::string& collectionUrl,
                                                           const std::string& syncToken) {
    auto answer = Multistatus("REPORT", collectionUrl, "0", DavXml::SyncCollection(syncToken, {kEtag}));
    // 403 and 409 are how RFC 6578 servers refuse a token, with or without saying why; some
    // servers (xandikos) fail with 500 on a token they do not know. A full listing is always
    // right, so any of them sends the caller there.
    const long status = answer.httpStatus;
    // Without a token there was nothing to refuse, so a 403 then stays forbidden and a 500 stays a
    // server failure.
    if (!syncToken.empty() && (status == 403 || status == 409 || status == 500)) {
        answer.failure = DavFailure::tokenRejected;
    }
    // Reached from the status test above as well as from the condition Multistatus found in the
    // body; both get the same message.
    if (answer.failure == DavFailure::tokenRejected) {
        answer.message = "The server no longer knows the sync token of " + collectionUrl;
    }
    if (!answer.Ok()) return FailureOf<CCollectionChanges>(answer);

    CDavResult<CCollectionChanges> result;
    CCollectionChanges& changes = result.value;
    for (const CDavResource& resource : answer.value.multistatus.responses) {
        const std::string url = Url::Resolve(answer.value.url, resource.href);
        // The collection's own entry is no item. It must be caught before the tests below, or a
        // 404 on it would be listed as a removed item.
        if (Url::SameResource(url, answer.value.url)) {
            // The collection answering for itself with 507: more changes than one answer holds.
            if (resource.status == 507) changes.truncated = true;
            continue;
        }
        // A removed member comes with a status and no properties, so it is sorted out before
        // IsMember looks at the resource type.
        if (resource.status == 404 || resource.status == 410) {
            changes.removed.push_back(url);
        } else if (IsMember(resource, url, answer.value.url)) {
            changes.changed.push_back({url, resource.etag.value_or("")});
        }
    }
    // Without a new token the next sync would have no point to start from, so the whole report is
    // given up, changes included.
    if (!answer.value.multistatus.syncToken || answer.value.multistatus.syncToken->empty()) {
        return Failure<CCollectionChanges>(DavFailure::badAnswer,
                                           "The server's sync report of " + collectionUrl + " holds no new token");
    }
    changes.syncToken = *answer.value.multistatus.syncToken;
    return result;
}

CDavResult<std::vector<CItemVersion>> CCalDavClient::ListVersions(const std::string& collectionUrl) {
    // The resource type is asked for because IsMember needs it to tell items from collections.
    auto answer = Propfind(collectionUrl, "1", {kResourceType, kEtag});
    if (!answer.Ok()) return FailureOf<std::vector<CItemVersion>>(answer);
    CDavResult<std::vector<CItemVersion>> result;
    for (const CDavResource& resource : answer.value.multistatus.responses) {
        const std::string url = Url::Resolve(answer.value.url, resource.href);
        // A status of 0 or any 2xx is kept; an entry marked 403, say, is left out of the list.
        if (resource.status != 0 && (resource.status < 200 || resource.status > 299)) continue;
        if (IsMember(resource, url, answer.value.url)) result.value.push_back({url, resource.etag.value_or("")});
    }
    return result;
}

// 120 URLs with a batchSize of 50 make three requests: 0 to 49, 50 to 99 and 100 to 119. If one
// fails, its failure is returned and the items of earlier batches are dropped with it.
CDavResult<CFetchedItems> CCalDavClient::Fetch(const std::string& collectionUrl,
                                               const std::vector<std::string>& itemUrls, size_t batchSize) {
    CDavResult<CFetchedItems> result;
    // With a batch size of 0 the loop's start would not move and it would run without end.
    batchSize = std::max<size_t>(batchSize, 1);
    for (size_t start = 0; start < itemUrls.size(); start += batchSize) {
        const size_t end = std::min(itemUrls.size(), start + batchSize);
        std::vector<std::string> hrefs;
        std::set<std::string> asked;
        for (size_t i = start; i < end; ++i) {
            // The request carries paths, while asked keeps absolute URLs, the form the answer's
            // hrefs take once resolved.
            hrefs.push_back(Url::PathOf(itemUrls[i]));
            asked.insert(Url::Resolve(collectionUrl, itemUrls[i]));
        }
        auto answer =
            Multistatus("REPORT", collectionUrl, "1", DavXml::CalendarMultiget(hrefs, {kEtag, kCalendarData}));
        if (!answer.Ok()) return FailureOf<CFetchedItems>(answer);
        for (const CDavResource& resource : answer.value.multistatus.responses) {
            const std::string url = Url::Resolve(answer.value.url, resource.href);
            // An entry passed over here stays in asked, so its URL ends up in missing: a 404 for
            // an item needs no case of its own.
            if (!resource.calendarData || (resource.status != 0 && resource.status != 200)) continue;
            // Erasing both checks and ticks off the URL, so a second answer for the same item is
            // ignored.
            if (asked.erase(url) == 0) continue;  // not one of ours: a server's stray answer
            result.value.items.push_back({url, resource.etag.value_or(""), *resource.calendarData});
        }
        // Whatever was asked for and did not come is not there.
        for (size_t i = start; i < end; ++i) {
            // The caller's own spelling is returned, not the resolved URL, so it can be matched
            // with what was passed in.
            if (asked.count(Url::Resolve(collectionUrl, itemUrls[i]))) result.value.missing.push_back(itemUrls[i]);
        }
    }
    return result;
}

// With an etag the item is replaced only if the server still holds that version; without one it is
// only created. Either way a conflict comes back as preconditionFailed and nothing is overwritten.
CDavResult<CPutOutcome> CCalDavClient::Put(const std::string& itemUrl, const std::string& body,
                                           const std::optional<std::string>& etag) {
    CHttpRequest request;
    request.method = "PUT";
    request.url = itemUrl;
    request.body = body;
    request.headers.Add("Content-Type", "text/calendar; charset=utf-8");
    if (etag) {
        request.headers.Add("If-Match", *etag);
    } else {
        // The star matches whatever exists at the URL, so the server answers 412 if an item is
        // already there.
        request.headers.Add("If-None-Match", "*");
    }
    const CHttpResponse response = m_http.Send(request);
    CDavResult<CPutOutcome> result;
    static_cast<CDavStatus&>(result) = StatusOf(response, "Saving an item");
    if (!result.Ok()) return result;
    // A weak ETag means the server stored something other than what was sent, and it cannot
    // be used with If-Match: the item is to be fetched again.
    const auto newEtag = response.headers.Find("ETag");
    // "abc" in quotes is kept, W/"abc" is dropped. An empty etag in a successful outcome thus
    // tells the caller to fetch the item to learn its version.
    if (newEtag && !newEtag->empty() && newEtag->compare(0, 2, "W/") != 0) result.value.etag = *newEtag;
    return result;
}

// An empty etag deletes whatever version is there. An item already gone comes back as notFound,
// which the caller may take as done.
CDavStatus CCalDavClient::Delete(const std::string& itemUrl, const std::string& etag) {
    CHttpRequest request;
    request.method = "DELETE";
    request.url = itemUrl;
    if (!etag.empty()) request.headers.Add("If-Match", etag);
    return StatusOf(m_http.Send(request), "Deleting an item");
}

// The calendar is asked for with VEVENT as its one component type. Any 2xx counts as made, and the
// answer's body is not read.
CDavStatus CCalDavClient::MakeCalendar(const std::string& url, const std::string& displayName) {
    CHttpRequest request;
    request.method = "MKCALENDAR";
    request.url = url;
    request.body = DavXml::MkCalendar(displayName, {"VEVENT"});
    request.headers.Add("Content-Type", "application/xml; charset=utf-8");
    return StatusOf(m_http.Send(request), "Making a calendar");
}
