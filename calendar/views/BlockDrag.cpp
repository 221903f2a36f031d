/*
 * Turns pointer movement into a new span for a pressed event. Arming stores the span as pressed,
 * and later moves compute the target from that span and the whole distance, so rounding does not
 * add up.
 */
#include "BlockDrag.h"

#include <algorithm>
#include <cstdlib>

#include "TimeGrid.h"

void CBlockDrag::Arm(const CEventItem& item, const QPoint& point, int cell) {
    ArmDays(item, point, cell, false);
    resize = point.y() >= item.rect.bottom - kEdge;
}

void CBlockDrag::ArmDays(const CEventItem& item, const QPoint& point, int cell, bool rightEdge) {
    Reset();
    armed = true;
    eventId = item.eventId;
    begin = toBegin = item.begin;
    end = toEnd = std::max(item.end, item.begin);
    allDay = item.allDay;
    press = point;
    fromCell = cell;
    resize = rightEdge;
}

bool CBlockDrag::Started(const QPoint& point, int days, int dragDistance) {
    if (!armed) return false;
    // Once moving, the distance is not asked again, so a pointer brought back to the press point
    // still updates the target. Crossing to another day starts the drag at once.
    if (!moving && (point - press).manhattanLength() < dragDistance && days == 0) return false;
    moving = true;
    return true;
}

bool CBlockDrag::Follow(const QPoint& point, int days, int dragDistance) {
    if (!Started(point, days, dragDistance)) return false;
    const QPoint moved = point - press;
    // Pixels to seconds (20 pixels a half hour), rounded to the step.
    const int64_t seconds = int64_t(moved.y()) * 1800 / TimeGrid::kRowHeight;
    // Half a step is added away from zero because the division cuts towards it: 14 pixels are 1260
    // seconds and give 1 step, -14 gives -1.
    const int64_t steps = (seconds >= 0 ? seconds + kStep / 2 : seconds - kStep / 2) / kStep;
    if (resize) {
        toBegin = begin;
        // A 09:00 to 10:00 block whose edge is pulled up 7 steps would end at 08:15; it stops at
        // 09:15.
        toEnd = std::max(begin + kStep, end + steps * kStep);
    } else {
        const int64_t shift = steps * kStep + int64_t(days) * COccurrenceSpan::kDay;
        toBegin = begin + shift;
        toEnd = end + shift;
    }
    return true;
}

bool CBlockDrag::FollowDays(const QPoint& point, int days, int dragDistance) {
    if (!Started(point, days, dragDistance)) return false;
    const int64_t shift = int64_t(days) * COccurrenceSpan::kDay;
    if (resize) {
        toBegin = begin;
        toEnd = std::max(begin + (allDay ? COccurrenceSpan::kDay : kStep), end + shift);
    } else {
        toBegin = begin + shift;
        toEnd = end + shift;
    }
    return true;
}
