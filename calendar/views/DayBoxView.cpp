#include "DayBoxView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

#include "Clock.h"
#include "EventPainter.h"
#include "OccurrenceSpans.h"
#include "TimeGrid.h"
#include "UiStrings.h"
#include "ViewColors.h"

namespace {

// Where the line's text starts: under the item names, which start after the icon on screen.
constexpr int kTextLeft = 7;
constexpr int kIconAdvance = 18;
constexpr int kLabelRightGap = 3;
constexpr int kLabelLeft = 3;
// The fewest items a reload keeps of a day, whatever the size of the client area: lines for a
// box taller than any screen, so that a window's resizes hardly ever reload.
constexpr size_t kFewestKept = 256;

}  // namespace

CDayBoxView::CDayBoxView(const char* className, const QString& windowText, int controlId, int pageWeeks,
                         QWidget* parent)
    : CBaseView(className, windowText, controlId, parent), m_pageWeeks(pageWeeks) {
    SetScrollRange(0, kScrollMax);
    viewport()->setMouseTracking(true);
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
    if (m_keptForHeight > 0 && viewport()->height() > m_keptForHeight) ReloadItems();
    LayoutItems();
    viewport()->update();
}

void CDayBoxView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        CBaseView::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_drag.Reset();
    PressAt(pos);
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    COleDateTime day;
    if (MoreLineAt(pos, day)) {
        emit showDayRequested(day);
        return;
    }
    if (const CEventItem* item = SelectedEventItem()) m_drag.ArmDays(*item, pos, DayIndexAt(pos), false);
}

void CDayBoxView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if ((event->buttons() & Qt::LeftButton) && m_drag.armed) {
        // Outside the boxes the item stays on the last day it was over.
        const int index = DayIndexAt(pos);
        const int days = index >= 0 ? index - m_drag.fromCell
                                    : static_cast<int>((m_drag.toBegin - m_drag.begin) / COccurrenceSpan::kDay);
        if (m_drag.FollowDays(pos, days, QApplication::startDragDistance())) ShowDragging(viewport());
        return;
    }
    COleDateTime day;
    if (MoreLineAt(pos, day))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    CBaseView::mouseMoveEvent(event);
}

void CDayBoxView::mouseReleaseEvent(QMouseEvent* event) {
    if (EndDrag()) {
        event->accept();
        return;
    }
    CBaseView::mouseReleaseEvent(event);
}

void CDayBoxView::DrawDropDays(QPainter& painter, const CViewColors& colors) const {
    if (!m_drag.moving || IsPrinting()) return;
    const long first = FirstShownDay();
    const long from = std::max<long>(m_drag.ToFirstDay() - first, 0);
    const long to = std::min<long>(m_drag.ToLastDay() - first, ShownDays() - 1);
    for (long index = from; index <= to; ++index) {
        const CRect box = DayBoxAt(static_cast<int>(index));
        if (box.IsEmpty()) continue;
        QColor tint = colors.selection;
        tint.setAlpha(48);
        painter.fillRect(box.ToQRect(), tint);
        TimeGrid::DrawDragOutline(painter, box, colors);
    }
}

void CDayBoxView::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        CBaseView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_PageUp:
            OnVScroll(kPageUp, 0);
            break;
        case Qt::Key_PageDown:
            OnVScroll(kPageDown, 0);
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            ArrowKey(event->key(), std::max(1, event->count()));
            break;
        default:
            ForgetItem();
            // Not the scroll area's own key handling: it would move the stepper a second time.
            event->ignore();
            return;
    }
    ForgetItem();
    event->accept();
}

void CDayBoxView::Collect(const COleDateTime& first, int dayCount,
                          const std::function<void(int, const COccurrenceSpan&)>& add) {
    const CPartedDateTime start(first);
    if (!start.HasParts()) return;
    const long firstDay = start.DayNumber();
    // Handed on as found: a crowded month has far more occurrences than its boxes keep.
    OccurrenceSpans::Collect(firstDay, dayCount, [&](const COccurrenceSpan& o) {
        const long from = std::max(firstDay, o.FirstDay());
        const long to = std::min<long>(firstDay + dayCount - 1, o.LastDay());
        for (long day = from; day <= to; ++day) add(static_cast<int>(day - firstDay), o);
    });
}

size_t CDayBoxView::KeptItems(int lineHeight) {
    const int line = std::max(lineHeight, 1);
    const size_t keep = std::max(kFewestKept, static_cast<size_t>(viewport()->height() / line) + 2);
    // The one place a reload reads the client area, so that a resize knows when to reload.
    m_keptForHeight = static_cast<int>(keep - 2) * line;
    return keep;
}

