/*
 * Edits a week interval and a set of weekdays held as bits in one integer. Load() and Preset() set
 * the members and the widgets together; later edits live only in the widgets until Exchange()
 * reads them back. Store() writes the members, so it needs a successful Exchange() first.
 */
#include "WeeklyPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogUtil.h"
#include "OleDateTime.h"
#include "RePattern.h"
#include "UiStrings.h"

CWeeklyPage::CWeeklyPage(IAppServices& services, QWidget* parent)
    : CPatternPage(services, WeeklyPageIds::kPage, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* every = new QHBoxLayout;
    m_everyEdit = MakeNumberEdit(WeeklyPageIds::kEvery, m_every);
    every->addWidget(MakeLabel(IDS_EVERY));
    every->addWidget(m_everyEdit);
    every->addWidget(MakeLabel(IDS_WEEKS));
    every->addStretch();
    column->addLayout(every);

    // Four days on the first line, three on the second, in week order.
    auto* days = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        m_dayBoxes[i] = new QCheckBox(UiStrings::Load(kDayNames[i]), this);
        NameControl(m_dayBoxes[i], WeeklyPageIds::kDays[i]);
        m_dayBoxes[i]->setChecked(((m_days >> i) & 1) != 0);
        days->addWidget(m_dayBoxes[i], i / 4, i % 4);
    }
    column->addLayout(days);
    column->addStretch();
}

void CWeeklyPage::Load(const CRePattern& pattern) {
    // Unchecked cast: the caller must pass a weekly pattern.
    const auto& weekly = static_cast<const CWeeklyRePattern&>(pattern);
    m_every = weekly.GetInterval();
    m_days = weekly.GetDays();
    SetNumber(m_everyEdit, m_every);
    for (int i = 0; i < 7; ++i) m_dayBoxes[i]->setChecked(((m_days >> i) & 1) != 0);
}

void CWeeklyPage::Preset(const COleDateTime& start) {
    if (!start.IsValid()) return;
    // Weekdays count from 1 for Sunday, bits from 0: a Wednesday start is 4, giving 1 << 3 = 8, so
    // only box 3 is checked. The interval is left alone.
    m_days = 1 << (start.GetDayOfWeek() - 1);
    for (int i = 0; i < 7; ++i) m_dayBoxes[i]->setChecked(((m_days >> i) & 1) != 0);
}

bool CWeeklyPage::Exchange() {
    // Tested first, so a refused interval leaves m_days as it was.
    if (!ReadInt(m_everyEdit, 1, kMaxEvery, m_every)) return false;
    m_days = 0;
    for (int i = 0; i < 7; ++i) {
        // Sunday and Saturday together give 1 + 64 = 65.
        if (m_dayBoxes[i]->isChecked()) m_days |= 1 << i;
    }
    return true;
}

void CWeeklyPage::Store(CRePattern& pattern) const {
    auto& weekly = static_cast<CWeeklyRePattern&>(pattern);
    weekly.SetInterval(m_every);
    weekly.SetDays(m_days);
}
