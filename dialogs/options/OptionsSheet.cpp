/*
 * Builds a sheet of three tabbed pages over one set of services and runs it modally. The pages are
 * children of the tab widget, so they live as long as the sheet, which RunOptionsSheet() keeps on
 * its stack. On OK, accept() asks them in turn to store what they hold, and the accounts page can
 * keep the sheet open.
 */
#include "OptionsSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AccountsPage.h"
#include "AppServices.h"
#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "OtherPage.h"
#include "PreferenceGeneralPage.h"
#include "UiStrings.h"

bool RunOptionsSheet(IAppServices& services, QWidget* parent) {
    COptionsSheet sheet(services, parent);
    return sheet.exec() == QDialog::Accepted;
}

COptionsSheet::COptionsSheet(IAppServices& services, QWidget* parent) : QDialog(parent) {
    NameControl(this, OptionsIds::kSheet);
    MessageBoxes::KeepInFront(this);
    setWindowTitle(UiStrings::Load(IDS_OPTION));

    m_tabs = new QTabWidget(this);
    NameControl(m_tabs, OptionsIds::kTabs);
    m_general = new CPreferenceGeneralPage(services.Settings(), m_tabs);
    m_other = new COtherPage(services.Settings(), m_tabs);
    m_tabs->addTab(m_general, UiStrings::Load(IDS_GENERAL));
    m_tabs->addTab(m_other, UiStrings::Load(IDS_OTHER_PAGE));
    m_accounts = new CAccountsPage(services, m_tabs);
    m_tabs->addTab(m_accounts, UiStrings::Load(IDS_ACCOUNTS_PAGE));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs);
    column->addWidget(MakeOkCancel(this, IDS_OK, IDS_CANCEL));
    column->setSizeConstraint(QLayout::SetFixedSize);
}

// The first two pages have already stored and saved their values when the accounts page refuses,
// so a Cancel after that does not undo them.
void COptionsSheet::accept() {
    m_general->Apply();
    m_other->Apply();
    // An account that cannot be kept leaves the sheet open on its page, which says why.
    if (!m_accounts->Apply()) {
        m_tabs->setCurrentWidget(m_accounts);
        return;
    }
    QDialog::accept();
}
