/*
 * Checks a window rectangle against each screen in turn and moves it only when none shows enough
 * of it. The one-argument overload gathers the live screen layout and passes it to the other,
 * which works on plain rectangles alone.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace ScreenPlacement {

namespace {

bool ShowsEnough(const QRect& screen, const QRect& rect) {
    const QRect shown = screen.intersected(rect);
    return shown.width() >= std::min(rect.width(), kMinVisible) &&
           shown.height() >= std::min(rect.height(), kMinVisible) && !shown.isEmpty();
}

// If high is below low, low wins.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

QRect EnsureOnScreen(const QRect& rect, const QList<QRect>& screens, const QRect& available) {
    if (screens.isEmpty()) return rect;
    // A zero or negative size counts as one pixel, so an empty rectangle is judged by its top-left
    // corner.
    const QRect window(rect.topLeft(), rect.size().expandedTo(QSize(1, 1)));
    for (const QRect& screen : screens) {
        if (ShowsEnough(screen, window)) return rect;
    }
    const QRect area = available.isValid() ? available : screens.first();
    const QSize size = rect.size().boundedTo(area.size());
    // With an area 1920 wide from 0, a window 800 wide at x = 3000 moves to 1120.
    const int x = Clamp(rect.x(), area.left(), area.left() + area.width() - std::max(size.width(), 1));
    const int y = Clamp(rect.y(), area.top(), area.top() + area.height() - std::max(size.height(), 1));
    return QRect(QPoint(x, y), size);
}

QRect EnsureOnScreen(const QRect& rect) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) return rect;
    // The primary goes first because the other overload falls back to screens.first() when
    // available is invalid.
    QList<QRect> screens{primary->geometry()};
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) screens.append(screen->geometry());
    }
    return EnsureOnScreen(rect, screens, primary->availableGeometry());
}

}  // namespace ScreenPlacement
