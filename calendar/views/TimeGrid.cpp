/*
 * Holds the geometry and the drawing that time-grid views share, with every height derived from
 * 20-pixel half-hour rows. Times become slots for the office-hours bands and pixels for the event
 * blocks, always relative to a y0 that the caller passes, so that labels, bands and blocks line up
 * when given the same one. LayoutBlocks writes boxes into the day's items, while AssignLanes only
 * returns lane numbers for long events. No state is kept between calls, and the drawing functions
 * that change the painter's settings restore them.
 */
#include "TimeGrid.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

#include "AppSettings.h"
#include "EventPainter.h"
#include "ViewColors.h"

namespace TimeGrid {

int HalfHourSlot(int hour, int minute) { return 2 * hour + (minute >= 30 ? 1 : 0); }

int HalfHourSlot(const COleDateTime& t) {
    const CPartedDateTime parts(t);
    // A time without parts becomes 2 * -1 + 0 = -2, a slot that no valid time has.
    if (!parts.HasParts()) return HalfHourSlot(-1, -1);
    const int second = parts.SecondOfDay();
    return HalfHourSlot(second / 3600, second / 60 % 60);
}

// Reverses HalfHourSlot to the start of the row: 13:45 is slot 27, which comes back as 13:30.
COleDateTime SlotTime(const COleDateTime& day, int slot) {
    COleDateTime t;
    t.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), slot / 2, slot % 2 ? 30 : 0, 0);
    return t;
}

int OfficeStartSlot(const CAppSettings& settings) { return HalfHourSlot(settings.GetStartTime()); }
int OfficeEndSlot(const CAppSettings& settings) { return HalfHourSlot(settings.GetEndTime()); }

// One pixel stands for 90 seconds, rounded down: 5400 seconds give 60, and the full 86400 give
// kDayHeight.
int SecondToY(int second) { return static_cast<int>(int64_t(second) * kRowHeight / 1800); }

void DrawHourLabels(QPainter& painter, int y0, const CViewColors& colors) {
    const CEventPainter& ep = GetEventPainter();
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    const QColor lines = CViewColors::Mix(colors.gutter, colors.gutterText, 0.3);
    for (int i = 0; i < kSlotCount; ++i) {
        const int y = y0 + kRowHeight * i;
        // Lines and text share the painter's one pen, so it is set again for each row after the
        // label has changed it.
        painter.setPen(lines);
        if (i % 2) {
            painter.drawLine(40, y, 61, y);
            continue;
        }
        painter.drawLine(4, y, 61, y);
        // Text drawn at a point starts its character cell there, as TextOut places it.
        painter.setPen(colors.gutterText);
        painter.setFont(ep.LargeFont());
        const QString hour = QString::asprintf("%02d", i / 2);
        painter.drawText(QRect(10, y + 5, 30, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, hour);
        painter.setFont(ep.NormalFont());
        painter.drawText(QRect(40, y + 3, 30, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QStringLiteral("00"));
    }
    painter.restore();
}

void DrawOfficeHours(QPainter& painter, int left, int right, int y0, int startSlot, int endSlot,
                     const CViewColors& colors) {
    const int width = right - left;
    if (width <= 0) return;
    // Rows from..to-1, kept inside the day: a slot of an unreadable setting lies outside 0..47.
    auto band = [&](int from, int to, const QColor& colour) {
        from = std::clamp(from, 0, kSlotCount);
        to = std::clamp(to, 0, kSlotCount);
        if (to > from) painter.fillRect(QRect(left, y0 + from * kRowHeight, width, (to - from) * kRowHeight), colour);
    };
    if (startSlot > 0) band(0, startSlot, colors.outOfHours);
    if (endSlot >= startSlot) band(startSlot, endSlot, colors.officeHours);
    // With start 36 and end 16 the middle band is skipped, and rows 0 to 35 and 16 to 47 together
    // cover the day out of hours.
    if (endSlot < kSlotCount) band(endSlot, kSlotCount, colors.outOfHours);
}

void DrawOfficeHours(QPainter& painter, int left, int right, int y0, const CAppSettings& settings,
                     const CViewColors& colors) {
    DrawOfficeHours(painter, left, right, y0, OfficeStartSlot(settings), OfficeEndSlot(settings), colors);
}

// Here y is the line's own position, not the top of the rows. The dot's centre lies 3 pixels in
// with a radius of 4, so it reaches 1 pixel left of the line.
void DrawNowLine(QPainter& painter, int left, int right, int y, const CViewColors& colors) {
    if (right <= left) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRect(left, y - 1, right - left, 2), colors.nowLine);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.nowLine);
    painter.drawEllipse(QPointF(left + 3, y), 4, 4);
    painter.restore();
}

void DrawDragOutline(QPainter& painter, const CRect& box, const CViewColors& colors) {
    painter.save();
    QPen pen(colors.selection);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on the rectangle's edge, so the inset of 1 keeps the outline
    // within the box.
    painter.drawRect(QRect(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2));
    painter.restore();
}

