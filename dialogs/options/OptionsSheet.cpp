#include "OptionsSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AppServices.h"
#include "DialogStrings.h"
#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "OtherPage.h"
#include "PreferenceGeneralPage.h"

bool RunOptionsSheet(IAppServices& services, QWidget* parent) {
    COptionsSheet sheet(services, parent);
    return sheet.exec() == QDialog::Accepted;
}

COptionsSheet::COptionsSheet(IAppServices& services, QWidget* parent) : QDialog(parent) {
    NameControl(this, OptionsIds::kSheet);
    MessageBoxes::KeepInFront(this);
    setWindowTitle(DlgString(DlgText::kOption));

    m_tabs = new QTabWidget(this);
    NameControl(m_tabs, OptionsIds::kTabs);
    m_general = new CPreferenceGeneralPage(services.Settings(), m_tabs);
    m_other = new COtherPage(services.Settings(), m_tabs);
    m_tabs->addTab(m_general, DlgString(DlgText::kGeneral));
    m_tabs->addTab(m_other, DlgString(DlgText::kOtherPage));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs);
    column->addWidget(MakeOkCancel(this, DlgText::kPlainOk, DlgText::kPlainCancel));
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void COptionsSheet::accept() {
    m_general->Apply();
    m_other->Apply();
    QDialog::accept();
}