void CDayBoxView::CKeptDay::Add(std::vector<CEventLineItem>& items, const COccurrenceSpan& span, long day) {
    // MakeItem makes a bar of a long span only.
    if (!span.IsLong() && m_full && span.begin >= m_lastKept) {
        ++m_dropped;
        return;
    }
    items.push_back(MakeItem(span, day));
    if (items.size() >= m_pruneAt) Prune(items);
}

void CDayBoxView::CKeptDay::Prune(std::vector<CEventLineItem>& items) {
    struct Key {
        int64_t begin;
        uint32_t index;
        bool operator<(const Key& o) const { return begin != o.begin ? begin < o.begin : index < o.index; }
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (!items[i].bar) keys.push_back({items[i].begin, i});
    }
    if (keys.size() > m_keep) {
        std::nth_element(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(m_keep - 1), keys.end());
        const Key last = keys[m_keep - 1];
        std::vector<bool> out(items.size(), false);
        for (size_t k = m_keep; k < keys.size(); ++k) out[keys[k].index] = true;
        // The kept items stay in the order they were found, which the day's order breaks ties by.
        size_t to = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (out[i]) continue;
            if (to != i) items[to] = std::move(items[i]);
            ++to;
        }
        m_dropped += static_cast<int>(items.size() - to);
        items.resize(to);
        m_full = true;
        m_lastKept = last.begin;
    }
    m_pruneAt = items.size() + std::max<size_t>(m_keep, 1);
}

CEventLineItem CDayBoxView::MakeItem(const COccurrenceSpan& span, long day) {
    CEventLineItem item(span);
    // A short event over midnight is a line on each of its days; only a day's length or more
    // makes a bar.
    item.bar = span.IsLong();
    item.time = !span.allDay && span.FirstDay() == day ? CEventItem::Time::Start : CEventItem::Time::None;
    item.line = -1;
    return item;
}

void CDayBoxView::OrderDay(std::vector<CEventLineItem>& items, int firstFree) {
    // Sorted through small keys that tie-break on the index to keep the list's order: a busy
    // day's items are moved once rather than at every step of a sort. The bars, which are few,
    // take the full comparison; the others only their starts.
    struct Key {
        int64_t begin;
        uint32_t index;
        bool operator<(const Key& o) const { return begin != o.begin ? begin < o.begin : index < o.index; }
    };
    std::vector<uint32_t> bars;
    std::vector<Key> others;
    others.reserve(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (items[i].bar)
            bars.push_back(i);
        else
            others.push_back({items[i].begin, i});
    }
    std::sort(bars.begin(), bars.end(), [&items](uint32_t i, uint32_t j) {
        const CEventLineItem& a = items[i];
        const CEventLineItem& b = items[j];
        if ((a.line >= 0) != (b.line >= 0)) return a.line >= 0;
        if (a.line != b.line) return a.line < b.line;
        if (a.allDay != b.allDay) return a.allDay;
        if (a.begin != b.begin) return a.begin < b.begin;
        if (a.end != b.end) return a.end > b.end;
        return i < j;
    });
    std::sort(others.begin(), others.end());
    bool inOrder = true;
    uint32_t expected = 0;
    for (uint32_t i : bars) inOrder = inOrder && i == expected++;
    for (const Key& k : others) inOrder = inOrder && k.index == expected++;
    if (!inOrder) {
        std::vector<CEventLineItem> sorted;
        sorted.reserve(items.size());
        for (uint32_t i : bars) sorted.push_back(std::move(items[i]));
        for (const Key& k : others) sorted.push_back(std::move(items[k.index]));
        items.swap(sorted);
    }
    int next = firstFree;
    for (CEventLineItem& item : items) {
        if (item.bar && item.line >= 0) continue;
        item.line = next++;
    }
}

