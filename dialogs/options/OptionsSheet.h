#pragma once
// The "Option" sheet: the General and Other pages under tabs, with OK and Cancel. OK lets each
// page that was shown store its values and save the settings.

#include <QDialog>

class QTabWidget;
class IAppServices;
class CPreferenceGeneralPage;
class COtherPage;
class CAccountsPage;

class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    // The pages show and change the settings of services.
    explicit COptionsSheet(IAppServices& services, QWidget* parent = nullptr);

    CPreferenceGeneralPage* GeneralPage() const { return m_general; }
    COtherPage* OtherPage() const { return m_other; }
    CAccountsPage* AccountsPage() const { return m_accounts; }
    QTabWidget* Tabs() const { return m_tabs; }

    void accept() override;

private:
    QTabWidget* m_tabs;
    CPreferenceGeneralPage* m_general;
    COtherPage* m_other;
    CAccountsPage* m_accounts;
};

// Runs the sheet modally; true after OK.
bool RunOptionsSheet(IAppServices& services, QWidget* parent);
