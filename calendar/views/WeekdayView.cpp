#include "WeekdayView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "AppServices.h"
#include "Clock.h"
#include "EventPainter.h"
#include "Strings.h"
#include "TimeGrid.h"

using TimeGrid::kRowHeight;
using TimeGrid::kSlotCount;

namespace {

// Weekday counts Sunday = 1 to Saturday = 7: Monday..Friday are 2..6.
int ColumnOfWeekday(int weekday) { return weekday >= 2 && weekday <= 6 ? weekday - 2 : -1; }

}  // namespace

CWeekdayView::CWeekdayView(IAppServices& services, QWidget* parent)
    : CBaseView("WeekdayView", QStringLiteral("Weekday"), kWeekdayViewId, parent), m_services(services) {
    SetEraseBackground(false);
    SetScrollRange(0, kScrollMax);
    SetScrollPage(80);
    SetScrollPos(TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight);
}

COleDateTime CWeekdayView::WeekStart(const COleDateTime& d) {
    const CPartedDateTime parts(d);
    if (!parts.HasParts()) return d.DateOnly();
    return COleDateTime::FromDayNumber(parts.DayNumber() - (parts.DayOfWeek() - 2), 0);
}

void CWeekdayView::SetDate(const COleDateTime& date) {
    m_weekStart = WeekStart(date);
    const CPartedDateTime parts(date);
    m_selectedColumn = parts.HasParts() ? ColumnOfWeekday(parts.DayOfWeek()) : -1;
    m_selectedRow = m_selectedColumn >= 0 ? TimeGrid::HalfHourSlot(date) : -1;
    if (m_selectedRow < 0) m_selectedColumn = -1;
    SetScrollPos(TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight);
    ReloadItems();
    LayoutItems();
    viewport()->update();
}

COleDateTime CWeekdayView::GetSelectedTime() const {
    if (m_selectedRow < 0 || m_selectedColumn < 0) return Clock::Now();
    const COleDateTime day = m_weekStart + COleDateTimeSpan(double(m_selectedColumn));
    return TimeGrid::SlotTime(day, m_selectedRow);
}

uint32_t CWeekdayView::GetSelectedEventId() const {
    if (m_selectedRow < 0 || m_selectedColumn < 0 || m_selectedItem < 0) return 0;
    const std::vector<CEventItem>& items = m_cells[m_selectedRow][m_selectedColumn];
    return m_selectedItem < int(items.size()) ? items[m_selectedItem].eventId : 0;
}

bool CWeekdayView::HasSelectedEvent() const { return m_selectedItem >= 0; }

QString CWeekdayView::GetTitle() const {
    return FormatDateOnly(m_weekStart) + QStringLiteral(" - ") +
           FormatDateOnly(m_weekStart + COleDateTimeSpan(double(kDays - 1)));
}

bool CWeekdayView::RemoveSelectedItem() {
    if (m_selectedRow < 0 || m_selectedColumn < 0 || m_selectedItem < 0) return false;
    std::vector<CEventItem>& items = m_cells[m_selectedRow][m_selectedColumn];
    if (m_selectedItem < int(items.size())) items.erase(items.begin() + m_selectedItem);
    m_selectedItem = -1;
    LayoutItems();
    viewport()->update();
    return true;
}

void CWeekdayView::ClearSelectedItem() { ForgetItem(); }

void CWeekdayView::ForgetItem() {
    if (m_selectedItem < 0) return;
    m_selectedItem = -1;
    if (m_selectedRow >= 0 && m_selectedColumn >= 0)
        viewport()->update(CellScreenRect(m_selectedRow, m_selectedColumn));
}

CRect CWeekdayView::GridRect(const CRect& r) {
    return CRect(r.left + kGutterWidth, r.top + kHeaderHeight, r.right, r.bottom);
}

CRect CWeekdayView::CellRect(const CRect& r, int row, int column) {
    const CRect g = GridRect(r);
    const int cw = g.Width() / kDays;
    const int left = g.left + column * cw;
    const int top = g.top + kRowHeight * row;
    return CRect(left, top, left + cw, top + kRowHeight);
}

