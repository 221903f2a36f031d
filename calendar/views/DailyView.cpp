#include "DailyView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "AppServices.h"
#include "Clock.h"
#include "EventPainter.h"
#include "TimeGrid.h"

using TimeGrid::kRowHeight;
using TimeGrid::kSlotCount;

CDailyView::CDailyView(IAppServices& services, QWidget* parent)
    : CBaseView("DailyView", QStringLiteral("Daily"), kDailyViewId, parent), m_services(services) {
    // OnDraw covers the whole day, so the area is never erased first.
    SetEraseBackground(false);
    SetScrollRange(0, kScrollMax);
    SetScrollPage(80);
    SetScrollPos(TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight);
}

void CDailyView::SetDate(const COleDateTime& date) {
    m_date = date;
    SetScrollPos(TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight);
    ReloadItems();
    LayoutItems();
    viewport()->update();
}

COleDateTime CDailyView::GetSelectedTime() const {
    if (m_selectedSlot < 0) return Clock::Now();
    return TimeGrid::SlotTime(m_date, m_selectedSlot);
}

uint32_t CDailyView::GetSelectedEventId() const {
    if (m_selectedSlot < 0 || m_selectedItem < 0) return 0;
    const std::vector<CEventItem>& items = m_slots[m_selectedSlot];
    return m_selectedItem < int(items.size()) ? items[m_selectedItem].eventId : 0;
}

bool CDailyView::HasSelectedEvent() const { return m_selectedItem >= 0; }

QString CDailyView::GetTitle() const { return FormatDateOnly(m_date); }

bool CDailyView::RemoveSelectedItem() {
    if (m_selectedSlot < 0 || m_selectedItem < 0) return false;
    std::vector<CEventItem>& items = m_slots[m_selectedSlot];
    if (m_selectedItem < int(items.size())) items.erase(items.begin() + m_selectedItem);
    m_selectedItem = -1;
    LayoutItems();
    viewport()->update();
    return true;
}

void CDailyView::ClearSelectedItem() { ForgetItem(); }

void CDailyView::ForgetItem() {
    if (m_selectedItem < 0) return;
    m_selectedItem = -1;
    if (m_selectedSlot >= 0) viewport()->update(RowRect(m_selectedSlot));
}

void CDailyView::LayoutItems(const CRect* printRect) {
    const CRect r = printRect ? *printRect : ClientRect();
    const int width = r.right - r.left - kGridLeft;
    const int limit = r.right - kItemGap;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::vector<CEventItem>& items = m_slots[slot];
        if (items.empty()) continue;
        const int top = kRowHeight * slot;
        int n = int(items.size());
        int w = width / n;
        if (w < kMinItemWidth) {
            n = std::max(0, width / kMinItemWidth);
            w = n > 0 ? width / n : 0;
        }
        // The nudges below add a pixel per item; once a row holds more items than the rounding
        // left pixels over, the last ones would run past the right edge. Such a row is placed
        // again with each edge bounded so that every later item keeps its w - 4 pixels; rows
        // that fit come out as without the bound.
        auto place = [&](bool bounded) {
            int x = kGridLeft;
            for (int i = 0; i < n; ++i) {
                int right = x + w - kItemGap;
                if (right < limit)
                    ++right;
                else if (right > limit)
                    --right;
                if (bounded) right = std::min(right, limit - (n - 1 - i) * w);
                items[i].rect = CRect(x, top, right, top + kRowHeight);
                x = right + kItemGap;
            }
        };
        place(false);
        if (n > 0 && items[n - 1].rect.right > limit) place(true);
        for (int i = n; i < int(items.size()); ++i) items[i].rect.SetEmpty();
    }
}

void CDailyView::ReloadItems() {
    for (std::vector<CEventItem>& items : m_slots) items.clear();
    m_selectedItem = -1;
    std::vector<COccurrence> found;
    GetOccurrences(m_date, found);
    for (const COccurrence& o : found) {
        if (!o.time.HasParts()) continue;
        const int second = o.time.SecondOfDay();
        const int slot = TimeGrid::HalfHourSlot(second / 3600, second / 60 % 60);
        m_slots[slot].emplace_back(o.eventId);
    }
}

void CDailyView::GetPrintMetrics(const QPaintDevice& printer, QSize& page, QSize& device, CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, page, device, content);
}

void CDailyView::OnDraw(QPainter& painter) {
    const CEventPainter& ep = GetEventPainter();
    const bool printing = IsPrinting();
    CRect r;
    QSize page, device;
    painter.save();
    if (printing) {
        GetPrintMetrics(*PrintDevice(), page, device, r);
    } else {
        painter.translate(0, -ScrollPos());
        r = ClientRect();
        r.bottom = TimeGrid::kDayHeight;
    }
    painter.setBackgroundMode(Qt::TransparentMode);

    painter.fillRect(QRect(r.left, r.top, kGutterWidth, r.Height()), palette().color(QPalette::Button));
    painter.setPen(ep.GridPen());
    painter.drawLine(r.left + kGutterWidth, 0, r.left + kGutterWidth, r.bottom);
    painter.fillRect(QRect(r.left + kGutterWidth + 1, r.top, 5, r.Height()), Qt::white);
    painter.setPen(ep.BlackPen());
    painter.drawLine(r.left + kGridLeft, 0, r.left + kGridLeft, r.bottom);

    TimeGrid::DrawOfficeHours(painter, r.left + kGridLeft + 1, r.right, 0, m_services.Settings());
    if (m_selectedSlot >= 0 && m_selectedItem < 0 && !printing) {
        painter.fillRect(
            QRect(r.left + kGridLeft + 1, kRowHeight * m_selectedSlot, r.right - (r.left + kGridLeft + 1), kRowHeight),
            ep.SelectionBrush());
    }
    TimeGrid::DrawHourLabels(painter, 0);
    painter.setPen(ep.GridPen());
    for (int i = 1; i <= kSlotCount; ++i) painter.drawLine(r.left + kGridLeft, kRowHeight * i, r.right, kRowHeight * i);

    // Rows outside the area being painted would cost an event lookup per item for nothing.
    const QRect area = painter.clipBoundingRect().toAlignedRect();
    const bool clipped = painter.hasClipping() && !area.isEmpty();
    const int firstRow = clipped ? std::max(0, area.top() / kRowHeight) : 0;
    const int lastRow = clipped ? std::min(kSlotCount - 1, area.bottom() / kRowHeight) : kSlotCount - 1;
    for (int slot = firstRow; slot <= lastRow; ++slot) {
        const std::vector<CEventItem>& items = m_slots[slot];
        for (int i = 0; i < int(items.size()); ++i) {
            items[i].Draw(painter, slot == m_selectedSlot && i == m_selectedItem, printing);
        }
    }
    painter.restore();
}

