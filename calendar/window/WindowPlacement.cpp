/*
 * Moves a window's place and show state between the live widget and integer settings. Capture
 * takes the normal rectangle from its caller, because a maximised window's geometry no longer
 * tells it; CNormalRectTracker keeps that rectangle by watching the window's events. Read and
 * Apply bring a stored placement back, and for a window not yet visible Apply leaves a
 * CFrameKeeper behind to correct the position at the first paint. Both watchers belong to the
 * window and let every event through to it.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "AppSettings.h"
#include "ScreenPlacement.h"

namespace {

const QString kLeft = QStringLiteral("InfoLeft");
const QString kRight = QStringLiteral("InfoRight");
const QString kTop = QStringLiteral("InfoTop");
const QString kBottom = QStringLiteral("InfoBottom");
const QString kFlag = QStringLiteral("InfoFlag");
const QString kMaxX = QStringLiteral("InfoMaxx");
const QString kMaxY = QStringLiteral("InfoMaxy");
const QString kMinX = QStringLiteral("InfoMinx");
const QString kMinY = QStringLiteral("InfoMiny");
const QString kShow = QStringLiteral("InfoShow");
const QString kViewType = QStringLiteral("ViewType");

// What the window manager adds around the window; nothing until it has framed the window.
QMargins FrameMargins(const QWidget& window) {
    // geometry() leaves the frame out and frameGeometry() includes it: with inner top 130 and
    // outer top 100 the top margin is 30.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The window manager's frame is known only once the window is on the screen: then the frame too
// is brought onto the available area, so that the title bar stays within reach. Once.
class CFrameKeeper : public QObject {
public:
    explicit CFrameKeeper(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::Paint) return false;
        // Done before the early returns, so the first paint uses the keeper up even if nothing
        // moves. It is still running its own filter here, hence deleteLater() and not delete.
        m_window->removeEventFilter(this);
        deleteLater();
        const Qt::WindowStates special = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        if (m_window->windowState() & special) return false;
        const QMargins frame = FrameMargins(*m_window);
        if (frame.isNull()) return false;
        const QRect inner = m_window->geometry();
        const QRect placed = ScreenPlacement::EnsureOnScreen(inner, frame);
        if (placed != inner) m_window->setGeometry(placed);
        return false;
    }

private:
    QWidget* m_window;
};

}  // namespace

// QRect::right() is left + width - 1, so the exclusive edges come from the width: left 100 and
// width 800 store right 900, and NormalRect() gets 800 back.
void CWindowPlacement::SetNormalRect(const QRect& r) {
    left = r.left();
    top = r.top();
    right = r.left() + r.width();
    bottom = r.top() + r.height();
}

CWindowPlacement CWindowPlacement::Read(const QString& iniPath) {
    CWindowPlacement p;
    p.left = GetWindowSetting(kLeft, iniPath);
    p.right = GetWindowSetting(kRight, iniPath);
    p.top = GetWindowSetting(kTop, iniPath);
    p.bottom = GetWindowSetting(kBottom, iniPath);
    p.flags = GetWindowSetting(kFlag, iniPath);
    p.maxPosition = QPoint(GetWindowSetting(kMaxX, iniPath), GetWindowSetting(kMaxY, iniPath));
    p.minPosition = QPoint(GetWindowSetting(kMinX, iniPath), GetWindowSetting(kMinY, iniPath));
    p.showCmd = GetWindowSetting(kShow, iniPath);
    return p;
}

bool CWindowPlacement::Write(int viewType, const QString& iniPath) const {
    return SetWindowSettings({{kLeft, left},
                              {kRight, right},
                              {kTop, top},
                              {kBottom, bottom},
                              {kFlag, flags},
                              {kMaxX, maxPosition.x()},
                              {kMaxY, maxPosition.y()},
                              {kMinX, minPosition.x()},
                              {kMinY, minPosition.y()},
                              {kShow, showCmd},
                              {kViewType, viewType}},
                             iniPath);
}

int ReadViewType(const QString& iniPath) { return GetWindowSetting(kViewType, iniPath); }

CWindowPlacement CWindowPlacement::Capture(const QWidget& window, const QRect& normalRect) {
    CWindowPlacement p;
    p.SetNormalRect(normalRect);
    p.flags = 0;
    // Tested before isMaximized(), because a window minimised from maximised carries both states.
    if (window.isMinimized()) {
        p.showCmd = kShowMinimized;
        // Restoring a window minimised from maximised brings it back maximised.
        if (window.windowState() & Qt::WindowMaximized) p.flags |= kRestoreToMaximized;
    } else if (window.isMaximized()) {
        p.showCmd = kShowMaximized;
        p.maxPosition = window.geometry().topLeft();
    } else {
        p.showCmd = kShowNormal;
    }
    return p;
}

void CWindowPlacement::Apply(QWidget& window) const {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!HasNormalRect()) {
        if (primary == nullptr) return;
        // Without a stored rectangle only the position changes: a window 800 wide on an available
        // width of 1920 starting at 0 gets left 560.
        QRect r(QPoint(0, 0), window.size());
        r.moveCenter(primary->availableGeometry().center());
        window.move(r.topLeft());
        return;
    }
    QRect r = NormalRect();
    // A rectangle turned inside out (a hand-edited file) still gives a window one can grab.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize()).expandedTo(QSize(1, 1));
    // Left 500 with right 300 gives width -200, which is raised to the least width here, before
    // the screen check. The 1 by 1 serves widgets with neither a minimum size nor a valid hint.
    r.setSize(r.size().expandedTo(least));
    r = ScreenPlacement::EnsureOnScreen(r, FrameMargins(window));
    window.setGeometry(r);
    if (!window.isVisible()) new CFrameKeeper(&window);
}

CNormalRectTracker::CNormalRectTracker(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

// m_normal answers only while the window is maximised, minimised or full screen; otherwise the
// live geometry does.
QRect CNormalRectTracker::NormalRect() const {
    if (!m_window->isVisible() || m_normal.isNull()) return m_window->geometry();
    if (!(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return m_window->geometry();
    }
    return m_normal;
}

void CNormalRectTracker::Record() {
    const QRect r = m_window->geometry();
    // A repeated event with the same rectangle must not pass, or m_previous would become a copy of
    // m_normal and the rectangle to go back to would be lost.
    if (r == m_normal) return;
    m_previous = m_normal;
    m_normal = r;
}

bool CNormalRectTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) return false;
    const Qt::WindowStates special = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (m_window->isVisible() && !(m_window->windowState() & special)) Record();
            break;
        case QEvent::WindowStateChange:
            // The maximised size came first and was taken for a normal one: go back to the one before.
            if ((m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                m_normal == m_window->geometry() && !m_previous.isNull()) {
                // Say 800x600 was recorded and a resize to 1920x1050 came while the state was
                // still normal: m_normal is now 1920x1050 and m_previous 800x600, which is put
                // back here.
                m_normal = m_previous;
            }
            break;
        default:
            break;
    }
    return false;
}
