#include "ClockWnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTimerEvent>
#include <QWidgetAction>
#include <QWindow>
#include <cmath>

#include "AppMessages.h"
#include "AppSettings.h"
#include "CalendarPopup.h"
#include "Clock.h"
#include "DesktopNotifier.h"
#include "EventList.h"
#include "EventToolTip.h"
#include "EventTypeList.h"
#include "FontConvert.h"
#include "MessageBoxes.h"
#include "MissedDlg.h"
#include "MissedLookBack.h"
#include "OrlentaApp.h"
#include "QvEvent.h"
#include "ReminderDlg.h"
#include "ScreenPlacement.h"
#include "ServerPosition.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "TrayNotice.h"
#include "TypeIcons.h"
#include "TypeMenu.h"
#include "UiStrings.h"

CClockWnd::CClockWnd(const CCheckerThread::Timing& checkerTiming)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_checker(checkerTiming) {
    setObjectName(QStringLiteral("KVClock"));
    setWindowTitle(QStringLiteral("Clock"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 100, 40);
    editEvent = [](CQvEvent&) { return false; };
    m_toolTip = new CEventToolTip(this);
}

CClockWnd::~CClockWnd() { Destroy(); }

void CClockWnd::Create() {
    if (m_created) return;
    m_created = true;

    m_refreshTimer.start(1000, this);

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(AppIcon(), this);
        m_tray->setObjectName(QStringLiteral("TrayIcon"));
        m_tray->setToolTip(UiStrings::Load(IDS_PRODUCT));
        m_trayMenu = new QMenu(this);
        // Filled on each opening, so it lists the types as they are now.
        FillMenu(m_trayMenu);
        connect(m_trayMenu, &QMenu::aboutToShow, this, [this] {
            m_toolTip->Cancel();
            FillMenu(m_trayMenu);
        });
        m_tray->setContextMenu(m_trayMenu);
        connect(m_tray, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { OnTrayActivated(reason); });
        m_tray->show();
    }

    const COleDateTime now = Clock::Now();
    m_clockText = UiStrings::FormatDateTime(now, UiStrings::Load(IDS_CLOCK_FIRST_FORMAT));

    const CSettingsStore ini;
    auto stored = [&ini](const char* key) {
        const QString name = QString::fromLatin1(key);
        return ini.GetInt(CSettingsStore::Settings(), name, WindowSettingDefault(name));
    };
    const int left = stored("ClockLeft");
    const int right = stored("ClockRight");
    const int top = stored("ClockTop");
    const int bottom = stored("ClockBottom");
    int x = left;
    if (left == 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        x = screen ? screen->geometry().width() / 2 : 0;
    }
    move(x, top);
    resize(std::max(right - left, 1), std::max(bottom - top, 1));

    Refit(now);
    // A position from another screen layout or a hand-edited file must not leave the clock, the
    // only way in on a desktop without a tray, out of sight for the rest of the run.
    move(ScreenPlacement::EnsureOnScreen(geometry()).topLeft());
    update();
    SetClockWindow(this);
    // Where it was put is saved at exit and places the coming-events popup: Qt must not hold
    // another place for it than the X server.
    ServerPosition::KeepInStep(this);

    // Without a tray icon the clock is the only way in, so it shows whatever the setting says.
    if (GetAppSettings().GetShowClock() || m_tray == nullptr) show();
    if (NoTrayNoticeDue(m_tray != nullptr)) MessageBoxes::Notice(IDS_NO_TRAY_NOTICE);

    if (m_checker.Start(this)) m_checker.Resume();

    // What repeating events reminded while the program was not running.
    ShowMissed(MissedReminders::LookBackStart(GetAppSettings().GetLastSeen(), now), now);
}

void CClockWnd::ShowMissed(const COleDateTime& since, const COleDateTime& now) {
    const CUnseenSpan span{since, now};
    std::vector<CUnseenSpan> spans = MissedReminders::Uncovered(m_lookedAt, span);
    if (spans.empty()) {
        KeepLastSeen(now, true);
        return;
    }
    m_lookedAt.push_back(span);
    m_lookBacks.push_back(std::make_unique<CMissedLookBack>(
        GetEventList(), std::move(spans),
        [this](CMissedLookBack& lookBack, std::vector<CMissedReminder> missed) {
            OnMissedFound(lookBack, std::move(missed));
        }));
}