void CWeekdayView::LayoutItems(const CRect* printRect) {
    const CRect r = printRect ? *printRect : ClientRect();
    for (int row = 0; row < kSlotCount; ++row) {
        for (int column = 0; column < kDays; ++column) {
            std::vector<CEventItem>& items = m_cells[row][column];
            if (items.empty()) continue;
            for (CEventItem& item : items) item.rect.SetEmpty();
            const CRect cell = CellRect(r, row, column);
            const int avail = cell.Width() - 5;
            int n = int(items.size());
            int w = avail / n;
            if (w < kMinItemWidth) {
                n = std::max(0, avail / kMinItemWidth);
                if (n == 0) continue;
                w = avail / n;
            }
            int x = cell.left;
            for (int i = 0; i < n; ++i) {
                // The last item takes up what the rounded-down widths left over.
                const int right = i == n - 1 ? cell.right - kItemGap : x + w - kItemGap;
                items[i].rect = CRect(x, cell.top, right, cell.bottom);
                x = right + kItemGap;
            }
        }
    }
}

void CWeekdayView::ReloadItems() {
    for (auto& row : m_cells) {
        for (std::vector<CEventItem>& items : row) items.clear();
    }
    m_selectedItem = -1;
    std::vector<COccurrence> found;
    for (int day = 0; day < kDays; ++day) {
        found.clear();
        GetOccurrences(m_weekStart + COleDateTimeSpan(double(day)), found);
        for (const COccurrence& o : found) {
            if (!o.time.HasParts()) continue;
            const int column = ColumnOfWeekday(o.time.DayOfWeek());
            if (column < 0) continue;
            const int second = o.time.SecondOfDay();
            const int row = TimeGrid::HalfHourSlot(second / 3600, second / 60 % 60);
            m_cells[row][column].emplace_back(o.eventId);
        }
    }
}

void CWeekdayView::GetPrintMetrics(const QPaintDevice& printer, QSize& page, QSize& device, CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, page, device, content);
}

