/*
 * Shows Monday to Friday as a scrolling grid of half-hour rows, with long events as bars in a
 * fixed strip above it. SetDate picks the week, ReloadItems sorts its events into m_cells and
 * m_strip, and LayoutItems then gives each a rectangle, which painting and hit testing both use.
 * Block rectangles are in unscrolled grid coordinates: OnDraw shifts the painter by the scroll
 * position and the mouse code adds it to the pointer. Grid and strip share one selection and one
 * drag, so selecting in one clears the other.
 */
#include "WeekdayView.h"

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
#include "Strings.h"
#include "TimeGrid.h"
#include "ViewColors.h"

using TimeGrid::kRowHeight;
using TimeGrid::kSlotCount;

namespace {

// Weekday counts Sunday = 1 to Saturday = 7: Monday..Friday are 2..6.
int ColumnOfWeekday(int weekday) { return weekday >= 2 && weekday <= 6 ? weekday - 2 : -1; }

// In milliseconds.
constexpr int kNowInterval = 60 * 1000;
// A block starts right of its column's rule and leaves this much before the next column.
constexpr int kBlockLeft = 6;
constexpr int kBlockGap = 2;

}  // namespace

CWeekdayView::CWeekdayView(IAppServices& services, QWidget* parent)
    : CBaseView("WeekdayView", QStringLiteral("Weekday"), kWeekdayViewId, parent), m_services(services) {
    SetEraseBackground(false);
    SetScrollRange(0, kScrollMax);
    // Holds until resizeEvent sets the page to the viewport's height.
    SetScrollPage(80);
    SetScrollPos(TimeGrid::OfficeStartSlot(m_services.Settings()) * kRowHeight);
    // The strip sits beside the viewport, so it does not scroll; its painting and mouse events
    // come back here to work on the same selection and drag. The palette is read at each paint, so
    // a changed one is picked up.
    m_stripWidget = new CLongEventStrip(
        [this](QPainter& painter) { DrawStrip(painter, ClientRect(), CViewColors::FromPalette(palette())); },
        [this](QMouseEvent& event) { return MouseStrip(event); }, this);
    m_stripWidget->hide();
    // The pointer tells when it is over a block's lower edge, which can be dragged.
    viewport()->setMouseTracking(true);
    m_nowTimer.setInterval(kNowInterval);
    // Repaints when today is in the shown week; in other weeks there is no line to move.
    connect(&m_nowTimer, &QTimer::timeout, this, [this] {
        int column = -1, y = -1;
        NowLine(column, y);
        if (column >= 0) viewport()->update();
    });
    m_nowTimer.start();
}

// Monday of the working week nearest to d. Wednesday is 4, so it goes back 4 - 2 = 2 days;
// Saturday is 7 and goes back 5; Sunday is 1 and goes forward one day, to the week about to begin.
// A date without parts has no weekday and comes back as its date alone.
COleDateTime CWeekdayView::WeekStart(const COleDateTime& d) {
    const CPartedDateTime parts(d);
    if (!parts.HasParts()) return d.DateOnly();
    return COleDateTime::FromDayNumber(parts.DayNumber() - (parts.DayOfWeek() - 2), 0);
}

// A weekend date shows its week with no slot selected. Row and column are either both set or both
// -1. Items are loaded before they are laid out, since loading replaces the entries that hold the
// rectangles.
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

// Falls back to the current time when no slot is selected, so callers get a time in either case.
COleDateTime CWeekdayView::GetSelectedTime() const {
    if (m_selectedRow < 0 || m_selectedColumn < 0) return Clock::Now();
    const COleDateTime day = m_weekStart + COleDateTimeSpan(double(m_selectedColumn));
    return TimeGrid::SlotTime(day, m_selectedRow);
}

// A selected bar goes before a selected block. The pointer leads into m_strip or m_cells and lasts
// only until those lists change, as in ReloadItems or RemoveSelectedItem.
const CEventItem* CWeekdayView::SelectedEventItem() const {
    if (m_selectedStrip >= 0) return m_selectedStrip < int(m_strip.size()) ? &m_strip[m_selectedStrip] : nullptr;
    if (m_selectedRow < 0 || m_selectedColumn < 0 || m_selectedItem < 0) return nullptr;
    const std::vector<CEventItem>& items = m_cells[m_selectedRow][m_selectedColumn];
    return m_selectedItem < int(items.size()) ? &items[m_selectedItem] : nullptr;
}

// 0 stands for no selected event.
uint32_t CWeekdayView::GetSelectedEventId() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->eventId : 0;
}

