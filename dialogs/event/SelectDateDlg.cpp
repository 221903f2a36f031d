/*
 * Asks for one date, starting from today unless SetDate() gives another; the field's value reaches
 * GetDate() only through accept(), so after Cancel it still returns the date set before.
 */
#include "SelectDateDlg.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "DateTimeEdit.h"
#include "Clock.h"
#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "UiStrings.h"

CSelectDateDlg::CSelectDateDlg(QWidget* parent) : QDialog(parent), m_date(Clock::Now().DateOnly()) {
    NameControl(this, SelectDateIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_SELECT_DATE));
    m_field = new CDateTimeEdit(CDateTimeEdit::DateOnly, this);
    NameControl(m_field, SelectDateIds::kDate);
    m_field->SetValue(m_date);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_field);
    column->addWidget(MakeOkCancel(this, IDS_OK, IDS_CANCEL));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CSelectDateDlg::SetDate(const COleDateTime& date) {
    m_date = date;
    m_field->SetValue(date);
}

void CSelectDateDlg::accept() {
    // Read before the base call, which ends exec(), so that the caller finds the new date.
    m_date = m_field->GetValue();
    QDialog::accept();
}
