/*
 * Edits an event on a copy: EditEvent loads its values into members, runs the dialog and stores
 * them back only after it was accepted. PushFields shows the members and PullFields reads the
 * fields back, so a handler that is going to push pulls first, or it would lose what the user
 * typed. In all-day mode a last day replaces the time and the duration, while m_duration still
 * counts seconds. Once there is a recurrence, its start and duration are what the fields show, and
 * those fields are disabled.
 */
#include "EventDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "DateTimeEdit.h"
#include "DurationEdit.h"
#include "Clock.h"
#include "DialogIcons.h"
#include "DialogUtil.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "AppServices.h"
#include "QvEvent.h"
#include "RecurrenceDlg.h"
#include "ReminderLeads.h"
#include "SoundDlg.h"
#include "SoundLabel.h"
#include "TypeIcons.h"
#include "TypeMenu.h"
#include "UiStrings.h"

namespace {

// A small picture before a line of text, at the size of a small icon.
QLabel* MakeLineImage(const QIcon& icon, QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setPixmap(icon.pixmap(16, 16));
    image->setFixedSize(16, 16);
    return image;
}

QLabel* MakeBuddyLabel(StringId textId, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(UiStrings::Load(textId), parent);
    // Lets the mnemonic in the label's text move the focus to the field.
    label->setBuddy(buddy);
    return label;
}

// The start field shows no seconds, so a start the editor chooses has none: reminders ring when
// the user sees they will.
COleDateTime OnWholeMinute(const COleDateTime& time) {
    COleDateTime::Parts parts;
    // A time that cannot be split into parts is handed back unchanged.
    if (!time.GetParts(parts)) return time;
    // 09:30:45 is second 34245 of its day; minus 45 that makes 34200, which is 09:30:00.
    return COleDateTime::FromDayNumber(parts.dayNumber, parts.SecondOfDay() - parts.second);
}

// Seconds in a day, the unit all-day durations are multiples of. WholeDays rounds up with it:
// 90000 seconds, 25 hours, give (90000 + 86399) / 86400 = 2 days, and zero or less gives 1.
constexpr int32_t kDay = 86400;

// Whole days that hold a length, at least one.
int32_t WholeDays(int32_t seconds) { return seconds <= kDay ? 1 : (seconds + kDay - 1) / kDay; }

// Day numbers can be subtracted to count days; a time without parts counts as day 0.
long DayNumberOf(const COleDateTime& time) {
    COleDateTime::Parts parts;
    return time.GetParts(parts) ? parts.dayNumber : 0;
}

}  // namespace

bool EditEvent(IAppServices& services, QWidget* parent, CQvEvent& event, bool isNew) {
    CEventDlg dialog(services, parent);
    dialog.Load(event);
    // Has to come before exec(), because the first showing runs Initialise, which uses the flag
    // for the start's seconds and for the title.
    if (!isNew) dialog.ClearNewFlag();
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Store(event);
    return true;
}