int64_t CWeekdayView::GetSelectedBegin() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->begin : 0;
}

bool CWeekdayView::HasSelectedEvent() const { return m_selectedItem >= 0 || m_selectedStrip >= 0; }

QString CWeekdayView::GetTitle() const {
    return FormatDateOnly(m_weekStart) + QStringLiteral(" - ") +
           FormatDateOnly(m_weekStart + COleDateTimeSpan(double(kDays - 1)));
}

// Takes the item out of this view's lists only. Lanes are not assigned anew, so the other bars
// stay where they are and the strip keeps its height until the next ReloadItems.
bool CWeekdayView::RemoveSelectedItem() {
    if (m_selectedStrip >= 0) {
        if (m_selectedStrip < int(m_strip.size())) {
            m_strip.erase(m_strip.begin() + m_selectedStrip);
            // m_stripLanes runs parallel to m_strip; erasing from one alone would give every later
            // bar its neighbour's lane.
            m_stripLanes.erase(m_stripLanes.begin() + m_selectedStrip);
        }
        m_selectedStrip = -1;
        LayoutItems();
        viewport()->update();
        return true;
    }
    if (m_selectedRow < 0 || m_selectedColumn < 0 || m_selectedItem < 0) return false;
    std::vector<CEventItem>& items = m_cells[m_selectedRow][m_selectedColumn];
    if (m_selectedItem < int(items.size())) items.erase(items.begin() + m_selectedItem);
    m_selectedItem = -1;
    LayoutItems();
    viewport()->update();
    return true;
}

void CWeekdayView::ClearSelectedItem() { ForgetItem(); }

// Drops the selected bar or block but keeps the row and column, so the slot stays selected and
// shows its highlight again.
void CWeekdayView::ForgetItem() {
    if (m_selectedStrip >= 0) {
        m_selectedStrip = -1;
        m_stripWidget->update();
    }
    if (m_selectedItem < 0) return;
    m_selectedItem = -1;
    // The block may reach over many rows.
    viewport()->update();
}

CRect CWeekdayView::GridRect(const CRect& r) {
    return CRect(r.left + kGutterWidth, r.top + kHeaderHeight, r.right, r.bottom);
}

// In unscrolled coordinates. The division drops the remainder, which stays as a bare strip right
// of Friday: a grid 503 wide gives columns of 100 and leaves 3 pixels.
CRect CWeekdayView::CellRect(const CRect& r, int row, int column) {
    const CRect g = GridRect(r);
    const int cw = g.Width() / kDays;
    const int left = g.left + column * cw;
    const int top = g.top + kRowHeight * row;
    return CRect(left, top, left + cw, top + kRowHeight);
}

// Gives every block and bar its rectangle, for the window or for printRect. A print layout
// overwrites the rectangles used on screen, so LayoutItems must run again without printRect before
// the window is painted or clicked; the strip widget itself is left alone while printing.
void CWeekdayView::LayoutItems(const CRect* printRect) {
    const CRect r = printRect ? *printRect : ClientRect();
    const long first = CPartedDateTime(m_weekStart).HasParts() ? CPartedDateTime(m_weekStart).DayNumber() : 0;
    std::vector<CEventItem*> blocks;
    for (int column = 0; column < kDays; ++column) {
        blocks.clear();
        for (int row = 0; row < kSlotCount; ++row) {
            // Rows run downwards and each cell is sorted by begin, so the blocks arrive in order
            // of time. The pointers lead into the cells, which must not change before LayoutBlocks
            // is done.
            for (CEventItem& item : m_cells[row][column]) blocks.push_back(&item);
        }
        const CRect cell = CellRect(r, 0, column);
        TimeGrid::LayoutBlocks(blocks, first + column, cell.left + kBlockLeft, cell.right - 1, kHeaderHeight,
                               kMinItemWidth, kBlockGap);
    }
    LayoutStrip(r);
    if (!printRect) UpdateStripGeometry();
}

