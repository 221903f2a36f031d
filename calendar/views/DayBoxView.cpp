#include "DayBoxView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

#include "EventPainter.h"

CDayBoxView::CDayBoxView(const char* className, const QString& windowText, int controlId, int pageWeeks,
                         QWidget* parent)
    : CBaseView(className, windowText, controlId, parent), m_pageWeeks(pageWeeks) {
    SetScrollRange(0, kScrollMax);
}

long CDayBoxView::DayNumber(const COleDateTime& date) {
    const CPartedDateTime parted(date);
    return parted.HasParts() ? parted.DayNumber() : 0;
}

void CDayBoxView::OnVScroll(ScrollRequest request, int requestedPos) {
    int change = 0;
    if (!ScrollDelta(request, requestedPos, ScrollPos(), 1, m_pageWeeks, change) || change == 0) return;
    SetScrollPos(ScrollPos() + change);
    StepWeeks(change);
}

void CDayBoxView::resizeEvent(QResizeEvent* event) {
    CBaseView::resizeEvent(event);
    LayoutItems();
    viewport()->update();
}

void CDayBoxView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        CBaseView::mousePressEvent(event);
        return;
    }
    PressAt(event->position().toPoint());
    event->accept();
}

void CDayBoxView::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        CBaseView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_PageUp: OnVScroll(kPageUp, 0); break;
        case Qt::Key_PageDown: OnVScroll(kPageDown, 0); break;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: ArrowKey(event->key(), std::max(1, event->count())); break;
        default:
            ForgetItem();
            // Not the scroll area's own key handling: it would move the stepper a second time.
            event->ignore();
            return;
    }
    ForgetItem();
    event->accept();
}

void CDayBoxView::Collect(const COleDateTime& first, int dayCount, const std::function<void(int, uint32_t)>& add) {
    const CPartedDateTime start(first);
    if (!start.HasParts()) return;
    const long firstDay = start.DayNumber();
    std::vector<COccurrence> found;
    for (int d = 0; d < dayCount; ++d) {
        found.clear();
        GetOccurrences(DayAt(firstDay, d), found);
        for (const COccurrence& o : found) {
            if (!o.time.HasParts()) continue;
            const long index = o.time.DayNumber() - firstDay;
            if (index >= 0 && index < dayCount) add(static_cast<int>(index), o.eventId);
        }
    }
}

void CDayBoxView::StackLines(std::vector<CEventLineItem>& items, const CRect& box, int firstTop, int lineHeight) {
    int y = firstTop;
    for (CEventLineItem& item : items) {
        if (y + lineHeight > box.bottom) {
            item.rect.SetEmpty();
            continue;
        }
        item.rect = CRect(box.left, y, box.right, y + lineHeight);
        y += lineHeight;
    }
}

int CDayBoxView::ItemAt(const std::vector<CEventLineItem>& items, int x, int y) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].rect.Contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

void CDayBoxView::DrawItems(QPainter& painter, const std::vector<CEventLineItem>& items, int selectedIndex) const {
    const bool printing = IsPrinting();
    for (size_t i = 0; i < items.size(); ++i) {
        // Laid out in order: the first that did not fit ends the shown ones.
        if (items[i].rect.IsEmpty()) break;
        items[i].Draw(painter, static_cast<int>(i) == selectedIndex, printing);
    }
}

void CDayBoxView::HLine(QPainter& painter, int x1, int x2, int y) {
    if (x2 == x1) return;
    painter.drawLine(x1, y, x2 > x1 ? x2 - 1 : x2 + 1, y);
}

void CDayBoxView::VLine(QPainter& painter, int x, int y1, int y2) {
    if (y2 == y1) return;
    painter.drawLine(x, y1, x, y2 > y1 ? y2 - 1 : y2 + 1);
}

void CDayBoxView::EtchedRightEdge(QPainter& painter, const CRect& box, const QPalette& palette) {
    if (box.Width() < 2 || box.Height() < 1) return;
    // A sunken outer border over a raised inner one: shadow inside, highlight at the very edge.
    painter.fillRect(QRect(box.right - 2, box.top, 1, box.Height()), palette.color(QPalette::Dark));
    painter.fillRect(QRect(box.right - 1, box.top, 1, box.Height()), palette.color(QPalette::Light));
}

void CDayBoxView::DrawLabel(QPainter& painter, const CRect& box, const QString& text, const QColor& colour,
                            bool centred) {
    if (box.IsEmpty()) return;
    painter.save();
    painter.setClipRect(box.ToQRect(), Qt::IntersectClip);
    painter.setFont(GetEventPainter().NormalFont());
    painter.setPen(colour);
    painter.drawText(box.ToQRect(), (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, text);
    painter.restore();
}

CRect CDayBoxView::DrawRect() const {
    if (!IsPrinting()) return ClientRect();
    QSize page, device;
    CRect content;
    GetPrintMetrics(*PrintDevice(), page, device, content);
    return content;
}
