#include "CalendarPopup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "MonthCalendar.h"

CCalendarPopup::CCalendarPopup(QWidget* parent) : CPopupDlg(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("CalendarPopup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_calendar = new CMonthCalendar(this);
    layout->addWidget(m_calendar);
    setFocusProxy(m_calendar);
    resize(DesignSize().expandedTo(m_calendar->sizeHint()));

    // The calendar grid takes Enter for itself, so it is caught on its way there; a double click
    // on a day is only a pick and leaves the popup open.
    if (auto* grid = m_calendar->findChild<QAbstractItemView*>()) grid->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &CCalendarPopup::OnFocusChanged);
}

CCalendarPopup::~CCalendarPopup() {
    // The base destructor moves the focus away and would call back into a half-destroyed object.
    disconnect(qApp, nullptr, this, nullptr);
}

QSize CCalendarPopup::DesignSize() {
    // Dialog units of the 8-point dialog font: 1.5 pixels across, 1.625 pixels down.
    return QSize(132 * 3 / 2, 119 * 13 / 8);
}

CCalendarPopup* CCalendarPopup::ShowAt(const QPoint& topLeft) {
    auto* popup = new CCalendarPopup(nullptr);
    popup->move(topLeft);
    popup->show();
    popup->raise();
    popup->activateWindow();
    popup->m_calendar->setFocus(Qt::PopupFocusReason);
    return popup;
}

bool CCalendarPopup::Contains(const QWidget* widget) const {
    // Across window borders too: the calendar's month menu is a window of its own.
    for (; widget; widget = widget->parentWidget())
        if (widget == this) return true;
    return false;
}

void CCalendarPopup::PostCancel() {
    if (m_cancelPosted) return;
    m_cancelPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { reject(); }, Qt::QueuedConnection);
}

void CCalendarPopup::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move of the focus to another of our windows counts; a null "now" is the
    // application losing focus, which arrives as deactivation.
    if (isVisible() && old && now && Contains(old) && !Contains(now)) PostCancel();
}

bool CCalendarPopup::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            m_wasActive = true;
            break;
        case QEvent::WindowDeactivate:
            // Some window systems deactivate a popup before it ever became active; ignore that.
            if (m_wasActive && isVisible()) PostCancel();
            break;
        default:
            break;
    }
    return CPopupDlg::event(event);
}

namespace {
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

bool CCalendarPopup::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnter(event)) {
        accept();
        return true;
    }
    return CPopupDlg::eventFilter(watched, event);
}

void CCalendarPopup::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        accept();
        return;
    }
    CPopupDlg::keyPressEvent(event);
}