CEventDlg::CEventDlg(IAppServices& services, QWidget* parent) : QDialog(parent), m_services(services) {
    NameControl(this, EventDlgIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_NEW_EVENT));

    // Created in the order the Tab key visits them.
    m_nameEdit = new QLineEdit(this);
    NameControl(m_nameEdit, EventDlgIds::kName);
    m_nameEdit->setMaxLength(kMaxNameLength);
    m_typeButton = new QPushButton(this);
    NameControl(m_typeButton, EventDlgIds::kTypeButton);
    m_typeButton->setIcon(TypeButtonIcon());
    m_typeButton->setToolTip(UiStrings::Load(IDS_EVENT_TYPE));
    m_typeButton->setAccessibleName(UiStrings::Load(IDS_EVENT_TYPE));
    m_startField = new CDateTimeEdit(CDateTimeEdit::DateAndTime, this);
    NameControl(m_startField, EventDlgIds::kStart);
    m_timeButton = new QToolButton(this);
    NameControl(m_timeButton, EventDlgIds::kTimeMenu);
    m_timeButton->setText(UiStrings::Load(IDS_ELLIPSIS));
    m_timeButton->setToolTip(UiStrings::Load(IDS_TIME_OF_DAY));
    m_timeButton->setAccessibleName(UiStrings::Load(IDS_TIME_OF_DAY));
    // By default a tool button takes the focus from the Tab key only; this lets a click give it
    // the focus too.
    m_timeButton->setFocusPolicy(Qt::StrongFocus);
    m_allDayBox = new QCheckBox(UiStrings::Load(IDS_ALL_DAY), this);
    NameControl(m_allDayBox, EventDlgIds::kAllDay);
    m_durationField = new CDurationEdit(this);
    NameControl(m_durationField, EventDlgIds::kDuration);
    // In the duration's place while the event is all day.
    m_lastDayField = new CDateTimeEdit(CDateTimeEdit::DateOnly, this);
    NameControl(m_lastDayField, EventDlgIds::kLastDay);
    m_locationEdit = new QLineEdit(this);
    NameControl(m_locationEdit, EventDlgIds::kLocation);
    m_remindField = new CDurationEdit(this);
    NameControl(m_remindField, EventDlgIds::kRemindBefore);
    m_noteEdit = new QPlainTextEdit(this);
    NameControl(m_noteEdit, EventDlgIds::kNote);
    m_noteEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enter starts a new line; Tab leaves the note like every other field.
    m_noteEdit->setTabChangesFocus(true);
    m_noteEdit->setMinimumHeight(m_noteEdit->fontMetrics().lineSpacing() * 4 + 12);
    m_leads = new CReminderLeads(this);

    auto* recurrenceBox = new QGroupBox(UiStrings::Load(IDS_RECURRENCE), this);
    m_recurrenceLabel = new QLabel(recurrenceBox);
    NameControl(m_recurrenceLabel, EventDlgIds::kRecurrenceText);
    // With the default automatic detection, a description that looks like HTML would be rendered
    // as rich text.
    m_recurrenceLabel->setTextFormat(Qt::PlainText);
    m_recurrenceLabel->setWordWrap(true);
    m_recurrenceLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_setRecurrence = MakeButton(IDS_SET_RECURRENCE_BUTTON, EventDlgIds::kSetRecurrence, recurrenceBox);
    auto* recurrenceRow = new QHBoxLayout;
    recurrenceRow->addWidget(MakeLineImage(RecurrenceLineIcon(), recurrenceBox));
    recurrenceRow->addWidget(m_recurrenceLabel, 1);
    recurrenceRow->addWidget(m_setRecurrence);
    m_sinceYearEdit = new QLineEdit(recurrenceBox);
    NameControl(m_sinceYearEdit, EventDlgIds::kSinceYear);
    // Accepts digits only, and also no digit at all: an empty field stands for no year, which
    // SinceYearTyped returns as 0.
    m_sinceYearEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_sinceYearEdit));
    m_sinceYearEdit->setMaxLength(4);
    m_sinceYearEdit->setFixedWidth(m_sinceYearEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_sinceAgeLabel = new QLabel(recurrenceBox);
    NameControl(m_sinceAgeLabel, EventDlgIds::kSinceAge);
    m_sinceAgeLabel->setTextFormat(Qt::PlainText);
    auto* sinceRow = new QHBoxLayout;
    sinceRow->addSpacing(16 + recurrenceRow->spacing());
    sinceRow->addWidget(MakeBuddyLabel(IDS_SINCE_YEAR, m_sinceYearEdit, recurrenceBox));
    sinceRow->addWidget(m_sinceYearEdit);
    sinceRow->addWidget(m_sinceAgeLabel, 1);
    auto* recurrenceColumn = new QVBoxLayout;
    recurrenceColumn->addLayout(recurrenceRow);
    recurrenceColumn->addLayout(sinceRow);

    recurrenceBox->setLayout(recurrenceColumn);

    auto* soundBox = new QGroupBox(UiStrings::Load(IDS_SOUND), this);
    m_soundLabel = new CSoundLabel(soundBox);
    NameControl(m_soundLabel, EventDlgIds::kSound);
    m_setSound = MakeButton(IDS_SET_SOUND_BUTTON, EventDlgIds::kSetSound, soundBox);
    auto* soundRow = new QHBoxLayout(soundBox);
    soundRow->addWidget(MakeLineImage(SoundLineIcon(), soundBox));
    soundRow->addWidget(m_soundLabel, 1);
    soundRow->addWidget(m_setSound);

    m_enableBox = new QCheckBox(UiStrings::Load(IDS_ENABLE), this);
    NameControl(m_enableBox, EventDlgIds::kEnable);
    m_acceptedBox = new QCheckBox(UiStrings::Load(IDS_ACCEPTED), this);
    NameControl(m_acceptedBox, EventDlgIds::kAccepted);
    QDialogButtonBox* buttons = MakeOkCancel(this, IDS_OK, IDS_CANCEL);

    // The "..." button sits 5 pixels right of the start field, top-aligned, as a square of the
    // field's height.
    const int fieldHeight = m_startField->sizeHint().height();
    m_timeButton->setFixedSize(fieldHeight, fieldHeight);
    // A square icon button as tall as the start field, like the "..." beside it.
    m_typeButton->setFixedSize(fieldHeight + 8, fieldHeight);
    m_typeButton->setIconSize(QSize(16, 16));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_nameEdit, 1);
    nameRow->addWidget(m_typeButton);
    auto* startRow = new QHBoxLayout;
    startRow->setSpacing(5);
    startRow->addWidget(m_startField, 0, Qt::AlignTop);
    startRow->addWidget(m_timeButton, 0, Qt::AlignTop);
    startRow->addSpacing(5);
    startRow->addWidget(m_allDayBox);
    startRow->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(MakeBuddyLabel(IDS_NAME_LABEL, m_nameEdit, this), 0, 0);
    grid->addLayout(nameRow, 0, 1, 1, 4);
    grid->addWidget(MakeBuddyLabel(IDS_START, m_startField, this), 1, 0);
    grid->addLayout(startRow, 1, 1);
    m_durationLabel = MakeBuddyLabel(IDS_DURATION, m_durationField, this);
    grid->addWidget(m_durationLabel, 1, 2);
    grid->addWidget(m_durationField, 1, 3, 1, 2);
    m_lastDayLabel = MakeBuddyLabel(IDS_LAST_DAY, m_lastDayField, this);
    // The same cells as the duration's label and field. ShowAllDayMode shows one pair and hides
    // the other, so they do not overlap.
    grid->addWidget(m_lastDayLabel, 1, 2);
    grid->addWidget(m_lastDayField, 1, 3, 1, 2);
    grid->addWidget(MakeBuddyLabel(IDS_LOCATION_LABEL, m_locationEdit, this), 2, 0);
    grid->addWidget(m_locationEdit, 2, 1);
    grid->addWidget(MakeBuddyLabel(IDS_REMIND_BEFORE, m_remindField, this), 2, 2);
    grid->addWidget(m_remindField, 2, 3, 1, 2);
    grid->addWidget(MakeBuddyLabel(IDS_MORE_REMINDERS, m_leads->LeadField(), this), 3, 2, Qt::AlignTop);
    grid->addWidget(m_leads, 3, 3, 2, 2);
    grid->addWidget(MakeBuddyLabel(IDS_NOTE_LABEL, m_noteEdit, this), 3, 0, Qt::AlignTop);
    grid->addWidget(m_noteEdit, 3, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    // Row 4 takes the spare height, so the note and the reminder list, which both span rows 3 and
    // 4, grow with the dialog.
    grid->setRowStretch(4, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_enableBox);
    bottom->addWidget(m_acceptedBox);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid, 1);
    column->addWidget(recurrenceBox);
    column->addWidget(soundBox);
    column->addLayout(bottom);

    connect(m_typeButton, &QPushButton::clicked, this, &CEventDlg::OnTypeButton);
    connect(m_timeButton, &QToolButton::clicked, this, &CEventDlg::OnTimeMenu);
    connect(m_setRecurrence, &QPushButton::clicked, this, &CEventDlg::OnSetRecurrence);
    connect(m_setSound, &QPushButton::clicked, this, &CEventDlg::OnSetSound);
    connect(m_startField, &CDateTimeEdit::changed, this, [this] {
        // Only the start changes here. With an unchanged m_duration of three days, moving the
        // first day from the 10th to the 12th moves the last day from the 12th to the 14th.
        m_start = m_startField->GetValue();
        // An all-day event keeps its number of days when its first day moves.
        if (m_allDay) ShowLastDay();
    });
    connect(m_lastDayField, &CDateTimeEdit::changed, this, &CEventDlg::OnLastDayChanged);
    connect(m_allDayBox, &QCheckBox::toggled, this, &CEventDlg::OnAllDay);
    // textEdited comes from the user's typing only. The setText in Load does not trigger it; there
    // the age is worked out later, by RefreshRecurrenceState.
    connect(m_sinceYearEdit, &QLineEdit::textEdited, this, &CEventDlg::RefreshSinceYear);

    ShowAllDayMode();
    PushFields();
}

