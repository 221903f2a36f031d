/*
 * Shows one week from Monday as seven day boxes, each with its own list of event lines, and serves
 * painting, mouse and keys from those lists. A reload fills the lists for m_weekStart, and a
 * layout must follow it to give the lines their rectangles, which hit testing and the key walk
 * then read. The selection is a day and an index into that day's list; a reload and a removal both
 * reset the index. Selecting a day sends its date out through viewDateChanged.
 */
#include "WeeklyView.h"

#include <QPainter>

#include "Clock.h"
#include "EventPainter.h"
#include "Strings.h"
#include "ViewColors.h"
#include "WeekdayView.h"

CWeeklyView::CWeeklyView(QWidget* parent)
    : CDayBoxView("WeeklyView", QStringLiteral("Weekly"), kWeeklyViewId, 1, parent) {}

// Integer thirds and halves leave odd pixels over: in an area 801 wide and 601 high, hw is 400 and
// h3 is 200, so column 400 and row 600 belong to no box. Saturday and Sunday split the last third,
// 400 to 500 and 500 to 600 here; when h3 is odd, Saturday gets the extra row.
CRect CWeeklyView::DayBox(const CRect& r, int day) {
    const int h3 = r.Height() / 3;
    const int hw = r.Width() / 2;
    const int left = r.left;
    const int right = r.right - hw;
    switch (day) {
        case 0:
            return CRect(left, r.top, left + hw, r.top + h3);
        case 1:
            return CRect(left, r.top + h3, left + hw, r.top + 2 * h3);
        case 2:
            return CRect(left, r.top + 2 * h3, left + hw, r.top + 3 * h3);
        case 3:
            return CRect(right, r.top, r.right, r.top + h3);
        case 4:
            return CRect(right, r.top + h3, r.right, r.top + 2 * h3);
        case 5:
            return CRect(right, r.top + 2 * h3, r.right, r.top + 3 * h3 - h3 / 2);
        case 6:
            return CRect(right, r.top + 3 * h3 - h3 / 2, r.right, r.top + 3 * h3);
        default:
            return CRect();
    }
}

// The offset is not limited to 0..6; StepWeeks may pass -1 and gets the day before the Monday.
COleDateTime CWeeklyView::DayDate(int day) const { return DayAt(DayNumber(m_weekStart), day); }

QString CWeeklyView::DayLabel(int day) const {
    return FormatDate(DayDate(day), Strings::Load(IDS_DAY_HEADER_FORMAT).c_str());
}

void CWeeklyView::SetDate(const COleDateTime& date) {
    m_weekStart = CWeekdayView::WeekStart(date);
    // A Sunday's week begins the next day, which leaves the Sunday itself outside it (-1).
    m_selectedDay = static_cast<int>(DayNumber(date) - DayNumber(m_weekStart));
    if (m_selectedDay < 0 || m_selectedDay >= kDays) m_selectedDay = -1;
    // The reload reads m_weekStart, and the layout places the lines the reload made, so the three
    // steps keep this order.
    ReloadItems();
    LayoutItems();
    viewport()->update();
    SetScrollPos(kScrollMiddle);
}

COleDateTime CWeeklyView::GetSelectedTime() const {
    if (m_selectedDay < 0) return Clock::Now();
    return DayDate(m_selectedDay);
}

// The pointer leads into the day's vector, so it holds only until the next reload or removal. The
// index is not checked against the list's size here; the code that sets it keeps it in range.
const CEventItem* CWeeklyView::SelectedEventItem() const {
    if (m_selectedDay < 0 || m_selectedItem < 0) return nullptr;
    return &m_days[m_selectedDay][m_selectedItem];
}

uint32_t CWeeklyView::GetSelectedEventId() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->eventId : 0;
}

int64_t CWeeklyView::GetSelectedBegin() const {
    const CEventItem* item = SelectedEventItem();
    return item ? item->begin : 0;
}

bool CWeeklyView::HasSelectedEvent() const { return m_selectedDay >= 0 && m_selectedItem >= 0; }

QString CWeeklyView::GetTitle() const {
    return FormatDateOnly(m_weekStart) + QStringLiteral(" - ") + FormatDateOnly(DayDate(6));
}

// Takes the line out of this view's list only; the stored event is not touched here. The day stays
// selected.
bool CWeeklyView::RemoveSelectedItem() {
    if (!HasSelectedEvent()) return false;
    std::vector<CEventLineItem>& items = m_days[m_selectedDay];
    items.erase(items.begin() + m_selectedItem);
    // The line numbers from before the removal are cleared so that OrderDay does not start from
    // them.
    for (CEventLineItem& item : items) item.line = -1;
    OrderDay(items, 0);
    // The old index would now mean the next event, or lie past the end of the list.
    m_selectedItem = -1;
    LayoutItems();
    UpdateDayBox(m_selectedDay);
    return true;
}

