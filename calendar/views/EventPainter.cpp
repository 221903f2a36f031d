#include "EventPainter.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QTime>
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "Clock.h"
#include "EventItem.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "FontConvert.h"
#include "TypeIcons.h"
#include "ViewColors.h"

namespace {

QFont ArialOfHeight(int cellHeight) {
    LOGFONT lf;
    lf.lfHeight = cellHeight;
    lf.lfWeight = 400;
    lf.lfFaceName = "Arial";
    return FontConvert::ToQFont(lf);
}

std::unique_ptr<CEventPainter> g_painter;

// The texts measured on screen are kept up to this many; then the store starts afresh.
constexpr int kMaxTextWidths = 4096;

QFont Underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

constexpr int kTextLeft = 7;
constexpr int kIconSize = 16;
constexpr int kIconAdvance = 18;
constexpr int kStripWidth = 4;
// A block this tall shows its time on a line of its own above the name.
constexpr int kTwoLineHeight = 36;

}  // namespace

CEventPainter::CEventPainter()
    : m_normalFont(ArialOfHeight(kNormalFontHeight)),
      m_largeFont(ArialOfHeight(kLargeFontHeight)),
      m_linkFont(Underlined(m_normalFont)),
      m_normalMetrics(m_normalFont) {}

int CEventPainter::TextWidth(QPainter& painter, const QString& text, bool printing) const {
    if (printing) return painter.fontMetrics().horizontalAdvance(text);
    auto found = m_textWidths.constFind(text);
    if (found == m_textWidths.constEnd()) {
        if (m_textWidths.size() >= kMaxTextWidths) m_textWidths.clear();
        found = m_textWidths.insert(text, painter.fontMetrics().horizontalAdvance(text));
    }
    return *found;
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
        out.finished = !event->IsRecurring() && event->GetState() == kFinished;
        out.disabled = event->GetEnabled() == 0;
    }
    out.icon = 0;
    out.hasType = false;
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
        out.hasType = true;
        out.typeId = typeId;
        out.textColor = FontConvert::ToQColor(type->GetTextColor());
        out.backColor = FontConvert::ToQColor(type->GetBackColor());
        type->GetFont(out.font);
    }
    return true;
}

bool CEventPainter::IsDimmed(const ItemLook& look, const CEventItem& item, int64_t now) {
    // An item made without its occurrence (begin and end 0) has no end to be past.
    const bool past = (item.begin != 0 || item.end != 0) && std::max(item.end, item.begin + 1) <= now;
    return look.finished || look.disabled || past;
}

QColor CEventPainter::BoxColor(const ItemLook& look, const QColor& viewBlock) {
    if (!look.hasType || look.backColor == QColor(Qt::white)) return viewBlock;
    return look.backColor;
}

QColor CEventPainter::TextColor(const ItemLook& look, const QColor& back) {
    // A type's text colour was chosen for its own background; on anything else, and on a dark
    // desktop's cells in particular, it is kept only while it can still be read.
    return CViewColors::Readable(look.hasType ? look.textColor : CViewColors::TextOn(back), back);
}

QString CEventPainter::TimeText(int64_t seconds) {
    const int second =
        static_cast<int>(seconds - COccurrenceSpan::FloorDiv(seconds, COccurrenceSpan::kDay) * COccurrenceSpan::kDay);
    // The user's short time format, without the seconds that some locales put in it; each
    // minute's text is made once, and again only when the program's language changes.
    static QString localeName;
    static std::vector<QString> minutes;
    const QLocale locale;
    if (minutes.empty() || locale.name() != localeName) {
        localeName = locale.name();
        QString format = locale.timeFormat(QLocale::ShortFormat);
        format.remove(QStringLiteral(":ss"));
        format.remove(QStringLiteral(".ss"));
        minutes.assign(24 * 60, QString());
        for (int m = 0; m < 24 * 60; ++m) minutes[m] = QTime(m / 60, m % 60).toString(format);
    }
    return minutes[second / 60];
}

QString CEventPainter::RangeText(int64_t begin, int64_t end) {
    if (end <= begin) return TimeText(begin);
    return TimeText(begin) + QStringLiteral(" – ") + TimeText(end);
}

QString CEventPainter::ItemText(const CEventItem& item, const QString& name, bool withRange) {
    if (item.allDay || item.time == CEventItem::Time::None) return name;
    if (item.time == CEventItem::Time::Range && withRange)
        return RangeText(item.begin, item.end) + QLatin1Char(' ') + name;
    return TimeText(item.begin) + QLatin1Char(' ') + name;
}

