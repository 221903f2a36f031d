#include "MissedDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "OrlentaApp.h"
#include "QvEvent.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

QPointer<CMissedDlg>& Open() {
    static QPointer<CMissedDlg> open;
    return open;
}

}  // namespace

std::vector<CMissedReminder> CMissedDlg::Collect(CEventList& events, const COleDateTime& since,
                                                 const COleDateTime& now) {
    std::vector<CMissedReminder> missed;
    {
        CEventList::Guard guard(events);
        // One-time events stay due until answered: their reminders are the checker's.
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) MissedReminders::Collect(*e, since, now, missed);
    }
    MissedReminders::SortNewestFirst(missed);
    return missed;
}

CMissedDlg* CMissedDlg::Current() { return Open().data(); }

CMissedDlg* CMissedDlg::ShowMissed(const std::vector<CMissedReminder>& missed) {
    if (missed.empty()) return nullptr;
    CMissedDlg* dlg = Current();
    const bool isNew = dlg == nullptr;
    if (isNew) dlg = new CMissedDlg;
    if (!dlg->Add(missed) && isNew) {
        delete dlg;
        return nullptr;
    }
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    return dlg;
}

CMissedDlg::CMissedDlg() : QDialog(nullptr) {
    setObjectName(QStringLiteral("MissedDlg"));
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
    m_list->setColumnCount(2);
    m_list->setHeaderLabels(
        {UiStrings::Load(IDS_MISSED_EVENT_COLUMN), UiStrings::Load(IDS_MISSED_TIME_COLUMN)});
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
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
    if (Open() == this) Open() = nullptr;
}

void CMissedDlg::OnOpenCalendar() {
    if (COrlentaApp* app = GetApp()) app->OpenCalendarWindow();
    accept();
}

bool CMissedDlg::Add(const std::vector<CMissedReminder>& missed) {
    bool added = false;
    for (const CMissedReminder& m : missed) {
        bool listed = false;
        for (const CMissedReminder& l : m_listed) {
            listed = listed || (l.eventId == m.eventId && l.occurrence == m.occurrence);
        }
        if (listed) continue;
        CQvEvent event;
        if (!GetEventList().Lookup(m.eventId, event)) continue;
        m_listed.push_back(m);
        added = true;
    }
    if (added) {
        MissedReminders::SortNewestFirst(m_listed);
        Fill();
    }
    return added;
}

void CMissedDlg::Fill() {
    m_list->clear();
    CEventList& events = GetEventList();
    CEventTypeList& types = GetEventTypeList();
    const QString pattern = UiStrings::Load(IDS_OCCURRENCE_FORMAT);
    for (const CMissedReminder& m : m_listed) {
        CQvEvent event;
        events.Lookup(m.eventId, event);
        CEventType type;
        if (!types.Lookup(event.GetTypeId(), type)) type = CEventType();
        auto* item = new QTreeWidgetItem(m_list);
        item->setIcon(0, TypeIconSmall(type.GetIcon()));
        item->setText(0, QString::fromStdString(event.GetName()));
        item->setText(1, UiStrings::FormatDateTime(m.occurrence, pattern));
        item->setData(0, Qt::UserRole, m.eventId);
    }
}