void CWeekdayView::LayoutStrip(const CRect& r) {
    const CPartedDateTime start(m_weekStart);
    const long first = start.HasParts() ? start.DayNumber() : 0;
    for (size_t i = 0; i < m_strip.size(); ++i) {
        const COccurrenceSpan span = m_strip[i].Span();
        // Cuts the bar to the shown days: one from the Saturday before to Tuesday runs from -2 to
        // 1 and is drawn over columns 0 to 1.
        const int from = static_cast<int>(std::clamp<long>(span.FirstDay() - first, 0, kDays - 1));
        const int to = static_cast<int>(std::clamp<long>(span.LastDay() - first, 0, kDays - 1));
        const int lane = m_stripLanes[i];
        const CRect a = CellRect(r, 0, from), b = CellRect(r, 0, to);
        const int top = lane * TimeGrid::kStripLaneHeight;
        // Bars in lanes past the limit, or in columns too narrow for them, get an empty rectangle
        // but stay in the list, so the indexes still match m_stripLanes.
        if (lane < TimeGrid::kMaxStripLanes && b.right - 2 > a.left + kBlockLeft)
            m_strip[i].rect = CRect(a.left + kBlockLeft, top + 1, b.right - 2, top + TimeGrid::kStripLaneHeight - 1);
        else
            m_strip[i].rect.SetEmpty();
    }
}

// Lanes beyond kMaxStripLanes add no height. The 2 extra pixels leave room for the closing line
// under the last lane.
int CWeekdayView::StripHeight() const {
    if (m_laneCount == 0) return 0;
    return std::min(m_laneCount, TimeGrid::kMaxStripLanes) * TimeGrid::kStripLaneHeight + 2;
}

void CWeekdayView::UpdateStripGeometry() {
    const int height = StripHeight();
    // A new margin resizes the viewport, which can lead back here through resizeEvent and
    // LayoutItems. By then the margin matches, and the round ends.
    if (viewportMargins().top() != height) setViewportMargins(0, height, 0, 0);
    m_stripWidget->setGeometry(0, 0, viewport()->width(), height);
    m_stripWidget->setVisible(height > 0);
    m_stripWidget->update();
}

// Serves both the strip widget and the printed page. It draws from y = 0 whatever r.top is, and
// takes its column width from GridRect so that the day lines meet those of the grid below.
void CWeekdayView::DrawStrip(QPainter& painter, const CRect& r, const CViewColors& colors) {
    const int height = StripHeight();
    painter.fillRect(QRect(r.left, 0, kGutterWidth, height), colors.gutter);
    painter.fillRect(QRect(r.left + kGutterWidth, 0, r.Width() - kGutterWidth, height), colors.base);
    painter.setPen(colors.grid);
    const CRect g = GridRect(r);
    const int cw = g.Width() / kDays;
    for (int c = 1; c < kDays; ++c) painter.drawLine(g.left + c * cw - 1, 0, g.left + c * cw - 1, height);
    painter.setPen(colors.frame);
    painter.drawLine(r.left, height - 1, r.right, height - 1);
    const bool printing = IsPrinting();
    for (int i = 0; i < int(m_strip.size()); ++i) {
        m_strip[i].Draw(painter, {colors, colors.base, i == m_selectedStrip, printing});
    }
    const CRect drag = printing ? CRect() : StripDragRect(r);
    if (!drag.IsEmpty()) TimeGrid::DrawDragOutline(painter, drag, colors);
}

// Selects the bar under pos and returns its index, or clears the selection and returns -1.
int CWeekdayView::PressStrip(const QPoint& pos) {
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
    // The press lands on the strip widget, so the view has to take the focus itself for the arrow
    // keys to work afterwards.
    setFocus(Qt::MouseFocusReason);
    return hit;
}

bool CWeekdayView::OnStripEdge(int index, const QPoint& pos) const {
    const CEventItem& item = m_strip[index];
    // A bar cut off at Friday shows no end to take hold of.
    const CPartedDateTime start(m_weekStart);
    // Not clamped, unlike in LayoutStrip: a bar ending on Saturday gives 5, which fails the test
    // against kDays below, while one ending on Friday gives 4 and can be resized.
    const long last = item.Span().LastDay() - (start.HasParts() ? start.DayNumber() : 0);
    return last < kDays && pos.x() >= item.rect.right - CBlockDrag::kEdge;
}

