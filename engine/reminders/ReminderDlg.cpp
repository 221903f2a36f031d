/*
 * Shows one reminder as a popup that grows from a point to its full size, and writes the user's
 * answer back to the event list. The constructor only lays out the controls; Create fills them
 * from the event and its type, shows the window and starts the growth timer, so the choice of
 * reminder and any PlaceAt must come before it. Snooze, accept and delete each look the event up
 * afresh, store the change, save and tell the views. All three end in Answered(), even when the
 * event no longer exists.
 */
#include "ReminderDlg.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimerEvent>
#include <QWindowStateChangeEvent>
#include <cmath>

#include "AppServices.h"
#include "AppSettings.h"
#include "DurationEdit.h"
#include "Clock.h"
#include "EventList.h"
#include "EventReminders.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "FontConvert.h"
#include "QvEvent.h"
#include "SoundPlayer.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

// The dialog template's units: its font's average character is 6 x 13 pixels.
QRect Dlu(int x, int y, int w, int h) {
    // A horizontal unit is a quarter of the character width and a vertical one an eighth of its
    // height: 6 / 4 = 1.5 and 13 / 8 = 1.625. The client area of 276 x 110 units thus becomes 414
    // x 179 pixels, 178.75 being rounded up.
    auto px = [](int v) { return static_cast<int>(std::lround(v * 1.5)); };
    auto py = [](int v) { return static_cast<int>(std::lround(v * 1.625)); };
    return QRect(px(x), py(y), px(w), py(h));
}

QFrame* EtchedLine(QWidget* parent, const QRect& rect) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Only the position and width of rect are used; the height is always 2 pixels, enough for the
    // sunken line.
    line->setGeometry(rect.x(), rect.y(), rect.width(), 2);
    return line;
}

// "1 d 2 h 15 min": which lead of several rang.
QString LeadText(int32_t seconds) {
    QStringList parts;
    // Each remainder drops the larger units: 94500 seconds are 1 day, then 8100 / 3600 = 2 hours,
    // then 900 / 60 = 15 minutes. Leftover seconds are cut.
    const int32_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
    if (days != 0) parts << UiStrings::Load(IDS_LEAD_DAYS).arg(days);
    if (hours != 0) parts << UiStrings::Load(IDS_LEAD_HOURS).arg(hours);
    // A lead under a minute still yields "0" minutes rather than an empty text.
    if (minutes != 0 || parts.isEmpty()) parts << UiStrings::Load(IDS_LEAD_MINUTES).arg(minutes);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

CReminderDlg::CReminderDlg(IAppServices& services, uint32_t eventId, uint32_t typeId, const std::string& name,
                           const std::string& note, const std::string& sound)
    : CPopupDlg(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint),
      m_services(services),
      m_name(QString::fromStdString(name)),
      m_note(QString::fromStdString(note)),
      m_eventId(eventId),
      m_typeId(typeId),
      m_sound(QString::fromStdString(sound)) {
    setObjectName(QStringLiteral("ReminderDlg"));
    setWindowTitle(QStringLiteral("Event"));
    BuildControls();
}

void CReminderDlg::BuildControls() {
    const QRect client = Dlu(0, 0, 276, 110);
    setFixedSize(client.size());
    // Remembers the designed size, since Create shrinks the window to a point and every later
    // placement is computed from this rectangle.
    m_finalRect = QRect(QPoint(0, 0), client.size());

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Icon"));
    m_icon->setGeometry(Dlu(7, 7, 21, 20));
    m_timeLabel = new QLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("TimeLine"));
    m_timeLabel->setGeometry(Dlu(38, 7, 231, 9));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("Name"));
    m_nameLabel->setGeometry(Dlu(38, 20, 231, 16));
    EtchedLine(this, Dlu(7, 41, 262, 1));
    // By default a QLabel guesses whether its text is rich text; a name that looks like HTML must
    // appear as it was typed.
    m_nameLabel->setTextFormat(Qt::PlainText);
    // A note of any length stays readable: it scrolls, on the dialog's own background.
    m_noteView = new QPlainTextEdit(this);
    m_noteView->setObjectName(QStringLiteral("Note"));
    m_noteView->setGeometry(Dlu(38, 45, 231, 34));
    m_noteView->setReadOnly(true);
    m_noteView->setFrameShape(QFrame::NoFrame);
    m_noteView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_noteView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_noteView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The note can be clicked to select and copy text but stays out of the Tab order.
    m_noteView->setFocusPolicy(Qt::ClickFocus);
    m_noteView->document()->setDocumentMargin(0);
    QPalette notePalette = m_noteView->palette();
    // A text edit paints its background with Base, so Base takes the window's colour to blend in
    // with the dialog.
    notePalette.setColor(QPalette::Base, notePalette.color(QPalette::Window));
    notePalette.setColor(QPalette::Text, notePalette.color(QPalette::WindowText));
    m_noteView->setPalette(notePalette);
    EtchedLine(this, Dlu(7, 85, 262, 1));

    m_snoozeButton = new QPushButton(UiStrings::Load(IDS_REMINDER_SNOOZE), this);
    m_snoozeButton->setObjectName(QStringLiteral("Snooze"));
    m_snoozeButton->setGeometry(Dlu(7, 90, 50, 14));
    m_snoozeField = new CDurationEdit(this);
    m_snoozeField->setObjectName(QStringLiteral("SnoozeInterval"));
    m_snoozeField->setGeometry(Dlu(60, 90, 88, 14));
    m_deleteButton = new QPushButton(UiStrings::Load(IDS_REMINDER_DELETE), this);
    m_deleteButton->setObjectName(QStringLiteral("Delete"));
    m_deleteButton->setGeometry(Dlu(164, 90, 50, 14));
    m_acceptButton = new QPushButton(UiStrings::Load(IDS_REMINDER_ACCEPT), this);
    m_acceptButton->setObjectName(QStringLiteral("Accept"));
    m_acceptButton->setGeometry(Dlu(219, 90, 50, 14));
    // Buttons in a dialog are auto-default, which lets Enter press one. The popup activates itself
    // while the user may be typing elsewhere, so Enter must not answer it.
    for (QPushButton* b : {m_snoozeButton, m_deleteButton, m_acceptButton}) b->setAutoDefault(false);

    connect(m_snoozeButton, &QPushButton::clicked, this, &CReminderDlg::OnSnooze);
    connect(m_acceptButton, &QPushButton::clicked, this, &CReminderDlg::OnAccept);
    connect(m_deleteButton, &QPushButton::clicked, this, &CReminderDlg::OnDelete);
}

