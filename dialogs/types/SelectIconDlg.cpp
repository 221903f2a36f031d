/*
 * Shows the event-type icons in a fixed grid and remembers the number of the one clicked last.
 * Each item carries its number under Qt::UserRole, and a click copies it to m_result. Cancel does
 * not reset m_result, so a caller has to check what exec() returned before using Result().
 */
#include "SelectIconDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {
constexpr int kColumns = 8;
const QSize kSpacing(17, 21);  // one icon's cell
}  // namespace

CSelectIconDlg::CSelectIconDlg(QWidget* parent) : QDialog(parent) {
    NameControl(this, SelectIconIds::kDialog);
    MessageBoxes::KeepInFront(this);
    setWindowTitle(UiStrings::Load(IDS_SELECT_ICON));

    m_list = new QListWidget(this);
    NameControl(m_list, SelectIconIds::kList);
    m_list->setViewMode(QListView::IconMode);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(16, 16));
    m_list->setGridSize(kSpacing);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWrapping(true);
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int n = 0; n < kTypeIconCount; ++n) {
        auto* item = new QListWidgetItem(TypeIconSmall(n), QString(), m_list);
        item->setData(Qt::UserRole, n);
    }
    const int frame = 2 * m_list->frameWidth() + 4;
    // With both scroll bars off the whole grid must fit: 8 columns of 17 make 136 pixels, 16 / 8 =
    // 2 rows of 21 make 42, plus the frame. The division drops a part row, so kTypeIconCount has
    // to stay a multiple of kColumns.
    m_list->setFixedSize(kColumns * kSpacing.width() + frame, (kTypeIconCount / kColumns) * kSpacing.height() + frame);

    // A click that selects nothing (between the icons) keeps the icon picked before.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item != nullptr && item->isSelected()) m_result = item->data(Qt::UserRole).toInt();
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_list, 0, Qt::AlignHCenter);
    column->addWidget(MakeOkCancel(this, IDS_OK, IDS_CANCEL));
    column->setSizeConstraint(QLayout::SetFixedSize);
}