CEventDlg::~CEventDlg() = default;

void CEventDlg::Load(const CQvEvent& event) {
    m_name = QString::fromStdString(event.GetName());
    m_note = QString::fromStdString(event.GetNote());
    m_enabled = event.GetEnabled() != 0;
    m_start = event.GetStart();
    m_duration = event.GetDuration();
    m_remindBefore = event.GetRemindBefore();
    m_recurrence = event.GetRecurrence();
    m_sound = QString::fromStdString(event.GetSound());
    m_typeId = event.GetTypeId();
    m_accepted = event.GetState() == kFinished;
    // An event may have no extras; its location is then empty, its since-year 0, its further
    // reminders none, and it is not all day.
    const CEventExtras* extras = event.GetExtras();
    m_location = extras ? QString::fromStdString(extras->location) : QString();
    m_allDay = extras && extras->allDay;
    m_sinceYear = extras ? extras->sinceYear : 0;
    m_moreReminders = extras ? extras->moreReminders : std::vector<int32_t>();
    // Forgets any remembered time of day. Unless OnAllDay notes a new one, clearing the all-day
    // box leaves the event at midnight with its whole days.
    m_timedKnown = false;
    if (m_allDay) {
        // Stored otherwise by another program, it is shown and kept as whole days from midnight.
        m_start = m_start.DateOnly();
        // A stored length of 30 hours, 108000 seconds, becomes two days, 172800 seconds.
        m_duration = WholeDays(m_duration) * kDay;
    }
    // PushFields writes neither the since-year nor the further reminders, so both are put into
    // their fields here. Otherwise the next PullFields would read empty fields and lose the
    // values.
    m_sinceYearEdit->setText(m_sinceYear > 0 ? QString::number(m_sinceYear) : QString());
    m_leads->SetLeads(m_moreReminders);
    ShowAllDayMode();
    PushFields();
}