// Handles the strip's mouse events and returns whether the event was used. A press selects and
// arms a drag, moves feed it in whole days, and the release ends it.
bool CWeekdayView::MouseStrip(QMouseEvent& event) {
    const QPoint pos = event.position().toPoint();
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            m_drag.Reset();
            const int hit = PressStrip(pos);
            if (event.button() == Qt::LeftButton && hit >= 0) {
                m_drag.ArmDays(m_strip[hit], pos, ColumnAt(pos.x(), 0), OnStripEdge(hit, pos));
                m_dragLane = m_stripLanes[hit];
                m_dragInStrip = true;
            }
            return true;
        }
        case QEvent::MouseMove: {
            if ((event.buttons() & Qt::LeftButton) && m_drag.armed) {
                // Days are counted in columns, not pixels: pressed on Tuesday (1) and now over
                // Thursday (3) is a move by 2. ColumnAt stops at the outer columns, so the pointer
                // cannot carry the bar further than that.
                const int days = ColumnAt(pos.x(), m_drag.fromCell) - m_drag.fromCell;
                if (m_drag.FollowDays(pos, days, QApplication::startDragDistance())) ShowDragging(m_stripWidget);
                return true;
            }
            bool edge = false;
            for (int i = 0; i < int(m_strip.size()) && !edge; ++i)
                edge = m_strip[i].rect.Contains(pos.x(), pos.y()) && OnStripEdge(i, pos);
            ShowEdge(m_stripWidget, edge, Qt::SizeHorCursor);
            return true;
        }
        case QEvent::MouseButtonRelease:
            return EndDrag();
        case QEvent::MouseButtonDblClick:
            // On no bar, a new event goes on the day of the column, at the selected time of day.
            if (PressStrip(pos) < 0 && pos.x() >= kGutterWidth) {
                const int row = m_selectedRow >= 0 ? m_selectedRow : TimeGrid::OfficeStartSlot(m_services.Settings());
                SelectCell(row, ColumnAt(pos.x(), 0));
            }
            // Sent after the selection is set, so a receiver asking for the selected event or time
            // gets what was just clicked.
            emit viewDoubleClicked(pos);
            return true;
        default:
            return false;
    }
}

// Repaints both widgets, as the outline may be in either.
void CWeekdayView::UpdateDrag() {
    viewport()->update();
    m_stripWidget->update();
}

// Outline of a bar being dragged, cut to the shown days. Empty when nothing moves, when a block of
// the grid is being dragged, or when the new dates lie wholly outside the week.
CRect CWeekdayView::StripDragRect(const CRect& r) const {
    if (!m_drag.moving || !m_dragInStrip) return CRect();
    const CPartedDateTime start(m_weekStart);
    if (!start.HasParts()) return CRect();
    const long first = start.DayNumber();
    const long from = m_drag.ToFirstDay() - first;
    const long to = m_drag.ToLastDay() - first;
    if (to < 0 || from >= kDays) return CRect();
    const CRect a = CellRect(r, 0, static_cast<int>(std::max<long>(from, 0)));
    const CRect b = CellRect(r, 0, static_cast<int>(std::min<long>(to, kDays - 1)));
    const int lane = std::min(m_dragLane, TimeGrid::kMaxStripLanes - 1);
    const int top = lane * TimeGrid::kStripLaneHeight;
    return CRect(a.left + kBlockLeft, top, b.right - 1, top + TimeGrid::kStripLaneHeight);
}

// Gives the column and the unscrolled y of the current time, or -1 for both when today is not one
// of the shown days. On Saturday the index is 5, so the week just past has no line.
void CWeekdayView::NowLine(int& column, int& y) const {
    column = y = -1;
    const CPartedDateTime now(Clock::Now()), start(m_weekStart);
    if (!now.HasParts() || !start.HasParts()) return;
    const long index = now.DayNumber() - start.DayNumber();
    if (index < 0 || index >= kDays) return;
    column = static_cast<int>(index);
    y = kHeaderHeight + TimeGrid::SecondToY(now.SecondOfDay());
}

