#pragma once
// The "Accounts" page of the options: the CalDAV calendars the program syncs with, each to edit
// (URL, user, password) or remove, a new one to add, how often to sync, and a pass started now.
// A password goes to the desktop keyring only; where there is none, the page says so and keeps
// no password at all. Removing asks first and takes effect at once; the rest on OK.

#include <QWidget>
#include <optional>

#include "SyncState.h"

class IAppServices;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class CAccountsPage : public QWidget {
    Q_OBJECT
public:
    explicit CAccountsPage(IAppServices& services, QWidget* parent = nullptr);

    // The sheet's OK: the sync interval kept, the account in the fields remembered (the
    // selected one changed, or a new one), its password in the keyring. False (why in the
    // notice) when the fields are incomplete or the keyring refused; nothing to add is no
    // failure.
    bool Apply();

    QListWidget* Accounts() const { return m_accounts; }
    QLineEdit* UrlField() const { return m_url; }
    QLineEdit* UserField() const { return m_user; }
    QLineEdit* PasswordField() const { return m_password; }
    QSpinBox* MinutesField() const { return m_minutes; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* SyncNowButton() const { return m_syncNow; }
    QLabel* LastSync() const { return m_last; }
    QLabel* Notice() const { return m_notice; }

private:
    void ListAccounts(const std::string& select = {});
    void Select(int row);
    void RemoveSelected();
    bool KeepAccount(CSyncState& state, const std::string& url, const std::string& user, const QString& password);
    bool Refuse(const QString& why);

    IAppServices& m_services;
    std::vector<CSyncAccount> m_known;  // as listed, row by row
    std::optional<CSyncAccount> m_editing;  // the selected account, as stored
    QListWidget* m_accounts;
    QLineEdit* m_url;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QSpinBox* m_minutes;
    QPushButton* m_new;
    QPushButton* m_remove;
    QPushButton* m_syncNow;
    QLabel* m_last;
    QLabel* m_notice;
    bool m_keyring = false;
};