void CReminderDlg::Create() {
    // Grow from nothing: keep the designed size as the final rectangle and start from a point.
    m_growthStep = 0;
    // Fixed at every size it passes through: a window manager offers to maximise a window whose
    // size hints leave it any room to grow, and may go on showing that button once it has none.
    setFixedSize(1, 1);
    m_growthTimer = startTimer(kGrowthPeriodMs);

    CEventType type;
    // An event whose type is gone is shown with the font, colour and icon of a default type.
    if (!GetEventTypeList().Lookup(m_typeId, type)) type = CEventType();
    LOGFONT lf;
    type.GetFont(lf);
    m_nameFont = FontConvert::ToQFont(lf);
    m_nameLabel->setFont(m_nameFont);
    m_textColor = type.GetTextColor();
    QPalette palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, FontConvert::ToQColor(m_textColor));
    m_nameLabel->setPalette(palette);

    const QIcon& large = TypeIconLarge(type.GetIcon());
    QIcon windowIcon = large;
    // The small pixmaps join the large ones in one icon, so that a title bar can take a fitting
    // size instead of a scaled-down large one.
    for (const QSize& s : TypeIconSmall(type.GetIcon()).availableSizes()) {
        windowIcon.addPixmap(TypeIconSmall(type.GetIcon()).pixmap(s));
    }
    setWindowIcon(windowIcon);
    m_icon->setPixmap(large.pixmap(32, 32));

    CQvEvent event;
    // If the event is already gone the popup still appears, with the name and note it was
    // constructed with but no occurrence worked out.
    if (GetEventList().Lookup(m_eventId, event)) {
        // Fixed once here and handed to Snooze and Accept later, so the answer concerns the
        // occurrence on display however long the popup has waited.
        m_occurrence = EventReminders::OccurrenceOf(event, m_reminder, Clock::Now());
        m_timeLine = UiStrings::Load(IDS_REMINDER_AT) +
                     UiStrings::FormatDateTime(m_occurrence, UiStrings::Load(IDS_OCCURRENCE_FORMAT));
        // Two reminders of one event may be up at once: each says which it is.
        if (EventReminders::Count(event) > 1) {
            // An m_reminder out of range falls back to index 0, the event's own reminder, so the
            // array is never read past its end.
            const int32_t lead = EventReminders::Leads(event)[static_cast<size_t>(
                m_reminder > 0 && m_reminder < EventReminders::Count(event) ? m_reminder : 0)];
            m_timeLine += lead > 0 ? UiStrings::Load(IDS_REMINDER_LEAD).arg(LeadText(lead))
                                   : UiStrings::Load(IDS_REMINDER_AT_START);
        }
    }
    setWindowTitle(QString::fromStdString(type.GetName()) + QStringLiteral(" - ") + m_name);

    m_timeLabel->setText(m_timeLine);
    ShowName();
    m_noteView->setPlainText(m_note);
    m_snoozeField->SetValue(m_snoozeSeconds);

    // Set before show(), because changing the flags of a visible window hides it.
    if (m_services.Settings().GetReminderOnTop()) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    CentreOnScreen();
    show();
    raise();
    activateWindow();
    PlaySoundFile(m_sound);
}