// Fills the cells and the strip for the week at m_weekStart. The item selection is dropped because
// its indexes belong to the old lists; the selected slot stays. The new items have no place until
// LayoutItems runs. Without a valid week the view stays empty.
void CWeekdayView::ReloadItems() {
    for (auto& row : m_cells) {
        for (std::vector<CEventItem>& items : row) items.clear();
    }
    m_strip.clear();
    m_stripLanes.clear();
    m_laneCount = 0;
    m_selectedItem = -1;
    m_selectedStrip = -1;
    const CPartedDateTime start(m_weekStart);
    if (!start.HasParts()) return;
    const long first = start.DayNumber();
    std::vector<COccurrenceSpan> found;
    OccurrenceSpans::Collect(first, kDays, found);
    for (const COccurrenceSpan& o : found) {
        if (o.IsLong()) {
            m_strip.emplace_back(o);
            continue;
        }
        // A short event over midnight shows on both of its days.
        for (long day = std::max(first, o.FirstDay()); day <= std::min(first + kDays - 1, o.LastDay()); ++day) {
            const int64_t dayBegin = int64_t(day) * COccurrenceSpan::kDay;
            // Seconds into this day, with an earlier begin taken as midnight. An event from
            // Tuesday 23:00 to Wednesday 01:00 gives 82800 on Tuesday, the 23:00 row, and -3600
            // clamped to 0 on Wednesday, the first row.
            const int second = static_cast<int>(std::clamp<int64_t>(o.begin - dayBegin, 0, COccurrenceSpan::kDay - 1));
            m_cells[TimeGrid::HalfHourSlot(second / 3600, second / 60 % 60)][day - first].emplace_back(o);
        }
    }
    auto byTime = [](const CEventItem& a, const CEventItem& b) { return a.begin < b.begin; };
    for (auto& row : m_cells) {
        for (std::vector<CEventItem>& items : row) std::stable_sort(items.begin(), items.end(), byTime);
    }
    // Of bars beginning together the longer comes first. This has to happen before lanes are
    // assigned, since m_stripLanes[i] belongs to m_strip[i].
    std::stable_sort(m_strip.begin(), m_strip.end(), [](const CEventItem& a, const CEventItem& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        return a.end > b.end;
    });
    std::vector<std::pair<int, int>> columns;
    for (const CEventItem& item : m_strip) {
        const COccurrenceSpan span = item.Span();
        // First and last column of each bar within the week: Thursday to the next Tuesday is 3 to
        // 8 and becomes 3 to 4.
        columns.emplace_back(static_cast<int>(std::max<long>(0, span.FirstDay() - first)),
                             static_cast<int>(std::min<long>(kDays - 1, span.LastDay() - first)));
    }
    m_laneCount = TimeGrid::AssignLanes(columns, m_stripLanes);
}

void CWeekdayView::GetPrintMetrics(const QPaintDevice& printer, QSize& page, QSize& device, CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, page, device, content);
}

