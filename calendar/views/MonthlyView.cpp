/*
 * Turns a date into a grid of 35 day cells, fills each with its day's items, and draws, hit-tests
 * and selects them. Loading and placing are separate steps: ReloadItems builds the lists from
 * m_firstDate and settles the bars' lanes, then LayoutItems works out where things lie, so a
 * change of m_firstDate needs both, in that order. The selection is a row, a column and an index
 * into that cell's list; a reload drops the index but keeps the cell. Mouse and keys change the
 * cell through SelectCell, while SetDate and StepWeeks move the grid itself.
 */
#include "MonthlyView.h"

#include <QPainter>

#include "Clock.h"
#include "EventPainter.h"
#include "Strings.h"
#include "TimeGrid.h"
#include "ViewColors.h"

CMonthlyView::CMonthlyView(QWidget* parent)
    : CDayBoxView("MonthlyView", QStringLiteral("Monthly"), kMonthlyViewId, kPageWeeks, parent) {}

CRect CMonthlyView::HeaderRect(const CRect& r) { return CRect(r.left, r.top, r.right, r.top + kHeaderHeight); }

// The division drops a remainder, which the last column and row take up so that the cells fill the
// rectangle. At 705 x 400 a cell is 100 x 76; column 6 runs from 600 to 705 and row 4 from 321 to
// 400.
CRect CMonthlyView::CellRect(const CRect& r, int row, int column) {
    const int cw = r.Width() / kColumns;
    const int rh = (r.Height() - kHeaderHeight) / kRows;
    CRect cell;
    cell.left = r.left + column * cw;
    cell.right = column == kColumns - 1 ? r.right : cell.left + cw;
    cell.top = r.top + kHeaderHeight + row * rh;
    cell.bottom = row == kRows - 1 ? r.bottom : cell.top + rh;
    return cell;
}

// Cells count on from the first date row by row: row 2, column 3 is 17 days after it.
COleDateTime CMonthlyView::CellDate(int row, int column) const {
    return DayAt(DayNumber(m_firstDate), kColumns * row + column);
}

QString CMonthlyView::CellLabel(int row, int column) const {
    const CPartedDateTime date(CellDate(row, column));
    const bool withMonth = (row == 0 && column == 0) || date.Day() == 1;
    return FormatDate(date.Value(), withMonth ? Strings::Load(IDS_MONTH_START_FORMAT).c_str() : "%d");
}

bool CMonthlyView::IsShaded(int row, int column) const {
    return CPartedDateTime(CellDate(row, column)).Month() % 2 == 1;
}

// A date without parts leaves the view as it was. Otherwise its week becomes the top row: a
// Wednesday is weekday 4, so the grid starts three days earlier and column 3 is selected.
void CMonthlyView::SetDate(const COleDateTime& date) {
    const CPartedDateTime parted(date);
    if (!parted.HasParts()) return;
    const long day = parted.DayNumber();
    const int weekday = parted.DayOfWeek();  // 1 Sunday .. 7 Saturday
    m_firstDate = DayAt(day, -(weekday - 1));
    m_selectedDate = DayAt(day);
    m_selectedRow = 0;
    m_selectedColumn = weekday - 1;
    // The dates have to be set by now, since the reload reads m_firstDate; the layout then needs
    // the new lists.
    ReloadItems();
    LayoutItems();
    viewport()->update();
    SetScrollPos(kScrollMiddle);
    emit viewDateChanged(m_selectedDate);
}

COleDateTime CMonthlyView::GetSelectedTime() const {
    const COleDateTime now = Clock::Now();
    if (!HasCell()) return now;
    // A new event starts at the next whole minute of the chosen day; a minute past 23:59 is the
    // next day's midnight.
    int minuteOfDay = 0;
    COleDateTime::Parts parts;
    if (now.GetParts(parts)) minuteOfDay = parts.hour * 60 + parts.minute + 1;
    // At 23:59 the sum is 1440, which adds one day and leaves second 0; at 14:05 it is 846, which
    // stays on the chosen day at second 50760.
    const long day = DayNumber(CellDate(m_selectedRow, m_selectedColumn)) + minuteOfDay / 1440;
    return COleDateTime::FromDayNumber(day, (minuteOfDay % 1440) * 60);
}

