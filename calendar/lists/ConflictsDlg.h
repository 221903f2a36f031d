#pragma once
// The Conflicts list: the events a sync pass kept in two versions (the server's on the event,
// this computer's as a conflict copy), each copy beside its original. The user keeps the copy
// (the original deleted, the copy named as it was), the original (the copy deleted) or both
// (the copy named as it was, no longer a conflict); each choice is one step of Undo. The copies
// are known by the UID and name the sync gave them, so the list is the same after a restart.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class CEventList;
class CEventUndo;
class IAppServices;
class QLabel;
class QPushButton;
class QTreeWidget;

class CConflictsDlg : public QDialog {
    Q_OBJECT
public:
    // A conflict copy and its original (0 when the original is gone).
    struct Pair {
        uint32_t copy = 0;
        uint32_t original = 0;
    };
    // The conflict copies in events, in the order of their names.
    static std::vector<Pair> Find(CEventList& events);
    // The name the copy's event had before the sync marked it.
    static std::string NameBefore(const std::string& copyName);

    CConflictsDlg(IAppServices& services, CEventUndo& undo, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    QPushButton* KeepCopyButton() const { return m_keepCopy; }
    QPushButton* KeepOriginalButton() const { return m_keepOriginal; }
    QPushButton* KeepBothButton() const { return m_keepBoth; }

    enum class Keep { copy, original, both };
    // The user's choice for the selected row, as its button does it.
    void KeepSelected(Keep keep);

private:
    void Fill();
    void SelectionMoved();

    IAppServices& m_services;
    CEventUndo& m_undo;
    std::vector<Pair> m_pairs;
    QLabel* m_none;
    QTreeWidget* m_list;
    QPushButton* m_keepCopy;
    QPushButton* m_keepOriginal;
    QPushButton* m_keepBoth;
};
