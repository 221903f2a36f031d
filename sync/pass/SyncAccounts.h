#pragma once
// The accounts as every sync of them starts: the calendar collection an account's URL leads to,
// the stored account of that collection under whichever spelling of it was stored, and the
// events other accounts keep, which a pass with this one leaves alone.

#include <set>
#include <string>
#include <vector>

#include "CalDavClient.h"
#include "SyncState.h"

namespace SyncAccounts {

// The calendar collection behind url: url itself, or the one calendar for events found there.
// False with why; when there are several, choices lists them.
bool CollectionOf(CCalDavClient& client, const std::string& url, std::string& collection, std::string& why,
                  std::vector<std::string>* choices = nullptr);

// Whether a and b name one collection: the same resource once every percent-encoding is undone.
bool SameCollection(const std::string& a, const std::string& b);

// Of the stored accounts, the first of collection; null when none is.
const CSyncAccount* StoredFor(const std::vector<CSyncAccount>& stored, const std::string& collection);

// The UIDs of the events that the stored accounts, except those stored under the URLs in mine,
// keep. False with why when the state cannot be read.
bool KeptElsewhere(CSyncState& state, const std::vector<CSyncAccount>& stored, const std::set<std::string>& mine,
                   std::set<std::string>& uids, std::string& why);

}  // namespace SyncAccounts
