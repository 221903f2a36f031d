/*
 * Resolves an account's URL to a calendar collection, then matches that collection against the
 * stored accounts by origin and decoded path. The UIDs held by the remaining accounts are gathered
 * from the sync state, so a pass can leave those events alone. Nothing is cached here between
 * calls.
 */
#include "SyncAccounts.h"

#include "Url.h"

namespace SyncAccounts {

bool CollectionOf(CCalDavClient& client, const std::string& url, std::string& collection, std::string& why,
                  std::vector<std::string>* choices) {
    const CDavResult<CCalendarInfo> direct = client.Calendar(url);
    if (direct.Ok()) {
        collection = direct.value.url.empty() ? url : direct.value.url;
        return true;
    }
    // Discovery runs just for a URL that is no calendar itself; another failure is reported as it
    // came.
    if (direct.failure != DavFailure::notCalDav) {
        why = direct.message;
        return false;
    }
    const CDavResult<std::vector<CCalendarInfo>> found = client.Discover(url);
    if (!found.Ok()) {
        why = found.message;
        return false;
    }
    std::vector<std::string> forEvents;
    for (const CCalendarInfo& c : found.value) {
        // A calendar that lists no components counts as taking events.
        bool events = c.components.empty();
        for (const std::string& k : c.components) events = events || k == "VEVENT";
        if (events) forEvents.push_back(c.url);
    }
    if (forEvents.size() == 1) {
        collection = forEvents.front();
        return true;
    }
    why = (forEvents.empty() ? "no calendar for events at " : "several calendars at ") + url;
    // Set to an empty list when none was found; the earlier failures leave it untouched.
    if (choices) *choices = forEvents;
    return false;
}

bool SameCollection(const std::string& a, const std::string& b) {
    if (!Url::SameOrigin(a, b)) return false;
    auto path = [](const std::string& url) {
        // "/cal/a%40b/" and "/cal/a@b" both compare as "/cal/a@b"; a lone "/" stays.
        std::string p = Url::Unescaped(Url::PathOf(url));
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    };
    return path(a) == path(b);
}

const CSyncAccount* StoredFor(const std::vector<CSyncAccount>& stored, const std::string& collection) {
    // The first in the order: one stored twice (as an older version did) is synced as the first.
    for (const CSyncAccount& account : stored) {
        if (SameCollection(account.collectionUrl, collection)) return &account;
    }
    return nullptr;
}

bool KeptElsewhere(CSyncState& state, const std::vector<CSyncAccount>& stored, const std::set<std::string>& mine,
                   std::set<std::string>& uids, std::string& why) {
    for (const CSyncAccount& account : stored) {
        // Compared as plain text, so mine must hold the URLs exactly as stored.
        if (mine.count(account.collectionUrl)) continue;
        std::vector<CSyncItem> items;
        if (!state.Items(account.collectionUrl, items)) {
            why = state.Error();
            // uids may already hold the UIDs of accounts read before this one.
            return false;
        }
        for (const CSyncItem& item : items) uids.insert(item.uid);
    }
    return true;
}

}  // namespace SyncAccounts
