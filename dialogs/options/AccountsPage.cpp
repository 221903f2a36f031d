/*
 * Lists the calendar accounts kept in the events file, edits one at a time and sets how often they
 * are synced. Selecting a row copies that account into m_editing and the fields; with no row
 * selected m_editing is empty and the fields describe a new account. Apply() compares the fields
 * with m_editing, lets KeepAccount() write any difference to the sync state and the keyring, then
 * rebuilds the list. Failures are shown in the notice label through Refuse(), and "sync now"
 * applies the fields before it starts a pass.
 */
#include "AccountsPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

#include "AccountPasswords.h"
#include "AppServices.h"
#include "AppSettings.h"
#include "DataFolder.h"
#include "EventList.h"
#include "SyncScheduler.h"
#include "UiStrings.h"

namespace {

// One day, 1440 minutes, is the longest interval the spin box takes.
constexpr int kMostMinutes = 24 * 60;

// The accounts are stored in the event list's own file, so each CSyncState here opens this path.
std::string EventsPath() { return DataFolder::FilePath(CEventList::kFileName); }

QString LastText() {
    const CSyncScheduler* sync = CSyncScheduler::Program();
    // The "never" text serves both when there is no scheduler and when it has no result yet.
    const QString last = sync && !sync->LastResult().isEmpty() ? sync->LastResult() : UiStrings::Load(IDS_SYNC_NEVER);
    return UiStrings::Load(IDS_SYNC_LAST).arg(last);
}

}  // namespace

CAccountsPage::CAccountsPage(IAppServices& services, QWidget* parent) : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("AccountsPage"));
    m_accounts = new QListWidget(this);
    m_accounts->setObjectName(QStringLiteral("AccountList"));
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("AccountUrl"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("AccountUser"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("AccountPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_new = new QPushButton(UiStrings::Load(IDS_ACCOUNT_NEW), this);
    m_new->setObjectName(QStringLiteral("AccountNew"));
    m_remove = new QPushButton(UiStrings::Load(IDS_ACCOUNT_REMOVE), this);
    m_remove->setObjectName(QStringLiteral("AccountRemove"));
    m_syncNow = new QPushButton(UiStrings::Load(IDS_SYNC_NOW), this);
    m_syncNow->setObjectName(QStringLiteral("SyncNow"));
    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("SyncMinutes"));
    m_minutes->setRange(0, kMostMinutes);
    m_minutes->setValue(services.Settings().GetSyncMinutes());
    m_last = new QLabel(LastText(), this);
    m_last->setObjectName(QStringLiteral("LastSync"));
    m_last->setWordWrap(true);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("AccountNotice"));
    m_notice->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(UiStrings::Load(IDS_ACCOUNT_URL), m_url);
    fields->addRow(UiStrings::Load(IDS_ACCOUNT_USER), m_user);
    fields->addRow(UiStrings::Load(IDS_ACCOUNT_PASSWORD), m_password);
    auto* every = new QHBoxLayout;
    auto* everyLabel = new QLabel(UiStrings::Load(IDS_SYNC_MINUTES), this);
    everyLabel->setBuddy(m_minutes);
    every->addWidget(everyLabel);
    every->addWidget(m_minutes);
    every->addStretch();
    auto* now = new QHBoxLayout;
    now->addWidget(m_syncNow);
    now->addWidget(m_last, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(UiStrings::Load(IDS_ACCOUNTS_LIST), this));
    column->addWidget(m_accounts);
    column->addLayout(buttons);
    column->addLayout(fields);
    column->addLayout(every);
    column->addLayout(now);
    column->addWidget(m_notice);

    m_keyring = AccountPasswords::KeyringAvailable();
    // Without a keyring a typed password has nowhere to go, so the field is disabled. An account
    // that uses a password file can still be edited, because KeepAccount() then doesn't need the
    // keyring.
    if (!m_keyring) {
        m_notice->setText(UiStrings::Load(IDS_NO_KEYRING));
        m_password->setEnabled(false);
    }
    connect(m_accounts, &QListWidget::currentRowChanged, this, &CAccountsPage::Select);
    // Clearing the selection leads to Select(-1), which empties the fields for a new account.
    connect(m_new, &QPushButton::clicked, this, [this] { m_accounts->setCurrentRow(-1); });
    connect(m_remove, &QPushButton::clicked, this, &CAccountsPage::RemoveSelected);
    if (CSyncScheduler* sync = CSyncScheduler::Program()) {
        connect(m_syncNow, &QPushButton::clicked, this, [this, sync] {
            // What is typed is what the pass is to use.
            if (Apply()) sync->RunNow();
        });
        // The label is the context object, so these connections end when it is destroyed and the
        // lambdas can't touch it afterwards.
        connect(sync, &CSyncScheduler::Started, m_last, [this] { m_last->setText(UiStrings::Load(IDS_SYNC_RUNNING)); });
        connect(sync, &CSyncScheduler::Finished, m_last, [this] { m_last->setText(LastText()); });
    } else {
        m_syncNow->setEnabled(false);
    }
    // Comes last because it ends in Select(), which uses the fields and the Remove button.
    ListAccounts();
}

