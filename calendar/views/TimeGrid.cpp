#include "TimeGrid.h"

#include <QPainter>
#include <algorithm>

#include "AppSettings.h"
#include "EventPainter.h"

namespace TimeGrid {

int HalfHourSlot(int hour, int minute) { return 2 * hour + (minute >= 30 ? 1 : 0); }

int HalfHourSlot(const COleDateTime& t) {
    const CPartedDateTime parts(t);
    if (!parts.HasParts()) return HalfHourSlot(-1, -1);
    const int second = parts.SecondOfDay();
    return HalfHourSlot(second / 3600, second / 60 % 60);
}

COleDateTime SlotTime(const COleDateTime& day, int slot) {
    COleDateTime t;
    t.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), slot / 2, slot % 2 ? 30 : 0, 0);
    return t;
}

int OfficeStartSlot(const CAppSettings& settings) { return HalfHourSlot(settings.GetStartTime()); }
int OfficeEndSlot(const CAppSettings& settings) { return HalfHourSlot(settings.GetEndTime()); }

void DrawHourLabels(QPainter& painter, int y0) {
    const CEventPainter& ep = GetEventPainter();
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(ep.GridPen());
    for (int i = 0; i < kSlotCount; ++i) {
        const int y = y0 + kRowHeight * i;
        if (i % 2) {
            painter.drawLine(40, y, 61, y);
            continue;
        }
        painter.setPen(ep.GridPen());
        painter.drawLine(4, y, 61, y);
        // Text drawn at a point starts its character cell there, as TextOut places it.
        painter.setPen(Qt::black);
        painter.setFont(ep.LargeFont());
        const QString hour = QString::asprintf("%02d", i / 2);
        painter.drawText(QRect(10, y + 5, 30, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, hour);
        painter.setFont(ep.NormalFont());
        painter.drawText(QRect(40, y + 3, 30, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QStringLiteral("00"));
        painter.setPen(ep.GridPen());
    }
    painter.restore();
}

void DrawOfficeHours(QPainter& painter, int left, int right, int y0, int startSlot, int endSlot) {
    const CEventPainter& ep = GetEventPainter();
    const int width = right - left;
    if (width <= 0) return;
    // Rows from..to-1, kept inside the day: a slot of an unreadable setting lies outside 0..47.
    auto band = [&](int from, int to, const QBrush& brush) {
        from = std::clamp(from, 0, kSlotCount);
        to = std::clamp(to, 0, kSlotCount);
        if (to > from) painter.fillRect(QRect(left, y0 + from * kRowHeight, width, (to - from) * kRowHeight), brush);
    };
    if (startSlot > 0) band(0, startSlot, ep.OutOfHoursBrush());
    if (endSlot >= startSlot) band(startSlot, endSlot, ep.OfficeHoursBrush());
    if (endSlot < kSlotCount) band(endSlot, kSlotCount, ep.OutOfHoursBrush());
}

void DrawOfficeHours(QPainter& painter, int left, int right, int y0, const CAppSettings& settings) {
    DrawOfficeHours(painter, left, right, y0, OfficeStartSlot(settings), OfficeEndSlot(settings));
}

}  // namespace TimeGrid
