#include "BlockDrag.h"

#include <algorithm>
#include <cstdlib>

#include "TimeGrid.h"

void CBlockDrag::Arm(const CEventItem& item, const QPoint& point) {
    Reset();
    armed = true;
    eventId = item.eventId;
    begin = toBegin = item.begin;
    end = toEnd = std::max(item.end, item.begin);
    press = point;
    resize = point.y() >= item.rect.bottom - kEdge;
}

bool CBlockDrag::Follow(const QPoint& point, int days, int dragDistance) {
    if (!armed) return false;
    const QPoint moved = point - press;
    if (!moving && moved.manhattanLength() < dragDistance && days == 0) return false;
    moving = true;
    // Pixels to seconds (20 pixels a half hour), rounded to the step.
    const int64_t seconds = int64_t(moved.y()) * 1800 / TimeGrid::kRowHeight;
    const int64_t steps = (seconds >= 0 ? seconds + kStep / 2 : seconds - kStep / 2) / kStep;
    if (resize) {
        toBegin = begin;
        toEnd = std::max(begin + kStep, end + steps * kStep);
    } else {
        const int64_t shift = steps * kStep + int64_t(days) * COccurrenceSpan::kDay;
        toBegin = begin + shift;
        toEnd = end + shift;
    }
    return true;
}
