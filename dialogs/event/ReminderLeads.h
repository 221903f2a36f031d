#pragma once
// The event editor's further reminders: the leads beyond the first (which stays the record's
// Remind Before), as a list with a duration field for the next lead and Add and Remove buttons.
// Each lead is shown once; Add of a lead the list has already selects it instead.

#include <QWidget>
#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;
class CDurationEdit;

class CReminderLeads : public QWidget {
    Q_OBJECT
public:
    explicit CReminderLeads(QWidget* parent = nullptr);

    // Seconds before the occurrence, in the order the user added them.
    std::vector<int32_t> Leads() const { return m_leads; }
    void SetLeads(const std::vector<int32_t>& leads);

    // The field the next lead is typed into, for a label's buddy.
    CDurationEdit* LeadField() const { return m_leadField; }

    void AddLead();
    void RemoveSelected();

private:
    void Refill(int select);
    void RefreshButtons();

    QListWidget* m_list;
    CDurationEdit* m_leadField;
    QPushButton* m_add;
    QPushButton* m_remove;
    std::vector<int32_t> m_leads;
};
