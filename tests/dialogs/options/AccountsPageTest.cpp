// The Accounts page as a user works it, where no keyring answers (the tests' session has no
// Secret Service): accounts that read their password from a file are edited and removed, the
// interval and Sync now reach the program's scheduler, and without a keyring no password is
// written anywhere. The page over a real keyring is tested in tests/engine/sync/.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "AccountPasswords.h"
#include "AccountsPage.h"
#include "DataFolder.h"
#include "DialogTest.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "SyncScheduler.h"
#include "SyncState.h"

namespace {

// The sample account that the tests here store with Remember and then edit, remove or sync. The
// fields run collection URL, user, password file, sync token and ctag. Having a password file is
// what lets it exist where no keyring answers, and port 1 on the local host is an address where no
// server is expected, so a sync attempt ends in an error instead of reaching a calendar.
const CSyncAccount kFileAccount{"http://127.0.0.1:1/u/cal/", "u", "/tmp/pw", "token", "ctag"};

// Opens a state of its own on the event list's file, so a test sees what the page has written and
// not what the page still holds in memory. EXPECT is used because gtest's ASSERT macros cannot
// return from a function with a result; a failed open still marks the test as failed.
std::vector<CSyncAccount> StoredAccounts() {
    CSyncState state;
    std::vector<CSyncAccount> accounts;
    EXPECT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), false));
    EXPECT_TRUE(state.Accounts(accounts));
    return accounts;
}

// Items are looked up by collection URL, so a test can ask for what is left under a calendar's old
// address after its account was edited or removed.
std::vector<CSyncItem> StoredItems(const std::string& url) {
    CSyncState state;
    std::vector<CSyncItem> items;
    EXPECT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), false));
    EXPECT_TRUE(state.Items(url, items));
    return items;
}

// Puts an account and its items in place as an earlier sync would have left them. The tests call
// it before they build the page, whose list then shows the account. A failed ASSERT leaves only
// this function, and the calling test runs on.
void Remember(const CSyncAccount& account, const std::vector<CSyncItem>& items) {
    CSyncState state;
    ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true));
    ASSERT_TRUE(state.Save(account, items));
}

}  // namespace

// Holds the tests to a session without a keyring. The page disables its password field and shows a
// notice only in that state, so with a keyring answering the expectations below would not apply.
class AccountsPageTest : public EngineTest {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also keeps the test body from running, so the result is a skip and
        // not a failure.
        if (AccountPasswords::KeyringAvailable()) GTEST_SKIP() << "a keyring answers on this session bus";
    }
};

TEST_F(AccountsPageTest, WithoutAKeyringSaysSoAndKeepsNoPassword) {
    CAccountsPage page(services);
    EXPECT_EQ(page.Notice()->text(), UiStrings::Load(IDS_NO_KEYRING));
    EXPECT_FALSE(page.PasswordField()->isEnabled());
    EXPECT_TRUE(page.Apply());  // nothing typed: nothing to refuse

    page.UrlField()->setText("http://127.0.0.1:5232/user/calendar/");
    page.UserField()->setText("user");
    // A disabled field refuses a user's typing but still accepts setText, so this reaches the
    // check in Apply itself and not just the greyed field.
    page.PasswordField()->setText("secret");
    EXPECT_FALSE(page.Apply());
    // The refusal covers the whole account: the URL and user are not stored without their password
    // either.
    EXPECT_TRUE(StoredAccounts().empty());
    EXPECT_EQ(page.Accounts()->count(), 0);
    // Nothing of the password in any file of the data or config folder.
    for (const std::filesystem::path& folder : {std::filesystem::path(DataFolder::Path()), env.Root() / "config"}) {
        for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            // Read byte by byte, line ends included. The extra parentheses around the first
            // argument keep this from being parsed as a function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes.find("secret"), std::string::npos) << f.path();
        }
    }
}

