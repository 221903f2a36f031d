/*
 * Edits copies of a recurrence record's values and writes them back only on request. Load() fills
 * the members, the fields and the pattern pages; while the dialog is open, start and end follow
 * their fields at once, but the duration, the ends-on flag and the shown page's values are taken
 * over only in accept(). Store() works from the members and the page of the chosen kind, so it
 * belongs after an accepted exec(). The kind number, the checked kind button and the visible page
 * must agree, which is why SelectKind() and setChecked() are called as a pair.
 */
#include "RecurrenceDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "DateTimeEdit.h"
#include "DurationEdit.h"
#include "DailyPage.h"
#include "DialogUtil.h"
#include "AppServices.h"
#include "MessageBoxes.h"
#include "MonthlyPage.h"
#include "ReCurrence.h"
#include "UiStrings.h"
#include "WeeklyPage.h"
#include "YearlyPage.h"

namespace {

// Months of a yearly date must have that day in a leap year and in a common one: 29 February
// would otherwise come only every fourth year.
bool IsDayOfEveryYear(int month, int day) {
    // A day passes only if both test years have it: 30 April is accepted, 31 April and 29 February
    // are refused.
    return QDate::isValid(2002, month, day) && QDate::isValid(2003, month, day);
}

}  // namespace

CRecurrenceDlg::CRecurrenceDlg(IAppServices& services, QWidget* parent) : QDialog(parent), m_services(services) {
    NameControl(this, RecurrenceIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_SET_RECURRENCE));

    // Event Time: Start and Duration on one line.
    auto* timeBox = new QGroupBox(UiStrings::Load(IDS_EVENT_TIME), this);
    auto* timeRow = new QHBoxLayout(timeBox);
    m_startField = new CDateTimeEdit(CDateTimeEdit::DateAndTime, timeBox);
    NameControl(m_startField, RecurrenceIds::kStart);
    m_durationField = new CDurationEdit(timeBox);
    NameControl(m_durationField, RecurrenceIds::kDuration);
    auto* startLabel = new QLabel(UiStrings::Load(IDS_START), timeBox);
    startLabel->setBuddy(m_startField);
    auto* durationLabel = new QLabel(UiStrings::Load(IDS_DURATION), timeBox);
    durationLabel->setBuddy(m_durationField);
    timeRow->addWidget(startLabel);
    timeRow->addWidget(m_startField);
    timeRow->addSpacing(12);
    timeRow->addWidget(durationLabel);
    timeRow->addWidget(m_durationField);
    timeRow->addStretch();

    // Recurrence Pattern: the kind buttons, a line, and the page of the chosen kind.
    auto* patternBox = new QGroupBox(UiStrings::Load(IDS_RECURRENCE_PATTERN), this);
    auto* patternRow = new QHBoxLayout(patternBox);
    auto* kinds = new QVBoxLayout;
    m_kindButtons = new QButtonGroup(this);
    const struct {
        ControlId control;
        StringId text;
        int kind;
    } kindButtons[] = {
        {RecurrenceIds::kDaily, IDS_DAILY, kDaily},
        {RecurrenceIds::kWeekly, IDS_WEEKLY, kWeekly},
        {RecurrenceIds::kMonthly, IDS_MONTHLY, kMonthly},
        {RecurrenceIds::kYearly, IDS_YEARLY, kYearly},
    };
    for (const auto& k : kindButtons) {
        auto* button = new QRadioButton(UiStrings::Load(k.text), patternBox);
        NameControl(button, k.control);
        // The kind number is the button's id in the group, so idClicked hands SelectKind() the
        // kind itself, and button(kind) finds the button again.
        m_kindButtons->addButton(button, k.kind);
        kinds->addWidget(button);
    }
    kinds->addStretch();
    patternRow->addLayout(kinds);
    auto* line = new QFrame(patternBox);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    patternRow->addWidget(line);

    m_frame = new QStackedWidget(patternBox);
    NameControl(m_frame, RecurrenceIds::kFrame);
    m_daily = new CDailyPage(services, m_frame);
    m_weekly = new CWeeklyPage(services, m_frame);
    m_monthly = new CMonthlyPage(services, m_frame);
    m_yearly = new CYearlyPage(services, m_frame);
    // Runs after all four pages are created, because Page() hands out the members set just above.
    for (int kind = kDaily; kind <= kYearly; ++kind) m_frame->addWidget(Page(kind));
    patternRow->addWidget(m_frame, 1);

    // Ends On with its date.
    auto* endRow = new QHBoxLayout;
    m_endsOnBox = new QCheckBox(UiStrings::Load(IDS_ENDS_ON), this);
    NameControl(m_endsOnBox, RecurrenceIds::kEndsOn);
    m_endField = new CDateTimeEdit(CDateTimeEdit::DateOnly, this);
    NameControl(m_endField, RecurrenceIds::kEnd);
    endRow->addWidget(m_endsOnBox);
    endRow->addWidget(m_endField);
    endRow->addStretch();

    auto* buttons = MakeOkCancel(this, IDS_OK_MNEMONIC, IDS_CANCEL_MNEMONIC);
    QPushButton* remove = MakeButton(IDS_REMOVE_RECURRENCE, RecurrenceIds::kRemove, buttons);
    // With ResetRole the button box sends neither accepted nor rejected for this button; only the
    // clicked connection below acts on it.
    buttons->addButton(remove, QDialogButtonBox::ResetRole);
    connect(remove, &QPushButton::clicked, this, &CRecurrenceDlg::RemoveRecurrence);

    auto* column = new QVBoxLayout(this);
    column->addWidget(timeBox);
    column->addWidget(patternBox, 1);
    column->addLayout(endRow);
    column->addWidget(buttons);
    // The layout keeps the dialog at its size hint, so the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_kindButtons, &QButtonGroup::idClicked, this, &CRecurrenceDlg::SelectKind);
    // Start and end are copied on each change, so accept() has no need to read these two fields.
    connect(m_startField, &CDateTimeEdit::changed, this, [this] { m_start = m_startField->GetValue(); });
    connect(m_endField, &CDateTimeEdit::changed, this, [this] { m_end = m_endField->GetValue(); });

    m_startField->SetValue(m_start);
    m_endField->SetValue(m_end);
    m_durationField->SetValue(m_duration);
    // idClicked comes from a click and not from setChecked(), so checking the button alone would
    // leave m_kind and the visible page as they were. Load() makes the same two calls for this
    // reason.
    SelectKind(kDaily);
    m_kindButtons->button(kDaily)->setChecked(true);
}

