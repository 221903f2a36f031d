#pragma once
// "Select Date": one date field. Set the date before exec(); after Accepted it holds the date
// the field showed.

#include <QDialog>

#include "OleDateTime.h"

class CDateTimeEdit;

class CSelectDateDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectDateDlg(QWidget* parent = nullptr);

    void SetDate(const COleDateTime& date);
    const COleDateTime& GetDate() const { return m_date; }

    void accept() override;

private:
    CDateTimeEdit* m_field;
    COleDateTime m_date;
};