TEST_F(AccountsPageTest, SelectingAnAccountShowsItAndNewClearsTheFields) {
    Remember(kFileAccount, {});
    CAccountsPage page(services);
    ASSERT_EQ(page.Accounts()->count(), 1);
    EXPECT_EQ(page.Accounts()->item(0)->text(), "u - http://127.0.0.1:1/u/cal/");
    EXPECT_FALSE(page.RemoveButton()->isEnabled());
    page.Accounts()->setCurrentRow(0);
    EXPECT_EQ(page.UrlField()->text(), "http://127.0.0.1:1/u/cal/");
    EXPECT_EQ(page.UserField()->text(), "u");
    // The field stays empty although the account has a password source; "/tmp/pw" is not shown as
    // if it were a password.
    EXPECT_TRUE(page.PasswordField()->text().isEmpty());
    EXPECT_TRUE(page.RemoveButton()->isEnabled());
    EXPECT_TRUE(page.Apply());  // nothing changed: nothing written, nothing refused
    QTest::mouseClick(page.NewButton(), Qt::LeftButton);
    EXPECT_TRUE(page.UrlField()->text().isEmpty());
    EXPECT_TRUE(page.UserField()->text().isEmpty());
    EXPECT_FALSE(page.RemoveButton()->isEnabled());
}

// An account whose password comes from a file (as orlenta-cli sync leaves it) edited: the same
// calendar keeps what was synced with it, another calendar starts with nothing.
TEST_F(AccountsPageTest, EditingAnAccountKeepsItsStateOnlyForTheSameCalendar) {
    struct Case {
        const char* what;
        std::string url;
        std::string user;
        size_t itemsKept;
        std::string token;
    };
    const std::vector<Case> cases = {
        {"another user", kFileAccount.collectionUrl, "someone", 1, "token"},
        {"another calendar", "http://127.0.0.1:1/u/other/", "u", 0, ""},
        {"the URL typed with spaces", "  http://127.0.0.1:1/u/cal/ ", "  v ", 1, "token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Clears what the previous case stored; otherwise the account moved to /u/other/ would
            // still be there in the third case and the count of one below would fail. The loop
            // walks a list already read, so removing accounts does not disturb it. The block
            // closes this state before Remember opens its own.
            CSyncState state;
            ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true));
            for (const CSyncAccount& a : StoredAccounts()) ASSERT_TRUE(state.Remove(a.collectionUrl));
        }
        Remember(kFileAccount, {{"uid-1", kFileAccount.collectionUrl + "1.ics", "e", "h", "b", "l"}});
        CAccountsPage page(services);
        // With a row selected, Apply edits that account; with none selected the same fields would
        // describe a new one.
        page.Accounts()->setCurrentRow(0);
        page.UrlField()->setText(QString::fromStdString(c.url));
        page.UserField()->setText(QString::fromStdString(c.user));
        ASSERT_TRUE(page.Apply()) << page.Notice()->text().toStdString();

        const std::vector<CSyncAccount> stored = StoredAccounts();
        ASSERT_EQ(stored.size(), 1u);  // edited, not added beside the old one
        const std::string url = QString::fromStdString(c.url).trimmed().toStdString();
        EXPECT_EQ(stored[0].collectionUrl, url);
        EXPECT_EQ(stored[0].user, QString::fromStdString(c.user).trimmed().toStdString());
        EXPECT_EQ(stored[0].passwordFile, kFileAccount.passwordFile);
        EXPECT_EQ(stored[0].syncToken, c.token);
        EXPECT_EQ(StoredItems(url).size(), c.itemsKept);
        // This decides something only for "another calendar": there the URLs differ, so the old
        // address must hold 0 items as well. In the other cases the second half is true and the
        // line above has already counted the items.
        EXPECT_TRUE(StoredItems(kFileAccount.collectionUrl).size() == c.itemsKept || url == kFileAccount.collectionUrl);
        ASSERT_EQ(page.Accounts()->count(), 1);
        EXPECT_EQ(page.Accounts()->currentRow(), 0);  // the edited account stays selected
    }
}