CRecurrenceDlg::~CRecurrenceDlg() = default;

// Any number outside the known kinds gives the daily page, so callers get a page for every
// argument once the constructor has made them.
CPatternPage* CRecurrenceDlg::Page(int kind) const {
    switch (kind) {
        case kWeekly:
            return m_weekly;
        case kMonthly:
            return m_monthly;
        case kYearly:
            return m_yearly;
        default:
            return m_daily;
    }
}

void CRecurrenceDlg::Load(const CReCurrence& record, PatternSource source) {
    m_start = record.GetStart();
    m_end = record.GetEnd();
    m_endsOn = record.GetEndsOn();
    m_duration = record.GetDuration();
    // The kind is asked for only when there is a pattern; without one the dialog opens on the
    // daily page.
    const int kind = record.HasPattern() ? record.GetPatternKind() : kDaily;
    if (source == PatternSource::New) {
        // All pages are preset, not just the shown one, because the user may still switch to
        // another kind before OK.
        for (int k = kDaily; k <= kYearly; ++k) Page(k)->Preset(m_start);
    } else if (const CRePattern* pattern = record.GetPattern()) {
        // The kind and the pattern must belong together: a page casts the pattern to its own
        // kind's class without checking.
        Page(kind)->Load(*pattern);
    }

    m_startField->SetValue(m_start);
    m_endField->SetValue(m_end);
    m_durationField->SetValue(m_duration);
    m_endsOnBox->setChecked(m_endsOn != 0);
    SelectKind(kind);
    m_kindButtons->button(kind)->setChecked(true);
}

void CRecurrenceDlg::Store(CReCurrence& record) const {
    if (!record.HasPattern()) return;
    // These four are written before the removal test, so "Remove Recurrence" still keeps the
    // edited start and duration in the record. The end date is written even when the ends-on flag
    // is 0.
    record.SetDuration(m_duration);
    record.SetStart(m_start);
    record.SetEnd(m_end);
    record.SetEndsOn(m_endsOn);
    if (m_remove) {
        record.RemovePattern();
        return;
    }
    // The kind is set before GetPattern() is called, since the page casts the pattern it is given
    // to the class of m_kind. In the other order, a change from daily to weekly would hand the
    // weekly page the old daily pattern.
    record.SetPatternKind(m_kind);
    Page(m_kind)->Store(*record.GetPattern());
}

void CRecurrenceDlg::SelectKind(int kind) {
    // Without this test an unknown number would show the daily page by way of Page()'s default
    // case while m_kind held something else.
    if (kind < kDaily || kind > kYearly) return;
    m_kind = kind;
    m_frame->setCurrentWidget(Page(kind));
}

void CRecurrenceDlg::accept() {
    // Exchange() comes first because the tests below ask the monthly and yearly pages for values
    // that it reads from their fields. On false the dialog stays open with the duration and the
    // ends-on flag not yet taken over.
    if (!Page(m_kind)->Exchange()) return;
    // Every month has 28 days, so the note starts at 29. It only informs: the answer is ignored
    // and the dialog goes on to close.
    if (m_kind == kMonthly && m_monthly->IsDayMode() && m_monthly->Day() >= 29) {
        QString note = UiStrings::Load(IDS_SHORT_MONTH_NOTE);
        note.replace(QStringLiteral("%d"), QString::number(m_monthly->Day()));
        m_services.ShowText(note, this, QMessageBox::Ok, QMessageBox::Information);
    }
    // The yearly page checks the day against 1 to 31 without looking at the month, so 31 April
    // gets this far and is refused here.
    if (m_kind == kYearly && m_yearly->IsDateMode() && !IsDayOfEveryYear(m_yearly->Month(), m_yearly->Day())) {
        m_services.ShowId(IDS_INVALID_TIME, this, QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    m_duration = m_durationField->GetValue();
    m_endsOn = m_endsOnBox->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CRecurrenceDlg::RemoveRecurrence() {
    // The mark stays when the page refuses its values, so a later OK removes the pattern too.
    m_remove = true;
    accept();
}
