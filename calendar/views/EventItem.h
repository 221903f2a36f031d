#pragma once
// How a view places one event occurrence: a box in view coordinates, the event's id and the
// occurrence's span. The item never holds the event; every draw looks it up by id, so an event
// deleted since the last reload simply draws nothing.

#include <QColor>
#include <QRect>
#include <cstdint>

#include "OccurrenceSpans.h"

class QPainter;
struct CViewColors;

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

// What the drawing of an item needs to know of where it is drawn.
struct CItemContext {
    const CViewColors& colors;
    QColor back;  // what the item is drawn on (its cell)
    bool selected = false;  // drawn as selected only when not printing
    bool printing = false;  // printing also leaves the icon out
    int64_t now = 0;  // as COccurrenceSpan counts seconds; 0: the clock is asked
};

// Block style: a box from the event's start to its end, in the type's colour (or the views'
// own), with a strip at its left edge, the icon, the time and the name. Used by the Daily and
// Week Day views, and for the long events in the strip above their rows.
class CEventItem {
public:
    // What the item shows of the occurrence's time.
    enum class Time : uint8_t { None, Start, Range };

    CEventItem() = default;
    // An item of the event alone, without its occurrence: it shows no time.
    explicit CEventItem(uint32_t id) : eventId(id), time(Time::None) {}
    explicit CEventItem(const COccurrenceSpan& span)
        : eventId(span.eventId), begin(span.begin), end(span.end), allDay(span.allDay) {}
    virtual ~CEventItem() = default;
    CEventItem(const CEventItem&) = default;
    CEventItem& operator=(const CEventItem&) = default;

    CRect rect;  // empty until laid out
    uint32_t eventId = 0;
    // The occurrence, in seconds from day 0 (as COccurrenceSpan counts them).
    int64_t begin = 0;
    int64_t end = 0;
    bool allDay = false;
    Time time = Time::Range;

    COccurrenceSpan Span() const { return {eventId, begin, end, allDay}; }

    // Draws nothing when the rectangle is empty or the event no longer exists.
    void Draw(QPainter& painter, const CItemContext& context) const;
};

// Line style: the time, icon and name on the cell's own background, beside a mark in the type's
// colour, with a selection box when selected; a long event is a bar in its type's colour. Used
// by the Weekly and Monthly views.
class CEventLineItem : public CEventItem {
public:
    CEventLineItem() = default;
    explicit CEventLineItem(uint32_t id) : CEventItem(id) {}
    explicit CEventLineItem(const COccurrenceSpan& span) : CEventItem(span) { time = Time::Start; }

    // The line of the day's box the item goes on; the layout gives every item one.
    int line = 0;
    // A bar: a long event, drawn edge to edge so that its days join. Its text is drawn by the
    // first part of each row, up to barRight.
    bool bar = false;
    bool barLabel = true;
    int barCells = 1;  // the cells of the row the bar covers from this one on
    int barRight = 0;

    void Draw(QPainter& painter, const CItemContext& context) const;
};