// Writes the members as they stand and reads no field, so it relies on accept() having called
// PullFields.
void CEventDlg::Store(CQvEvent& event) const {
    // The type comes first. Its defaults are not copied: the steps below overwrite every one of
    // them, and a default start passed through the start setter would wake a snoozed event whose
    // start the user never changed. A type that is gone leaves the event its id all the same.
    event.SetTypeId(m_typeId);
    event.SetName(m_name.toStdString());
    event.SetNote(m_note.toStdString());
    event.SetEnabled(m_enabled ? 1 : 0);
    event.SetStart(m_start);
    event.SetDuration(m_duration);
    event.SetRemindBefore(m_remindBefore);
    event.SetSound(m_sound.toStdString());
    // The whole recurrence is replaced first and given its duration afterwards; the other way
    // round the copy would overwrite that duration.
    event.GetRecurrence() = m_recurrence;
    // One duration, the one the editor showed, whether the views read the event's or the series'.
    event.GetRecurrence().SetDuration(m_duration);
    if (m_accepted) {
        event.Accept();
    } else {
        event.Unaccept();
    }

    // Starts from the event's own extras, so that anything in them the editor does not set keeps
    // its value.
    CEventExtras extras = event.GetExtras() ? *event.GetExtras() : CEventExtras();
    extras.location = m_location.toStdString();
    extras.allDay = m_allDay;
    // A since-year means nothing to a series that is not yearly.
    extras.sinceYear = m_recurrence.GetPatternKind() == kYearly ? m_sinceYear : 0;
    extras.moreReminders = m_moreReminders;
    event.SetExtras(extras);
}

