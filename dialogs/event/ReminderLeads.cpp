/*
 * Keeps a list of reminder leads in seconds and shows it as rows of text. m_leads is the real data
 * and the list widget only mirrors it: row i shows m_leads[i]. To keep that true, each change
 * edits the vector first and then has Refill() rebuild the rows, choose the selection and update
 * the Remove button.
 */
#include "ReminderLeads.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "DialogUtil.h"
#include "DurationEdit.h"
#include "UiStrings.h"

CReminderLeads::CReminderLeads(QWidget* parent) : QWidget(parent) {
    // Created in the order the Tab key visits them: the lead is typed before it is added.
    m_leadField = new CDurationEdit(this);
    NameControl(m_leadField, EventDlgIds::kNewLead);
    m_leadField->SetValue(900);
    m_add = MakeButton(IDS_ADD_LEAD, EventDlgIds::kAddLead, this);
    // Push buttons in a dialog are auto-default in Qt, so Enter could otherwise press Add in place
    // of the dialog's own default button.
    m_add->setAutoDefault(false);
    m_list = new QListWidget(this);
    NameControl(m_list, EventDlgIds::kMoreReminders);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The ampersand only marks the mnemonic in the label text and has no place in a name read out
    // by a screen reader.
    m_list->setAccessibleName(UiStrings::Load(IDS_MORE_REMINDERS).remove(QLatin1Char('&')));
    // Three leads in sight; more scroll.
    m_list->setFixedHeight(m_list->fontMetrics().lineSpacing() * 3 + 2 * m_list->frameWidth() + 6);
    m_remove = MakeButton(IDS_REMOVE_LEAD, EventDlgIds::kRemoveLead, this);
    m_remove->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_leadField, 0, 0);
    grid->addWidget(m_add, 0, 1);
    grid->addWidget(m_list, 1, 0, Qt::AlignTop);
    grid->addWidget(m_remove, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);

    connect(m_add, &QPushButton::clicked, this, &CReminderLeads::AddLead);
    connect(m_remove, &QPushButton::clicked, this, &CReminderLeads::RemoveSelected);
    connect(m_list, &QListWidget::currentRowChanged, this, &CReminderLeads::RefreshButtons);
    RefreshButtons();
}

void CReminderLeads::SetLeads(const std::vector<int32_t>& leads) {
    m_leads = leads;
    Refill(-1);
}

void CReminderLeads::AddLead() {
    const int32_t lead = m_leadField->GetValue();
    // With leads 900 and 3600, adding 900 again just selects row 0, while adding 1800 appends it
    // and selects row 2.
    const auto at = std::find(m_leads.begin(), m_leads.end(), lead);
    if (at != m_leads.end()) {
        Refill(static_cast<int>(at - m_leads.begin()));
        return;
    }
    m_leads.push_back(lead);
    Refill(static_cast<int>(m_leads.size()) - 1);
}

void CReminderLeads::RemoveSelected() {
    const int row = m_list->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || static_cast<size_t>(row) >= m_leads.size()) return;
    m_leads.erase(m_leads.begin() + row);
    // The next lead takes the removed one's place, so that Remove can go on down the list.
    Refill(std::min(row, static_cast<int>(m_leads.size()) - 1));
    // Remove has just been disabled and can't keep the keyboard focus.
    if (m_leads.empty()) m_leadField->setFocus(Qt::OtherFocusReason);
}

void CReminderLeads::Refill(int select) {
    m_list->clear();
    for (const int32_t lead : m_leads) m_list->addItem(CDurationEdit::FormatSeconds(lead));
    m_list->setCurrentRow(select);
    // setCurrentRow() sends no signal when the row stays the same, such as -1 on a list just
    // cleared, so the button is refreshed directly.
    RefreshButtons();
}

void CReminderLeads::RefreshButtons() { m_remove->setEnabled(m_list->currentRow() >= 0); }