void CWeeklyView::ClearSelectedItem() { ForgetItem(); }

// Drops the item but keeps the day, so the box is repainted with its header still highlighted.
void CWeeklyView::ForgetItem() {
    if (m_selectedItem < 0) return;
    m_selectedItem = -1;
    UpdateDayBox(m_selectedDay);
}

// A print layout overwrites the same rectangles that the mouse and keys use, so a layout without
// printRect has to follow it before they are right again.
void CWeeklyView::LayoutItems(const CRect* printRect) {
    const CRect r = printRect ? *printRect : ClientRect();
    for (int day = 0; day < kDays; ++day) {
        const CRect box = DayBox(r, day);
        // The events start one line below the box's top, under the day label: in a box whose top
        // is 200, the first starts at 219.
        m_more[day] = StackLines(m_days[day], box, box.top + kLineHeight, kLineHeight, m_dropped[day]);
        for (CEventLineItem& item : m_days[day]) item.barRight = item.rect.right;
    }
}

// Leaves the new items without places until LayoutItems runs.
void CWeeklyView::ReloadItems() {
    for (auto& items : m_days) items.clear();
    m_selectedItem = -1;
    const long first = DayNumber(m_weekStart);
    std::array<CKeptDay, kDays> kept;
    kept.fill(CKeptDay(KeptItems(kLineHeight)));
    // The day index 0..6 is turned into an absolute day number for the kept list, so index 2
    // stands for first + 2, the Wednesday.
    Collect(m_weekStart, kDays, [this, first, &kept](int day, const COccurrenceSpan& span) {
        kept[day].Add(m_days[day], span, first + day);
    });
    // The counts are complete only once Collect has gone through the whole week.
    for (int day = 0; day < kDays; ++day) m_dropped[day] = kept[day].Dropped();
    // The boxes lie apart, so a bar is only a line of its own box and keeps to no lane.
    for (auto& items : m_days) OrderDay(items, 0);
}

void CWeeklyView::GetPrintMetrics(const QPaintDevice& printer, QSize& logicalPage, QSize& deviceSize,
                                  CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, logicalPage, deviceSize, content);
}

void CWeeklyView::OnDraw(QPainter& painter) {
    const CRect r = DrawRect();
    const CViewColors colors = Colors();
    for (int day = 0; day < kDays; ++day) {
        const CRect box = DayBox(r, day);
        DrawDay(painter, day, box, colors);
        painter.setPen(colors.frame);
        // Tuesday needs no line of its own, as Friday's top is at the same height and its line
        // runs the full width. Sunday's line spans only the right half, since it divides just the
        // weekend box.
        if (day >= 2 && day <= 5) {
            HLine(painter, r.left, r.right, box.top);
        } else if (day == 6) {
            VLine(painter, box.left, r.top, r.bottom);
            HLine(painter, box.left, r.right, box.top);
        }
    }
    // Drawn after all the boxes, so that their backgrounds and lines do not cover it.
    DrawDropDays(painter, colors);
}

void CWeeklyView::DrawDay(QPainter& painter, int day, const CRect& box, const CViewColors& colors) const {
    const bool highlight = day == m_selectedDay && !IsPrinting();
    const CRect header(box.left + 1, box.top + 1, box.right - 1, box.top + kLineHeight - 1);
    if (!header.IsEmpty()) painter.fillRect(header.ToQRect(), highlight ? colors.selection : colors.gutter);
    painter.setPen(colors.grid);
    HLine(painter, box.left + 1, box.right - 1, box.top + kLineHeight);
    const QColor labelColour = highlight ? colors.selectionText : colors.gutterText;
    const QString label = DayLabel(day);
    DrawLabel(painter, CRect(box.left + 3, box.top + 2, box.right, box.top + kLineHeight), label, labelColour, false);
    DrawItems(painter, m_days[day], day == m_selectedDay ? m_selectedItem : -1, colors, colors.base);
    DrawMoreLine(painter, m_more[day], label, labelColour, colors);
}

void CWeeklyView::StepWeeks(int change) {
    m_weekStart = DayAt(DayNumber(m_weekStart), 7L * change);
    ReloadItems();
    LayoutItems();
    viewport()->update();
    emit viewRangeChanged();
    // The selected weekday stays, so the day sent is that weekday of the new week (or, with none
    // selected, the day before the Monday, as the index -1 gives).
    emit viewDateChanged(DayDate(m_selectedDay));
}

