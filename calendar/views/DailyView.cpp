/*
 * Shows one day as a scrolling column of half-hour rows, with the long events in a separate strip
 * above it. ReloadItems sorts the day's occurrences into one list per row and a list for the
 * strip, LayoutItems gives them boxes, and OnDraw paints them; a change to the lists therefore
 * needs a new layout before the next paint. Boxes are kept in day coordinates, with 0 at midnight
 * whatever the scroll position, so mouse code adds ScrollPos() to a point and painting shifts the
 * painter by it. The selection is a row plus an item index in that row, or an index into the
 * strip.
 */
#include "DailyView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "AppServices.h"
#include "Clock.h"
#include "EventPainter.h"
#include "LongEventStrip.h"
#include "OccurrenceSpans.h"
#include "TimeGrid.h"
#include "ViewColors.h"

using TimeGrid::kRowHeight;
using TimeGrid::kSlotCount;

namespace {

// The first event seen at the top and this much above the current time.
constexpr int kNowMargin = 2 * kRowHeight;
// In milliseconds. At 20 pixels a half hour the line moves one pixel in 90 seconds, so a tick a
// minute keeps up with it.
constexpr int kNowInterval = 60 * 1000;

}  // namespace

CDailyView::CDailyView(IAppServices& services, QWidget* parent)
    : CBaseView("DailyView", QStringLiteral("Daily"), kDailyViewId, parent), m_services(services) {
    // OnDraw covers the whole day, so the area is never erased first.
    SetEraseBackground(false);
    // The range and page come before the position, because SetScrollPos clamps to what they allow.
    // The page set here lasts until resizeEvent puts the viewport's height in its place.
    SetScrollRange(0, kScrollMax);
    SetScrollPage(80);
    SetScrollPos(TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight);
    m_stripWidget = new CLongEventStrip(
        [this](QPainter& painter) { DrawStrip(painter, m_stripWidget->width(), CViewColors::FromPalette(palette())); },
        [this](QMouseEvent& event) {
            const bool press = event.type() == QEvent::MouseButtonPress;
            if (!press && event.type() != QEvent::MouseButtonDblClick) return false;
            // A double click selects first and is announced afterwards, so whoever handles the
            // signal already finds the strip's item selected.
            PressStrip(event.position().toPoint());
            if (!press) emit viewDoubleClicked(event.position().toPoint());
            return true;
        },
        this);
    m_stripWidget->hide();
    // The pointer tells when it is over a block's lower edge, which can be dragged.
    viewport()->setMouseTracking(true);
    m_nowTimer.setInterval(kNowInterval);
    connect(&m_nowTimer, &QTimer::timeout, this, [this] {
        // On a day other than today there is no line to move, so the tick repaints nothing.
        if (NowLineY() >= 0) viewport()->update();
    });
    m_nowTimer.start();
}

long CDailyView::DayNumber() const {
    const CPartedDateTime parts(m_date);
    return parts.HasParts() ? parts.DayNumber() : 0;
}

// The order matters: the layout needs the reloaded lists, and FirstScrollPos needs the viewport
// height that remains once LayoutItems has made room for the strip. The selected row is kept from
// the day shown before, while the selected item is forgotten by the reload.
void CDailyView::SetDate(const COleDateTime& date) {
    m_date = date;
    ReloadItems();
    LayoutItems();
    SetScrollPos(FirstScrollPos());
    viewport()->update();
}

// Returns the line's distance from midnight in day coordinates, or -1 when the shown day is not
// today or either date has no parts. Callers test for >= 0, since 0 is a valid place just after
// midnight.
int CDailyView::NowLineY() const {
    const CPartedDateTime now(Clock::Now());
    if (!now.HasParts() || !CPartedDateTime(m_date).HasParts() || now.DayNumber() != DayNumber()) return -1;
    return TimeGrid::SecondToY(now.SecondOfDay());
}

