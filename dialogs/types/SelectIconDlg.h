#pragma once
// "Select Icon": the 16 event-type icons in a grid; the result is the icon number clicked last,
// -1 when none was.

#include <QDialog>

class QListWidget;

class CSelectIconDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectIconDlg(QWidget* parent = nullptr);

    int Result() const { return m_result; }
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
    int m_result = -1;
};
