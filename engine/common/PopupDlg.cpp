#include "PopupDlg.h"

CPopupDlg::CPopupDlg(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CPopupDlg::OnOK() {
    if (TransferData()) ClosePopup(QDialog::Accepted);
}

void CPopupDlg::OnCancel() { ClosePopup(QDialog::Rejected); }

void CPopupDlg::ClosePopup(int result) {
    // done() honours WA_DeleteOnClose, so the object goes with the next deferred delete.
    QDialog::done(result);
}