void CAccountsPage::ListAccounts(const std::string& select) {
    // Clearing and filling the list would otherwise send row changes to Select() while m_known and
    // the rows don't match yet. Since the blocker also silences setCurrentRow(), Select() is
    // called by hand at the end.
    const QSignalBlocker quiet(m_accounts);
    m_accounts->clear();
    m_known.clear();
    CSyncState state;
    // If the file can't be opened the list stays empty and the fields are cleared.
    if (state.Open(EventsPath(), false)) state.Accounts(m_known);
    int row = -1;
    for (const CSyncAccount& a : m_known) {
        // The count before the item is added is the row it will get, which is also its index in
        // m_known.
        if (a.collectionUrl == select) row = m_accounts->count();
        m_accounts->addItem(QString::fromStdString(a.user + " - " + a.collectionUrl));
    }
    m_accounts->setCurrentRow(row);
    Select(row);
}

void CAccountsPage::Select(int row) {
    if (row >= 0 && row < int(m_known.size())) {
        m_editing = m_known[size_t(row)];
    } else {
        m_editing.reset();
    }
    m_url->setText(m_editing ? QString::fromStdString(m_editing->collectionUrl) : QString());
    m_user->setText(m_editing ? QString::fromStdString(m_editing->user) : QString());
    m_password->clear();
    // The stored password isn't shown; an empty password field on an existing account means that
    // the old one is kept, and the placeholder says so.
    m_password->setPlaceholderText(m_editing ? UiStrings::Load(IDS_ACCOUNT_PASSWORD_KEPT) : QString());
    m_remove->setEnabled(bool(m_editing));
}

bool CAccountsPage::Refuse(const QString& why) {
    m_notice->setText(why);
    // The constant result lets callers show the reason and fail in one return statement.
    return false;
}

void CAccountsPage::RemoveSelected() {
    if (!m_editing) return;
    const CSyncAccount gone = *m_editing;
    const QString name = QString::fromStdString(gone.user + " - " + gone.collectionUrl);
    if (m_services.ShowBox(IAppServices::Box::warning, UiStrings::Load(IDS_ACCOUNT_REMOVE_QUESTION).arg(name), this,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) != QMessageBox::Yes) {
        return;
    }
    CSyncState state;
    // The account goes before its password: if this step fails, the account remains listed and its
    // password is still there.
    if (!state.Open(EventsPath(), true) || !state.Remove(gone.collectionUrl)) {
        Refuse(UiStrings::Load(IDS_ACCOUNT_NOT_KEPT).arg(QString::fromStdString(state.Error())));
        return;
    }
    // Cleared before the keyring step, so that an error from it stays visible. By then the account
    // is gone, and a keyring failure is only reported.
    m_notice->clear();
    // A password file is orlenta-cli's to look after; the keyring's entry is ours.
    std::string why;
    if (gone.passwordFile.empty() && m_keyring && !AccountPasswords::Remove(gone, why)) {
        m_notice->setText(QString::fromStdString(why));
    }
    ListAccounts();
}

