#pragma once
// The "Accounts" page of the options: the CalDAV calendars the program syncs with, and a new one
// to add by its URL, user and password. The password goes to the desktop keyring only; where
// there is none, the page says so and keeps no password at all.

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

class CAccountsPage : public QWidget {
    Q_OBJECT
public:
    explicit CAccountsPage(QWidget* parent = nullptr);

    // The sheet's OK: the account in the fields remembered, its password in the keyring. False
    // (why in the notice) when the fields are incomplete or the keyring refused; nothing to add
    // is no failure.
    bool Apply();

    QListWidget* Accounts() const { return m_accounts; }
    QLineEdit* UrlField() const { return m_url; }
    QLineEdit* UserField() const { return m_user; }
    QLineEdit* PasswordField() const { return m_password; }
    QLabel* Notice() const { return m_notice; }

private:
    void ListAccounts();

    QListWidget* m_accounts;
    QLineEdit* m_url;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLabel* m_notice;
    bool m_keyring = false;
};