// Compares with the client layout, so the item index is right only while the last layout was for
// the window. A point in the pixels left over by DayBox gives -1.
int CWeeklyView::HitTest(const QPoint& clientPos, int* itemIndex) const {
    if (itemIndex) *itemIndex = -1;
    const CRect client = ClientRect();
    for (int day = 0; day < kDays; ++day) {
        if (!DayBox(client, day).Contains(clientPos.x(), clientPos.y())) continue;
        if (itemIndex) *itemIndex = ItemAt(m_days[day], clientPos.x(), clientPos.y());
        return day;
    }
    return -1;
}

bool CWeeklyView::MoreLineAt(const QPoint& pos, COleDateTime& day) const {
    const int hit = HitTest(pos, nullptr);
    if (hit < 0 || !m_more[hit].rect.Contains(pos.x(), pos.y())) return false;
    day = DayDate(hit);
    return true;
}

// Ignores -1, so callers can pass m_selectedDay without testing it.
void CWeeklyView::UpdateDayBox(int day) {
    if (day < 0 || day >= kDays) return;
    viewport()->update(DayBox(ClientRect(), day).ToQRect());
}

void CWeeklyView::SelectDay(int day) {
    if (day < 0 || day >= kDays) return;
    UpdateDayBox(day);
    // The old day is repainted too, to lose its highlight, and must be read before m_selectedDay
    // changes. Both updates are only queued, so the painting sees the new selection.
    UpdateDayBox(m_selectedDay);
    m_selectedDay = day;
    emit viewDateChanged(DayDate(day));
}

void CWeeklyView::PressAt(const QPoint& pos) {
    int item = -1;
    const int day = HitTest(pos, &item);
    // Must come before the new item is set, because it repaints the box of the day selected until
    // now.
    ForgetItem();
    m_selectedItem = item;  // -1 when no day was hit
    SelectDay(day);
}

void CWeeklyView::ArrowKey(int key, int) {
    const int day = m_selectedDay;
    switch (key) {
        case Qt::Key_Up:
            // From Monday this asks for day -1, which SelectDay ignores; Down from Sunday stops
            // the same way at 7.
            SelectDay(day - 1);
            break;
        case Qt::Key_Down:
            SelectDay(day + 1);
            break;
        case Qt::Key_Left:
            // Thursday to Saturday go to the box at the same height on the left, so 4 gives 1;
            // Sunday goes to Wednesday, as Saturday does.
            if (day >= 3 && day <= 5)
                SelectDay(day - 3);
            else if (day == 6)
                SelectDay(2);
            break;
        case Qt::Key_Right:
            if (day <= 2) SelectDay(day + 3);  // -1, none selected, gives Wednesday
            break;
        default:
            break;
    }
}

int CWeeklyView::CellCount() const { return kDays; }

int CWeeklyView::ItemCount(int cell) const { return cell >= 0 && cell < kDays ? int(m_days[cell].size()) : 0; }

// A negative index asks for the whole day's box. An item that the layout gave no room yields a
// null rectangle.
QRect CWeeklyView::PlaceBox(const CItemPlace& place) const {
    if (place.cell < 0 || place.cell >= kDays) return QRect();
    if (place.index < 0) return DayBox(ClientRect(), place.cell).ToQRect();
    const std::vector<CEventLineItem>& items = m_days[place.cell];
    if (place.index >= int(items.size()) || items[place.index].rect.IsEmpty()) return QRect();
    return items[place.index].rect.ToQRect();
}

CItemPlace CWeeklyView::SelectedPlace() const {
    return CItemPlace{m_selectedDay, m_selectedDay >= 0 ? m_selectedItem : -1};
}

void CWeeklyView::SelectPlace(const CItemPlace& place) {
    if (place.cell < 0 || place.cell >= kDays) return;
    ForgetItem();
    // An index past the end of the day's list selects the day alone.
    m_selectedItem = place.index < ItemCount(place.cell) ? place.index : -1;
    SelectDay(place.cell);
}

long CWeeklyView::FirstShownDay() const { return DayNumber(m_weekStart); }

int CWeeklyView::DayIndexAt(const QPoint& pos) const { return HitTest(pos, nullptr); }

CRect CWeeklyView::DayBoxAt(int index) const {
    if (index < 0 || index >= kDays) return CRect();
    return DayBox(ClientRect(), index);
}