void CClockWnd::OnMissedFound(CMissedLookBack& lookBack, std::vector<CMissedReminder> missed) {
    for (auto it = m_lookBacks.begin(); it != m_lookBacks.end(); ++it) {
        if (it->get() != &lookBack) continue;
        // Its thread is ending; it goes once this call, which it delivered, has returned.
        it->release()->deleteLater();
        m_lookBacks.erase(it);
        break;
    }
    CMissedDlg::ShowMissed(missed);
    // Saved at once: what was listed is never listed again, even after a crash.
    KeepLastSeen(Clock::Now(), true);
}

COleDateTime CClockWnd::SeenUntil(const COleDateTime& now) const {
    COleDateTime seen = now;
    for (const auto& lookBack : m_lookBacks) {
        for (const CUnseenSpan& span : lookBack->Spans()) {
            if (span.since < seen) seen = span.since;
        }
    }
    return seen;
}

void CClockWnd::KeepLastSeen(const COleDateTime& now, bool save) {
    CAppSettings& settings = GetAppSettings();
    settings.SetLastSeen(SeenUntil(now));
    // Until the look back has listed what it found, the stored moment must stay before it.
    if (IsLookingBack()) return;
    const bool due = !m_lastSeenSaved.IsValid() ||
                     std::fabs((now.m_dt - m_lastSeenSaved.m_dt) * 86400.0) >= kLastSeenSaveSeconds;
    if (!save && !due) return;
    settings.SaveLastSeen();
    m_lastSeenSaved = now;
}

void CClockWnd::OnTimeJump(const COleDateTime& before, const COleDateTime& after) {
    // Asleep or set forward: what reminded in between went unseen. Set back: nothing did.
    ShowMissed(MissedReminders::LookBackStart(before, after), after);
}

void CClockWnd::Destroy() {
    if (!m_created || m_destroyed) return;
    m_destroyed = true;
    m_refreshTimer.stop();
    m_clickTimer.stop();
    m_checker.Stop();
    m_checker.Wait();
    // The exit sequence saves it with the settings. A look back still counting ends unlisted,
    // so the next start looks back from where it began.
    GetAppSettings().SetLastSeen(SeenUntil(Clock::Now()));
    m_lookBacks.clear();
    if (QWidget* calendar = GetCalendarWindow()) calendar->close();
    SetClockWindow(nullptr);
    const QRect r = geometry();
    SetWindowSettings({{QStringLiteral("ClockLeft"), r.left()},
                       {QStringLiteral("ClockRight"), r.left() + r.width()},
                       {QStringLiteral("ClockTop"), r.top()},
                       {QStringLiteral("ClockBottom"), r.top() + r.height()}});
    if (m_tray != nullptr) {
        m_tray->hide();
        delete m_tray;
        m_tray = nullptr;
    }
    hide();
}

void CClockWnd::Refit(const COleDateTime& now) {
    CAppSettings& settings = GetAppSettings();
    m_textColour = FontConvert::ToQColor(settings.GetClockText());
    m_background = FontConvert::ToQColor(settings.GetClockBk());
    LOGFONT lf;
    settings.GetFont(lf);
    m_font = FontConvert::ToQFont(lf);

    m_clockText = UiStrings::FormatDateTime(now, QString::fromStdString(settings.GetPattern()));
    const QFontMetrics metrics(m_font);
    const int textWidth = m_clockText.isEmpty() ? 0 : metrics.horizontalAdvance(m_clockText);
    const int textHeight = m_clockText.isEmpty() ? 0 : metrics.height();
    const QSize fitted(textWidth + 2 * kMargin, textHeight + 2 * kMargin);
    if (size() != fitted) resize(fitted);
    update();
}

void CClockWnd::Tick(const COleDateTime& now) {
    Refit(now);
    KeepLastSeen(now, false);
    const CAppSettings& settings = GetAppSettings();
    // Only a tick on second 0 chimes: a late tick skips the chime rather than ringing late.
    if (now.GetSecond() != 0) return;
    if (now.GetMinute() == 0 && settings.IsSharpChime()) {
        PlaySoundFile(settings.GetSharpSound());
    } else if (now.GetMinute() == 30 && settings.IsHalfChime()) {
        PlaySoundFile(settings.GetHalfSound());
    }
}

void CClockWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_refreshTimer.timerId()) {
        Tick(Clock::Now());
    } else if (event->timerId() == m_clickTimer.timerId()) {
        m_clickTimer.stop();
        // Still held: whether this is a click or a drag is known only at the release or the
        // first move past the drag distance.
        if (m_pressed) m_clickTimedOut = true;
        else if (!m_doubleClicked) OpenCalendarPopup();
    } else {
        QWidget::timerEvent(event);
    }
}

void CClockWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setFont(m_font);
    painter.setPen(m_textColour);
    const QRect textRect = rect().adjusted(0, kMargin, -kMargin, -kMargin);
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_clockText);
}

void CClockWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_clickTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10, this);
    m_doubleClicked = false;
    m_pressed = true;
    m_dragStarted = false;
    m_followMouse = false;
    m_clickTimedOut = false;
    m_pressPos = event->globalPosition().toPoint();
    m_dragOffset = m_pressPos - frameGeometry().topLeft();
}

void CClockWnd::StartDrag() {
    m_dragStarted = true;
    m_clickTimer.stop();
    m_clickTimedOut = false;
    // The body of the clock drags the window: through the window manager where it offers that,
    // else by following the mouse.
    m_followMouse = !(windowHandle() && windowHandle()->startSystemMove());
}

void CClockWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragStarted && (global - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        StartDrag();
    }
    if (m_followMouse) move(global - m_dragOffset);
}

void CClockWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        m_followMouse = false;
        if (m_clickTimedOut && !m_dragStarted && !m_doubleClicked) OpenCalendarPopup();
        m_clickTimedOut = false;
    }
    if (event->button() == Qt::RightButton) ShowMenuAt(event->globalPosition().toPoint());
}

void CClockWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_doubleClicked = true;
    m_pressed = false;
    m_clickTimer.stop();
    OpenCalendarWindow();
}

void CClockWnd::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens on the button's release (mouseReleaseEvent); the keyboard's menu key
    // comes here.
    if (event->reason() == QContextMenuEvent::Keyboard) ShowMenuAt(mapToGlobal(QPoint(0, height())));
}

QMenu* CClockWnd::BuildMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    FillMenu(menu);
    return menu;
}

void CClockWnd::FillMenu(QMenu* menu) {
    // Submenus and title widgets of an earlier filling are children of the menu: drop them too.
    menu->clear();
    for (QObject* child : menu->children()) {
        if (qobject_cast<QMenu*>(child) || qobject_cast<QAction*>(child)) child->deleteLater();
    }
    menu->setObjectName(QStringLiteral("ClockMenu"));

    // The menu's title band.
    auto* title = new QLabel(UiStrings::Load(IDS_PRODUCT), menu);
    title->setObjectName(QStringLiteral("MenuTitle"));
    // Where the named face is missing, fontconfig would stand in a script face of its kind; the
    // style hint asks for a plain sans-serif instead.
    QFont titleFont;
    titleFont.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Arial")});
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral(
        "QLabel { color: white; padding: 3px 8px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #1c3f7a, stop:1 #6a8fcf); }"));
    auto* titleAction = new QWidgetAction(menu);
    titleAction->setDefaultWidget(title);
    titleAction->setEnabled(false);
    menu->addAction(titleAction);

    auto add = [this, menu](StringId textId, int command, const char* icon, int ownIcon) {
        QAction* action = menu->addAction(ThemedMenuIcon(icon, ownIcon), UiStrings::Load(textId));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    QAction* restore = add(IDS_CLOCK_RESTORE, kCmdRestore, "view-restore", kMenuRestore);
    menu->setDefaultAction(restore);  // drawn bold
    if (OpenPopups().size() >= 2) {
        QAction* acceptAll = menu->addAction(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")),
                                             UiStrings::Load(IDS_ACCEPT_ALL));
        acceptAll->setObjectName(QStringLiteral("AcceptAll"));
        acceptAll->setData(int(kCmdAcceptAll));
        connect(acceptAll, &QAction::triggered, this, [this] { OnCommand(kCmdAcceptAll); });
    }

    QMenu* newEvent =
        menu->addMenu(ThemedMenuIcon("document-new", kMenuNewEvent), UiStrings::Load(IDS_CLOCK_NEW_EVENT));
    newEvent->setObjectName(QStringLiteral("NewEventMenu"));
    TypeMenu::Fill(newEvent);
    for (QAction* action : newEvent->actions()) {
        if (action->isSeparator()) continue;
        const int command = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }

    add(IDS_CLOCK_OPTION, kCmdOption, "preferences-system", kMenuOption);
    add(IDS_CLOCK_HELP, kCmdHelp, "help-contents", kMenuHelp);
    add(IDS_ITEM_ABOUT, kCmdAbout, "help-about", kMenuAbout);
    menu->addSeparator();
    add(IDS_CLOCK_EXIT, kCmdExit, "application-exit", kMenuExit);
}