// Picks the scroll position for a newly shown day: the row of the earliest event, or the start of
// office hours when the rows are empty, unless the current time would then be out of sight. Strip
// events have no say in it.
int CDailyView::FirstScrollPos() const {
    int first = -1;
    for (int slot = 0; slot < kSlotCount && first < 0; ++slot) {
        for (const CEventItem& item : m_slots[slot]) {
            // An event that began on an earlier day counts from midnight. The outer loop stops
            // after the first row that has items, as later rows cannot hold an earlier start.
            const int64_t from = std::max<int64_t>(0, item.begin - int64_t(DayNumber()) * COccurrenceSpan::kDay);
            const int y = TimeGrid::SecondToY(static_cast<int>(std::min<int64_t>(from, COccurrenceSpan::kDay)));
            first = first < 0 ? y : std::min(first, y);
        }
    }
    const int visible = viewport()->height();
    const int nowY = NowLineY();
    int target =
        first >= 0 ? first / kRowHeight * kRowHeight : TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight;
    // The current time wins when there are no events, when it lies above the target, or when it
    // falls in the last two visible rows or below. With a first event at 09:10 the target is 360;
    // in a view 400 high, 14:00 (560) leaves it there, but 18:00 (720) reaches 360 + 400 - 40 and
    // moves it to 680.
    if (nowY >= 0 && (first < 0 || nowY < target || nowY >= target + visible - kNowMargin))
        target = (nowY - kNowMargin) / kRowHeight * kRowHeight;
    return std::clamp(target, 0, std::max(0, ScrollMax() - visible + 1));
}

COleDateTime CDailyView::GetSelectedTime() const {
    if (m_selectedSlot < 0) return Clock::Now();
    return TimeGrid::SlotTime(m_date, m_selectedSlot);
}

// The strip is asked first. PressStrip, mousePressEvent and SelectPlace each call ForgetItem
// before they set an index, so a strip item and a row item are not selected together. An index
// past the end of its list gives null.
const CEventItem* CDailyView::SelectedEventItem() const {
    if (m_selectedStrip >= 0) return m_selectedStrip < int(m_strip.size()) ? &m_strip[m_selectedStrip] : nullptr;
    if (m_selectedSlot < 0 || m_selectedItem < 0) return nullptr;
    const std::vector<CEventItem>& items = m_slots[m_selectedSlot];
    return m_selectedItem < int(items.size()) ? &items[m_selectedItem] : nullptr;
}

uint32_t CDailyView::GetSelectedEventId() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->eventId : 0;
}

int64_t CDailyView::GetSelectedBegin() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->begin : 0;
}

bool CDailyView::HasSelectedEvent() const { return m_selectedItem >= 0 || m_selectedStrip >= 0; }

QString CDailyView::GetTitle() const { return FormatDateOnly(m_date); }

bool CDailyView::RemoveSelectedItem() {
    if (m_selectedStrip >= 0) {
        if (m_selectedStrip < int(m_strip.size())) m_strip.erase(m_strip.begin() + m_selectedStrip);
        m_selectedStrip = -1;
        // The new layout moves the later lanes up and, when fewer lanes are left, gives the
        // strip's room back to the rows.
        LayoutItems();
        viewport()->update();
        return true;
    }
    if (m_selectedSlot < 0 || m_selectedItem < 0) return false;
    std::vector<CEventItem>& items = m_slots[m_selectedSlot];
    if (m_selectedItem < int(items.size())) items.erase(items.begin() + m_selectedItem);
    m_selectedItem = -1;
    LayoutItems();
    viewport()->update();
    return true;
}

void CDailyView::ClearSelectedItem() { ForgetItem(); }

// Drops whichever item is selected but leaves m_selectedSlot alone, so the row shows the highlight
// again. The strip is a widget of its own and needs its own repaint.
void CDailyView::ForgetItem() {
    if (m_selectedStrip >= 0) {
        m_selectedStrip = -1;
        m_stripWidget->update();
    }
    if (m_selectedItem < 0) return;
    m_selectedItem = -1;
    // The block may reach over many rows.
    viewport()->update();
}

