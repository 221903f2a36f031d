#pragma once
// The calendar window's quick-add field: an event typed as a phrase ("Lunch with the team
// tomorrow 1pm for 1h"), with a line beside it that shows, as one types, the event Enter would
// add. Ctrl+L, from anywhere in the window, puts the cursor in it; Escape gives the focus back.

#include <QToolBar>
#include <functional>

#include "QvEvent.h"

class QAction;
class QLabel;
class QLineEdit;

class CQuickAddBar : public QToolBar {
    Q_OBJECT

public:
    // The event a phrase makes, and the adding of it; the window hands both.
    using MakeEvent = std::function<CQvEvent(const QString& phrase)>;
    using AddEvent = std::function<bool(const CQvEvent& event)>;

    // The focus action is added to window, so that its key works wherever the focus is there.
    CQuickAddBar(QWidget* window, MakeEvent make, AddEvent add);

    QLineEdit* Field() const { return m_field; }
    QLabel* Understood() const { return m_understood; }
    QAction* FocusAction() const { return m_focusAction; }

    // What the field shows it understood of a phrase's event.
    static QString Describe(const CQvEvent& event);

signals:
    // Escape, or an event added: the window gives the focus back to its pane.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Understand();
    void Add();

    MakeEvent m_make;
    AddEvent m_add;
    QLineEdit* m_field = nullptr;
    QLabel* m_understood = nullptr;
    QAction* m_focusAction = nullptr;
};
