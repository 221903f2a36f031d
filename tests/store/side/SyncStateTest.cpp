// The sync's accounts in the side store: one forgotten with its items, the others kept whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "EventList.h"
#include "SideFile.h"
#include "SideStore.h"
#include "SqlOnTheStore.h"
#include "SyncState.h"
#include "TestEnv.h"

namespace {

// Checks how sync accounts and their items are saved, removed and read back through the side store
// that lies beside the events file. The tests open a CSyncState on the events file's path in a
// fresh TempEnv, with true where they go on to save and false where they only read or must not
// make a store. Writers live in an inner scope, so they are gone before a second CSyncState reads
// what reached the disk.
CSyncItem Item(const std::string& uid) { return {uid, "http://h/" + uid + ".ics", "e-" + uid, "h", "b", "l"}; }

}  // namespace

TEST(SyncState, RemovedAccountTakesItsItemsAndLeavesTheOthers) {
    TempEnv env;
    const std::string events = DataFolder::FilePath(CEventList::kFileName);
    const CSyncAccount gone{"http://h/gone/", "u", "", "token-1", "ctag-1"};
    const CSyncAccount kept{"http://h/kept/", "v", "/pw", "token-2", "ctag-2"};
    {
        CSyncState state;
        ASSERT_TRUE(state.Open(events, true)) << state.Error();
        ASSERT_TRUE(state.Save(gone, {Item("a"), Item("b")}));
        ASSERT_TRUE(state.Save(kept, {Item("c")}));
        ASSERT_TRUE(state.Remove(gone.collectionUrl)) << state.Error();
        // Removing a collection that was never saved counts as success, so a caller need not look
        // it up first.
        EXPECT_TRUE(state.Remove("http://h/never-known/"));
    }
    CSyncState state;
    ASSERT_TRUE(state.Open(events, false));
    std::vector<CSyncAccount> accounts;
    ASSERT_TRUE(state.Accounts(accounts));
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].collectionUrl, kept.collectionUrl);
    EXPECT_EQ(accounts[0].syncToken, "token-2");
    std::vector<CSyncItem> items;
    // Items succeeds for a removed account too and gives an empty list, so its result does not
    // tell whether the account exists.
    ASSERT_TRUE(state.Items(gone.collectionUrl, items));
    EXPECT_TRUE(items.empty());
    ASSERT_TRUE(state.Items(kept.collectionUrl, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].uid, "c");
}

TEST(SyncState, RemoveWithoutAStoreMakesNone) {
    TempEnv env;
    CSyncState state;
    // Open with false succeeds although the folder has no store, and Remove then has nothing to
    // delete.
    ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), false));
    EXPECT_TRUE(state.Remove("http://h/cal/"));
    EXPECT_FALSE(std::filesystem::exists(CSideFile::PathBeside(DataFolder::FilePath(CEventList::kFileName))));
}

// A store from before the accounts kept their order, opened to read only (as the desktop reads
// its accounts), still gives its accounts.
TEST(SyncState, AStoreFromBeforeTheAccountOrderGivesItsAccountsToAReader) {
    TempEnv env;
    const std::string events = DataFolder::FilePath(CEventList::kFileName);
    {
        CSyncState state;
        ASSERT_TRUE(state.Open(events, true)) << state.Error();
        // b is saved before a, so finding a in front below shows that the accounts do not come in
        // the order of saving once position is gone.
        ASSERT_TRUE(state.Save({"http://h/b/", "u", "", "t", "c"}, {Item("a")}));
        ASSERT_TRUE(state.Save({"http://h/a/", "u", "", "t", "c"}, {}));
    }
    Sql(env.DataDir() / CSideStore::kFileName, "ALTER TABLE sync_account DROP COLUMN position; PRAGMA user_version=4;");
    CSyncState state;
    ASSERT_TRUE(state.Open(events, false)) << state.Error();
    std::vector<CSyncAccount> accounts;
    ASSERT_TRUE(state.Accounts(accounts)) << state.Error();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].collectionUrl, "http://h/a/");
}
