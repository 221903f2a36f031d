/*
 * Gathers missed reminders in one modeless window with a row for each event. ShowMissed takes the
 * open window or makes one, Add merges the finds into m_listed by event id, and Fill rebuilds the
 * tree from that vector once it is sorted. Closing deletes the window and clears the static
 * pointer behind Current(), so a later find opens a fresh one.
 */
#include "MissedDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AppServices.h"
#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

// The single place that knows the open window. The constructor sets it and the destructor clears
// it.
QPointer<CMissedDlg>& Open() {
    static QPointer<CMissedDlg> open;
    return open;
}

}  // namespace

CMissedDlg* CMissedDlg::Current() { return Open().data(); }

CMissedDlg* CMissedDlg::ShowMissed(IAppServices& services, const std::vector<CMissedReminder>& missed) {
    if (missed.empty()) return nullptr;
    CMissedDlg* dlg = Current();
    const bool isNew = dlg == nullptr;
    if (isNew) dlg = new CMissedDlg(services);
    // A new window with nothing to list is deleted before it is ever shown. One that was already
    // open is brought forward even if nothing was added.
    if (!dlg->Add(missed) && isNew) {
        delete dlg;
        return nullptr;
    }
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    return dlg;
}

CMissedDlg::CMissedDlg(IAppServices& services) : QDialog(nullptr), m_services(services) {
    setObjectName(QStringLiteral("MissedDlg"));
    // Also holds for accept(), so both buttons end in the window's deletion and callers must not
    // keep the pointer returned by ShowMissed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(UiStrings::Load(IDS_MISSED_TITLE));
    setWindowIcon(AppIcon());
    Open() = this;

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(UiStrings::Load(IDS_MISSED_INTRO), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("MissedList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Every row one line high: the list can hold an event for each repeating one of a large
    // calendar, and rows of one height are laid out without measuring each.
    m_list->setUniformRowHeights(true);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({UiStrings::Load(IDS_MISSED_EVENT_COLUMN), UiStrings::Load(IDS_MISSED_COUNT_COLUMN),
                             UiStrings::Load(IDS_MISSED_TIME_COLUMN)});
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Qt stretches the last column by default; off, so that the name column alone takes the spare
    // width.
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(UiStrings::Load(IDS_OPEN_CALENDAR), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("OpenCalendar"));
    QPushButton* ok = buttons->addButton(UiStrings::Load(IDS_MISSED_OK), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(open, &QPushButton::clicked, this, &CMissedDlg::OnOpenCalendar);
    layout->addWidget(buttons);
    resize(460, 300);
    // The reminder popups may stay on top: this window must not hide behind them.
    MessageBoxes::KeepInFront(this);
}

CMissedDlg::~CMissedDlg() {
    // The QPointer would become null by itself only later, in a base class destructor; until then
    // Current() would hand out a half-destroyed window.
    if (Open() == this) Open() = nullptr;
}

void CMissedDlg::OnOpenCalendar() {
    m_services.OpenCalendarWindow();
    accept();
}

bool CMissedDlg::Add(const std::vector<CMissedReminder>& missed) {
    // Maps an event id to its index in m_listed. Indices stay right when push_back moves the
    // elements to new memory, where pointers would not.
    std::unordered_map<uint32_t, size_t> rowOf;
    rowOf.reserve(m_listed.size() + missed.size());
    for (size_t i = 0; i < m_listed.size(); ++i) rowOf.emplace(m_listed[i].eventId, i);
    bool added = false;
    {
        CEventList& events = GetEventList();
        // Held for the whole loop because event points at what Find returned; name and type are
        // copied out before the lock is released, and Fill runs without it.
        CEventList::Guard guard(events);
        for (const CMissedReminder& m : missed) {
            // Gone when deleted while the look back counted.
            const CQvEvent* event = m.count > 0 ? events.Find(m.eventId) : nullptr;
            // Entries with a count of zero and events no longer in the list add no row; if all are
            // like that, Add returns false.
            if (event == nullptr) continue;
            added = true;
            // emplace leaves an existing entry alone and returns it. For a new id the value is the
            // index push_back is about to fill: with four rows listed, the new one gets 4. An id
            // that occurs twice in missed therefore also ends in one row.
            const auto [found, isNew] = rowOf.emplace(m.eventId, m_listed.size());
            if (isNew) {
                m_listed.push_back(m);
            } else {
                // Look backs cover spans apart from each other, so their counts add up.
                CMissedReminder& row = m_listed[found->second];
                // A row with 3 missed, the last at 09:00, that meets a find of 2, the last at
                // 11:00, becomes 5 with the last at 11:00.
                row.count += m.count;
                if (row.last < m.last) row.last = m.last;
            }
            // Shown as the event is now, should it have been changed meanwhile.
            CMissedReminder& row = m_listed[found->second];
            row.name = event->GetName();
            row.typeId = event->GetTypeId();
        }
    }
    if (added) {
        // Sorting moves the rows and makes the indices in rowOf wrong, so it has to wait until the
        // loop is done.
        MissedReminders::SortNewestFirst(m_listed);
        Fill();
    }
    return added;
}

void CMissedDlg::Fill() {
    // Deletes the old items too; the rows are always rebuilt in full from m_listed.
    m_list->clear();
    CEventTypeList& types = GetEventTypeList();
    // A few types serve many rows: each type is looked up once.
    std::unordered_map<uint32_t, QIcon> iconOf;
    const QString pattern = UiStrings::Load(IDS_OCCURRENCE_FORMAT);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_listed.size()));
    for (const CMissedReminder& m : m_listed) {
        auto icon = iconOf.find(m.typeId);
        if (icon == iconOf.end()) {
            CEventType type;
            // A type that is not found shows the icon of a default type.
            if (!types.Lookup(m.typeId, type)) type = CEventType();
            icon = iconOf.emplace(m.typeId, TypeIconSmall(type.GetIcon())).first;
        }
        auto* item = new QTreeWidgetItem;
        item->setIcon(0, icon->second);
        item->setText(0, QString::fromStdString(m.name));
        item->setText(1, QString::number(m.count));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, UiStrings::FormatDateTime(m.last, pattern));
        // Keeps the event's id with its row, as neither the name nor the position identifies it.
        item->setData(0, Qt::UserRole, m.eventId);
        items.append(item);
    }
    // Handed over in one call, so the view handles one insertion instead of one per row; the tree
    // then owns the items.
    m_list->addTopLevelItems(items);
}