// Blocks of all rows go to LayoutBlocks in one list, because a block from an earlier row can reach
// down beside later ones. The list holds pointers into the row vectors, which must not grow or
// shrink until the call returns. A print layout leaves the strip widget and the margins of the
// screen as they are.
void CDailyView::LayoutItems(const CRect* printRect) {
    const CRect r = printRect ? *printRect : ClientRect();
    std::vector<CEventItem*> blocks;
    for (std::vector<CEventItem>& items : m_slots) {
        for (CEventItem& item : items) blocks.push_back(&item);
    }
    TimeGrid::LayoutBlocks(blocks, DayNumber(), r.left + kGridLeft, r.right, 0, kMinItemWidth, kItemGap);
    LayoutStrip(r.right);
    if (!printRect) UpdateStripGeometry();
}

void CDailyView::LayoutStrip(int right) {
    // Every long event covers the whole shown day, so each has a lane of its own.
    for (size_t i = 0; i < m_strip.size(); ++i) {
        const int top = int(i) * TimeGrid::kStripLaneHeight;
        // Items beyond the last lane stay in m_strip with an empty box, so indices into the list
        // keep their meaning. The second test does the same for a view too narrow to hold a bar.
        if (i < size_t(TimeGrid::kMaxStripLanes) && right - kItemGap > kGridLeft)
            m_strip[i].rect = CRect(kGridLeft, top + 1, right - kItemGap, top + TimeGrid::kStripLaneHeight - 1);
        else
            m_strip[i].rect.SetEmpty();
    }
}

int CDailyView::StripHeight() const {
    if (m_strip.empty()) return 0;
    return int(std::min<size_t>(m_strip.size(), TimeGrid::kMaxStripLanes)) * TimeGrid::kStripLaneHeight + 2;
}

void CDailyView::UpdateStripGeometry() {
    const int height = StripHeight();
    // Changing the margin resizes the viewport, which can bring resizeEvent and LayoutItems back
    // here. The comparison ends that round, as the margin already matches the second time.
    if (viewportMargins().top() != height) setViewportMargins(0, height, 0, 0);
    m_stripWidget->setGeometry(0, 0, viewport()->width(), height);
    m_stripWidget->setVisible(height > 0);
    m_stripWidget->update();
}

// Serves both the strip widget and the printed page, so it works from the given right edge and
// colours rather than from the widget. The coordinates start at 0 at the strip's own top.
void CDailyView::DrawStrip(QPainter& painter, int right, const CViewColors& colors) {
    const int height = StripHeight();
    painter.fillRect(QRect(0, 0, kGutterWidth, height), colors.gutter);
    painter.fillRect(QRect(kGutterWidth, 0, right - kGutterWidth, height), colors.base);
    painter.setPen(colors.frame);
    painter.drawLine(0, height - 1, right, height - 1);
    const bool printing = IsPrinting();
    for (int i = 0; i < int(m_strip.size()); ++i) {
        m_strip[i].Draw(painter, {colors, colors.base, i == m_selectedStrip, printing});
    }
}

// A press beside the bars leaves hit at -1, which clears the item selection and keeps the selected
// row. The focus is set by hand because the click landed on the strip widget, while the keys are
// handled by the view.
void CDailyView::PressStrip(const QPoint& pos) {
    int hit = -1;
    for (int i = 0; i < int(m_strip.size()); ++i) {
        if (m_strip[i].rect.Contains(pos.x(), pos.y())) {
            hit = i;
            break;
        }
    }
    ForgetItem();
    m_selectedStrip = hit;
    m_stripWidget->update();
    setFocus(Qt::MouseFocusReason);
}