// The first showing completes the set-up. The constructor would be too early for it, since Load
// and ClearNewFlag are called after it.
void CEventDlg::setVisible(bool visible) {
    if (visible && !m_initialised) Initialise();
    QDialog::setVisible(visible);
}

void CEventDlg::Initialise() {
    m_initialised = true;
    // A new event's start comes from the clock or a view's cell, seconds and all.
    if (m_isNew) m_start = OnWholeMinute(m_start);
    PushFields();
    m_startField->SetValue(m_start);
    // Comes after PushFields because for a recurring event it replaces the start, the duration and
    // the description shown by those of the series.
    RefreshRecurrenceState();
    UpdateTitleAndIcons();
    m_nameEdit->setFocus(Qt::OtherFocusReason);
}

// Reads every value that is edited directly in a field. The sound, the type and the recurrence are
// not among them; their handlers change the members themselves.
void CEventDlg::PullFields() {
    m_name = m_nameEdit->text();
    m_note = m_noteEdit->toPlainText();
    m_start = m_startField->GetValue();
    m_duration = m_durationField->GetValue();
    m_remindBefore = m_remindField->GetValue();
    m_enabled = m_enableBox->isChecked();
    m_accepted = m_acceptedBox->isChecked();
    m_location = m_locationEdit->text();
    m_sinceYear = SinceYearTyped();
    m_moreReminders = m_leads->Leads();
    // The duration field is hidden in this mode, so the value just read from it is replaced by the
    // days between the two dates.
    if (m_allDay) {
        m_start = m_start.DateOnly();
        // Both days count: the 10th to the 12th are 12 - 10 + 1 = 3 days, stored as 259200
        // seconds.
        const long days = DayNumberOf(m_lastDayField->GetValue()) - DayNumberOf(m_start) + 1;
        // INT32_MAX / 86400 is 24855, the most whole days whose seconds fit in an int32_t; capping
        // the days before the multiplication prevents an overflow. A last day before the first
        // still gives one day.
        m_duration = static_cast<int32_t>(std::max(1L, std::min(days, long(INT32_MAX / kDay)))) * kDay;
    }
}

void CEventDlg::PushFields() {
    // A text is set only where it differs, because setting it again would move the cursor and
    // clear the undo history.
    if (m_nameEdit->text() != m_name) m_nameEdit->setText(m_name);
    if (m_noteEdit->toPlainText() != m_note) m_noteEdit->setPlainText(m_note);
    m_startField->SetValue(m_start);
    m_durationField->SetValue(m_duration);
    m_remindField->SetValue(m_remindBefore);
    m_soundLabel->SetText(m_sound);
    m_enableBox->setChecked(m_enabled);
    m_acceptedBox->setChecked(m_accepted);
    m_recurrenceLabel->setText(m_recurrenceText);
    if (m_locationEdit->text() != m_location) m_locationEdit->setText(m_location);
    // Has to follow the start field's SetValue, since ShowLastDay takes the first day from that
    // field.
    if (m_allDay) ShowLastDay();
}

void CEventDlg::ShowAllDayMode() {
    {
        // Keeps toggled from firing, so that a box which merely follows m_allDay, as after Load or
        // a type's preset, is not taken for the user's click.
        const QSignalBlocker quiet(m_allDayBox);
        m_allDayBox->setChecked(m_allDay);
    }
    m_startField->SetMode(m_allDay ? CDateTimeEdit::DateOnly : CDateTimeEdit::DateAndTime);
    m_timeButton->setVisible(!m_allDay);
    m_durationLabel->setVisible(!m_allDay);
    m_durationField->setVisible(!m_allDay);
    m_lastDayLabel->setVisible(m_allDay);
    m_lastDayField->setVisible(m_allDay);
}