const CEventPainter::TypeFont& CEventPainter::FontOf(const ItemLook& look) const {
    std::shared_ptr<TypeFont>& cached = m_typeFonts[look.typeId];
    if (!cached || cached->stored != look.font) {
        QFont font = FontConvert::ToQFont(look.font);
        if (m_normalFont.pixelSize() > 0)
            font.setPixelSize(m_normalFont.pixelSize());
        else
            font.setPointSizeF(m_normalFont.pointSizeF());
        font.setStrikeOut(false);
        cached = std::make_shared<TypeFont>(TypeFont{look.font, font, QFontMetrics(font), {}, {}});
    }
    return *cached;
}

int CEventPainter::TextWidth(const ItemLook& look, const QString& text, bool printing) const {
    if (!look.hasType || look.font.lfFaceName.empty()) {
        if (printing) return m_normalMetrics.horizontalAdvance(text);
        auto found = m_textWidths.constFind(text);
        if (found == m_textWidths.constEnd()) {
            if (m_textWidths.size() >= kMaxTextWidths) m_textWidths.clear();
            found = m_textWidths.insert(text, m_normalMetrics.horizontalAdvance(text));
        }
        return *found;
    }
    const TypeFont& typeFont = FontOf(look);
    if (printing) return typeFont.metrics.horizontalAdvance(text);
    auto found = typeFont.widths.constFind(text);
    if (found == typeFont.widths.constEnd()) {
        if (typeFont.widths.size() >= kMaxTextWidths) typeFont.widths.clear();
        found = typeFont.widths.insert(text, typeFont.metrics.horizontalAdvance(text));
    }
    return *found;
}

QString CEventPainter::Elided(const ItemLook& look, const QString& text, int width, bool printing) const {
    const bool normal = !look.hasType || look.font.lfFaceName.empty();
    const QFontMetrics& metrics = normal ? m_normalMetrics : FontOf(look).metrics;
    if (printing) return metrics.elidedText(text, Qt::ElideRight, width);
    QHash<QPair<QString, int>, QString>& kept = normal ? m_elided : FontOf(look).elided;
    const QPair<QString, int> key(text, width);
    auto found = kept.constFind(key);
    if (found == kept.constEnd()) {
        if (kept.size() >= kMaxTextWidths) kept.clear();
        found = kept.insert(key, metrics.elidedText(text, Qt::ElideRight, width));
    }
    return *found;
}

const QFont& CEventPainter::ItemFont(const ItemLook& look) const {
    if (!look.hasType || look.font.lfFaceName.empty()) return m_normalFont;
    return FontOf(look).font;
}

const QFontMetrics& CEventPainter::ItemMetrics(const ItemLook& look) const {
    if (!look.hasType || look.font.lfFaceName.empty()) return m_normalMetrics;
    return FontOf(look).metrics;
}

