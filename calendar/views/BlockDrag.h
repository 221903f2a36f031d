#pragma once
// A block of the Daily or Week Day view dragged with the mouse: by its body to another time (and,
// in the Week Day view, another day), by its lower edge to another length. The times move in
// quarter hours; the view draws where the block would go and, on release, tells the calendar
// window the occurrence's new span.

#include <QPoint>
#include <cstdint>

#include "EventItem.h"

struct CBlockDrag {
    // How close to a block's lower edge a press takes the edge rather than the block.
    static constexpr int kEdge = 4;
    static constexpr int64_t kStep = 15 * 60;

    bool armed = false;  // pressed on a block, not yet moved far enough to be a drag
    bool moving = false;
    bool resize = false;  // the lower edge
    uint32_t eventId = 0;
    int64_t begin = 0, end = 0;  // the occurrence as pressed
    int64_t toBegin = 0, toEnd = 0;  // where it goes
    QPoint press;  // unscrolled view coordinates

    // Arms a drag of item pressed at point (unscrolled).
    void Arm(const CEventItem& item, const QPoint& point);
    void Reset() { *this = CBlockDrag(); }
    // Follows the pointer at point (unscrolled), days columns across from the pressed one;
    // true once it is a drag.
    bool Follow(const QPoint& point, int days, int dragDistance);
};