TEST_F(AccountsPageTest, RemovingAsksAndKeepsTheEvents) {
    // Events and sync state live in the same file, so this event shows that removing an account
    // takes only the account's own rows.
    const uint32_t id = AddEvent("Synced meeting", COleDateTime(2027, 3, 11, 9, 0, 0));
    Remember(kFileAccount, {{"uid-1", kFileAccount.collectionUrl + "1.ics", "e", "h", "b", "l"}});
    const CSyncAccount other{"http://127.0.0.1:1/u/other/", "u", "/tmp/pw", {}, {}};
    Remember(other, {{"uid-2", other.collectionUrl + "2.ics", "e", "h", "b", "l"}});
    CAccountsPage page(services);
    ASSERT_EQ(page.Accounts()->count(), 2);
    page.Accounts()->setCurrentRow(0);

    // Set before the click, because the question is asked and answered while mouseClick is still
    // running.
    answer = QMessageBox::No;
    QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Remove the account u - http://127.0.0.1:1/u/cal/?")) << boxes[0].toStdString();
    EXPECT_EQ(StoredAccounts().size(), 2u);
    EXPECT_EQ(page.Accounts()->count(), 2);

    answer = QMessageBox::Yes;
    // Clicked without selecting again: after No the row is still selected and the button still
    // works.
    QTest::mouseClick(page.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 2);
    const std::vector<CSyncAccount> left = StoredAccounts();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].collectionUrl, other.collectionUrl);
    EXPECT_TRUE(StoredItems(kFileAccount.collectionUrl).empty());
    EXPECT_EQ(StoredItems(other.collectionUrl).size(), 1u);
    EXPECT_EQ(page.Accounts()->count(), 1);
    EXPECT_EQ(Stored(id).GetName(), "Synced meeting");
    EXPECT_EQ(GetEventList().GetCount(), 1u);
}

TEST_F(AccountsPageTest, IntervalAndSyncNowReachTheScheduler) {
    Remember(kFileAccount, {});
    CSyncScheduler::Hooks hooks;
    hooks.saveEvents = [] { return true; };
    // Supplies the password directly, so the pass does not depend on a file at /tmp/pw and gets as
    // far as the connection.
    hooks.password = [](const CSyncAccount&, std::string& password, std::string&) {
        password = "pw";
        return true;
    };
    CSyncScheduler sync(GetEventList(), GetEventTypeList(), hooks);
    // The page finds the scheduler through this program-wide pointer, so it is set before the page
    // is built.
    CSyncScheduler::SetProgram(&sync);
    sync.SetInterval(services.Settings().GetSyncMinutes());
    int started = 0;
    QObject::connect(&sync, &CSyncScheduler::Started, [&started] { ++started; });
    {
        // The block ends the page's life before the pointer is cleared and the scheduler goes out
        // of scope.
        CAccountsPage page(services);
        EXPECT_EQ(page.MinutesField()->value(), 15);
        EXPECT_EQ(page.LastSync()->text(), "Last sync: not yet");
        page.MinutesField()->setValue(0);
        // One Apply has to do two things: store the number in the settings and hand it to the
        // running scheduler. Zero is accepted as an interval like other values.
        ASSERT_TRUE(page.Apply());
        EXPECT_EQ(services.Settings().GetSyncMinutes(), 0);
        EXPECT_EQ(sync.IntervalMinutes(), 0);
        page.MinutesField()->setValue(30);
        ASSERT_TRUE(page.Apply());
        EXPECT_EQ(sync.IntervalMinutes(), 30);

        ASSERT_TRUE(page.SyncNowButton()->isEnabled());
        QTest::mouseClick(page.SyncNowButton(), Qt::LeftButton);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(page.LastSync()->text(), "Syncing...");
        // Nothing listens on port 1: the pass fails at once, and the page says why.
        for (int i = 0; i < 200 && sync.IsRunning(); ++i) QTest::qWait(25);
        // The loop waits at most 200 times 25 ms, that is 5 seconds. qWait keeps the event loop
        // turning, without which the network answer would never be delivered.
        ASSERT_FALSE(sync.IsRunning());
        EXPECT_TRUE(page.LastSync()->text().startsWith("Last sync: Sync failed: "))
            << page.LastSync()->text().toStdString() << " / " << sync.LastResult().toStdString();
    }
    // The scheduler is a local of this test, so the pointer must not outlast it.
    CSyncScheduler::SetProgram(nullptr);
    // The setting outlives the sheet.
    CAppSettings reread;
    // A separate settings object read from disk, so the 30 must have been saved by Apply and not
    // merely set in the object the page shares with the services.
    reread.Load();
    EXPECT_EQ(reread.GetSyncMinutes(), 30);
}
