/*
 * Edits a monthly repeat given either by day number or by ordinal weekday. Load and Preset put
 * values into the members and then show them in the controls; Exchange reads the controls back
 * into the members, and Store writes the members into a pattern without looking at the controls.
 * Text typed since the last successful Exchange is therefore missing from what Store writes. List
 * positions count from 0 but ordinals and weekdays from 1, hence the shifts by 1.
 */
#include "MonthlyPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "DialogUtil.h"
#include "OleDateTime.h"
#include "RePattern.h"
#include "UiStrings.h"

CMonthlyPage::CMonthlyPage(IAppServices& services, QWidget* parent)
    : CPatternPage(services, MonthlyPageIds::kPage, parent) {
    m_dayMode = new QRadioButton(UiStrings::Load(IDS_DAY), this);
    NameControl(m_dayMode, MonthlyPageIds::kDayMode);
    m_weekdayMode = new QRadioButton(UiStrings::Load(IDS_THE), this);
    NameControl(m_weekdayMode, MonthlyPageIds::kWeekdayMode);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_dayMode);
    modes->addButton(m_weekdayMode);
    m_dayMode->setChecked(true);

    m_dayEdit = MakeNumberEdit(MonthlyPageIds::kDay, m_day);
    m_dayEveryEdit = MakeNumberEdit(MonthlyPageIds::kDayEvery, m_dayEvery);
    m_ordinalList = MakeOrdinalList(MonthlyPageIds::kOrdinal);
    m_weekdayList = MakeWeekdayList(MonthlyPageIds::kWeekday);
    m_weekdayEveryEdit = MakeNumberEdit(MonthlyPageIds::kWeekdayEvery, m_weekdayEvery);

    // One grid, so that "of every" and "Month" line up on both rows.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_dayMode, 0, 0);
    grid->addWidget(m_dayEdit, 0, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(MakeLabel(IDS_OF_EVERY), 0, 3);
    grid->addWidget(m_dayEveryEdit, 0, 4);
    grid->addWidget(MakeLabel(IDS_MONTH), 0, 5);
    grid->addWidget(m_weekdayMode, 1, 0);
    grid->addWidget(m_ordinalList, 1, 1);
    grid->addWidget(m_weekdayList, 1, 2);
    grid->addWidget(MakeLabel(IDS_OF_EVERY), 1, 3);
    grid->addWidget(m_weekdayEveryEdit, 1, 4);
    grid->addWidget(MakeLabel(IDS_MONTH), 1, 5);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(2, 1);
}

// The pattern must be a CMonthlyRePattern, since the cast is unchecked. It has a single interval,
// so both rows start with the same number.
void CMonthlyPage::Load(const CRePattern& pattern) {
    const auto& monthly = static_cast<const CMonthlyRePattern&>(pattern);
    m_mode = monthly.GetMode();
    m_day = monthly.GetDayOfMonth();
    m_dayEvery = m_weekdayEvery = monthly.GetInterval();
    m_ordinal = monthly.GetOrdinal();
    m_weekday = monthly.GetWeekday();
    (m_mode != 0 ? m_dayMode : m_weekdayMode)->setChecked(true);
    SetNumber(m_dayEdit, m_day);
    SetNumber(m_dayEveryEdit, m_dayEvery);
    m_ordinalList->setCurrentIndex(m_ordinal - 1);
    m_weekdayList->setCurrentIndex(m_weekday - 1);
    SetNumber(m_weekdayEveryEdit, m_weekdayEvery);
}

// Mode and intervals stay as they are. For 31 January 2024, a Wednesday, the day is 31, the
// ordinal 5 (last) and the weekday 4, at list position 3.
void CMonthlyPage::Preset(const COleDateTime& start) {
    if (!start.IsValid()) return;
    m_day = start.GetDay();
    m_ordinal = OrdinalInMonth(start);
    m_weekday = start.GetDayOfWeek();
    SetNumber(m_dayEdit, m_day);
    m_ordinalList->setCurrentIndex(m_ordinal - 1);
    m_weekdayList->setCurrentIndex(m_weekday - 1);
}

// Members are filled as the reading goes, so after false some hold new values and the rest old
// ones.
bool CMonthlyPage::Exchange() {
    m_mode = m_dayMode->isChecked() ? 1 : 0;
    if (!ReadInt(m_dayEdit, 1, kMaxDay, m_day)) return false;
    if (!ReadInt(m_dayEveryEdit, 1, kMaxEvery, m_dayEvery)) return false;
    m_ordinal = m_ordinalList->currentIndex() + 1;
    m_weekday = m_weekdayList->currentIndex() + 1;
    return ReadInt(m_weekdayEveryEdit, 1, kMaxEvery, m_weekdayEvery);
}

void CMonthlyPage::Store(CRePattern& pattern) const {
    auto& monthly = static_cast<CMonthlyRePattern&>(pattern);
    monthly.SetWeekday(m_weekday);
    monthly.SetDayOfMonth(m_day);
    monthly.SetOrdinal(m_ordinal);
    monthly.SetMode(m_mode);
    // Only the chosen row's interval reaches the pattern; the other row's number is dropped here.
    monthly.SetInterval(m_mode != 0 ? m_dayEvery : m_weekdayEvery);
}
