/*
 * Pairs each conflict copy in the event list with its original and lets the user settle one pair
 * at a time. Find scans the list, Fill turns its pairs into tree rows, and KeepSelected applies
 * the choice for the current row, records it for undo, saves, tells the views and fills again. Row
 * i of the tree stands for m_pairs[i], so the two must be rebuilt together. Pairs hold ids rather
 * than events, and each use looks the events up afresh because they may have gone in the meantime.
 */
#include "ConflictsDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "AppServices.h"
#include "ClockSeam.h"
#include "EventList.h"
#include "EventUndo.h"
#include "MessageBoxes.h"
#include "SyncPass.h"
#include "UiStrings.h"

namespace {

// An event without extras has no UID and gives an empty string, which Find skips.
std::string UidOf(const CQvEvent& e) { return e.GetExtras() ? e.GetExtras()->uid : std::string(); }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

QString Describe(const CQvEvent& e) {
    const QDateTime start = ClockSeam::ToQDateTime(e.GetStart());
    QString text = QString::fromStdString(e.GetName());
    if (start.isValid()) {
        text += QStringLiteral("  ") + QLocale().toString(start.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                QLocale().toString(start.time(), QLocale::ShortFormat);
    }
    return text;
}

}  // namespace

// Cuts the mark off the end by length: a 12-character name ending in a 4-character mark gives its
// first 8 characters. A name without the mark comes back unchanged.
std::string CConflictsDlg::NameBefore(const std::string& copyName) {
    const std::string mark = CSyncPass::kConflictName;
    return EndsWith(copyName, mark) ? copyName.substr(0, copyName.size() - mark.size()) : copyName;
}

std::vector<CConflictsDlg::Pair> CConflictsDlg::Find(CEventList& events) {
    std::map<std::string, uint32_t> byUid;
    std::vector<std::pair<std::string, uint32_t>> copies;  // name, id
    {
        // One guard spans both sublists, so the UIDs and the copies come from the same state of
        // the list.
        CEventList::Guard guard(events);
        for (CThreadSafeList<CQvEvent>* sublist :
             {static_cast<CThreadSafeList<CQvEvent>*>(&events.OneTime()), &events.Recurring()}) {
            auto cursor = sublist->GetCursor();
            while (const CQvEvent* e = cursor.Next()) {
                const std::string uid = UidOf(*e);
                if (uid.empty()) continue;
                // emplace keeps the first id seen for a UID, so with a duplicate the one-time
                // event wins over the recurring one.
                byUid.emplace(uid, e->GetId());
                // Both marks are required. KeepSelected takes away the name mark alone, and that
                // is enough to drop a kept copy from this list although its UID still carries the
                // other mark.
                if (uid.find(CSyncPass::kConflictUid) != std::string::npos &&
                    EndsWith(e->GetName(), CSyncPass::kConflictName)) {
                    copies.emplace_back(e->GetName(), e->GetId());
                }
            }
        }
    }
    // Pairs compare by name first and then by id, so copies with equal names still come in a fixed
    // order.
    std::sort(copies.begin(), copies.end());
    std::vector<Pair> pairs;
    for (const auto& [name, id] : copies) {
        CQvEvent copy;
        // The guard has been released by now, so a copy may have been deleted since the scan; it
        // is left out.
        if (!events.Lookup(id, copy)) continue;
        const std::string uid = UidOf(copy);
        // The original's UID is the part before the last conflict mark. With rfind, a copy of a
        // copy leads back to the copy it was made from, not to the first event.
        const auto original = byUid.find(uid.substr(0, uid.rfind(CSyncPass::kConflictUid)));
        pairs.push_back({id, original == byUid.end() ? 0 : original->second});
    }
    return pairs;
}

CConflictsDlg::CConflictsDlg(IAppServices& services, CEventUndo& undo, QWidget* parent)
    : QDialog(parent), m_services(services), m_undo(undo) {
    setObjectName(QStringLiteral("ConflictsDlg"));
    MessageBoxes::KeepInFront(this);
    setWindowTitle(UiStrings::Load(IDS_CONFLICTS_TITLE));
    auto* intro = new QLabel(UiStrings::Load(IDS_CONFLICTS_INTRO), this);
    intro->setWordWrap(true);
    m_none = new QLabel(UiStrings::Load(IDS_CONFLICTS_NONE), this);
    m_none->setObjectName(QStringLiteral("NoConflicts"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ConflictList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({UiStrings::Load(IDS_CONFLICTS_COPY), UiStrings::Load(IDS_CONFLICTS_ORIGINAL)});
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->setMinimumWidth(620);
    m_keepCopy = new QPushButton(UiStrings::Load(IDS_CONFLICTS_KEEP_COPY), this);
    m_keepCopy->setObjectName(QStringLiteral("KeepCopy"));
    m_keepOriginal = new QPushButton(UiStrings::Load(IDS_CONFLICTS_KEEP_ORIGINAL), this);
    m_keepOriginal->setObjectName(QStringLiteral("KeepOriginal"));
    m_keepBoth = new QPushButton(UiStrings::Load(IDS_CONFLICTS_KEEP_BOTH), this);
    m_keepBoth->setObjectName(QStringLiteral("KeepBoth"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_keepCopy, QDialogButtonBox::ActionRole);
    buttons->addButton(m_keepOriginal, QDialogButtonBox::ActionRole);
    buttons->addButton(m_keepBoth, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(UiStrings::Load(IDS_CONFLICTS_CLOSE), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseConflicts"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_keepCopy, &QPushButton::clicked, this, [this] { KeepSelected(Keep::copy); });
    connect(m_keepOriginal, &QPushButton::clicked, this, [this] { KeepSelected(Keep::original); });
    connect(m_keepBoth, &QPushButton::clicked, this, [this] { KeepSelected(Keep::both); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CConflictsDlg::SelectionMoved);

    auto* column = new QVBoxLayout(this);
    column->addWidget(intro);
    column->addWidget(m_none);
    column->addWidget(m_list);
    column->addWidget(buttons);
    // Comes last because Fill ends in SelectionMoved, which uses the list and all three buttons.
    Fill();
}

void CConflictsDlg::Fill() {
    // Read before clear() drops the current item. With no current item the index is -1, which
    // becomes row 0.
    const int row = std::max(0, m_list->indexOfTopLevelItem(m_list->currentItem()));
    m_list->clear();
    m_pairs = Find(GetEventList());
    for (const Pair& p : m_pairs) {
        CQvEvent copy;
        CQvEvent original;
        GetEventList().Lookup(p.copy, copy);
        const bool hasOriginal = p.original != 0 && GetEventList().Lookup(p.original, original);
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, Describe(copy));
        item->setText(1, hasOriginal ? Describe(original) : UiStrings::Load(IDS_CONFLICTS_GONE));
        item->setToolTip(0, QString::fromStdString(copy.GetNote()));
        if (hasOriginal) item->setToolTip(1, QString::fromStdString(original.GetNote()));
    }
    m_none->setVisible(m_pairs.empty());
    // Keeps the selection near where it was: if row 2 of three was settled, two pairs remain and
    // min(2, 1) selects row 1.
    if (!m_pairs.empty()) m_list->setCurrentItem(m_list->topLevelItem(std::min(row, int(m_pairs.size()) - 1)));
    // Called directly as well as by the signal, so the buttons are disabled when no pair is left
    // to select.
    SelectionMoved();
}

void CConflictsDlg::SelectionMoved() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    const bool chosen = row >= 0 && row < int(m_pairs.size());
    m_keepCopy->setEnabled(chosen);
    m_keepOriginal->setEnabled(chosen);
    m_keepBoth->setEnabled(chosen);
}

void CConflictsDlg::KeepSelected(Keep keep) {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= int(m_pairs.size())) return;
    // Copied, since Fill replaces m_pairs before this method returns.
    const Pair pair = m_pairs[size_t(row)];
    CEventList& events = GetEventList();
    CQvEvent copy;
    CQvEvent original;
    // The copy has gone since the list was filled, so there is nothing to settle; the refill drops
    // its row.
    if (!events.Lookup(pair.copy, copy)) return Fill();
    const bool hasOriginal = pair.original != 0 && events.Lookup(pair.original, original);
    // A step holds the event before and after the change; nullopt as the second part means it was
    // removed.
    std::vector<CEventUndo::Step> steps;
    if (keep == Keep::original) {
        if (events.Remove(copy.GetId())) steps.push_back({copy, std::nullopt});
    } else {
        // A step is pushed only when the removal succeeded, so undo never brings back an event
        // that was not taken out.
        if (keep == Keep::copy && hasOriginal && events.Remove(original.GetId())) {
            steps.push_back({original, std::nullopt});
        }
        // No longer a conflict: the copy goes by its own name again.
        CQvEvent named = copy;
        named.SetName(NameBefore(copy.GetName()));
        if (events.Modify(copy.GetId(), named)) {
            CQvEvent stored;
            // The step records the event as the list now holds it, read back after Modify, rather
            // than the local value passed in.
            events.Lookup(copy.GetId(), stored);
            steps.push_back({copy, stored});
        }
    }
    if (!steps.empty()) {
        // Both steps go in with a single Record call, so one undo restores the original and the
        // copy's marked name together.
        m_undo.Record(std::move(steps));
        m_services.SaveEvents();
        m_services.TellViews(AppMessage::Refresh);
    }
    Fill();
}