// Paints window and paper alike, from back to front: gutter, grid, selected slot, blocks, now
// line, drag outline, header. For paper, the items must already be laid out for the page's
// rectangle.
void CWeekdayView::OnDraw(QPainter& painter) {
    const CEventPainter& ep = GetEventPainter();
    const bool printing = IsPrinting();
    const CViewColors colors = printing ? CViewColors::ForPaper() : CViewColors::FromPalette(palette());
    CRect r;
    int headerTop = 0;
    painter.save();
    if (printing) {
        QSize page, device;
        GetPrintMetrics(*PrintDevice(), page, device, r);
        // On paper the strip goes above the header and the rows, which give up its height.
        const int strip = StripHeight();
        if (strip > 0) {
            painter.save();
            DrawStrip(painter, r, colors);
            painter.restore();
            painter.translate(0, strip);
            // Squeezes header and rows into what the strip leaves: a strip of 40 in a total of
            // 1000 would draw them at 0.96 of their height. Widths keep their scale, so the
            // columns still meet the strip's.
            painter.scale(1.0, double(kTotalHeight - strip) / kTotalHeight);
        }
    } else {
        // The painter is shifted up by the scroll position, so drawing the header at that same y
        // puts it at the top of the window.
        headerTop = ScrollPos();
        painter.translate(0, -headerTop);
        r = ClientRect();
    }
    const CRect g = GridRect(r);
    const int cw = g.Width() / kDays;
    painter.setBackgroundMode(Qt::TransparentMode);

    // Gutter.
    painter.fillRect(QRect(r.left, r.top, kGutterWidth, kTotalHeight - r.top), colors.gutter);
    painter.setPen(colors.grid);
    painter.drawLine(r.left + kGutterWidth - 1, r.top, r.left + kGutterWidth - 1, kTotalHeight);
    TimeGrid::DrawHourLabels(painter, kHeaderHeight, colors);

    // Grid.
    TimeGrid::DrawOfficeHours(painter, g.left, g.right, kHeaderHeight, m_services.Settings(), colors);
    painter.setPen(colors.grid);
    // Goes one past the last row's index so that the last row gets its bottom line too.
    for (int i = 1; i <= kSlotCount; ++i) {
        const int y = kHeaderHeight + kRowHeight * i;
        painter.drawLine(70, y, g.right, y);
    }
    for (int c = 0; c < kDays; ++c) {
        const int x0 = g.left + c * cw;
        painter.fillRect(QRect(x0, g.top, 5, kTotalHeight - g.top), colors.base);
        painter.setPen(colors.frame);
        painter.drawLine(x0 + 5, g.top, x0 + 5, kTotalHeight);
        if (c < kDays - 1) painter.drawLine(x0 + cw - 1, g.top, x0 + cw - 1, kTotalHeight);
    }
    // The slot is highlighted only while no event is selected; otherwise the event shows the
    // selection.
    if (m_selectedRow >= 0 && m_selectedColumn >= 0 && m_selectedItem < 0 && m_selectedStrip < 0 && !printing) {
        const int x0 = g.left + m_selectedColumn * cw;
        // Starts right of the rule at x0 + 5 and ends at x0 + cw - 2, just short of the column
        // separator.
        painter.fillRect(QRect(x0 + 6, kHeaderHeight + kRowHeight * m_selectedRow, cw - 7, kRowHeight),
                         colors.selection);
    }
    // Blocks below the area being painted would cost an event lookup each for nothing; one
    // listed in an earlier row may still reach into it.
    const QRect area = painter.clipBoundingRect().toAlignedRect();
    const bool clipped = painter.hasClipping() && !area.isEmpty() && !printing;
    const int lastRow =
        clipped ? std::min(kSlotCount - 1, (area.bottom() - kHeaderHeight) / kRowHeight) : kSlotCount - 1;
    const int areaTop = clipped ? area.top() : 0;
    // Read once, so that all blocks are drawn against the same moment.
    const int64_t now = COccurrenceSpan::SecondsOf(CPartedDateTime(Clock::Now()));
    for (int row = 0; row <= lastRow; ++row) {
        for (int c = 0; c < kDays; ++c) {
            const std::vector<CEventItem>& items = m_cells[row][c];
            for (int i = 0; i < int(items.size()); ++i) {
                // Wholly above the painted area.
                if (items[i].rect.bottom <= areaTop) continue;
                const bool selected = row == m_selectedRow && c == m_selectedColumn && i == m_selectedItem;
                items[i].Draw(painter, {colors, colors.officeHours, selected, printing, now});
            }
        }
    }
    int nowColumn = -1, nowY = -1;
    NowLine(nowColumn, nowY);
    if (nowColumn >= 0) {
        const int x0 = g.left + nowColumn * cw;
        TimeGrid::DrawNowLine(painter, x0 + 6, x0 + cw - 1, nowY, colors);
    }
    const CRect drag = printing ? CRect() : DragRect();
    if (!drag.IsEmpty()) TimeGrid::DrawDragOutline(painter, drag, colors);

    // Header, drawn last so that it stays over the scrolled grid. Its band also covers the
    // gutter's corner, where the hour label of the row hidden under the header would show cut.
    painter.fillRect(QRect(r.left, headerTop, kGutterWidth - 1, kHeaderHeight), colors.gutter);
    painter.fillRect(QRect(g.left, headerTop, g.Width(), kHeaderHeight), colors.gutter);
    painter.setPen(colors.light);
    painter.drawLine(g.left, headerTop, g.left, headerTop + kHeaderHeight - 1);
    painter.setFont(ep.NormalFont());
    for (int c = 0; c < kDays; ++c) {
        const QRect column(g.left + c * cw, headerTop + 1, cw, kHeaderHeight - 2);
        const COleDateTime day = m_weekStart + COleDateTimeSpan(double(c));
        painter.setPen(colors.gutterText);
        painter.drawText(column, Qt::AlignCenter, FormatDate(day, Strings::Load(IDS_COLUMN_DATE_FORMAT).c_str()));
        if (c < kDays - 1) {
            // An etched right edge: a shadow line with a highlight line right of it.
            const int x = column.right();
            painter.setPen(colors.dark);
            painter.drawLine(x - 1, column.top(), x - 1, column.bottom());
            painter.setPen(colors.light);
            painter.drawLine(x, column.top(), x, column.bottom());
        }
    }
    painter.restore();
}

// The header does not scroll, so its height is no part of what the rows can use.
int CWeekdayView::GridHeight() const { return viewport()->height() - kHeaderHeight; }

// Returns false, without a repaint, when ScrollTarget leaves the position as it is.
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