void CWeekdayView::OnDraw(QPainter& painter) {
    const CEventPainter& ep = GetEventPainter();
    const bool printing = IsPrinting();
    const QColor buttonFace = palette().color(QPalette::Button);
    CRect r;
    int headerTop = 0;
    painter.save();
    if (printing) {
        QSize page, device;
        GetPrintMetrics(*PrintDevice(), page, device, r);
    } else {
        headerTop = ScrollPos();
        painter.translate(0, -headerTop);
        r = ClientRect();
    }
    const CRect g = GridRect(r);
    const int cw = g.Width() / kDays;
    painter.setBackgroundMode(Qt::TransparentMode);

    // Gutter.
    painter.fillRect(QRect(r.left, r.top, kGutterWidth, kTotalHeight - r.top), buttonFace);
    painter.setPen(ep.GridPen());
    painter.drawLine(r.left + kGutterWidth - 1, r.top, r.left + kGutterWidth - 1, kTotalHeight);
    TimeGrid::DrawHourLabels(painter, kHeaderHeight);

    // Grid.
    TimeGrid::DrawOfficeHours(painter, g.left, g.right, kHeaderHeight, m_services.Settings());
    painter.setPen(ep.GridPen());
    for (int i = 1; i <= kSlotCount; ++i) {
        const int y = kHeaderHeight + kRowHeight * i;
        painter.drawLine(70, y, g.right, y);
    }
    for (int c = 0; c < kDays; ++c) {
        const int x0 = g.left + c * cw;
        painter.fillRect(QRect(x0, g.top, 5, kTotalHeight - g.top), Qt::white);
        painter.setPen(ep.BlackPen());
        painter.drawLine(x0 + 5, g.top, x0 + 5, kTotalHeight);
        if (c < kDays - 1) painter.drawLine(x0 + cw - 1, g.top, x0 + cw - 1, kTotalHeight);
    }
    if (m_selectedRow >= 0 && m_selectedColumn >= 0 && m_selectedItem < 0 && !printing) {
        const int x0 = g.left + m_selectedColumn * cw;
        painter.fillRect(QRect(x0 + 5, kHeaderHeight + kRowHeight * m_selectedRow, cw - 5, kRowHeight),
                         ep.SelectionBrush());
    }
    // Rows outside the area being painted would cost an event lookup per item for nothing.
    const QRect area = painter.clipBoundingRect().toAlignedRect();
    const bool clipped = painter.hasClipping() && !area.isEmpty();
    const int firstRow = clipped ? std::max(0, (area.top() - kHeaderHeight) / kRowHeight) : 0;
    const int lastRow =
        clipped ? std::min(kSlotCount - 1, (area.bottom() - kHeaderHeight) / kRowHeight) : kSlotCount - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int c = 0; c < kDays; ++c) {
            const std::vector<CEventItem>& items = m_cells[row][c];
            for (int i = 0; i < int(items.size()); ++i) {
                const bool selected = row == m_selectedRow && c == m_selectedColumn && i == m_selectedItem;
                items[i].Draw(painter, selected, printing);
            }
        }
    }

    // Header, drawn last so that it stays over the scrolled grid. Its band also covers the
    // gutter's corner, where the hour label of the row hidden under the header would show cut.
    painter.fillRect(QRect(r.left, headerTop, kGutterWidth - 1, kHeaderHeight), buttonFace);
    painter.fillRect(QRect(g.left, headerTop, g.Width(), kHeaderHeight), buttonFace);
    painter.setPen(ep.WhitePen());
    painter.drawLine(g.left, headerTop, g.left, headerTop + kHeaderHeight - 1);
    painter.setFont(ep.NormalFont());
    const QColor shadow = palette().color(QPalette::Dark);
    for (int c = 0; c < kDays; ++c) {
        const QRect column(g.left + c * cw, headerTop + 1, cw, kHeaderHeight - 2);
        const COleDateTime day = m_weekStart + COleDateTimeSpan(double(c));
        painter.setPen(Qt::black);
        painter.drawText(column, Qt::AlignCenter, FormatDate(day, Strings::Load(IDS_COLUMN_DATE_FORMAT).c_str()));
        if (c < kDays - 1) {
            // An etched right edge: a shadow line with a highlight line right of it.
            const int x = column.right();
            painter.setPen(shadow);
            painter.drawLine(x - 1, column.top(), x - 1, column.bottom());
            painter.setPen(Qt::white);
            painter.drawLine(x, column.top(), x, column.bottom());
        }
    }
    painter.restore();
}

int CWeekdayView::GridHeight() const { return viewport()->height() - kHeaderHeight; }

bool CWeekdayView::ScrollBy(int d) {
    const int target = ScrollTarget(d, GridHeight());
    if (target == ScrollPos()) return false;
    SetScrollPos(target);
    // The header stays where it is, so the whole window is drawn again rather than shifted.
    viewport()->update();
    return true;
}

void CWeekdayView::OnVScroll(ScrollRequest request, int requestedPos) {
    int d = 0;
    if (ScrollDelta(request, requestedPos, ScrollPos(), kRowHeight, GridHeight(), d)) ScrollBy(d);
}

void CWeekdayView::HitTest(const QPoint& clientPos, int& row, int& column, int* itemIndex) const {
    const int p = ScrollPos();
    const int x = clientPos.x();
    const int y = clientPos.y();
    row = y < kHeaderHeight ? -1 : (y + p - kHeaderHeight) / kRowHeight;
    const int cw = GridRect(ClientRect()).Width() / kDays;
    column = x < kGutterWidth || cw <= 0 ? -1 : (x - kGutterWidth) / cw;
    int hit = -1;
    if (row >= 0 && row < kSlotCount && column >= 0 && column < kDays) {
        const std::vector<CEventItem>& items = m_cells[row][column];
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[i].rect.Contains(x, y + p)) {
                hit = i;
                break;
            }
        }
    }
    if (itemIndex) *itemIndex = hit;
}

QRect CWeekdayView::CellScreenRect(int row, int column) const {
    return CellRect(ClientRect(), row, column).ToQRect().translated(0, -ScrollPos());
}

