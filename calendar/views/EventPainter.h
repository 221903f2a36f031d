#pragma once
// The fonts that every calendar view draws with, made once for the whole process, and the
// drawing of one event item in the block, line and bar styles.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

#include "EventType.h"

#include "OleDateTime.h"

class QPainter;
class CEventItem;
struct CItemContext;

class CEventPainter {
public:
    // Character-cell heights of the two fonts, both "Arial" at weight 400.
    static constexpr int kNormalFontHeight = 16;
    static constexpr int kLargeFontHeight = 26;
    // How much a finished, disabled or past event's box and icon keep of their colours, and how
    // far its text goes towards its background (never so far that it cannot be read).
    static constexpr double kDimmedOpacity = 0.45;
    static constexpr double kDimmedTextFade = 0.35;

    CEventPainter();

    // Item texts, day labels, headers, the "00" of the hour labels, the coming-events tooltip.
    const QFont& NormalFont() const { return m_normalFont; }
    // Hour numbers and the printed page's title.
    const QFont& LargeFont() const { return m_largeFont; }
    // The normal font underlined: the "+N more" line of a full day on screen.
    const QFont& LinkFont() const { return m_linkFont; }

    // What drawing an item needs of its event and the event's type, read under the two lists'
    // locks, one after the other, and copied out so that nothing is drawn while a lock is held.
    struct ItemLook {
        QString name;
        int icon = 0;  // the type's icon, 0 without a type or for a number outside 0..15
        bool hasType = false;
        uint32_t typeId = 0;
        QColor textColor;  // the type's text colour, black without a type
        QColor backColor;  // the type's background colour, white without a type
        LOGFONT font;  // the type's font, when there is a type
        bool finished = false;  // a one-time event that was accepted
        bool disabled = false;
    };
    // False when no event has the id (it was deleted since the items were loaded).
    // occurrence: the one shown, for its own name; invalid for the event's.
    static bool LookItem(uint32_t eventId, ItemLook& out,
                         const COleDateTime& occurrence = COleDateTime(0.0, COleDateTime::invalid));

    // How an item of this look is told apart: finished and disabled ones are dimmed, disabled
    // ones struck through too; so is any occurrence that ended before now.
    static bool IsDimmed(const ItemLook& look, const CEventItem& item, int64_t now);

    // The colour an item's box is filled with: the type's own when it has one (white counts as
    // none, being what every type starts with), else the views' block colour.
    static QColor BoxColor(const ItemLook& look, const QColor& viewBlock);
    // The colour of the item's text on its box or cell.
    static QColor TextColor(const ItemLook& look, const QColor& back);

    // A time of day of a span second ("09:30" in the user's format), and the range of an item.
    static QString TimeText(int64_t seconds);
    static QString RangeText(int64_t begin, int64_t end);
    // What an item says: its time as the item asks for it, then its name.
    static QString ItemText(const CEventItem& item, const QString& name, bool withRange);

    enum class Style { Block, Line, Bar };
    // One item: nothing for an empty rectangle or a vanished event. Clipped to the item's box
    // (a bar's label up to labelRight), a name too long for it ending in "…"; the painter's state
    // is restored afterwards. Printing draws no selection and no icon.
    void DrawItem(QPainter& painter, const CEventItem& item, Style style, const CItemContext& context,
                  bool label = true, int labelRight = 0) const;

    // The font an item of this look is drawn in: the type's face, weight and slant at the normal
    // font's size, so that every line keeps its height; and its metrics.
    const QFont& ItemFont(const ItemLook& look) const;
    const QFontMetrics& ItemMetrics(const ItemLook& look) const;

    // The width of text in the painter's font, the normal font or the link font (whose letters
    // are the same). On screen the widths are kept, so that a text is measured once, not at every
    // paint.
    int TextWidth(QPainter& painter, const QString& text, bool printing) const;

private:
    QFont m_normalFont;
    QFont m_largeFont;
    QFont m_linkFont;
    mutable QHash<QString, int> m_textWidths;  // on screen, in the normal font
    // The type fonts made so far, by type, with the stored font they were made from (a type
    // edited since gets its font made again).
    struct TypeFont {
        LOGFONT stored;
        QFont font;
        QFontMetrics metrics;
        mutable QHash<QString, int> widths;  // on screen
        mutable QHash<QPair<QString, int>, QString> elided;  // on screen, by text and width
    };
    // The width of an item's text in its font, kept on screen as TextWidth keeps them.
    int TextWidth(const ItemLook& look, const QString& text, bool printing) const;
    // The text cut to width with an ellipsis in the item's font; kept on screen like the widths,
    // since a crowded view cuts the same names at every paint.
    QString Elided(const ItemLook& look, const QString& text, int width, bool printing) const;
    mutable QHash<QPair<QString, int>, QString> m_elided;  // on screen, in the normal font
    const TypeFont& FontOf(const ItemLook& look) const;
    mutable QHash<uint32_t, std::shared_ptr<TypeFont>> m_typeFonts;
    QFontMetrics m_normalMetrics;
};

// The process's painter, made on the first call (start-up makes it early).
CEventPainter& GetEventPainter();
// Deletes it (exit sequence); the next GetEventPainter() makes it anew.
void DeleteEventPainter();