void CEventPainter::DrawItem(QPainter& painter, const CEventItem& item, Style style, const CItemContext& context,
                             bool label, int labelRight) const {
    if (item.rect.IsEmpty()) return;
    ItemLook look;
    // An item made with its occurrence shows that occurrence's own name (a changed one, an age).
    const bool hasOccurrence = item.begin != 0 || item.end != 0;
    const int64_t day = COccurrenceSpan::FloorDiv(item.begin, COccurrenceSpan::kDay);
    const COleDateTime occurrence =
        hasOccurrence ? COleDateTime::FromDayNumber(static_cast<long>(day),
                                                    static_cast<int>(item.begin - day * COccurrenceSpan::kDay))
                      : COleDateTime(0.0, COleDateTime::invalid);
    if (!LookItem(item.eventId, look, occurrence)) return;
    const CViewColors& colors = context.colors;
    const bool highlight = context.selected && !context.printing;
    const CRect& r = item.rect;
    const int64_t now = context.now != 0 ? context.now : COccurrenceSpan::SecondsOf(CPartedDateTime(Clock::Now()));
    const bool dimmed = IsDimmed(look, item, now);

    painter.save();
    painter.setClipRect(r.ToQRect(), Qt::IntersectClip);
    QColor back = context.back;
    if (style == Style::Block || style == Style::Bar) {
        back = highlight ? colors.selection : BoxColor(look, colors.block);
        // A dimmed box fades into its cell; its text is then chosen against the faded colour,
        // so that it stays readable on a light and a dark desktop.
        if (dimmed && !highlight) back = CViewColors::Mix(back, context.back, 1.0 - kDimmedOpacity);
        const QRect box(r.left, r.top, r.Width(), r.Height());
        painter.fillRect(box, back);
        // The frame and the strip are the box's own colour made deeper, so that they show on
        // a light and a dark desktop alike.
        const QColor edge = CViewColors::Mix(back, CViewColors::TextOn(back), 0.35);
        painter.setPen(edge);
        painter.setBrush(Qt::NoBrush);
        if (style == Style::Block) {
            painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
            painter.fillRect(QRect(r.left, r.top, kStripWidth, r.Height()),
                             highlight ? colors.selectionText : CViewColors::Mix(back, colors.selection, 0.6));
        } else {
            painter.drawLine(r.left, r.top, r.right - 1, r.top);
            painter.drawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
        }
    } else {
        if (highlight) painter.fillRect(r.ToQRect(), colors.selection);
        back = highlight ? colors.selection : context.back;
        // The type's colour as a mark before the text, where the text itself keeps to what can
        // be read on the cell.
        if (look.hasType && look.backColor != QColor(Qt::white) &&
            CViewColors::ContrastRatio(look.backColor, back) > 1.2)
            painter.fillRect(QRect(r.left + 1, r.top + 2, kStripWidth - 1, r.Height() - 4), look.backColor);
    }

    if (style == Style::Bar && !label) {
        painter.restore();
        return;
    }
    if (style == Style::Bar)
        painter.setClipRect(QRect(r.left, r.top, std::max(r.right, labelRight) - r.left, r.Height()));
    const int right = style == Style::Bar ? std::max(r.right, labelRight) : r.right;

    if (look.disabled) {
        QFont struck = ItemFont(look);
        struck.setStrikeOut(true);
        painter.setFont(struck);
    } else {
        painter.setFont(ItemFont(look));
    }
    QColor textColour = highlight ? colors.selectionText : TextColor(look, back);
    if (dimmed && !highlight) textColour = CViewColors::Mix(textColour, back, kDimmedTextFade);
    painter.setPen(textColour);
    const QFontMetrics& metrics = ItemMetrics(look);
    const int lineHeight = std::max(kIconSize, metrics.height());
    const bool twoLines =
        style == Style::Block && r.Height() >= kTwoLineHeight && !item.allDay && item.time == CEventItem::Time::Range;
    int x = r.left + kTextLeft;
    // A block's first line sits at its top, however tall the block; a line is centred.
    const int y = style == Style::Block && r.Height() > 20 ? r.top + 2 : (r.top + r.bottom - kIconSize) / 2;
    if (!context.printing) {
        if (dimmed) painter.setOpacity(kDimmedOpacity);
        TypeIconSmall(look.icon).paint(&painter, QRect(x, y, kIconSize, kIconSize));
        painter.setOpacity(1.0);
        x += kIconAdvance;
    }
    const int width = std::max(0, right - x - 2);
    if (twoLines) {
        painter.drawText(QRect(x, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         Elided(look, RangeText(item.begin, item.end), width, context.printing));
        const int nameTop = y + lineHeight;
        const int nameLeft = r.left + kTextLeft;
        const int nameWidth = std::max(0, right - nameLeft - 2);
        // The rest of a tall box takes the name over as many lines as it needs.
        painter.drawText(QRect(nameLeft, nameTop, nameWidth, r.bottom - nameTop - 1),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, look.name);
    } else {
        // One line has room for the start only; the name matters more than the end, and more
        // than the start where the name would fit alone.
        QString text = ItemText(item, look.name, false);
        if (style != Style::Block && text.size() != look.name.size() &&
            TextWidth(look, text, context.printing) > width && TextWidth(look, look.name, context.printing) <= width)
            text = look.name;
        // Most names fit: measuring (once, on screen) is cheaper than cutting.
        if (TextWidth(look, text, context.printing) > width) text = Elided(look, text, width, context.printing);
        // Nothing of a text cut away whole is drawn: the shaping is spared.
        if (!text.isEmpty()) painter.drawText(QRect(x, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter.restore();
}

CEventPainter& GetEventPainter() {
    if (!g_painter) g_painter = std::make_unique<CEventPainter>();
    return *g_painter;
}

void DeleteEventPainter() { g_painter.reset(); }
