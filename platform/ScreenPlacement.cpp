/*
 * Moves a window rectangle back onto the screens. One EnsureOnScreen gathers the screens'
 * available areas and passes them to the other, which returns the rectangle unchanged if the areas
 * together cover it with its frame. Otherwise BestArea picks one area, and size and then position
 * are limited to it.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cstdint>

namespace ScreenPlacement {

namespace {

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Widened before multiplying, so large rectangles cannot overflow int.
int64_t Overlap(const QRect& a, const QRect& b) {
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : int64_t(shared.width()) * shared.height();
}

// Squared distance between the nearest points of two rectangles that do not meet.
int64_t Gap(const QRect& a, const QRect& b) {
    // Zero when the rectangles share a column; a window starting at 2000 beside an area ending at
    // 1919 gives 81.
    const int64_t dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const int64_t dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

// Needs a non-empty list. The -1 start makes the first area win the first round, and the strict
// comparisons keep the earlier area on a tie.
const QRect& BestArea(const QRect& window, const QList<QRect>& areas) {
    const QRect* best = &areas.first();
    int64_t bestOverlap = -1;
    int64_t bestGap = 0;
    for (const QRect& area : areas) {
        const int64_t overlap = Overlap(window, area);
        const int64_t gap = overlap > 0 ? 0 : Gap(window, area);
        const bool better =
            bestOverlap < 0 || overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && gap < bestGap);
        if (better) {
            best = &area;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    return *best;
}

}  // namespace

QRect EnsureOnScreen(const QRect& rect, const QList<QRect>& areas, const QMargins& frame) {
    QList<QRect> usable;
    for (const QRect& area : areas) {
        if (area.isValid()) usable.append(area);
    }
    if (usable.isEmpty()) return rect;
    // An empty window still takes a pixel of the screen.
    const QRect window = QRect(rect.topLeft(), rect.size().expandedTo(QSize(1, 1))) + frame;
    // Subtracting every area lets a window that spans two adjoining screens stay where it is.
    QRegion outside(window);
    for (const QRect& area : usable) outside -= area;
    if (outside.isEmpty()) return rect;

    const QRect& area = BestArea(window, usable);
    const QSize room = (area - frame).size().expandedTo(QSize(1, 1));
    const QSize size = rect.size().boundedTo(room);
    const QSize taken = size.expandedTo(QSize(1, 1));
    // With an area 1920 wide from 0, frame margins of 8 and a width of 800, room is 1904 and x
    // ends within 8 to 1112. Since taken never exceeds room, the limits cannot cross.
    const int x =
        Clamp(rect.x(), area.left() + frame.left(), area.left() + frame.left() + room.width() - taken.width());
    const int y = Clamp(rect.y(), area.top() + frame.top(), area.top() + frame.top() + room.height() - taken.height());
    return QRect(QPoint(x, y), size);
}

QRect EnsureOnScreen(const QRect& rect, const QMargins& frame) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) return rect;
    QList<QRect> areas{primary->availableGeometry()};
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas.append(screen->availableGeometry());
    }
    return EnsureOnScreen(rect, areas, frame);
}

}  // namespace ScreenPlacement
