// The accounts' passwords in a real desktop keyring: a session bus and gnome-keyring's Secret
// Service of this test's own (keyring-session.sh starts them). A password is stored, read and
// removed through AccountPasswords; the Accounts page keeps it there as a user adds, renames and
// removes an account; and neither the settings file nor the data folder ever holds it.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AccountPasswords.h"
#include "AccountsPage.h"
#include "DataFolder.h"
#include "DialogTest.h"
#include "EventList.h"
#include "SyncState.h"
#include "common/DarkPalette.h"
#include "controls/Screenshot.h"

namespace {

const std::string kSecret = "s3cret-\xc3\x84-never-in-a-file";

// Whether any file under the test's folders holds text.
std::string FileHolding(const std::filesystem::path& root, const std::string& text) {
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos) return f.path().string();
    }
    return std::string();
}

bool Kept(const CSyncAccount& account, std::string& password) {
    std::string why;
    return AccountPasswords::Read(account, password, why);
}

std::vector<CSyncAccount> StoredAccounts() {
    CSyncState state;
    std::vector<CSyncAccount> accounts;
    EXPECT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), false));
    EXPECT_TRUE(state.Accounts(accounts));
    return accounts;
}

}  // namespace

class AccountsKeyringTest : public EngineTest {
protected:
    void SetUp() override {
        if (const char* failed = std::getenv("ORLENTA_KEYRING_FAILED")) {
            GTEST_SKIP() << "no Secret Service could be started: " << failed;
        }
        ASSERT_TRUE(AccountPasswords::KeyringAvailable()) << "the keyring started but does not answer";
    }
};

TEST_F(AccountsKeyringTest, PasswordIsStoredReadAndRemoved) {
    const CSyncAccount account{"http://127.0.0.1:5232/u/cal/", "u", {}, {}, {}};
    const CSyncAccount other{"http://127.0.0.1:5232/u/cal/", "v", {}, {}, {}};
    std::string why;
    ASSERT_TRUE(AccountPasswords::Store(account, kSecret, why)) << why;
    ASSERT_TRUE(AccountPasswords::Store(other, "other's", why)) << why;
    std::string password;
    ASSERT_TRUE(Kept(account, password));
    EXPECT_EQ(password, kSecret);
    // Stored again: replaced, not added beside.
    ASSERT_TRUE(AccountPasswords::Store(account, kSecret + "2", why)) << why;
    ASSERT_TRUE(Kept(account, password));
    EXPECT_EQ(password, kSecret + "2");

    ASSERT_TRUE(AccountPasswords::Remove(account, why)) << why;
    EXPECT_FALSE(Kept(account, password));
    EXPECT_TRUE(AccountPasswords::Remove(account, why)) << why;  // gone already: no failure
    ASSERT_TRUE(Kept(other, password));  // the other user's stays
    EXPECT_EQ(password, "other's");
    EXPECT_EQ(FileHolding(env.Root(), kSecret), "");
}

TEST_F(AccountsKeyringTest, PageKeepsThePasswordInTheKeyringOnly) {
    const std::string url = "http://127.0.0.1:5232/u/cal/";
    CAccountsPage page(services);
    EXPECT_TRUE(page.PasswordField()->isEnabled());
    EXPECT_TRUE(page.Notice()->text().isEmpty()) << page.Notice()->text().toStdString();

    // Added.
    page.UrlField()->setText(QString::fromStdString(url));
    page.UserField()->setText("u");
    page.PasswordField()->setText(QString::fromStdString(kSecret));
    ASSERT_TRUE(page.Apply()) << page.Notice()->text().toStdString();
    ASSERT_EQ(StoredAccounts().size(), 1u);
    EXPECT_TRUE(StoredAccounts()[0].passwordFile.empty());
    std::string password;
    ASSERT_TRUE(Kept({url, "u", {}, {}, {}}, password));
    EXPECT_EQ(password, kSecret);
    EXPECT_TRUE(page.PasswordField()->text().isEmpty());
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? DarkDesktopPalette() : QApplication::style()->standardPalette());
        page.resize(520, 420);
        page.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(SaveScreenshot(&page, dark ? QStringLiteral("accounts-dark") : QStringLiteral("accounts-light")));
    }
    QApplication::setPalette(QApplication::style()->standardPalette());

    // Renamed without typing the password again: it moves to the account's new name.
    page.Accounts()->setCurrentRow(0);
    page.UserField()->setText("v");
    ASSERT_TRUE(page.Apply()) << page.Notice()->text().toStdString();
    ASSERT_TRUE(Kept({url, "v", {}, {}, {}}, password));
    EXPECT_EQ(password, kSecret);
    EXPECT_FALSE(Kept({url, "u", {}, {}, {}}, password));

    // A new password typed over the kept one.
    page.Accounts()->setCurrentRow(0);
    page.PasswordField()->setText("changed");
    ASSERT_TRUE(page.Apply()) << page.Notice()->text().toStdString();
    ASSERT_TRUE(Kept({url, "v", {}, {}, {}}, password));
    EXPECT_EQ(password, "changed");

    // Removed: the keyring forgets it too.
    page.Accounts()->setCurrentRow(0);
    answer = QMessageBox::Yes;
    QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
    EXPECT_TRUE(StoredAccounts().empty());
    EXPECT_FALSE(Kept({url, "v", {}, {}, {}}, password));

    services.Settings().Save();
    EXPECT_EQ(FileHolding(env.Root(), kSecret), "");
    EXPECT_EQ(FileHolding(env.Root(), "changed"), "");
}