// The first day is one of the days counted, hence the minus one: three days from the 10th end on
// the 12th, and a single day ends on the day it starts.
void CEventDlg::ShowLastDay() {
    const long first = DayNumberOf(m_startField->GetValue());
    m_lastDayField->SetValue(COleDateTime::FromDayNumber(first + WholeDays(m_duration) - 1, 0));
}

void CEventDlg::OnLastDayChanged() {
    const long first = DayNumberOf(m_startField->GetValue());
    long last = DayNumberOf(m_lastDayField->GetValue());
    // An event ends on its first day at the earliest.
    if (last < first) {
        last = first;
        m_lastDayField->SetValue(COleDateTime::FromDayNumber(last, 0));
    }
    // Keeps m_duration up to date with each change of the last day, with the same upper limit as
    // in PullFields. Equal dates give 0 + 1 = 1 day.
    m_duration = static_cast<int32_t>(std::min(last - first + 1, long(INT32_MAX / kDay))) * kDay;
}

void CEventDlg::OnAllDay(bool allDay) {
    // Switching to all day twice would overwrite the remembered time and length with midnight and
    // whole days.
    if (allDay == m_allDay) return;
    // Must run while m_allDay still has the old value, because PullFields decides by it whether
    // the duration field or the last day gives the length. m_allDay changes only further down,
    // just before the fields are shown in the new mode.
    PullFields();
    COleDateTime::Parts parts;
    const bool known = m_start.GetParts(parts);
    if (allDay) {
        // An event at 14:30 for 90 minutes is remembered as second 52200 and 5400 seconds before
        // it becomes midnight and 86400. Clearing the box brings both back.
        m_timedKnown = known;
        m_timedSecondOfDay = known ? parts.SecondOfDay() : 0;
        m_timedDuration = m_duration;
        m_start = m_start.DateOnly();
        m_duration = WholeDays(m_duration) * kDay;
    } else if (m_timedKnown && known) {
        // Back to the time and length it had before, on the day it has now.
        m_start = COleDateTime::FromDayNumber(parts.dayNumber, m_timedSecondOfDay);
        m_duration = m_timedDuration;
    }
    m_allDay = allDay;
    // The series has a start and a duration of its own, which RefreshRecurrenceState copies into
    // the fields below. Left as they were, they would bring the old length back.
    if (m_recurrence.HasPattern()) {
        COleDateTime::Parts series;
        if (m_recurrence.GetStart().GetParts(series)) {
            // Only the time of day changes; the series keeps its own first day, even if m_start
            // has another.
            m_recurrence.SetStart(COleDateTime::FromDayNumber(series.dayNumber, allDay ? 0 : m_timedSecondOfDay));
        }
        m_recurrence.SetDuration(m_duration);
    }
    ShowAllDayMode();
    PushFields();
    RefreshRecurrenceState();
}

// Returns 0, meaning no year, for an empty field, for text that is not a number and for zero
// itself.
int32_t CEventDlg::SinceYearTyped() const {
    bool ok = false;
    const int year = m_sinceYearEdit->text().toInt(&ok);
    return ok && year > 0 ? year : 0;
}

void CEventDlg::RefreshSinceYear() {
    const bool yearly = m_recurrence.GetPatternKind() == kYearly;
    // The text stays when the field is disabled, so the year counts again if the pattern becomes
    // yearly once more. Until then Store writes 0 for it.
    m_sinceYearEdit->setEnabled(yearly);
    QString age;
    const int32_t since = SinceYearTyped();
    if (yearly && since > 0) {
        // A temporary event takes the unsaved recurrence and the typed year, so CQvEvent works out
        // the age itself and the edited event is not touched.
        CQvEvent series;
        series.GetRecurrence() = m_recurrence;
        series.EditExtras().sinceYear = since;
        const COleDateTime next = series.GetOccurrence(Clock::Now());
        const int reached = series.GetAgeOn(next);
        // An age below 1 leaves the label empty.
        if (reached >= 1) {
            age = UiStrings::Format(IDS_SINCE_AGE, QString::number(reached),
                                    UiStrings::FormatDateTime(next, UiStrings::Load(IDS_SINCE_AGE_DAY_FORMAT)));
        }
    }
    m_sinceAgeLabel->setText(age);
}

