/*
 * Carries out the requests that windows make of the program: it finds or makes the calendar
 * window, shows boxes, saves events, and runs the dialogs handed in as functions. The calendar and
 * the clock are held by QPointer, so either reads as null once it is deleted elsewhere. Each
 * handed-in function may be empty and is tested before its call. Run() sends a command to one of
 * the private handlers, and the two that run dialogs tell the calendar to refresh afterwards.
 */
#include "ProgramServices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "Clock.h"
#include "ClockWnd.h"
#include "EventList.h"
#include "Folders.h"
#include "MessageBoxes.h"
#include "TypeIcons.h"
#include "UiStrings.h"

CProgramServices::CProgramServices(Windows windows) : m_windows(std::move(windows)) {}

CProgramServices::~CProgramServices() = default;

QWidget* CProgramServices::CalendarWindow() const {
    // A closed calendar window is hidden until its deletion, which comes later: from its closing
    // on it counts as gone, so that nothing reopens or posts to a window on its way out.
    return m_calendar && !m_calendar->isHidden() ? m_calendar.data() : nullptr;
}

void CProgramServices::OpenCalendarWindow() {
    // A window that is closing counts as none, so a new one is made and m_calendar moves on to it
    // while the old one awaits its deletion.
    QWidget* calendar = CalendarWindow();
    if (calendar != nullptr) {
        // show() alone would leave a minimized window minimized.
        if (calendar->isMinimized()) calendar->showNormal();
    } else {
        if (!m_windows.makeCalendarWindow) return;
        calendar = m_windows.makeCalendarWindow(*this);
        if (calendar == nullptr) return;
        m_calendar = calendar;
    }
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
}

QWidget* CProgramServices::ClockWindow() const { return m_clock.data(); }

void CProgramServices::SetClock(CClockWnd* clock) { m_clock = clock; }

bool CProgramServices::SaveEvents() {
    const bool saved = GetEventList().SaveFile();
    if (saved && m_afterSave) m_afterSave();
    return saved;
}

// Only an open calendar window is told; without one the change is dropped.
void CProgramServices::TellViews(AppMessage change, uint32_t eventId) {
    if (QWidget* calendar = CalendarWindow()) PostAppMessage(calendar, change, eventId);
}

int CProgramServices::ShowBox(Box box, const QString& text, QWidget* owner, QMessageBox::StandardButtons buttons,
                              QMessageBox::Icon icon) {
    return MessageBoxes::Show(box, text, owner, buttons, icon);
}

// Made on first use. The reference holds until ForgetSettings() destroys the object, so a caller
// must not keep it beyond that.
CAppSettings& CProgramServices::Settings() {
    if (!m_settings) m_settings = std::make_unique<CAppSettings>();
    return *m_settings;
}

void CProgramServices::ForgetSettings() { m_settings.reset(); }

bool CProgramServices::EditEvent(QWidget* owner, CQvEvent& event, bool isNew) {
    return m_windows.editEvent && m_windows.editEvent(*this, owner, event, isNew);
}

void CProgramServices::Run(Command command) {
    switch (command) {
        case Command::options:
            RunOptions();
            break;
        case Command::eventTypes:
            RunEventTypes();
            break;
        case Command::help:
            ShowHelp();
            break;
        case Command::about:
            ShowAbout();
            break;
    }
}

void CProgramServices::RunOptions() {
    OpenCalendarWindow();
    if (!m_windows.runOptions) return;
    // The owner is looked up after the opening above and is still null when no window could be
    // made.
    const bool confirmed = m_windows.runOptions(*this, CalendarWindow());
    if (confirmed && m_clock) {
        m_clock->ApplyShowClock();
        m_clock->Refit(Clock::Now());
    }
    // Sent after a cancelled dialog too; the confirmation decides only whether the clock is
    // updated.
    TellViews(AppMessage::Refresh);
}

// Unlike the options, this opens no calendar window first, so the dialog may run without an owner.
void CProgramServices::RunEventTypes() {
    if (!m_windows.runEventTypes) return;
    m_windows.runEventTypes(*this, CalendarWindow());
    TellViews(AppMessage::Refresh);
}

void CProgramServices::ShowHelp() {
    const QString help = Folders::HelpFile();
    if (!QFileInfo::exists(help)) {
        Warning(IDS_HELP_MISSING);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void CProgramServices::ShowAbout() {
    // Lives on the stack: the child widgets parented to it are deleted with it once exec() has
    // returned.
    QDialog about;
    about.setObjectName(QStringLiteral("AboutDlg"));
    about.setWindowTitle(UiStrings::Load(IDS_ABOUT_TITLE));
    auto* layout = new QVBoxLayout(&about);
    auto* icon = new QLabel(&about);
    icon->setPixmap(AppIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(UiStrings::Format(IDS_ABOUT_TEXT, QStringLiteral(ORLENTA_VERSION)), &about);
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    // Must come before exec(), which returns only when the box is closed.
    MessageBoxes::KeepInFront(&about);
    about.exec();
}