bool CAccountsPage::Apply() {
    const int minutes = m_minutes->value();
    // The interval is saved apart from the account, so it takes effect even if the account below
    // is refused. The scheduler is told only of a real change.
    if (minutes != m_services.Settings().GetSyncMinutes()) {
        m_services.Settings().SetSyncMinutes(minutes);
        m_services.Settings().Save();
        if (CSyncScheduler* sync = CSyncScheduler::Program()) sync->SetInterval(minutes);
    }
    const std::string url = m_url->text().trimmed().toStdString();
    const std::string user = m_user->text().trimmed().toStdString();
    // Unlike the address and the user, the password isn't trimmed, as spaces may belong to it.
    const QString password = m_password->text();
    // Having nothing to store counts as success, both for an empty new account and for an
    // unchanged one; "sync now" relies on this to run without edits.
    if (!m_editing && url.empty() && user.empty()) return true;
    if (m_editing && url == m_editing->collectionUrl && user == m_editing->user && password.isEmpty()) return true;
    CSyncState state;
    if (!state.Open(EventsPath(), true)) return Refuse(QString::fromStdString(state.Error()));
    if (!KeepAccount(state, url, user, password)) return false;
    m_notice->clear();
    // Selecting the stored account again refreshes m_editing, so a second Apply() sees no
    // difference and stores nothing.
    ListAccounts(url);
    return true;
}

// The account in the fields stored over the one being edited: the same calendar keeps what
// was synced with it, another one starts afresh; the password follows the account's new name
// in the keyring when none was typed.
bool CAccountsPage::KeepAccount(CSyncState& state, const std::string& url, const std::string& user,
                                const QString& password) {
    if (url.empty() || user.empty()) return Refuse(UiStrings::Load(IDS_ACCOUNT_INCOMPLETE));
    CSyncAccount account{url, user, {}, {}, {}};
    // Stays empty for a calendar not seen before. For a known one the items are loaded first,
    // because Save() takes the account and its items together.
    std::vector<CSyncItem> items;
    if (m_editing && m_editing->collectionUrl == url) {
        account = *m_editing;
        account.user = user;
        if (!state.Items(url, items)) return Refuse(QString::fromStdString(state.Error()));
    } else if (CSyncAccount known; state.Find(url, known)) {
        account = known;  // a calendar already synced keeps its state
        account.user = user;
        if (!state.Items(url, items)) return Refuse(QString::fromStdString(state.Error()));
    }
    // Typing a password for an account with a password file moves it to the keyring: keepsFile is
    // false, and passwordFile is cleared before storing.
    const bool keepsFile = password.isEmpty() && m_editing && !m_editing->passwordFile.empty();
    std::string secret = password.toStdString();
    std::string why;
    if (!keepsFile) {
        if (!m_keyring) return Refuse(UiStrings::Load(IDS_NO_KEYRING));
        // Without a new password the one kept under the account's old name moves along.
        if (secret.empty() && (!m_editing || !AccountPasswords::Read(*m_editing, secret, why))) {
            return Refuse(UiStrings::Load(IDS_ACCOUNT_INCOMPLETE));
        }
        account.passwordFile.clear();
        // The password is stored before the account, so a keyring refusal leaves the saved
        // accounts as they were.
        if (!AccountPasswords::Store(account, secret, why)) return Refuse(QString::fromStdString(why));
    } else {
        account.passwordFile = m_editing->passwordFile;
    }
    if (!state.Save(account, items)) return Refuse(QString::fromStdString(state.Error()));
    // The new address is saved before the old one is removed; a failure in between leaves both
    // accounts rather than none.
    if (m_editing && m_editing->collectionUrl != url && !state.Remove(m_editing->collectionUrl)) {
        return Refuse(QString::fromStdString(state.Error()));
    }
    // When only the password changed, the entry just stored is the one m_editing names, and
    // removing it would lose the new password. The old entry goes last because its secret may have
    // been read from it above, and a failure here doesn't undo the saved account.
    const bool renamed = m_editing && (m_editing->collectionUrl != url || m_editing->user != user);
    if (renamed && m_editing->passwordFile.empty() && m_keyring) AccountPasswords::Remove(*m_editing, why);
    m_password->clear();
    return true;
}
