/*
 * Edits a yearly rule that is either a fixed date or an ordinal weekday of a month. Load() and
 * Preset() fill both rows from one source, Exchange() reads both rows back into the members, and
 * Store() writes them, choosing the month by mode. Months, ordinals and weekdays count from 1
 * while the combo boxes count from 0, so each transfer shifts by one.
 */
#include "YearlyPage.h"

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

CYearlyPage::CYearlyPage(IAppServices& services, QWidget* parent)
    : CPatternPage(services, YearlyPageIds::kPage, parent) {
    m_dateMode = new QRadioButton(UiStrings::Load(IDS_YEARLY_EVERY), this);
    NameControl(m_dateMode, YearlyPageIds::kDateMode);
    m_weekdayMode = new QRadioButton(UiStrings::Load(IDS_THE), this);
    NameControl(m_weekdayMode, YearlyPageIds::kWeekdayMode);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_dateMode);
    modes->addButton(m_weekdayMode);
    m_dateMode->setChecked(true);

    m_monthList = MakeMonthList(YearlyPageIds::kMonth);
    m_dayEdit = MakeNumberEdit(YearlyPageIds::kDay, m_day);
    m_ordinalList = MakeOrdinalList(YearlyPageIds::kOrdinal);
    m_weekdayList = MakeWeekdayList(YearlyPageIds::kWeekday);
    m_weekdayMonthList = MakeMonthList(YearlyPageIds::kWeekdayMonth);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_dateMode, 0, 0);
    grid->addWidget(m_monthList, 0, 1);
    grid->addWidget(m_dayEdit, 0, 2, Qt::AlignLeft);
    grid->addWidget(m_weekdayMode, 1, 0);
    grid->addWidget(m_ordinalList, 1, 1);
    grid->addWidget(m_weekdayList, 1, 2);
    grid->addWidget(MakeLabel(IDS_OF), 1, 3);
    grid->addWidget(m_weekdayMonthList, 1, 4);
    // The empty column 5 and row 2 take the spare room and keep the controls together at the top
    // left.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);
}

void CYearlyPage::Load(const CRePattern& pattern) {
    const auto& yearly = static_cast<const CYearlyRePattern&>(pattern);
    m_mode = yearly.GetMode();
    // A pattern has a single month, so it goes to both rows and the unused row starts from the
    // same one.
    m_month = m_weekdayMonth = yearly.GetMonth();
    m_day = yearly.GetDayOfMonth();
    m_ordinal = yearly.GetOrdinal();
    m_weekday = yearly.GetWeekday();
    (m_mode != 0 ? m_dateMode : m_weekdayMode)->setChecked(true);
    // March is month 3 and sits at index 2.
    m_monthList->setCurrentIndex(m_month - 1);
    SetNumber(m_dayEdit, m_day);
    m_ordinalList->setCurrentIndex(m_ordinal - 1);
    m_weekdayList->setCurrentIndex(m_weekday - 1);
    m_weekdayMonthList->setCurrentIndex(m_weekdayMonth - 1);
}

void CYearlyPage::Preset(const COleDateTime& start) {
    // An invalid start leaves the members and fields at their present values. The mode isn't
    // touched for a valid one either.
    if (!start.IsValid()) return;
    m_month = m_weekdayMonth = start.GetMonth();
    m_day = start.GetDay();
    m_ordinal = OrdinalInMonth(start);
    m_weekday = start.GetDayOfWeek();
    m_monthList->setCurrentIndex(m_month - 1);
    SetNumber(m_dayEdit, m_day);
    m_ordinalList->setCurrentIndex(m_ordinal - 1);
    m_weekdayList->setCurrentIndex(m_weekday - 1);
    m_weekdayMonthList->setCurrentIndex(m_weekdayMonth - 1);
}

bool CYearlyPage::Exchange() {
    m_mode = m_dateMode->isChecked() ? 1 : 0;
    m_month = m_monthList->currentIndex() + 1;
    // The day is checked in both modes because Store() writes it in both. On false the weekday row
    // hasn't been read yet, so the members mix new and old values and the caller must not go on to
    // Store().
    if (!ReadInt(m_dayEdit, 1, kMaxDay, m_day)) return false;
    m_ordinal = m_ordinalList->currentIndex() + 1;
    m_weekday = m_weekdayList->currentIndex() + 1;
    m_weekdayMonth = m_weekdayMonthList->currentIndex() + 1;
    return true;
}

void CYearlyPage::Store(CRePattern& pattern) const {
    auto& yearly = static_cast<CYearlyRePattern&>(pattern);
    yearly.SetWeekday(m_weekday);
    yearly.SetOrdinal(m_ordinal);
    yearly.SetDayOfMonth(m_day);
    yearly.SetMode(m_mode);
    // With March in the date row and June in the weekday row, mode 1 stores 3 and mode 0 stores 6.
    yearly.SetMonth(m_mode != 0 ? m_month : m_weekdayMonth);
}