bool CDailyView::ScrollBy(int d) {
    const int p = ScrollPos();
    const int target = ScrollTarget(d, viewport()->height());
    if (target == p) return false;
    SetScrollPos(target);
    viewport()->scroll(0, p - ScrollPos());
    return true;
}

void CDailyView::OnVScroll(ScrollRequest request, int requestedPos) {
    int d = 0;
    if (ScrollDelta(request, requestedPos, ScrollPos(), kRowHeight, viewport()->height(), d)) ScrollBy(d);
}

int CDailyView::HitTest(const QPoint& clientPos, int* itemIndex) const {
    const int y = clientPos.y() + ScrollPos();
    const int slot = y / kRowHeight;
    int hit = -1;
    if (slot >= 0 && slot < kSlotCount) {
        const std::vector<CEventItem>& items = m_slots[slot];
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[i].rect.Contains(clientPos.x(), y)) {
                hit = i;
                break;
            }
        }
    }
    if (itemIndex) *itemIndex = hit;
    return slot;
}

QRect CDailyView::RowRect(int slot) const {
    return QRect(kGridLeft, kRowHeight * slot - ScrollPos(), std::max(0, viewport()->width() - kGridLeft), kRowHeight);
}

void CDailyView::SelectSlot(int slot) {
    slot = std::clamp(slot, 0, kSlotCount - 1);
    if (m_selectedSlot >= 0) viewport()->update(RowRect(m_selectedSlot));
    viewport()->update(RowRect(slot));
    m_selectedSlot = slot;
}

void CDailyView::resizeEvent(QResizeEvent* event) {
    CBaseView::resizeEvent(event);
    const int height = viewport()->height();
    const int p = ScrollPos();
    // Growing taller at the end of the day pulls the position back so that 23:30 stays at the
    // bottom instead of leaving blank space under it.
    const int top = ScrollMax() - height;
    SetScrollPage(height);
    if (p >= top) {
        SetScrollPos(top);
        viewport()->scroll(0, p - ScrollPos());
    }
    LayoutItems();
    viewport()->update();
}

void CDailyView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton && (pos.x() < kGridLeft || !viewport()->rect().contains(pos))) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        int item = -1;
        const int slot = HitTest(pos, &item);
        ForgetItem();
        m_selectedItem = item;
        SelectSlot(slot);
    }
    CBaseView::mousePressEvent(event);
}

void CDailyView::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int n = std::max(1, event->count());
    const int p = ScrollPos();
    const int firstRow = p / kRowHeight;
    const int lastRow = p / kRowHeight + viewport()->height() / kRowHeight - 1;
    bool handled = true;
    switch (event->key()) {
        case Qt::Key_PageUp:
            OnVScroll(kPageUp, 0);
            break;
        case Qt::Key_PageDown:
            OnVScroll(kPageDown, 0);
            break;
        case Qt::Key_Up:
            SelectSlot(m_selectedSlot - n);
            if (m_selectedSlot < firstRow) ScrollBy(-kRowHeight * n);
            break;
        case Qt::Key_Down:
            SelectSlot(m_selectedSlot + n);
            if (m_selectedSlot > lastRow) ScrollBy(kRowHeight * n);
            break;
        default:
            handled = false;
            break;
    }
    ForgetItem();
    // Keys the view does not use go up to the calendar window (its shortcuts).
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

int CDailyView::CellCount() const { return kSlotCount; }

int CDailyView::ItemCount(int cell) const { return cell >= 0 && cell < kSlotCount ? int(m_slots[cell].size()) : 0; }

QRect CDailyView::PlaceBox(const CItemPlace& place) const {
    if (place.cell < 0 || place.cell >= kSlotCount) return QRect();
    if (place.index < 0) return RowRect(place.cell);
    const std::vector<CEventItem>& items = m_slots[place.cell];
    if (place.index >= int(items.size()) || items[place.index].rect.IsEmpty()) return QRect();
    return items[place.index].rect.ToQRect().translated(0, -ScrollPos());
}

CItemPlace CDailyView::SelectedPlace() const { return CItemPlace{m_selectedSlot, m_selectedItem}; }

void CDailyView::SelectPlace(const CItemPlace& place) {
    if (place.cell < 0 || place.cell >= kSlotCount) return;
    ForgetItem();
    m_selectedItem = place.index < ItemCount(place.cell) ? place.index : -1;
    SelectSlot(place.cell);
    const int top = kRowHeight * place.cell;
    if (top < ScrollPos())
        ScrollBy(top - ScrollPos());
    else if (top + kRowHeight > ScrollPos() + viewport()->height())
        ScrollBy(top + kRowHeight - ScrollPos() - viewport()->height());
}
