#pragma once
// "Repeating Event": which occurrences of a series a change in the calendar window means. exec()
// returns one of the scopes below; Escape and the close box answer kCancel.

#include <QDialog>

class QLabel;

class COccurrenceScopeDlg : public QDialog {
    Q_OBJECT
public:
    enum Scope { kCancel = 0, kThisOccurrence = 1, kThisAndLater = 2, kWholeSeries = 3 };

    // A drag offers no "This and later": a later occurrence would start a new series at a time
    // the user dragged to for one day only.
    explicit COccurrenceScopeDlg(bool offerLater, QWidget* parent = nullptr);

    void SetMessage(const QString& message);
    QString Message() const;

    void reject() override;

private:
    QLabel* m_message;
};
