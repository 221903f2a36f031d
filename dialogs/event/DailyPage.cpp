/*
 * Edits the interval of a daily pattern. Load fills m_every and the field, Exchange reads the
 * field back into m_every, and Store writes m_every to the pattern, so Exchange has to run before
 * Store.
 */
#include "DailyPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "RePattern.h"
#include "UiStrings.h"

CDailyPage::CDailyPage(IAppServices& services, QWidget* parent) : CPatternPage(services, DailyPageIds::kPage, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_everyEdit = MakeNumberEdit(DailyPageIds::kEvery, m_every);
    row->addWidget(MakeLabel(IDS_EVERY));
    row->addWidget(m_everyEdit);
    row->addWidget(MakeLabel(IDS_DAYS));
    row->addStretch();
}

void CDailyPage::Load(const CRePattern& pattern) {
    // The cast is not checked: this method and Store must be given a CDailyRePattern.
    m_every = static_cast<const CDailyRePattern&>(pattern).GetInterval();
    SetNumber(m_everyEdit, m_every);
}

bool CDailyPage::Exchange() { return ReadInt(m_everyEdit, 1, kMaxEvery, m_every); }

void CDailyPage::Store(CRePattern& pattern) const { static_cast<CDailyRePattern&>(pattern).SetInterval(m_every); }
