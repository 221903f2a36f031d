#include "EventPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <mutex>

#include "EventItem.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FontConvert.h"
#include "TypeIcons.h"

namespace {

QFont ArialOfHeight(int cellHeight) {
    LOGFONT lf;
    lf.lfHeight = cellHeight;
    lf.lfWeight = 400;
    lf.lfFaceName = "Arial";
    return FontConvert::ToQFont(lf);
}

QPen SolidPen(QRgb colour) {
    QPen pen{QColor(colour)};
    pen.setWidth(1);
    return pen;
}

std::unique_ptr<CEventPainter> g_painter;

// The texts measured on screen are kept up to this many; then the store starts afresh.
constexpr int kMaxTextWidths = 4096;

QFont Underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

}  // namespace

CEventPainter::CEventPainter()
    : m_selectionBrush(QColor(kSelectionColor)),
      m_outOfHoursBrush(QColor(kOutOfHoursColor)),
      m_officeHoursBrush(QColor(kOfficeHoursColor)),
      m_blackPen(SolidPen(0xFF000000)),
      m_gridPen(SolidPen(kGridColor)),
      m_whitePen(SolidPen(0xFFFFFFFF)),
      m_normalFont(ArialOfHeight(kNormalFontHeight)),
      m_largeFont(ArialOfHeight(kLargeFontHeight)),
      m_linkFont(Underlined(m_normalFont)) {}

int CEventPainter::TextWidth(QPainter& painter, const QString& text, bool printing) const {
    if (printing) return painter.fontMetrics().horizontalAdvance(text);
    auto found = m_textWidths.constFind(text);
    if (found == m_textWidths.constEnd()) {
        if (m_textWidths.size() >= kMaxTextWidths) m_textWidths.clear();
        found = m_textWidths.insert(text, painter.fontMetrics().horizontalAdvance(text));
    }
    return *found;
}

QString CEventPainter::FitName(QPainter& painter, const QString& name, int width, bool printing) const {
    if (TextWidth(painter, name, printing) <= width) return name;
    return painter.fontMetrics().elidedText(name, Qt::ElideRight, width);
}

bool CEventPainter::LookItem(uint32_t eventId, ItemLook& out, const COleDateTime& occurrence) {
    uint32_t typeId = 0;
    {
        CEventList& list = GetEventList();
        CEventList::Guard guard(list);
        const CQvEvent* event = list.Find(eventId);
        if (!event) return false;
        out.name = QString::fromStdString(occurrence.IsValid() ? event->GetNameOn(occurrence) : event->GetName());
        typeId = event->GetTypeId();
    }
    out.icon = 0;
    out.textColor = Qt::black;
    out.backColor = Qt::white;
    if (typeId == 0) return true;
    // Read in place under the type list's lock: a copy of the whole type per painted item
    // would cost more than the drawing.
    CEventTypeList& types = GetEventTypeList();
    std::lock_guard<CEventTypeList::List> guard(types.Types());
    if (const CEventType* type = types.Find(typeId)) {
        const int icon = type->GetIcon();
        out.icon = icon >= 0 && icon < kTypeIconCount ? icon : 0;
        out.textColor = FontConvert::ToQColor(type->GetTextColor());
        out.backColor = FontConvert::ToQColor(type->GetBackColor());
    }
    return true;
}

void CEventPainter::DrawItem(QPainter& painter, const CEventItem& item, Style style, bool selected,
                             bool printing) const {
    if (item.rect.IsEmpty()) return;
    ItemLook look;
    if (!LookItem(item.eventId, look, item.occurrence)) return;
    const bool highlight = selected && !printing;
    const CRect& r = item.rect;

    painter.save();
    painter.setClipRect(r.ToQRect(), Qt::IntersectClip);
    // A framed box covers left..right-1 and top..bottom-1, as a 1-pixel frame does on Windows.
    const QRect frame(r.left, r.top, r.Width() - 1, r.Height() - 1);
    if (style == Style::Block) {
        painter.setPen(m_blackPen);
        painter.setBrush(highlight ? m_selectionBrush : QBrush(Qt::white));
        painter.drawRect(frame);
        painter.setBrush(m_selectionBrush);
        painter.drawRect(QRect(r.left, r.top, 4, r.Height() - 1));
    } else if (highlight) {
        painter.setPen(m_blackPen);
        painter.setBrush(m_selectionBrush);
        painter.drawRect(frame);
    }

    int x = r.left + 7;
    const int y = (r.top + r.bottom - 16) / 2;
    if (!printing) {
        TypeIconSmall(look.icon).paint(&painter, QRect(x, y, 16, 16));
        x += 18;
    }
    painter.setFont(m_normalFont);
    // The name takes its type's text colour, so the kinds of event tell apart at a glance.
    painter.setPen(highlight ? QColor(Qt::white) : look.textColor);
    // A name too long for its box ends in an ellipsis, so that a cut name reads as one.
    const QString name = FitName(painter, look.name, std::max(0, r.right - x), printing);
    painter.drawText(QRect(x, y, r.right - x, r.bottom - y), Qt::AlignLeft | Qt::AlignTop, name);
    painter.restore();
}

CEventPainter& GetEventPainter() {
    if (!g_painter) g_painter = std::make_unique<CEventPainter>();
    return *g_painter;
}

void DeleteEventPainter() { g_painter.reset(); }
