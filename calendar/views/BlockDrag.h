#pragma once
// An event's item dragged with the mouse. In the Daily and Week Day rows a block moves by its
// body to another time (and, in the Week Day view, another day) and by its lower edge to another
// length, in quarter hours. In the Weekly and Monthly boxes and in the strip of long events an
// item moves by whole days, keeping its time of day and its length; a bar of the strip also
// stretches by its right edge, a day at a time. The view draws where the item would go and, on
// release, tells the calendar window the occurrence's new span.

#include <QPoint>
#include <cstdint>

#include "EventItem.h"

struct CBlockDrag {
    // How close to a block's lower edge (a bar's right edge) a press takes the edge rather than
    // the item.
    static constexpr int kEdge = 4;
    static constexpr int64_t kStep = 15 * 60;

    bool armed = false;  // pressed on an item, not yet moved far enough to be a drag
    bool moving = false;
    bool resize = false;  // the lower edge of a block, the right edge of a bar
    uint32_t eventId = 0;
    int64_t begin = 0, end = 0;  // the occurrence as pressed
    bool allDay = false;
    int64_t toBegin = 0, toEnd = 0;  // where it goes
    QPoint press;  // unscrolled view coordinates
    int fromCell = 0;  // the column, day or cell the press was in, for the view to count days from

    // Arms a drag of item pressed at point (unscrolled) in the cell fromCell; the lower edge
    // when the point is that close to it.
    void Arm(const CEventItem& item, const QPoint& point, int cell = 0);
    // Arms a drag by whole days; the right edge when rightEdge.
    void ArmDays(const CEventItem& item, const QPoint& point, int cell, bool rightEdge);
    void Reset() { *this = CBlockDrag(); }
    // Follows the pointer at point (unscrolled), days columns across from the pressed one;
    // true once it is a drag.
    bool Follow(const QPoint& point, int days, int dragDistance);
    // Follows the pointer at point, days from the pressed day: the item moves by them, or its
    // right edge does (never before the end of its first day for an all-day item, nor to its
    // start for another); true once it is a drag.
    bool FollowDays(const QPoint& point, int days, int dragDistance);
    // Whether the drag would change the occurrence.
    bool Changes() const { return moving && (toBegin != begin || toEnd != end); }

    // The first and last day (day numbers) the item would cover where it goes.
    long ToFirstDay() const { return COccurrenceSpan{eventId, toBegin, toEnd, allDay}.FirstDay(); }
    long ToLastDay() const { return COccurrenceSpan{eventId, toBegin, toEnd, allDay}.LastDay(); }

private:
    bool Started(const QPoint& point, int days, int dragDistance);
};
