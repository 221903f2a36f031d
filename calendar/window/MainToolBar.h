#pragma once
// The calendar window's toolbar: New (with the event-type drop-down), Delete, Modify, the five
// views and Find, each with its picture and its text beside it.

#include <QToolBar>

class QStyle;
class QToolButton;
class CMainCommands;

class CMainToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit CMainToolBar(QWidget* parent = nullptr);

    // Puts the buttons on the bar, carrying the commands' actions.
    void Load(CMainCommands& commands);

    // The button of a command, null when the bar has none for it.
    QToolButton* Button(int commandId) const;

private:
    QStyle* m_buttonStyle = nullptr;
};
