/*
 * Creates and finds named controls for the dialogs. MakeButton loads a text and passes the button
 * to NameControl, and MakeOkCancel builds the standard row from two such buttons.
 */
#include "DialogUtil.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVariant>

#include "UiStrings.h"

void NameControl(QWidget* widget, const ControlId& control) {
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setProperty("controlId", control.id);
}

// findChild searches all levels below parent, so controls on nested pages are found too; parent
// itself is not considered.
QWidget* FindControl(const QWidget* parent, const ControlId& control) {
    return parent->findChild<QWidget*>(QString::fromLatin1(control.name));
}

QPushButton* MakeButton(StringId textId, const ControlId& control, QWidget* parent) {
    auto* button = new QPushButton(UiStrings::Load(textId), parent);
    NameControl(button, control);
    return button;
}

QDialogButtonBox* MakeOkCancel(QDialog* dialog, StringId okText, StringId cancelText) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = MakeButton(okText, CommonIds::kOk, box);
    QPushButton* cancel = MakeButton(cancelText, CommonIds::kCancel, box);
    box->addButton(ok, QDialogButtonBox::AcceptRole);
    box->addButton(cancel, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // The two roles make the box emit accepted and rejected. Both slots are virtual, so an
    // override such as CEventDlg::accept runs and can keep the dialog open.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