// The lists and the item selection are cleared before the date is checked, so a view without a
// valid date ends up empty instead of keeping old items. Boxes are not computed here; LayoutItems
// has to follow.
void CDailyView::ReloadItems() {
    for (std::vector<CEventItem>& items : m_slots) items.clear();
    m_strip.clear();
    m_selectedItem = -1;
    m_selectedStrip = -1;
    if (!CPartedDateTime(m_date).HasParts()) return;
    std::vector<COccurrenceSpan> found;
    const long day = DayNumber();
    OccurrenceSpans::Collect(day, 1, found);
    const int64_t dayBegin = int64_t(day) * COccurrenceSpan::kDay;
    for (const COccurrenceSpan& o : found) {
        if (o.IsLong()) {
            m_strip.emplace_back(o);
            continue;
        }
        // A start before the shown day is clamped to second 0 and listed in the first row; the
        // upper bound keeps the row index within the array. A start at 09:10 is second 33000,
        // which gives hour 9 and minute 10 and so the 09:00 row.
        const int second = static_cast<int>(std::clamp<int64_t>(o.begin - dayBegin, 0, COccurrenceSpan::kDay - 1));
        m_slots[TimeGrid::HalfHourSlot(second / 3600, second / 60 % 60)].emplace_back(o);
    }
    // Items with equal starts keep the order in which Collect gave them, so they do not change
    // places from one reload to the next.
    auto byTime = [](const CEventItem& a, const CEventItem& b) { return a.begin < b.begin; };
    for (std::vector<CEventItem>& items : m_slots) std::stable_sort(items.begin(), items.end(), byTime);
    // All-day events take the upper lanes, then the earlier start goes first. This also decides
    // which events lose their place when there are more than the strip has lanes.
    std::stable_sort(m_strip.begin(), m_strip.end(), [](const CEventItem& a, const CEventItem& b) {
        if (a.allDay != b.allDay) return a.allDay;
        return a.begin < b.begin;
    });
}

void CDailyView::GetPrintMetrics(const QPaintDevice& printer, QSize& page, QSize& device, CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, page, device, content);
}

void CDailyView::OnDraw(QPainter& painter) {
    const bool printing = IsPrinting();
    const CViewColors colors = printing ? CViewColors::ForPaper() : CViewColors::FromPalette(palette());
    CRect r;
    QSize page, device;
    painter.save();
    if (printing) {
        GetPrintMetrics(*PrintDevice(), page, device, r);
        // On paper the strip goes above the rows, which give up its height.
        const int strip = StripHeight();
        // The strip is drawn before the painter is moved and scaled, so it keeps its full size
        // while the rows shrink into what is left. For a day height of 960, a strip of 48 would
        // scale the rows by 0.95.
        if (strip > 0) {
            painter.save();
            DrawStrip(painter, r.right, colors);
            painter.restore();
            painter.translate(0, strip);
            painter.scale(1.0, double(TimeGrid::kDayHeight - strip) / TimeGrid::kDayHeight);
        }
    } else {
        // From here on the painter works in day coordinates, the same as the item boxes, and r
        // covers the whole day rather than the visible part.
        painter.translate(0, -ScrollPos());
        r = ClientRect();
        r.bottom = TimeGrid::kDayHeight;
    }
    painter.setBackgroundMode(Qt::TransparentMode);

    painter.fillRect(QRect(r.left, r.top, kGutterWidth, r.Height()), colors.gutter);
    painter.setPen(colors.grid);
    painter.drawLine(r.left + kGutterWidth, 0, r.left + kGutterWidth, r.bottom);
    painter.fillRect(QRect(r.left + kGutterWidth + 1, r.top, 5, r.Height()), colors.base);
    painter.setPen(colors.frame);
    painter.drawLine(r.left + kGridLeft, 0, r.left + kGridLeft, r.bottom);

    TimeGrid::DrawOfficeHours(painter, r.left + kGridLeft + 1, r.right, 0, m_services.Settings(), colors);
    // The row is highlighted when it is the selection itself; with an item selected, the item
    // shows it instead.
    if (m_selectedSlot >= 0 && m_selectedItem < 0 && m_selectedStrip < 0 && !printing) {
        painter.fillRect(
            QRect(r.left + kGridLeft + 1, kRowHeight * m_selectedSlot, r.right - (r.left + kGridLeft + 1), kRowHeight),
            colors.selection);
    }
    TimeGrid::DrawHourLabels(painter, 0, colors);
    painter.setPen(colors.grid);
    for (int i = 1; i <= kSlotCount; ++i) painter.drawLine(r.left + kGridLeft, kRowHeight * i, r.right, kRowHeight * i);

    // Blocks that cannot reach the area being painted would cost an event lookup each for
    // nothing; a block reaches down from its row at most to the day's end, so only the rows
    // after the area are left out.
    const QRect area = painter.clipBoundingRect().toAlignedRect();
    // The clip comes back in day coordinates because of the translation above. Scrolled to 360 in
    // a view 400 high, a full repaint covers 360 to 759: rows up to 37 are visited, and blocks
    // that end at 360 or higher up are skipped.
    const bool clipped = painter.hasClipping() && !area.isEmpty() && !printing;
    const int lastRow = clipped ? std::min(kSlotCount - 1, area.bottom() / kRowHeight) : kSlotCount - 1;
    const int areaTop = clipped ? area.top() : 0;
    const int64_t now = COccurrenceSpan::SecondsOf(CPartedDateTime(Clock::Now()));
    for (int slot = 0; slot <= lastRow; ++slot) {
        const std::vector<CEventItem>& items = m_slots[slot];
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[i].rect.bottom <= areaTop) continue;
            items[i].Draw(painter,
                          {colors, colors.officeHours, slot == m_selectedSlot && i == m_selectedItem, printing, now});
        }
    }
    // The time line and then the drag outline come after the blocks, so that blocks do not cover
    // them.
    const int nowY = NowLineY();
    if (nowY >= 0) TimeGrid::DrawNowLine(painter, r.left + kGridLeft + 1, r.right, nowY, colors);
    const CRect drag = printing ? CRect() : DragRect();
    if (!drag.IsEmpty()) TimeGrid::DrawDragOutline(painter, drag, colors);
    painter.restore();
}