// The pointer goes into the cell's own vector, so it must not be kept across a reload or a
// removal.
const CEventItem* CMonthlyView::SelectedEventItem() const {
    if (!HasSelectedEvent()) return nullptr;
    return &m_cells[m_selectedRow][m_selectedColumn][m_selectedItem];
}

uint32_t CMonthlyView::GetSelectedEventId() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->eventId : 0;
}

int64_t CMonthlyView::GetSelectedBegin() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->begin : 0;
}

bool CMonthlyView::HasSelectedEvent() const { return HasCell() && m_selectedItem >= 0; }

QString CMonthlyView::GetTitle() const {
    return FormatDateOnly(m_firstDate) + QStringLiteral(" - ") + FormatDateOnly(CellDate(kRows - 1, kColumns - 1));
}

// Works on the selected cell's list in this view alone; the event list is not touched here.
bool CMonthlyView::RemoveSelectedItem() {
    if (!HasSelectedEvent()) return false;
    std::vector<CEventLineItem>& items = m_cells[m_selectedRow][m_selectedColumn];
    items.erase(items.begin() + m_selectedItem);
    // The others move up, below the lanes of the row's bars, which keep their lines.
    for (CEventLineItem& item : items) {
        if (!item.bar) item.line = -1;
    }
    OrderDay(items, m_rowLanes[m_selectedRow]);
    // The index now names the item that followed the erased one, or nothing at all, so it is
    // dropped before the cell is painted again.
    m_selectedItem = -1;
    LayoutItems();
    UpdateCell(m_selectedRow, m_selectedColumn);
    return true;
}

void CMonthlyView::ClearSelectedItem() { ForgetItem(); }

// Drops only the item; the cell stays selected. Its repaint comes after the index is cleared and
// is skipped when no item was selected.
void CMonthlyView::ForgetItem() {
    if (m_selectedItem < 0) return;
    m_selectedItem = -1;
    UpdateCell(m_selectedRow, m_selectedColumn);
}

// The results are stored in the items and in m_more, so a layout for a print rectangle replaces
// the one for the screen until this is called again without one.
void CMonthlyView::LayoutItems(const CRect* printRect) {
    const CRect r = printRect ? *printRect : ClientRect();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            std::vector<CEventLineItem>& items = m_cells[row][column];
            if (items.empty()) {
                m_more[row][column] = CMoreLine();
                continue;
            }
            const CRect cell = CellRect(r, row, column);
            m_more[row][column] =
                StackLines(items, cell, cell.top + kLabelHeight, kLabelHeight, m_dropped[row][column]);
            for (CEventLineItem& item : items) {
                // barCells counts from this cell to the bar's last one in the row: 3 in column 2
                // ends at column 4. The limits keep a count of 0 in its own column and a long one
                // inside the grid.
                const int last = std::min(kColumns - 1, column + std::max(0, item.barCells - 1));
                item.barRight = item.bar ? CellRect(r, row, last).right : item.rect.right;
            }
        }
    }
}