void CEventDlg::RefreshRecurrenceState() {
    const bool recurring = m_recurrence.HasPattern();
    // With a pattern, the start and the length belong to the series and are changed in the
    // recurrence dialog, so their fields only display them.
    m_startField->setEnabled(!recurring);
    m_durationField->setEnabled(!recurring);
    if (recurring) {
        // Sets the field and not m_start itself; a later PullFields carries the value over to the
        // member.
        m_startField->SetValue(m_recurrence.GetStart());
        // The series' duration is the one the recurrence dialog shows and changes.
        m_duration = m_recurrence.GetDuration();
        m_durationField->SetValue(m_duration);
        m_recurrenceText = QString::fromStdString(m_recurrence.GetDescription());
    } else {
        m_recurrenceText.clear();
    }
    m_recurrenceLabel->setText(m_recurrenceText);
    m_lastDayField->setEnabled(!recurring);
    // Called after the start field and m_duration have the values of the series, because the last
    // day is derived from both.
    if (m_allDay) ShowLastDay();
    RefreshSinceYear();
}

void CEventDlg::UpdateTitleAndIcons() {
    CEventType type;  // "Undefined", icon 0, for an id the list does not have
    GetEventTypeList().Lookup(m_typeId, type);
    QIcon icons;
    icons.addPixmap(TypeIconSmall(type.GetIcon()).pixmap(16, 16));
    icons.addPixmap(TypeIconLarge(type.GetIcon()).pixmap(32, 32));
    setWindowIcon(icons);
    setWindowTitle(UiStrings::Load(m_isNew ? IDS_NEW : IDS_MODIFY) + QLatin1Char(' ') +
                   QString::fromStdString(type.GetName()));
}

void CEventDlg::OnTypeButton() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TypeMenu"));
    TypeMenu::Fill(&menu);
    // Opens at the button's lower left corner and waits; null means that the menu was closed
    // without a choice.
    const QAction* chosen = menu.exec(m_typeButton->mapToGlobal(QPoint(0, m_typeButton->height())));
    if (chosen != nullptr) OnTypeCommand(chosen->data().toInt());
}

void CEventDlg::OnTypeCommand(int command) {
    // The type commands form one run with both ends included, and the distance from the first one
    // is the type's position in the list: the first command gives position 0.
    if (command >= TypeMenu::kFirstTypeCommand && command <= TypeMenu::kLastTypeCommand) {
        ApplyTypeAt(command - TypeMenu::kFirstTypeCommand);
    } else if (command == TypeMenu::kCustomizeCommand) {
        m_services.Run(IAppServices::Command::eventTypes);
    }
}

void CEventDlg::ApplyTypeAt(int position) {
    CEventTypeList& types = GetEventTypeList();
    CEventType type;
    // The type is copied under the lock and used after it is released, so the lock is not held
    // while the fields are updated.
    types.Lock();
    // The position comes from a menu that was filled earlier, so it is checked against the list as
    // it is now; if it no longer fits, nothing changes.
    const bool found = position >= 0 && static_cast<size_t>(position) < types.GetCount();
    if (found) type = types.GetAt(position);
    types.Unlock();
    if (!found) return;

    // Saves the typed name, note and other entries in the members, so that the PushFields below
    // changes only what the type sets.
    PullFields();
    // A type that does not use a start leaves the event's own start alone.
    if (type.GetUseStart() != 0) m_start = OnWholeMinute(type.GetStart());
    m_duration = type.GetDuration();
    m_remindBefore = type.GetRemindBefore();
    m_sound = QString::fromStdString(type.GetSound());
    m_typeId = type.GetId();
    PushFields();
    UpdateTitleAndIcons();
    // A new event starts as its type presets it; a change of an event's type leaves its repeat
    // and its days alone.
    if (m_isNew) ApplyPreset(type.GetPreset());
}

