#include "AccountsPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <vector>

#include "AccountPasswords.h"
#include "DataFolder.h"
#include "EventList.h"
#include "SyncState.h"

namespace {

const char* kNoKeyring =
    "The desktop keyring is not available (no Secret Service on the session bus): a password cannot be kept, and is "
    "never stored in clear.";

}  // namespace

CAccountsPage::CAccountsPage(QWidget* parent) : QWidget(parent) {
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
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("AccountNotice"));
    m_notice->setWordWrap(true);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Calendar URL:"), m_url);
    fields->addRow(tr("User:"), m_user);
    fields->addRow(tr("Password:"), m_password);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("Calendars synced:"), this));
    column->addWidget(m_accounts);
    column->addLayout(fields);
    column->addWidget(m_notice);

    m_keyring = AccountPasswords::KeyringAvailable();
    if (!m_keyring) {
        m_notice->setText(QString::fromLatin1(kNoKeyring));
        m_password->setEnabled(false);
    }
    ListAccounts();
}

void CAccountsPage::ListAccounts() {
    m_accounts->clear();
    CSyncState state;
    std::vector<CSyncAccount> accounts;
    if (!state.Open(DataFolder::FilePath(CEventList::kFileName), false) || !state.Accounts(accounts)) return;
    for (const CSyncAccount& a : accounts) {
        m_accounts->addItem(QString::fromStdString(a.user + " - " + a.collectionUrl));
    }
}

bool CAccountsPage::Apply() {
    const std::string url = m_url->text().trimmed().toStdString();
    const std::string user = m_user->text().trimmed().toStdString();
    if (url.empty() && user.empty()) return true;
    if (!m_keyring) {
        m_notice->setText(QString::fromLatin1(kNoKeyring));
        return false;
    }
    if (url.empty() || user.empty() || m_password->text().isEmpty()) {
        m_notice->setText(tr("An account needs its URL, user and password."));
        return false;
    }
    const CSyncAccount account{url, user, {}, {}, {}};
    std::string why;
    if (!AccountPasswords::Store(account, m_password->text().toStdString(), why)) {
        m_notice->setText(QString::fromStdString(why));
        return false;
    }
    CSyncState state;
    CSyncAccount known;
    if (!state.Open(DataFolder::FilePath(CEventList::kFileName), true)) {
        m_notice->setText(QString::fromStdString(state.Error()));
        return false;
    }
    // A known calendar keeps its state: only a new one starts with none.
    if (!state.Find(url, known) && !state.Save(account, {})) {
        m_notice->setText(QString::fromStdString(state.Error()));
        return false;
    }
    m_password->clear();
    ListAccounts();
    return true;
}