// Rebuilds the lists and the bars' lanes but places nothing, so LayoutItems has to follow before
// the cells are drawn or hit-tested.
void CMonthlyView::ReloadItems() {
    for (auto& row : m_cells) {
        for (auto& items : row) items.clear();
    }
    // The index pointed into the lists just cleared and could name another event in the new ones.
    m_selectedItem = -1;
    const long first = DayNumber(m_firstDate);
    std::array<CKeptDay, kDays> kept;
    kept.fill(CKeptDay(KeptItems(kLabelHeight)));
    // The index is the day's distance from the first date, so 16 falls in row 2, column 2. Each
    // day's keeper also counts what it leaves out, which is read once everything is collected.
    Collect(m_firstDate, kDays, [this, first, &kept](int index, const COccurrenceSpan& span) {
        kept[index].Add(m_cells[index / kColumns][index % kColumns], span, first + index);
    });
    for (int index = 0; index < kDays; ++index) m_dropped[index / kColumns][index % kColumns] = kept[index].Dropped();
    // The bars of a row keep one line across its cells, so that each reads as one bar: every
    // row gives its bars lanes over the columns they cover, and the other items come after them.
    for (int row = 0; row < kRows; ++row) {
        // The row's bar parts, grouped by their occurrence: each group is one bar over the columns
        // of its parts, and the groups come in order of their starts, the longer first.
        struct Part {
            int64_t begin, end;
            uint32_t id;
            int column, index;
        };
        std::vector<Part> parts;
        for (int column = 0; column < kColumns; ++column) {
            const std::vector<CEventLineItem>& items = m_cells[row][column];
            for (int i = 0; i < int(items.size()); ++i) {
                if (items[i].bar) parts.push_back({items[i].begin, items[i].end, items[i].eventId, column, i});
            }
        }
        // Begin, end and id together bring the parts of one occurrence next to each other, which
        // the grouping below relies on. The column comes last, so that a group's first and last
        // parts give the bar's two ends.
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
            if (a.begin != b.begin) return a.begin < b.begin;
            if (a.end != b.end) return a.end > b.end;
            if (a.id != b.id) return a.id < b.id;
            return a.column < b.column;
        });
        std::vector<std::pair<size_t, size_t>> groups;  // [first, last) in parts
        std::vector<std::pair<int, int>> columns;
        for (size_t k = 0; k < parts.size();) {
            size_t end = k + 1;
            while (end < parts.size() && parts[end].begin == parts[k].begin && parts[end].end == parts[k].end &&
                   parts[end].id == parts[k].id)
                ++end;
            groups.emplace_back(k, end);
            // Both columns are inclusive: a bar from Monday to Wednesday gives 1 and 3. This list
            // runs parallel to groups, so lanes[g] belongs to groups[g].
            columns.emplace_back(parts[k].column, parts[end - 1].column);
            k = end;
        }
        std::vector<int> lanes;
        const int laneCount = TimeGrid::AssignLanes(columns, lanes);
        m_rowLanes[row] = laneCount;
        for (size_t g = 0; g < groups.size(); ++g) {
            for (size_t k = groups[g].first; k < groups[g].second; ++k) {
                CEventLineItem& item = m_cells[row][parts[k].column][parts[k].index];
                item.line = lanes[g];
                // Only the bar's first cell in this row carries the name, so a bar going on into
                // the next week is named again there.
                item.barLabel = parts[k].column == columns[g].first;
                // For a bar over columns 1 to 3 the parts get 3, 2 and 1, so that LayoutItems
                // finds the same right edge from each of them.
                item.barCells = columns[g].second - parts[k].column + 1;
            }
        }
        // This has to wait until the lanes are written back: parts finds its items by index, which
        // would no longer hold if a list were reordered first.
        for (int column = 0; column < kColumns; ++column) OrderDay(m_cells[row][column], laneCount);
    }
}

void CMonthlyView::GetPrintMetrics(const QPaintDevice& printer, QSize& logicalPage, QSize& deviceSize,
                                   CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, logicalPage, deviceSize, content);
}

void CMonthlyView::OnDraw(QPainter& painter) {
    const CRect r = DrawRect();
    const CViewColors colors = Colors();
    DrawHeader(painter, r, colors);
    // On screen only the cells in the area being painted.
    const QRect area = painter.hasClipping() && !IsPrinting() ? painter.clipBoundingRect().toAlignedRect() : QRect();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const CRect cell = CellRect(r, row, column);
            // A null area, as when printing or without a clip, means that no cell is left out.
            if (!area.isNull() && !area.intersects(cell.ToQRect())) continue;
            DrawCell(painter, row, column, cell, colors);
        }
    }
    const CRect grid(r.left, r.top + kHeaderHeight, r.right, r.bottom);
    const int cw = grid.Width() / kColumns;
    const int rh = grid.Height() / kRows;
    painter.setPen(colors.frame);
    // Only the inner lines are drawn. They use the same whole-pixel steps as CellRect, so they
    // meet the cells' edges.
    for (int i = 1; i < kRows; ++i) HLine(painter, grid.left, grid.right, grid.top + i * rh);
    for (int i = 1; i < kColumns; ++i) VLine(painter, grid.left + i * cw, grid.top, grid.bottom);
    // The names of bars that run on across their row, over the cells drawn before.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool selectedCell = row == m_selectedRow && column == m_selectedColumn;
            // The area is not tested here, since a name may start in a cell outside it and run on
            // into it.
            DrawItems(painter, m_cells[row][column], selectedCell ? m_selectedItem : -1, colors,
                      CellColor(row, column, colors), Pass::BarLabels);
        }
    }
    DrawDropDays(painter, colors);
}