void CEventDlg::ApplyPreset(const CTypePreset& preset) {
    // Comes first, so that the series built below starts at midnight and lasts whole days if the
    // type is all day.
    if (preset.allDay) OnAllDay(true);
    // A repeat outside kDaily to kYearly adds no series, and a pattern that the event already has
    // is not replaced.
    if (preset.repeat < kDaily || preset.repeat > kYearly || m_recurrence.HasPattern()) return;
    PullFields();
    CQvEvent series;
    series.SetStart(m_start);
    series.SetDuration(m_duration);
    // Lets the event class build the pattern on a temporary event with the editor's start and
    // duration. The all-day part is passed as false because OnAllDay has already dealt with it.
    series.TakeTypePreset(CTypePreset{preset.repeat, false});
    m_recurrence = series.GetRecurrence();
    RefreshRecurrenceState();
}

void CEventDlg::OnTimeMenu() {
    if (TimeOfDayMenu::Run(m_timeButton, m_startField)) m_start = m_startField->GetValue();
}

void CEventDlg::OnSetRecurrence() {
    // Remembers that the pattern set next is provisional, so that it can be taken away again if
    // the dialog is cancelled.
    const bool added = !m_recurrence.HasPattern();
    // A pattern-less event opens the dialog on its Daily page.
    if (added) m_recurrence.SetPatternKind(kDaily);
    m_start = m_startField->GetValue();
    m_recurrence.SetStart(m_start);
    // The dialog shows and changes the duration the editor shows.
    if (!m_allDay) m_duration = m_durationField->GetValue();
    // For an all-day event m_duration is used as it is: OnLastDayChanged updates the member but
    // not the hidden duration field, whose value may be out of date.
    m_recurrence.SetDuration(m_duration);

    CRecurrenceDlg dialog(m_services, this);
    dialog.Load(m_recurrence, added ? CRecurrenceDlg::PatternSource::New : CRecurrenceDlg::PatternSource::Stored);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.Store(m_recurrence);
        if (m_allDay) {
            // The series of an all-day event starts at midnight and lasts whole days.
            m_recurrence.SetStart(m_recurrence.GetStart().DateOnly());
            // A series confirmed with 36 hours, 129600 seconds, lasts two days, 172800 seconds.
            m_recurrence.SetDuration(WholeDays(m_recurrence.GetDuration()) * kDay);
        }
        // Also when the recurrence was removed: the duration was confirmed with it.
        m_duration = m_recurrence.GetDuration();
        m_durationField->SetValue(m_duration);
        // Serves both outcomes: with a pattern it disables the fields and shows the description,
        // and after a removal it enables them and clears the text.
        RefreshRecurrenceState();
    } else if (added) {
        // Without this, cancelling would leave the event with the daily pattern that was set only
        // to open the dialog.
        m_recurrence.RemovePattern();
    }
}

void CEventDlg::OnSetSound() {
    // PushFields rewrites the other fields as well as the sound, so their current contents must be
    // in the members first.
    PullFields();
    if (CSoundDlg::Pick(this, m_sound)) PushFields();
}

void CEventDlg::accept() {
    PullFields();
    // Checked after PullFields, which has just put the field's text into m_name.
    if (m_name.isEmpty()) {
        m_services.ShowId(IDS_NAME_EMPTY, this, QMessageBox::Ok, QMessageBox::Warning);
        m_nameEdit->setFocus(Qt::OtherFocusReason);
        // QDialog::accept() is not reached, so the dialog stays open with everything the user
        // entered.
        return;
    }
    // An all-day event is past once its last day is.
    const COleDateTime end = m_allDay ? m_start + COleDateTimeSpan::FromSeconds(m_duration) : m_start;
    // For an all-day event, end is the midnight after its last day: one for the 10th alone ends on
    // the 11th at 00:00 and so is not past at any time on the 10th. The question stands last in
    // the condition, so it appears only for a past event without a recurrence, and any answer but
    // Yes returns to the editor.
    if ((m_allDay ? end <= Clock::Now() : m_start < Clock::Now()) && !m_recurrence.HasPattern() &&
        m_services.ShowId(IDS_PAST_QUESTION, this, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) !=
            QMessageBox::Yes) {
        return;
    }
    // Ends exec() with Accepted, upon which EditEvent stores the members pulled above.
    QDialog::accept();
}
