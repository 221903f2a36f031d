/*
 * Builds a small modal form with two tick boxes and reads the choice back from the boxes
 * themselves. The constructor does the work; the caller runs the dialog and asks ImportEvents and
 * ImportEventTypes while it still exists, since the boxes are destroyed with it.
 */
#include "ContentDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "UiStrings.h"

namespace {

// Hands back the same pointer with its own type, so that a widget can be made, named and stored in
// one expression.
template <typename W>
W* Named(W* widget, const char* name, int id) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty("controlId", id);
    return widget;
}

}  // namespace

CContentDlg::CContentDlg(bool importMode, QWidget* parent) : QDialog(parent) {
    Named(this, "ContentDlg", kDialogId);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    const QString action = UiStrings::Load(importMode ? IDS_IMPORT : IDS_EXPORT);
    setWindowTitle(action);

    auto* group = new QGroupBox(UiStrings::Load(IDS_SELECT_CONTENT), this);
    m_events = Named(new QCheckBox(UiStrings::Load(IDS_IMPORT_EVENT), group), "ImportEvent", kImportEventId);
    m_types =
        Named(new QCheckBox(UiStrings::Load(IDS_IMPORT_EVENT_TYPE), group), "ImportEventType", kImportEventTypeId);
    m_events->setChecked(true);
    m_types->setChecked(true);
    auto* boxes = new QVBoxLayout(group);
    boxes->addWidget(m_events);
    boxes->addWidget(m_types);

    auto* buttons = new QDialogButtonBox(this);
    // The accept button bears the dialog's action, Import or Export, as its text, though its
    // object name stays OK.
    m_ok = Named(new QPushButton(action, buttons), "OK", 1);
    auto* cancel = Named(new QPushButton(UiStrings::Load(IDS_CANCEL), buttons), "Cancel", 2);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(group);
    column->addWidget(buttons);
    // Keeps the dialog at the size its contents ask for; the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

bool CContentDlg::ImportEvents() const { return m_events->isChecked(); }

bool CContentDlg::ImportEventTypes() const { return m_types->isChecked(); }
