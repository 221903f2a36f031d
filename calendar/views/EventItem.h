#pragma once
// How a view places one event occurrence: a box in view coordinates and the event's id. The item
// never holds the event; every draw looks it up by id, so an event deleted since the last reload
// simply draws nothing.

#include <QRect>
#include <cstdint>

#include "OleDateTime.h"

class QPainter;

// A box with the Windows rectangle's conventions, in which the views' geometry is stated: right
// and bottom are exclusive, and a box without width or height is empty (an item with an empty box
// is neither drawn nor hit).
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    CRect() = default;
    CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    void SetEmpty() { left = top = right = bottom = 0; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
};

// Block style: a framed box, white (or the selection colour), with a 5-pixel strip at its left
// edge, then the type icon and the name. Used by the Daily and Week Day views.
class CEventItem {
public:
    CEventItem() = default;
    explicit CEventItem(uint32_t id) : eventId(id) {}
    CEventItem(uint32_t id, const COleDateTime& at) : eventId(id), occurrence(at) {}
    virtual ~CEventItem() = default;
    CEventItem(const CEventItem&) = default;
    CEventItem& operator=(const CEventItem&) = default;

    CRect rect;  // empty until laid out
    uint32_t eventId = 0;
    // The occurrence shown, whose name may be its own (a changed occurrence, an age); invalid
    // when the item stands for the event as a whole.
    COleDateTime occurrence{0.0, COleDateTime::invalid};

    // Draws nothing when the rectangle is empty or the event no longer exists. selected is drawn
    // only when not printing; printing also leaves the icon out.
    void Draw(QPainter& painter, bool selected, bool printing) const;
};

// Line style: only the name and icon on the cell's own background, with a selection box when
// selected. Used by the Weekly and Monthly views.
class CEventLineItem : public CEventItem {
public:
    CEventLineItem() = default;
    explicit CEventLineItem(uint32_t id) : CEventItem(id) {}
    CEventLineItem(uint32_t id, const COleDateTime& at) : CEventItem(id, at) {}

    void Draw(QPainter& painter, bool selected, bool printing) const;
};