// Finds the cell and item under a viewport point. Row is -1 over the header and column -1 over the
// gutter; below the last row or right of Friday they can exceed the grid, which SelectCell
// ignores. An itemIndex of 0 or more means that row and column are valid indexes. itemIndex may be
// null.
void CWeekdayView::HitTest(const QPoint& clientPos, int& row, int& column, int* itemIndex) const {
    const int p = ScrollPos();
    const int x = clientPos.x();
    const int y = clientPos.y();
    row = y < kHeaderHeight ? -1 : (y + p - kHeaderHeight) / kRowHeight;
    const int cw = GridRect(ClientRect()).Width() / kDays;
    column = x < kGutterWidth || cw <= 0 ? -1 : (x - kGutterWidth) / cw;
    int hit = -1;
    // A block reaches down from the row of its start: the rows up to the point's are asked, the
    // nearest first, and the item hit selects the cell it is listed in.
    if (row >= 0 && column >= 0 && column < kDays) {
        // Clicking at 10:40 in a block from 9:00 to 11:00 starts at the 10:30 row, climbs to the
        // 9:00 row that lists it, and returns that row.
        for (int r = std::min(row, kSlotCount - 1); r >= 0 && hit < 0; --r) {
            const std::vector<CEventItem>& items = m_cells[r][column];
            for (int i = 0; i < int(items.size()); ++i) {
                if (items[i].rect.Contains(x, y + p)) {
                    hit = i;
                    row = r;
                    break;
                }
            }
        }
    }
    if (itemIndex) *itemIndex = hit;
}

QRect CWeekdayView::CellScreenRect(int row, int column) const {
    return CellRect(ClientRect(), row, column).ToQRect().translated(0, -ScrollPos());
}

// Cells outside the grid are ignored and the old selection stays, which lets the arrow keys step
// past an edge without a check. Only the old and new cells are repainted; the selected item is the
// caller's business. The signal is sent even if the cell is the same.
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
    // The furthest scroll position at the new height. If the range is 1000 and the height grows
    // from 400 to 600, a view at its end moves from 600 to 400 instead of showing space below the
    // last row.
    const int top = ScrollMax() - height;
    const int p = ScrollPos();
    SetScrollPage(height);
    if (p >= top) SetScrollPos(top);
    LayoutItems();
    viewport()->update();
}

void CWeekdayView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Stopped here so that the base class does not see a right press on the header or gutter.
    if (event->button() == Qt::RightButton && !GridRect(ClientRect()).Contains(pos.x(), pos.y())) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        int row = -1, column = -1, item = -1;
        HitTest(pos, row, column, &item);
        ForgetItem();
        // Set before SelectCell, whose signal may make a receiver ask for the selected event.
        m_selectedItem = item;
        SelectCell(row, column);
        // SelectCell repaints one row only, and the block may cover more.
        if (item >= 0) viewport()->update();
        m_drag.Reset();
        if (event->button() == Qt::LeftButton && item >= 0) {
            // The drag point includes the scroll position, so it stays on the same time of day if
            // the view scrolls meanwhile.
            m_drag.Arm(m_cells[row][column][item], QPoint(pos.x(), pos.y() + ScrollPos()), column);
            m_dragInStrip = false;
        }
    }
    CBaseView::mousePressEvent(event);
}

// With a drag armed, moves go to the drag alone, even before it has passed the start distance.
// Otherwise they only decide whether the pointer shows a block's lower edge.
void CWeekdayView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QPoint point(pos.x(), pos.y() + ScrollPos());
    if ((event->buttons() & Qt::LeftButton) && m_drag.armed) {
        const int column = ColumnAt(pos.x(), m_drag.fromCell);
        // Resizing changes the end within the day, so sideways movement counts only when the whole
        // block is moved.
        const int days = m_drag.resize ? 0 : column - m_drag.fromCell;
        if (m_drag.Follow(point, days, QApplication::startDragDistance())) ShowDragging(viewport());
        return;
    }
    int row = -1, column = -1, item = -1;
    HitTest(pos, row, column, &item);
    ShowEdge(viewport(), item >= 0 && point.y() >= m_cells[row][column][item].rect.bottom - CBlockDrag::kEdge);
    CBaseView::mouseMoveEvent(event);
}

void CWeekdayView::mouseReleaseEvent(QMouseEvent* event) {
    if (EndDrag()) {
        event->accept();
        return;
    }
    CBaseView::mouseReleaseEvent(event);
}

// Points beyond the columns count as the nearest one: the gutter gives Monday, the far right
// Friday. The value of outside is returned only when the window is too narrow for the columns to
// have any width.
int CWeekdayView::ColumnAt(int x, int outside) const {
    const int cw = GridRect(ClientRect()).Width() / kDays;
    return cw > 0 ? std::clamp((x - kGutterWidth) / cw, 0, kDays - 1) : outside;
}

