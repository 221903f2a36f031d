#pragma once
// The status bar's word after a deletion: "Deleted “name” —" and an Undo button that takes the
// deletion back. It stays until the changes move on (another change, an undo or a redo), since
// the button undoes only the latest change.

#include <QWidget>

class QLabel;
class QToolButton;

class CUndoNotice : public QWidget {
    Q_OBJECT

public:
    explicit CUndoNotice(QWidget* parent = nullptr);

    // Shows the notice for the event just deleted; stackIndex is the undo stack's index after
    // the deletion.
    void Offer(const QString& name, int stackIndex);
    // The undo stack's index changed: the notice goes unless it is still the one offered.
    void StackMoved(int stackIndex);

    QString Text() const;
    QToolButton* UndoButton() const { return m_button; }

signals:
    void undoClicked();

private:
    QLabel* m_label;
    QToolButton* m_button;
    int m_index = -1;
};