bool CReminderDlg::TransferData() {
    m_snoozeSeconds = m_snoozeField->GetValue();
    return true;
}

void CReminderDlg::timerEvent(QTimerEvent* event) {
    // Other timers of this object belong to the base class.
    if (event->timerId() != m_growthTimer) {
        CPopupDlg::timerEvent(event);
        return;
    }
    GrowStep();
}

void CReminderDlg::GrowStep() {
    ++m_growthStep;
    const double heightStep = m_finalRect.height() / static_cast<double>(kGrowthSteps);
    const double widthStep = m_finalRect.width() / static_cast<double>(kGrowthSteps);
    // Adding 0.5 and cutting rounds to the nearest pixel. If there were 10 steps, a width of 414
    // would grow by 41.4 each time: 1, 42, 83 and so on. The rounding errors add up, so the size
    // is capped below and set exactly after the last step.
    const int height = static_cast<int>(size().height() + heightStep + 0.5);
    const int width = static_cast<int>(size().width() + widthStep + 0.5);
    setFixedSize(std::min(width, m_finalRect.width()), std::min(height, m_finalRect.height()));
    CentreOnScreen();
    if (m_growthStep >= kGrowthSteps) {
        killTimer(m_growthTimer);
        // Zero means that no growth is running; changeEvent relies on it.
        m_growthTimer = 0;
        m_growthStep = 0;
        KeepFinalSize();
        CentreOnScreen();
    }
}

void CReminderDlg::changeEvent(QEvent* event) {
    CPopupDlg::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        // Growth ends for good when the popup is minimised. The flag remembers that the window was
        // left at a partial size.
        if (m_growthTimer != 0 && !m_minimisedWhileGrowing) {
            killTimer(m_growthTimer);
            m_growthTimer = 0;
            m_minimisedWhileGrowing = true;
        }
    } else if (m_minimisedWhileGrowing && !m_sizeRepaired) {
        // On the first restore the popup goes straight to its full size, hidden while it changes.
        // m_sizeRepaired keeps this from happening a second time.
        hide();
        KeepFinalSize();
        CentreOnScreen();
        show();
        m_minimisedWhileGrowing = false;
        m_sizeRepaired = true;
    }
}

void CReminderDlg::KeepFinalSize() {
    // A fixed size tells the window manager that there is nothing to maximise or resize.
    setFixedSize(m_finalRect.size());
}

void CReminderDlg::ShowName() {
    // Cut at a whole character with an ellipsis rather than in the middle of a letter; the whole
    // name is then in the tooltip.
    const QString shown =
        QFontMetrics(m_nameFont).elidedText(m_name, Qt::ElideRight, m_nameLabel->contentsRect().width());
    m_nameLabel->setText(shown);
    // Cleared when the name fits, so no tooltip repeats what is already readable.
    m_nameLabel->setToolTip(shown == m_name ? QString() : m_name);
}

