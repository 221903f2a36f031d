#pragma once
// The calendar accounts' passwords in the desktop keyring (the Secret Service, through
// QtKeychain), never in a file of ours. Each call waits for the keyring's answer in a local
// event loop, so it may be made from the sync's worker thread as well.

#include <string>

#include "SyncState.h"

namespace AccountPasswords {

// Whether a keyring answers on the session bus (running or to be started by the bus).
bool KeyringAvailable();
// The account's password kept, false with why when the keyring refused or is not there.
bool Store(const CSyncAccount& account, const std::string& password, std::string& why);
bool Read(const CSyncAccount& account, std::string& password, std::string& why);
// The account's password taken out of the keyring; none kept there is no failure.
bool Remove(const CSyncAccount& account, std::string& why);

}  // namespace AccountPasswords