QColor CMonthlyView::CellColor(int row, int column, const CViewColors& colors) const {
    return IsShaded(row, column) ? colors.shaded : colors.base;
}

void CMonthlyView::DrawHeader(QPainter& painter, const CRect& r, const CViewColors& colors) const {
    const CRect header = HeaderRect(r);
    painter.fillRect(header.ToQRect(), colors.gutter);
    painter.setPen(colors.grid);
    HLine(painter, header.left, header.right, header.bottom - 1);
    const int cw = r.Width() / kColumns;
    const long first = DayNumber(m_firstDate);
    for (int i = 0; i < kColumns; ++i) {
        const CRect column(header.left + i * cw, header.top, header.left + (i + 1) * cw, header.bottom - 2);
        const COleDateTime date = DayAt(first, i);
        const int weekday = date.GetDayOfWeek();
        const bool weekend = weekday == 1 || weekday == 7;
        DrawLabel(painter, column, FormatDate(date, "%A"), weekend ? colors.weekend : colors.gutterText, true);
        if (i < kColumns - 1) EtchedRightEdge(painter, column, palette());
    }
}

void CMonthlyView::DrawCell(QPainter& painter, int row, int column, const CRect& cell,
                            const CViewColors& colors) const {
    const QColor back = CellColor(row, column, colors);
    painter.fillRect(cell.ToQRect(), back);
    const bool selectedCell = row == m_selectedRow && column == m_selectedColumn;
    const bool highlight = selectedCell && !IsPrinting();
    if (highlight) {
        const CRect strip(cell.left + 1, cell.top + 1, cell.right - 1, cell.top + kLabelHeight - 1);
        // A very small cell leaves nothing between the strip's margins.
        if (!strip.IsEmpty()) painter.fillRect(strip.ToQRect(), colors.selection);
    }
    painter.setPen(colors.grid);
    HLine(painter, cell.left + 1, cell.right - 1, cell.top + kLabelHeight);
    const QColor labelColour = highlight ? colors.selectionText : CViewColors::Readable(colors.text, back);
    const QString label = CellLabel(row, column);
    DrawLabel(painter, CRect(cell.left + 3, cell.top + 2, cell.right, cell.top + kLabelHeight), label, labelColour,
              false);
    DrawItems(painter, m_cells[row][column], selectedCell ? m_selectedItem : -1, colors, back);
    DrawMoreLine(painter, m_more[row][column], label, labelColour, colors);
}

// A negative change goes back. SetDate is not used, because it would put the selection in the top
// row; five weeks move both dates by 35 days and leave the row and column alone.
void CMonthlyView::StepWeeks(int change) {
    const long days = 7L * change;
    m_firstDate = DayAt(DayNumber(m_firstDate), days);
    ReloadItems();
    LayoutItems();
    viewport()->update();
    emit viewRangeChanged();
    // The highlighted cell stays in place, so its date moves with the grid.
    m_selectedDate = DayAt(DayNumber(m_selectedDate), days);
    emit viewDateChanged(m_selectedDate);
}

// Callers have to check the upper bounds as well as -1, because the whole-pixel division can give
// a row or column past the last: at a width of 705, x = 702 gives column 7. The item index is
// looked up only inside the grid.
void CMonthlyView::HitTest(const QPoint& clientPos, int& row, int& column, int* itemIndex) const {
    row = column = -1;
    if (itemIndex) *itemIndex = -1;
    const int x = clientPos.x();
    const int y = clientPos.y();
    if (y < kHeaderHeight) return;
    const CRect client = ClientRect();
    const int cw = client.Width() / kColumns;
    const int rh = (client.Height() - kHeaderHeight) / kRows;
    // A view too small for a whole pixel per cell has no cells to hit.
    if (cw <= 0 || rh <= 0 || x < 0) return;
    row = (y - kHeaderHeight) / rh;
    column = x / cw;
    if (itemIndex && row < kRows && column < kColumns) {
        *itemIndex = ItemAt(m_cells[row][column], x, y);
    }
}

