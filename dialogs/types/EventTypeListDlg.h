#pragma once
// "Event Type": the user's event types with New, Edit and Delete. Every change goes to the type
// file at once, so OK and Cancel only close the dialog. Each row keeps its type's id, so that two
// types of the same name are still told apart.

#include <QDialog>
#include <cstdint>

class QListWidget;
class QListWidgetItem;
class IAppServices;
class CEventType;

class CEventTypeListDlg : public QDialog {
    Q_OBJECT
public:
    // services ask before a type is deleted.
    explicit CEventTypeListDlg(IAppServices& services, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    // The type id a row stands for (0 for no row).
    static uint32_t RowTypeId(const QListWidgetItem* item);

    void OnNew();
    void OnEdit();
    void OnDelete();

private:
    void Fill();
    static void ShowType(QListWidgetItem* item, const CEventType& type);

    IAppServices& m_services;
    QListWidget* m_list;
};

// Runs the dialog modally (a parent of nullptr centres it on the screen).
void RunEventTypeListDialog(IAppServices& services, QWidget* parent);