// Moves the content by d pixels as far as the range allows and returns false when it is already at
// that end. The existing pixels are shifted by the distance the position really changed: going
// from 360 to 380 moves them up by 20.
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

// Returns the row and, through itemIndex, the item under the point or -1. A 09:00 to 10:30 block
// covers 360 to 420, so a click at 415 starts at row 20, finds the block in row 18 and returns 18.
// Without a hit the row may lie past the day's end, so it must not index m_slots unchecked;
// SelectSlot clamps it.
int CDailyView::HitTest(const QPoint& clientPos, int* itemIndex) const {
    const int y = clientPos.y() + ScrollPos();
    int slot = y / kRowHeight;
    int hit = -1;
    // A block reaches down from the row of its start, so the rows up to the point's are asked,
    // the nearest first; the item hit selects the row it is listed in.
    for (int s = std::min(slot, kSlotCount - 1); s >= 0 && hit < 0 && y >= 0; --s) {
        const std::vector<CEventItem>& items = m_slots[s];
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[i].rect.Contains(clientPos.x(), y)) {
                hit = i;
                slot = s;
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

// Repaints the old and the new row and accepts a row out of range, which the arrow keys rely on at
// both ends of the day. The item index is left to the caller.
void CDailyView::SelectSlot(int slot) {
    slot = std::clamp(slot, 0, kSlotCount - 1);
    if (m_selectedSlot >= 0) viewport()->update(RowRect(m_selectedSlot));
    viewport()->update(RowRect(slot));
    m_selectedSlot = slot;
}

void CDailyView::resizeEvent(QResizeEvent* event) {
    CBaseView::resizeEvent(event);
    // The old position is read before the page changes, since the page limits the position and the
    // shift below needs the whole distance. If ScrollMax() is 960 and the height grows from 300 to
    // 400, a position of 660 goes back to 560 and the content moves down by 100.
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
    // A right press in the hour gutter or outside the viewport is swallowed, so the selection
    // stays as it was.
    if (event->button() == Qt::RightButton && (pos.x() < kGridLeft || !viewport()->rect().contains(pos))) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        int item = -1;
        const int slot = HitTest(pos, &item);
        // ForgetItem resets m_selectedItem, so it has to run before the new index is stored.
        ForgetItem();
        m_selectedItem = item;
        SelectSlot(slot);
        if (item >= 0) viewport()->update();
        m_drag.Reset();
        // With a hit, slot is the row that lists the item, so both indices are valid. The scroll
        // position is added because Arm compares the point with the item's box, which is in day
        // coordinates.
        if (event->button() == Qt::LeftButton && item >= 0)
            m_drag.Arm(m_slots[slot][item], QPoint(pos.x(), pos.y() + ScrollPos()));
    }
    CBaseView::mousePressEvent(event);
}

void CDailyView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QPoint point(pos.x(), pos.y() + ScrollPos());
    if ((event->buttons() & Qt::LeftButton) && m_drag.armed) {
        // The day count is 0 because this view has a single column, so a drag changes the time of
        // day or the length. Until the pointer has gone far enough, Follow returns false and
        // nothing is shown.
        if (m_drag.Follow(point, 0, QApplication::startDragDistance())) ShowDragging(viewport());
        return;
    }
    int item = -1;
    const int slot = HitTest(pos, &item);
    // Uses the same margin as CBlockDrag::Arm, so the cursor changes exactly where a press would
    // take the edge. The test of item comes first and protects the index.
    ShowEdge(viewport(), item >= 0 && point.y() >= m_slots[slot][item].rect.bottom - CBlockDrag::kEdge);
    CBaseView::mouseMoveEvent(event);
}