CMoreLine CDayBoxView::StackLines(std::vector<CEventLineItem>& items, const CRect& box, int firstTop, int lineHeight,
                                  int dropped) {
    const int lines = box.bottom >= firstTop && lineHeight > 0 ? (box.bottom - firstTop) / lineHeight : 0;
    int needed = 0;
    for (const CEventLineItem& item : items) needed = std::max(needed, item.line + 1);
    needed += dropped;
    // Every line shows when they all fit; otherwise the last line that fits tells the rest.
    const int shownLines = needed <= lines ? lines : std::max(0, lines - 1);
    CMoreLine more;
    more.count = dropped;
    for (CEventLineItem& item : items) {
        if (item.line >= shownLines) {
            item.rect.SetEmpty();
            ++more.count;
            continue;
        }
        const int y = firstTop + item.line * lineHeight;
        item.rect = CRect(box.left, y, box.right, y + lineHeight);
    }
    if (more.count == 0) return more;
    if (lines > 0) {
        const int y = firstTop + shownLines * lineHeight;
        more.rect = CRect(box.left, y, box.right, y + lineHeight);
    } else {
        more.rect = CRect(box.left, box.top, box.right, std::min(firstTop, box.bottom));
        more.inLabel = true;
    }
    return more;
}

int CDayBoxView::ItemAt(const std::vector<CEventLineItem>& items, int x, int y) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].rect.Contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

void CDayBoxView::DrawItems(QPainter& painter, const std::vector<CEventLineItem>& items, int selectedIndex,
                            const CViewColors& colors, const QColor& back, Pass pass) const {
    const bool printing = IsPrinting();
    const CEventPainter& ep = GetEventPainter();
    const int64_t now = COccurrenceSpan::SecondsOf(CPartedDateTime(Clock::Now()));
    for (size_t i = 0; i < items.size(); ++i) {
        const CEventLineItem& item = items[i];
        if (item.rect.IsEmpty()) continue;
        const CItemContext context{colors, back, static_cast<int>(i) == selectedIndex, printing, now};
        if (!item.bar) {
            if (pass == Pass::Items) ep.DrawItem(painter, item, CEventPainter::Style::Line, context);
            continue;
        }
        // A bar's name may run on over the next cells of its row, which are drawn after it: the
        // cells take their bars without names, and the names come over them all at the end.
        const bool runsOn = item.barRight > item.rect.right;
        if (pass == Pass::Items)
            ep.DrawItem(painter, item, CEventPainter::Style::Bar, context, item.barLabel && !runsOn, item.rect.right);
        else if (item.barLabel && runsOn)
            ep.DrawItem(painter, item, CEventPainter::Style::Bar, context, true, item.barRight);
    }
}

CViewColors CDayBoxView::Colors() const {
    return IsPrinting() ? CViewColors::ForPaper() : CViewColors::FromPalette(palette());
}

QString CDayBoxView::MoreText(int count) {
    static const QString pattern = UiStrings::Load(IDS_MORE_EVENTS);
    return pattern.arg(count);
}

QString CDayBoxView::MoreNumber(int count) {
    static const QString pattern = UiStrings::Load(IDS_MORE_EVENTS_SHORT);
    return pattern.arg(count);
}

void CDayBoxView::DrawMoreLine(QPainter& painter, const CMoreLine& more, const QString& label,
                               const QColor& labelColour, const CViewColors& colors) const {
    if (more.count <= 0 || more.rect.IsEmpty()) return;
    const bool printing = IsPrinting();
    const CEventPainter& ep = GetEventPainter();
    const CRect& r = more.rect;
    painter.save();
    painter.setClipRect(r.ToQRect(), Qt::IntersectClip);
    // On screen it reads as a link, which it is; on paper it only tells.
    painter.setFont(printing ? ep.NormalFont() : ep.LinkFont());
    const QString text = MoreText(more.count);
    const int textWidth = ep.TextWidth(painter, text, printing);
    if (more.inLabel) {
        // The strip's left part holds the day's label, and a blank between the two.
        const QRect box(r.left, r.top + 2, r.Width() - kLabelRightGap, r.Height() - 2);
        const int room = box.width() - kLabelLeft - ep.TextWidth(painter, label, printing) -
                         ep.TextWidth(painter, QStringLiteral(" "), printing);
        painter.setPen(labelColour);
        painter.drawText(box, Qt::AlignRight | Qt::AlignTop, textWidth <= room ? text : MoreNumber(more.count));
    } else {
        painter.setPen(printing ? colors.text : colors.link);
        // Under the names when it fits there; a narrow cell moves it to the label's left edge,
        // and one narrower still keeps only the number.
        int x = r.left + kTextLeft + (printing ? 0 : kIconAdvance);
        if (textWidth > r.right - x) x = r.left + kLabelLeft;
        const int y = (r.top + r.bottom - 16) / 2;
        painter.drawText(QRect(x, y, r.right - x, r.bottom - y), Qt::AlignLeft | Qt::AlignTop,
                         textWidth <= r.right - x ? text : MoreNumber(more.count));
    }
    painter.restore();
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
