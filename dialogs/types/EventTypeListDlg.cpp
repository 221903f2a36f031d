/*
 * Lets the user add, edit and delete event types in the shared type list and saves the type file
 * after each successful change. The rows only mirror that list: a row shows name and icon and
 * holds the type's id under Qt::UserRole, and Edit and Delete go from the selected row through
 * that id back to the record. New and Edit work on a local CEventType that passes through
 * CEventTypeDlg by Load, exec and Store, so a cancelled dialog leaves list, file and row as they
 * were. Fill runs once, from the constructor; later changes touch just the row concerned.
 */
#include "EventTypeListDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppServices.h"
#include "DialogUtil.h"
#include "EventType.h"
#include "EventTypeDlg.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "TypeIcons.h"
#include "UiStrings.h"

void RunEventTypeListDialog(IAppServices& services, QWidget* parent) {
    CEventTypeListDlg dialog(services, parent);
    dialog.exec();
}

CEventTypeListDlg::CEventTypeListDlg(IAppServices& services, QWidget* parent) : QDialog(parent), m_services(services) {
    NameControl(this, EventTypeListIds::kDialog);
    MessageBoxes::KeepInFront(this);
    setWindowTitle(UiStrings::Load(IDS_EVENT_TYPE));

    auto* caption = new QLabel(UiStrings::Load(IDS_CUSTOMIZE_TYPES), this);
    NameControl(caption, EventTypeListIds::kCaption);
    m_list = new QListWidget(this);
    NameControl(m_list, EventTypeListIds::kList);
    caption->setBuddy(m_list);
    m_list->setViewMode(QListView::ListMode);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(16, 16));
    m_list->setMinimumSize(220, 220);

    QPushButton* newButton = MakeButton(IDS_NEW_BUTTON, EventTypeListIds::kNew, this);
    QPushButton* editButton = MakeButton(IDS_EDIT_BUTTON, EventTypeListIds::kEdit, this);
    QPushButton* deleteButton = MakeButton(IDS_DELETE_BUTTON, EventTypeListIds::kDelete, this);
    // QDialog makes its push buttons auto-default, so Enter in the list could press one of these
    // three; with the flag off it cannot.
    for (QPushButton* b : {newButton, editButton, deleteButton}) b->setAutoDefault(false);
    QDialogButtonBox* okCancel = MakeOkCancel(this, IDS_OK, IDS_CANCEL);
    okCancel->setOrientation(Qt::Vertical);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(newButton);
    buttons->addWidget(editButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    buttons->addWidget(okCancel);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(caption);
    listColumn->addWidget(m_list, 1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(listColumn, 1);
    row->addLayout(buttons);

    connect(newButton, &QPushButton::clicked, this, &CEventTypeListDlg::OnNew);
    connect(editButton, &QPushButton::clicked, this, &CEventTypeListDlg::OnEdit);
    connect(deleteButton, &QPushButton::clicked, this, &CEventTypeListDlg::OnDelete);
    // The signal's item argument is dropped: a double click has already made that row current, and
    // OnEdit reads the current row.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CEventTypeListDlg::OnEdit);

    Fill();
}

uint32_t CEventTypeListDlg::RowTypeId(const QListWidgetItem* item) {
    return item != nullptr ? item->data(Qt::UserRole).toUInt() : 0;
}

// Serves new and existing rows alike, so after an edit the same call brings name, icon and id up
// to date.
void CEventTypeListDlg::ShowType(QListWidgetItem* item, const CEventType& type) {
    item->setText(QString::fromStdString(type.GetName()));
    item->setIcon(TypeIconSmall(type.GetIcon()));
    item->setData(Qt::UserRole, type.GetId());
}

// An item built with m_list as its parent appends itself and belongs to the list, so the rows
// follow the cursor's order.
void CEventTypeListDlg::Fill() {
    m_list->clear();
    CEventTypeList& types = GetEventTypeList();
    auto cursor = types.GetCursor();
    while (const CEventType* type = cursor.Next()) ShowType(new QListWidgetItem(m_list), *type);
}

void CEventTypeListDlg::OnNew() {
    CEventType type;
    CEventTypeDlg dialog(this);
    // A default-constructed type supplies the start values the user sees.
    dialog.Load(type);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.Store(type);
    CEventTypeList& types = GetEventTypeList();
    // A name in use is refused by the list, which tells the user.
    if (types.Add(type) == nullptr) return;
    types.SaveFile();
    // Built without a parent, because passing m_list would append the row at the end; insertItem
    // puts it on top and hands ownership to the list.
    auto* item = new QListWidgetItem;
    ShowType(item, type);
    m_list->insertItem(0, item);
}

void CEventTypeListDlg::OnEdit() {
    QListWidgetItem* item = m_list->currentItem();
    // The current row can be deselected and still be current, so both conditions are needed before
    // acting on it.
    if (item == nullptr || !item->isSelected()) return;
    CEventType type;
    CEventTypeList& types = GetEventTypeList();
    // Works on a copy found by the row's id; if the list no longer has that id, nothing opens.
    if (!types.Lookup(RowTypeId(item), type)) return;

    CEventTypeDlg dialog(this);
    dialog.Load(type);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.Store(type);
    // Another type may carry the new name: Edit does not compare names.
    if (!types.Modify(type.GetId(), type)) return;
    types.SaveFile();
    ShowType(item, type);
}

void CEventTypeListDlg::OnDelete() {
    QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr || !item->isSelected()) return;
    CEventTypeList& types = GetEventTypeList();
    CEventType type;
    if (!types.Lookup(RowTypeId(item), type)) return;
    if (m_services.Warning(IDS_REMOVE_TYPE_QUESTION, this, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Events of this type keep its id; they show as having no type from now on.
    types.Remove(type.GetId());
    types.SaveFile();
    // Deleting a QListWidgetItem also takes it out of its list widget. It comes last, after the
    // type itself is gone from the list and the file.
    delete item;
}