void CDailyView::mouseReleaseEvent(QMouseEvent* event) {
    if (EndDrag()) {
        event->accept();
        return;
    }
    CBaseView::mouseReleaseEvent(event);
}

// Gives the outline in day coordinates, cut to the shown day and at least one row high where the
// day has room. A block moved to 23:45 until 00:45 starts at 950 and is cut at 960.
CRect CDailyView::DragRect() const {
    if (!m_drag.moving) return CRect();
    const int64_t dayBegin = int64_t(DayNumber()) * COccurrenceSpan::kDay;
    const int from = static_cast<int>(std::clamp<int64_t>(m_drag.toBegin - dayBegin, 0, COccurrenceSpan::kDay));
    const int to = static_cast<int>(std::clamp<int64_t>(m_drag.toEnd - dayBegin, 0, COccurrenceSpan::kDay));
    const int top = TimeGrid::SecondToY(from);
    const int bottom = std::max(TimeGrid::SecondToY(to), top + kRowHeight);
    return CRect(kGridLeft, top, ClientRect().right - kItemGap, std::min(bottom, TimeGrid::kDayHeight));
}

void CDailyView::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Repeated presses may arrive merged in one event, so the selection and the scrolling both
    // move by the count.
    const int n = std::max(1, event->count());
    const int p = ScrollPos();
    const int firstRow = p / kRowHeight;
    // The last row that is wholly visible when the position is on a row boundary: at 360 with a
    // height of 400 the rows are 18 to 37.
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
    // Runs for keys the view does not handle as well; modifiers have already returned above and so
    // keep the selected item.
    ForgetItem();
    // Keys the view does not use go up to the calendar window (its shortcuts).
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

int CDailyView::CellCount() const { return kSlotCount; }

// Counts the items of the rows; strip events are in no cell, so walking the cells does not reach
// them.
int CDailyView::ItemCount(int cell) const { return cell >= 0 && cell < kSlotCount ? int(m_slots[cell].size()) : 0; }

QRect CDailyView::PlaceBox(const CItemPlace& place) const {
    if (place.cell < 0 || place.cell >= kSlotCount) return QRect();
    // RowRect has already taken off the scroll position, whereas an item's box is in day
    // coordinates and is shifted below.
    if (place.index < 0) return RowRect(place.cell);
    const std::vector<CEventItem>& items = m_slots[place.cell];
    if (place.index >= int(items.size()) || items[place.index].rect.IsEmpty()) return QRect();
    return items[place.index].rect.ToQRect().translated(0, -ScrollPos());
}

// A selected strip item appears here as the selected row with index -1.
CItemPlace CDailyView::SelectedPlace() const { return CItemPlace{m_selectedSlot, m_selectedItem}; }

void CDailyView::SelectPlace(const CItemPlace& place) {
    if (place.cell < 0 || place.cell >= kSlotCount) return;
    ForgetItem();
    m_selectedItem = place.index < ItemCount(place.cell) ? place.index : -1;
    SelectSlot(place.cell);
    const int top = kRowHeight * place.cell;
    // Scrolls just as far as needed to show the row whole. In a view 400 high at position 360, row
    // 40 ends at 820, so the content moves by 60 and the row stands at the bottom.
    if (top < ScrollPos())
        ScrollBy(top - ScrollPos());
    else if (top + kRowHeight > ScrollPos() + viewport()->height())
        ScrollBy(top + kRowHeight - ScrollPos() - viewport()->height());
}