void CReminderDlg::CentreOnScreen() {
    // Called again after every change of size: the centre stays put and the top-left corner moves,
    // so the popup grows evenly in all directions.
    if (m_placed) {
        move(m_placeCentre - QPoint(width() / 2, height() / 2));
        return;
    }
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CReminderDlg::PlaceAt(const QPoint& topLeft) {
    m_placed = true;
    // topLeft is meant for the full-grown popup, but the centre is what stays fixed during growth.
    // For (100, 100) and 414 x 179 it is (307, 189), and taking off 207 and 89 at full size leads
    // back to (100, 100).
    m_placeCentre = topLeft + QPoint(m_finalRect.width() / 2, m_finalRect.height() / 2);
}

QRect CReminderDlg::FinalPlace() const {
    // Gives the place at full size, even while the popup is still growing and its own geometry is
    // smaller.
    QPoint centre = m_placeCentre;
    if (!m_placed) {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        centre = screen ? screen->geometry().center() : QPoint();
    }
    return QRect(centre - QPoint(m_finalRect.width() / 2, m_finalRect.height() / 2), m_finalRect.size());
}

QPoint CReminderDlg::NextPlace(const QRect& area, const QSize& size, const QRect& last) {
    // With no earlier popup to step away from, the first one goes to the middle.
    if (last.isNull()) return area.center() - QPoint(size.width() / 2, size.height() / 2);
    QPoint next = last.topLeft() + QPoint(kCascadeStep, kCascadeStep);
    // QRect::bottom() is the last row inside, hence the + 1. In an area 1080 high from 0, a popup
    // 179 high may start at 901 at most; any lower and it goes back to the top edge. The two
    // directions wrap separately, so a cascade that reaches the bottom goes on from the top
    // further to the right.
    if (next.y() + size.height() > area.bottom() + 1) next.setY(area.top());
    if (next.x() + size.width() > area.right() + 1) next.setX(area.left());
    return next;
}

void CReminderDlg::OnSnooze() {
    CEventList& events = GetEventList();
    CQvEvent event;
    if (events.Lookup(m_eventId, event)) {
        // Reads the interval from the field first; without this the snooze would use the value
        // from before the user's edit.
        TransferData();
        EventReminders::Snooze(event, m_reminder, m_occurrence, m_snoozeSeconds);
        // The checker sets this flag so that a reminder pops up once; clearing it lets the same
        // reminder be reported again.
        event.ClearPopupOpen(m_reminder);
        // The changes so far are in a local copy. It has to be back in the list before saving and
        // before the views are told.
        events.Modify(m_eventId, event);
        m_services.SaveEvents();
        m_services.TellViews(AppMessage::Invalidate, m_eventId);
    }
    Answered();
}

void CReminderDlg::OnAccept() {
    CEventList& events = GetEventList();
    CQvEvent event;
    // When the event was deleted while the popup stood open there is nothing to record, and the
    // popup just closes.
    if (events.Lookup(m_eventId, event)) {
        EventReminders::Accept(event, m_reminder, m_occurrence);
        event.ClearPopupOpen(m_reminder);
        events.Modify(m_eventId, event);
        m_services.SaveEvents();
        m_services.TellViews(AppMessage::Invalidate, m_eventId);
    }
    Answered();
}

void CReminderDlg::OnDelete() {
    CEventList& events = GetEventList();
    CQvEvent event;
    if (events.Lookup(m_eventId, event)) {
        // Removal takes the whole event with all its repetitions, so a recurring one is asked
        // about first; for a one-time event || stops before the question.
        const bool remove =
            !event.IsRecurring() || m_services.Warning(IDS_DELETE_RECURRING_QUESTION, this,
                                                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        // Saved at once like the other answers: a deleted event must not come back after a
        // crash, nor be seen meanwhile by orlenta-cli.
        if (remove && events.Remove(m_eventId)) {
            m_services.SaveEvents();
            m_services.TellViews(AppMessage::EventDel, m_eventId);
        }
    }
    Answered();
}

void CReminderDlg::Answered() {
    // Set before the signal, so that whoever reacts to it finds the popup already answered and
    // does not answer it again.
    m_answered = true;
    emit answered();
    // Keeps the interval in the field as m_snoozeSeconds whichever button was pressed, read before
    // the popup closes.
    TransferData();
    ClosePopup(QDialog::Accepted);
}
