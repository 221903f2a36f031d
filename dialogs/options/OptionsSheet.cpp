#include "OptionsSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "OtherPage.h"
#include "PreferenceGeneralPage.h"
#include "UiStrings.h"

bool RunOptionsSheet(QWidget* parent) {
    COptionsSheet sheet(parent);
    return sheet.exec() == QDialog::Accepted;
}

COptionsSheet::COptionsSheet(QWidget* parent) : QDialog(parent) {
    NameControl(this, OptionsIds::kSheet);
    MessageBoxes::KeepInFront(this);
    setWindowTitle(UiStrings::Load(IDS_OPTION));

    m_tabs = new QTabWidget(this);
    NameControl(m_tabs, OptionsIds::kTabs);
    m_general = new CPreferenceGeneralPage(m_tabs);
    m_other = new COtherPage(m_tabs);
    m_tabs->addTab(m_general, UiStrings::Load(IDS_GENERAL));
    m_tabs->addTab(m_other, UiStrings::Load(IDS_OTHER_PAGE));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs);
    column->addWidget(MakeOkCancel(this, IDS_OK, IDS_CANCEL));
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void COptionsSheet::accept() {
    m_general->Apply();
    m_other->Apply();
    QDialog::accept();
}
