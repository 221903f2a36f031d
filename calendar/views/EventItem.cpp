#include "EventItem.h"

#include "EventPainter.h"

void CEventItem::Draw(QPainter& painter, bool selected, bool printing) const {
    GetEventPainter().DrawItem(painter, *this, CEventPainter::Style::Block, selected, printing);
}

void CEventLineItem::Draw(QPainter& painter, bool selected, bool printing) const {
    GetEventPainter().DrawItem(painter, *this, CEventPainter::Style::Line, selected, printing);
}