void CWeekdayView::SelectCell(int row, int column) {
    if (row < 0 || row >= kSlotCount || column < 0 || column >= kDays) return;
    if (m_selectedRow >= 0 && m_selectedColumn >= 0)
        viewport()->update(CellScreenRect(m_selectedRow, m_selectedColumn));
    viewport()->update(CellScreenRect(row, column));
    m_selectedRow = row;
    m_selectedColumn = column;
    emit viewDateChanged(GetSelectedTime());
}

void CWeekdayView::resizeEvent(QResizeEvent* event) {
    CBaseView::resizeEvent(event);
    const int height = viewport()->height();
    const int top = ScrollMax() - height;
    const int p = ScrollPos();
    SetScrollPage(height);
    if (p >= top) SetScrollPos(top);
    LayoutItems();
    viewport()->update();
}

void CWeekdayView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton && !GridRect(ClientRect()).Contains(pos.x(), pos.y())) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        int row = -1, column = -1, item = -1;
        HitTest(pos, row, column, &item);
        ForgetItem();
        m_selectedItem = item;
        SelectCell(row, column);
    }
    CBaseView::mousePressEvent(event);
}

void CWeekdayView::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int n = std::max(1, event->count());
    const int p = ScrollPos();
    const int firstRow = p / kRowHeight;
    const int lastRow = p / kRowHeight + GridHeight() / kRowHeight - 1;
    bool handled = true;
    switch (event->key()) {
        case Qt::Key_PageUp:
            OnVScroll(kPageUp, 0);
            break;
        case Qt::Key_PageDown:
            OnVScroll(kPageDown, 0);
            break;
        case Qt::Key_Left:
            SelectCell(m_selectedRow, m_selectedColumn - 1);
            break;
        case Qt::Key_Right:
            SelectCell(m_selectedRow, m_selectedColumn + 1);
            break;
        case Qt::Key_Up:
            SelectCell(m_selectedRow - n, m_selectedColumn);
            if (m_selectedRow < firstRow) ScrollBy(-kRowHeight * n);
            break;
        case Qt::Key_Down:
            SelectCell(m_selectedRow + n, m_selectedColumn);
            if (m_selectedRow > lastRow) ScrollBy(kRowHeight * n);
            break;
        default:
            handled = false;
            break;
    }
    ForgetItem();
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

int CWeekdayView::CellCount() const { return kDays * kSlotCount; }

int CWeekdayView::ItemCount(int cell) const {
    if (cell < 0 || cell >= CellCount()) return 0;
    return int(m_cells[cell % kSlotCount][cell / kSlotCount].size());
}

QRect CWeekdayView::PlaceBox(const CItemPlace& place) const {
    if (place.cell < 0 || place.cell >= CellCount()) return QRect();
    const int row = place.cell % kSlotCount;
    const int column = place.cell / kSlotCount;
    if (place.index < 0) return CellScreenRect(row, column);
    const std::vector<CEventItem>& items = m_cells[row][column];
    if (place.index >= int(items.size()) || items[place.index].rect.IsEmpty()) return QRect();
    return items[place.index].rect.ToQRect().translated(0, -ScrollPos());
}

CItemPlace CWeekdayView::SelectedPlace() const {
    if (m_selectedRow < 0 || m_selectedColumn < 0) return CItemPlace();
    return CItemPlace{m_selectedColumn * kSlotCount + m_selectedRow, m_selectedItem};
}

void CWeekdayView::SelectPlace(const CItemPlace& place) {
    if (place.cell < 0 || place.cell >= CellCount()) return;
    const int row = place.cell % kSlotCount;
    ForgetItem();
    m_selectedItem = place.index < ItemCount(place.cell) ? place.index : -1;
    SelectCell(row, place.cell / kSlotCount);
    const int top = kRowHeight * row;
    if (top < ScrollPos())
        ScrollBy(top - ScrollPos());
    else if (top + kRowHeight > ScrollPos() + GridHeight())
        ScrollBy(top + kRowHeight - ScrollPos() - GridHeight());
}