void CClockWnd::ShowMenuAt(const QPoint& globalPos) {
    m_toolTip->Cancel();
    QMenu* menu = BuildMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    activateWindow();
    menu->popup(globalPos);
}

void CClockWnd::OnCommand(int command) {
    COrlentaApp* app = GetApp();
    if (command >= TypeMenu::kFirstTypeCommand && command <= TypeMenu::kLastTypeCommand) {
        NewEventOfType(command - TypeMenu::kFirstTypeCommand);
        return;
    }
    switch (command) {
    case kCmdRestore:
        OpenCalendarWindow();
        break;
    case TypeMenu::kCustomizeCommand:
        if (app) app->OpenTypeListDialog();
        break;
    case kCmdOption:
        m_toolTip->Cancel();
        if (app) app->OpenOptions();
        break;
    case kCmdHelp:
        if (app) app->ShowHelp();
        break;
    case kCmdAbout:
        if (app) app->ShowAbout();
        break;
    case kCmdExit:
        ConfirmExit();
        break;
    case kCmdAcceptAll:
        AcceptAll();
        break;
    case kCmdPrint:
        if (QWidget* calendar = GetCalendarWindow()) calendar->update();
        break;
    default:
        break;
    }
}

void CClockWnd::ConfirmExit() {
    if (MessageBoxes::ShowId(IDS_EXIT_QUESTION, nullptr, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Question) == QMessageBox::Yes) {
        emit exitRequested();
    }
}

void CClockWnd::NewEventOfType(int position) {
    CEventTypeList& types = GetEventTypeList();
    if (position < 0 || static_cast<size_t>(position) >= types.GetCount()) return;
    const CEventType type = types.GetAt(position);
    CQvEvent event;
    event.SetName(type.GetName());
    event.ApplyType(type.GetId());
    if (!editEvent || !editEvent(event)) return;
    CEventList& events = GetEventList();
    if (!events.Add(event)) return;
    events.SaveFile();
    PostAppMessage(GetCalendarWindow(), AppMessage::Refresh, 1);
}

void CClockWnd::OnTrayActivated(int reason) {
    if (reason != QSystemTrayIcon::DoubleClick) return;
    if (GetAppSettings().GetShowClock()) {
        show();
        showNormal();
        raise();
        activateWindow();
    }
    OpenCalendarWindow();
}

void CClockWnd::OpenCalendarWindow() {
    // The coming-events popup stays above every window: it would cover the calendar window.
    m_toolTip->Cancel();
    if (COrlentaApp* app = GetApp()) app->OpenCalendarWindow();
}

void CClockWnd::customEvent(QEvent* event) {
    AppMessage message;
    if (IsAppMessage(event, &message) && message == AppMessage::EventPop) {
        OpenEventPopup(static_cast<uint32_t>(static_cast<CAppMessageEvent*>(event)->WParam()));
        return;
    }
    if (event->type() == CTimeJumpEvent::EventType()) {
        const auto* jump = static_cast<CTimeJumpEvent*>(event);
        OnTimeJump(jump->Before(), jump->After());
        return;
    }
    QWidget::customEvent(event);
}

void CClockWnd::OpenEventPopup(uint32_t eventId) {
    CQvEvent event;
    if (!GetEventList().Lookup(eventId, event)) return;
    auto* popup = new CReminderDlg(eventId, event.GetTypeId(), event.GetName(), event.GetNote(),
                                   event.GetSound());
    // Many due at once: each one a little lower and to the right of the last still open, so
    // that every one of them shows and can be reached.
    const std::vector<CReminderDlg*> open = OpenPopups();
    if (!open.empty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        popup->PlaceAt(CReminderDlg::NextPlace(area, popup->FinalRect().size(), open.back()->FinalPlace()));
    }
    m_popups.emplace_back(popup);
    popup->Create();
    if (GetAppSettings().IsDesktopNotifyOn()) GetDesktopNotifier().Notify(popup);
}

std::vector<CReminderDlg*> CClockWnd::OpenPopups() {
    std::vector<CReminderDlg*> open;
    std::vector<QPointer<CReminderDlg>> kept;
    for (const QPointer<CReminderDlg>& popup : m_popups) {
        if (!popup || popup->IsAnswered()) continue;
        kept.push_back(popup);
        open.push_back(popup.data());
    }
    m_popups.swap(kept);
    return open;
}

void CClockWnd::AcceptAll() {
    for (CReminderDlg* popup : OpenPopups()) popup->OnAccept();
}

void CClockWnd::OpenCalendarPopup() {
    CCalendarPopup::ShowAt(mapToGlobal(QPoint(0, height())));
}
