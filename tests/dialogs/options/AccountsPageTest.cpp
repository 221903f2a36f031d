// The Accounts page where no keyring answers (the tests' session has no Secret Service): it says
// so, and an account typed in is neither kept nor its password written anywhere.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "AccountPasswords.h"
#include "AccountsPage.h"
#include "DataFolder.h"
#include "EventList.h"
#include "SyncState.h"
#include "TestEnv.h"

namespace {

std::vector<CSyncAccount> StoredAccounts() {
    CSyncState state;
    std::vector<CSyncAccount> accounts;
    EXPECT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), false));
    EXPECT_TRUE(state.Accounts(accounts));
    return accounts;
}

}  // namespace

TEST(AccountsPageTest, WithoutAKeyringSaysSoAndKeepsNoPassword) {
    TempEnv env;
    if (AccountPasswords::KeyringAvailable()) GTEST_SKIP() << "a keyring answers on this session bus";
    CAccountsPage page;
    EXPECT_TRUE(page.Notice()->text().contains("keyring is not available")) << page.Notice()->text().toStdString();
    EXPECT_FALSE(page.PasswordField()->isEnabled());
    EXPECT_TRUE(page.Apply());  // nothing typed: nothing to refuse

    page.UrlField()->setText("http://127.0.0.1:5232/user/calendar/");
    page.UserField()->setText("user");
    page.PasswordField()->setText("secret");
    EXPECT_FALSE(page.Apply());
    EXPECT_TRUE(StoredAccounts().empty());
    EXPECT_EQ(page.Accounts()->count(), 0);
    // Nothing of the password in any file of the data folder.
    for (const auto& f : std::filesystem::recursive_directory_iterator(DataFolder::Path())) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("secret"), std::string::npos) << f.path();
    }
}

TEST(AccountsPageTest, ListsTheRememberedAccounts) {
    TempEnv env;
    {
        CSyncState state;
        ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true));
        ASSERT_TRUE(state.Save(CSyncAccount{"http://127.0.0.1:5232/u/cal/", "u", "/tmp/pw", {}, {}}, {}));
    }
    CAccountsPage page;
    ASSERT_EQ(page.Accounts()->count(), 1);
    EXPECT_EQ(page.Accounts()->item(0)->text(), "u - http://127.0.0.1:5232/u/cal/");
}