// Works in three steps: vertical extents, an order by top, then columns group by group. Only an
// index array is sorted, so the items stay in the caller's order.
void LayoutBlocks(const std::vector<CEventItem*>& items, long day, int left, int right, int y0, int minWidth, int gap) {
    const size_t n = items.size();
    if (n == 0) return;
    const int64_t dayBegin = int64_t(day) * COccurrenceSpan::kDay;
    std::vector<int> tops(n), bottoms(n);
    for (size_t i = 0; i < n; ++i) {
        const CEventItem& item = *items[i];
        // Parts outside the day are cut off: an event that began the evening before starts at the
        // top row.
        const int from = static_cast<int>(std::clamp<int64_t>(item.begin - dayBegin, 0, COccurrenceSpan::kDay));
        const int to = static_cast<int>(std::clamp<int64_t>(item.end - dayBegin, 0, COccurrenceSpan::kDay));
        // Short events keep one row, so that their name can be read; at the day's end they grow
        // upwards.
        int top = y0 + SecondToY(from);
        // An event from 23:50 to midnight spans y 953 to 960; one row would end at 973, so it is
        // moved to 940 to 960.
        int bottom = std::max(y0 + SecondToY(to), top + kRowHeight);
        if (bottom > y0 + kDayHeight) {
            bottom = y0 + kDayHeight;
            top = std::min(top, bottom - kRowHeight);
        }
        tops[i] = top;
        bottoms[i] = bottom;
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // Blocks must come by top, since the column search below looks only at where each column's
    // latest block ends. Of two with the same top the longer goes first, further left.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (tops[a] != tops[b]) return tops[a] < tops[b];
        return bottoms[a] > bottoms[b];
    });

    // Groups of blocks that overlap one another, directly or through others, share their
    // columns; each block takes the first column free at its top.
    std::vector<int> column(n, 0);
    std::vector<int> columnEnds;
    size_t groupStart = 0;
    int groupBottom = 0;
    auto place = [&](size_t from, size_t to, int columns) {
        const int width = right - left;
        int shown = columns;
        int w = columns > 0 ? width / columns : 0;
        // For a width of 300, a minimum of 80 and 5 columns, 60 is too narrow: 3 columns of 100
        // are shown, and blocks in later ones get an empty box.
        if (w < minWidth) {
            shown = std::max(0, width / std::max(1, minWidth));
            w = shown > 0 ? width / shown : 0;
        }
        for (size_t k = from; k < to; ++k) {
            const size_t i = order[k];
            CEventItem& item = *items[i];
            if (column[i] >= shown) {
                item.rect.SetEmpty();
                continue;
            }
            const int x = left + column[i] * w;
            // The last column runs to the right edge and so takes up the pixels lost in the
            // division: 100 over 3 columns gives 33, 33 and 34, before the gap.
            const int r = column[i] == shown - 1 ? right - gap : x + w - gap;
            item.rect = CRect(x, tops[i], std::max(x + 1, r), bottoms[i]);
        }
    };
    // No more columns are made than the width can show at the least width: a block that finds
    // none of them free is left out, as it would be in a column of its own.
    const size_t maxColumns = static_cast<size_t>(std::max(0, (right - left) / std::max(1, minWidth)));
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        // A block starting exactly where the group ends does not overlap it. The group is placed
        // only now because its column count, and so its width, is not known earlier.
        if (k > groupStart && tops[i] >= groupBottom) {
            place(groupStart, k, int(columnEnds.size()));
            columnEnds.clear();
            groupStart = k;
        }
        // With blocks at 360-440, 380-400 and 400-420, the third finds column 0 taken until 440
        // but column 1 free from 400, so two columns are enough.
        size_t c = 0;
        while (c < columnEnds.size() && columnEnds[c] > tops[i]) ++c;
        if (c == columnEnds.size() && c < maxColumns)
            columnEnds.push_back(bottoms[i]);
        else if (c < columnEnds.size())
            columnEnds[c] = bottoms[i];
        // A block that found no column gets the index one past the last, which place turns into an
        // empty box.
        column[i] = int(c);
        // The first block sets the bottom outright: with a negative y0, the initial 0 could lie
        // below it and wrongly join later blocks to the group.
        groupBottom = k == groupStart ? bottoms[i] : std::max(groupBottom, bottoms[i]);
    }
    // The loop closes a group only when another begins, so the last one is still open here.
    place(groupStart, n, int(columnEnds.size()));
}

// No limit is applied here, so lanes may reach kMaxStripLanes or more. An empty list gives 0.
int AssignLanes(const std::vector<std::pair<int, int>>& columns, std::vector<int>& lanes) {
    lanes.assign(columns.size(), 0);
    std::vector<std::vector<std::pair<int, int>>> taken;
    for (size_t i = 0; i < columns.size(); ++i) {
        size_t lane = 0;
        for (; lane < taken.size(); ++lane) {
            const auto& used = taken[lane];
            const bool clash = std::any_of(used.begin(), used.end(), [&](const std::pair<int, int>& u) {
                // Both ends are inclusive, so sharing one column is a clash: (0,2), (2,4) and
                // (3,5) get lanes 0, 1 and 0.
                return u.first <= columns[i].second && columns[i].first <= u.second;
            });
            if (!clash) break;
        }
        if (lane == taken.size()) taken.emplace_back();
        taken[lane].push_back(columns[i]);
        lanes[i] = int(lane);
    }
    return int(taken.size());
}

}  // namespace TimeGrid