// The rectangle tested is the one from the last layout, and day is written only when the answer is
// true.
bool CMonthlyView::MoreLineAt(const QPoint& pos, COleDateTime& day) const {
    int row = -1, column = -1;
    HitTest(pos, row, column, nullptr);
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
    if (!m_more[row][column].rect.Contains(pos.x(), pos.y())) return false;
    day = CellDate(row, column);
    return true;
}

// Also called with -1 while no cell is selected, which the check turns into nothing.
void CMonthlyView::UpdateCell(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    viewport()->update(CellRect(ClientRect(), row, column).ToQRect());
}

void CMonthlyView::SelectCell(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    UpdateCell(row, column);
    // The old cell is repainted too, to lose its highlight, and has to be named before the members
    // change.
    UpdateCell(m_selectedRow, m_selectedColumn);
    m_selectedRow = row;
    m_selectedColumn = column;
    m_selectedDate = CellDate(row, column);
    emit viewDateChanged(m_selectedDate);
}

void CMonthlyView::PressAt(const QPoint& pos) {
    int row = -1, column = -1, item = -1;
    HitTest(pos, row, column, &item);
    // Clearing the old item first repaints its cell. A press outside the grid thus loses the item
    // but keeps the cell, as SelectCell ignores such a place.
    ForgetItem();
    // Set before SelectCell, so that whoever hears its signal already finds the new item.
    m_selectedItem = item;  // -1 outside the cells
    SelectCell(row, column);
}

// SelectCell refuses a place outside the grid, so a step too far is dropped, not shortened: down
// by 2 from row 3 stays in row 3. The count applies to up and down only.
void CMonthlyView::ArrowKey(int key, int count) {
    switch (key) {
        case Qt::Key_Left:
            SelectCell(m_selectedRow, m_selectedColumn - 1);
            break;
        case Qt::Key_Right:
            SelectCell(m_selectedRow, m_selectedColumn + 1);
            break;
        case Qt::Key_Up:
            SelectCell(m_selectedRow - count, m_selectedColumn);
            break;
        case Qt::Key_Down:
            SelectCell(m_selectedRow + count, m_selectedColumn);
            break;
        default:
            break;
    }
}

int CMonthlyView::CellCount() const { return kRows * kColumns; }

int CMonthlyView::ItemCount(int cell) const {
    if (cell < 0 || cell >= CellCount()) return 0;
    return int(m_cells[cell / kColumns][cell % kColumns].size());
}

// A negative index asks for the whole cell. An item with an empty rectangle gives an empty box, as
// does a place that does not exist.
QRect CMonthlyView::PlaceBox(const CItemPlace& place) const {
    if (place.cell < 0 || place.cell >= CellCount()) return QRect();
    const int row = place.cell / kColumns;
    const int column = place.cell % kColumns;
    if (place.index < 0) return CellRect(ClientRect(), row, column).ToQRect();
    const std::vector<CEventLineItem>& items = m_cells[row][column];
    if (place.index >= int(items.size()) || items[place.index].rect.IsEmpty()) return QRect();
    return items[place.index].rect.ToQRect();
}

// Cells are numbered row by row, so row 2, column 3 is 17; the index is -1 when only the cell is
// selected.
CItemPlace CMonthlyView::SelectedPlace() const {
    if (!HasCell()) return CItemPlace();
    return CItemPlace{m_selectedRow * kColumns + m_selectedColumn, m_selectedItem};
}

void CMonthlyView::SelectPlace(const CItemPlace& place) {
    if (place.cell < 0 || place.cell >= CellCount()) return;
    ForgetItem();
    // An index past the end of the cell's list selects the cell alone.
    m_selectedItem = place.index < ItemCount(place.cell) ? place.index : -1;
    SelectCell(place.cell / kColumns, place.cell % kColumns);
}

long CMonthlyView::FirstShownDay() const { return DayNumber(m_firstDate); }

// The index is the day's distance from FirstShownDay, and DayBoxAt turns it back into a cell; -1
// stands for a point outside the grid.
int CMonthlyView::DayIndexAt(const QPoint& pos) const {
    int row = -1, column = -1;
    HitTest(pos, row, column, nullptr);
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return -1;
    return row * kColumns + column;
}

CRect CMonthlyView::DayBoxAt(int index) const {
    if (index < 0 || index >= kDays) return CRect();
    return CellRect(ClientRect(), index / kColumns, index % kColumns);
}