// Outline of a block being dragged, in unscrolled coordinates, drawn on the day of its new begin.
// Empty when that day is not shown or when a bar is dragged instead.
CRect CWeekdayView::DragRect() const {
    if (!m_drag.moving || m_dragInStrip) return CRect();
    const CPartedDateTime start(m_weekStart);
    if (!start.HasParts()) return CRect();
    const long day = static_cast<long>(COccurrenceSpan::FloorDiv(m_drag.toBegin, COccurrenceSpan::kDay));
    const long column = day - start.DayNumber();
    if (column < 0 || column >= kDays) return CRect();
    const int64_t dayBegin = int64_t(day) * COccurrenceSpan::kDay;
    const int from = static_cast<int>(std::clamp<int64_t>(m_drag.toBegin - dayBegin, 0, COccurrenceSpan::kDay));
    // Cut at midnight: a block moved to 23:30 to 00:30 ends at 88200 seconds, clamped to 86400,
    // and shows its first half hour only.
    const int to = static_cast<int>(std::clamp<int64_t>(m_drag.toEnd - dayBegin, 0, COccurrenceSpan::kDay));
    const CRect cell = CellRect(ClientRect(), 0, static_cast<int>(column));
    const int top = kHeaderHeight + TimeGrid::SecondToY(from);
    // At least one row high, so that a very short event stays visible; the last line keeps this
    // from running past the end of the grid.
    const int bottom = std::max(kHeaderHeight + TimeGrid::SecondToY(to), top + kRowHeight);
    return CRect(cell.left + kBlockLeft, top, cell.right - 1 - kBlockGap, std::min(bottom, kTotalHeight));
}

void CWeekdayView::keyPressEvent(QKeyEvent* event) {
    // Pressing a modifier alone must not reach ForgetItem below, or the selected event would be
    // lost before the rest of a key combination arrives.
    if (IsModifierKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Repeats of a held key can arrive merged into one event, so Up and Down move by that many
    // rows.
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
            // A step past the first row is refused as a whole: 3 rows up from row 1 would be -2,
            // and the selection stays at 1.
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
    // Any key but a modifier ends the selection of an event; the slot stays selected.
    ForgetItem();
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Cells are numbered down each day, then on to the next: column * kSlotCount + row. With 48 rows,
// cell 50 is row 2 of Tuesday. Bars of the strip have no cell.
int CWeekdayView::CellCount() const { return kDays * kSlotCount; }

int CWeekdayView::ItemCount(int cell) const {
    if (cell < 0 || cell >= CellCount()) return 0;
    return int(m_cells[cell % kSlotCount][cell / kSlotCount].size());
}

// In viewport coordinates. A negative index asks for the slot itself; an unknown cell or item, or
// one without a rectangle, gives a null rectangle.
QRect CWeekdayView::PlaceBox(const CItemPlace& place) const {
    if (place.cell < 0 || place.cell >= CellCount()) return QRect();
    const int row = place.cell % kSlotCount;
    const int column = place.cell / kSlotCount;
    if (place.index < 0) return CellScreenRect(row, column);
    const std::vector<CEventItem>& items = m_cells[row][column];
    if (place.index >= int(items.size()) || items[place.index].rect.IsEmpty()) return QRect();
    return items[place.index].rect.ToQRect().translated(0, -ScrollPos());
}

// With a bar selected, the index is -1 and the place is that of the slot.
CItemPlace CWeekdayView::SelectedPlace() const {
    if (m_selectedRow < 0 || m_selectedColumn < 0) return CItemPlace();
    return CItemPlace{m_selectedColumn * kSlotCount + m_selectedRow, m_selectedItem};
}

void CWeekdayView::SelectPlace(const CItemPlace& place) {
    if (place.cell < 0 || place.cell >= CellCount()) return;
    const int row = place.cell % kSlotCount;
    ForgetItem();
    // An index past the cell's items selects the slot alone. As with a mouse press, the item is
    // set before SelectCell sends its signal.
    m_selectedItem = place.index < ItemCount(place.cell) ? place.index : -1;
    SelectCell(row, place.cell / kSlotCount);
    const int top = kRowHeight * row;
    // Scrolls just far enough to show the row. With rows of 20 and a grid height of 400, row 30
    // lies at 600; from position 0 the view moves by 600 + 20 - 400 = 220, which puts the row at
    // the bottom edge.
    if (top < ScrollPos())
        ScrollBy(top - ScrollPos());
    else if (top + kRowHeight > ScrollPos() + GridHeight())
        ScrollBy(top + kRowHeight - ScrollPos() - GridHeight());
}
