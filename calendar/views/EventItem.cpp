/*
 * Passes items to the shared event painter, choosing the style each is drawn in.
 */
#include "EventItem.h"

#include "EventPainter.h"

void CEventItem::Draw(QPainter& painter, const CItemContext& context) const {
    GetEventPainter().DrawItem(painter, *this, CEventPainter::Style::Block, context);
}

// Not virtual: called through a CEventItem reference, the same item is drawn as a block.
void CEventLineItem::Draw(QPainter& painter, const CItemContext& context) const {
    if (bar)
        GetEventPainter().DrawItem(painter, *this, CEventPainter::Style::Bar, context, barLabel, barRight);
    else
        GetEventPainter().DrawItem(painter, *this, CEventPainter::Style::Line, context);
}
