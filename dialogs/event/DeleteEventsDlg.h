#pragma once
// "Delete Events": a question with the caller's message and four answers. exec() returns the id
// of the button pressed: 3 Yes to All, 4 Yes, 1143 No, 2 Cancel (also Escape and the close box).

#include <QDialog>

class QPlainTextEdit;

class CDeleteEventsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kYesToAll = 3;
    static constexpr int kYes = 4;
    static constexpr int kNo = 1143;
    static constexpr int kCancel = 2;

    explicit CDeleteEventsDlg(QWidget* parent = nullptr);

    void SetMessage(const QString& message);
    QString Message() const;

    void reject() override;

private:
    QPlainTextEdit* m_message;
};
