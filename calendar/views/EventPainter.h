#pragma once
// The pens, brushes and fonts that every calendar view draws with, made once for the whole
// process, and the drawing of one event item in the block and line styles.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QString>
#include <cstdint>

#include "OleDateTime.h"

class QPainter;
class CEventItem;

class CEventPainter {
public:
    // Colours of the shared brushes and pens.
    static constexpr QRgb kSelectionColor = 0xFF0000FF;  // RGB(0, 0, 255)
    static constexpr QRgb kOutOfHoursColor = 0xFFFFFF40;  // RGB(255, 255, 64)
    static constexpr QRgb kOfficeHoursColor = 0xFFFFFF80;  // RGB(255, 255, 128)
    static constexpr QRgb kGridColor = 0xFFC0C0C0;  // RGB(192, 192, 192)
    // Character-cell heights of the two fonts, both "Arial" at weight 400.
    static constexpr int kNormalFontHeight = 16;
    static constexpr int kLargeFontHeight = 26;

    CEventPainter();

    const QBrush& SelectionBrush() const { return m_selectionBrush; }
    const QBrush& OutOfHoursBrush() const { return m_outOfHoursBrush; }
    const QBrush& OfficeHoursBrush() const { return m_officeHoursBrush; }
    const QPen& BlackPen() const { return m_blackPen; }
    const QPen& GridPen() const { return m_gridPen; }
    const QPen& WhitePen() const { return m_whitePen; }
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
        QColor textColor;  // the type's text colour, black without a type
        QColor backColor;  // the type's background colour, white without a type
    };
    // False when no event has the id (it was deleted since the items were loaded).
    // occurrence: the one shown, for its own name; invalid for the event's.
    static bool LookItem(uint32_t eventId, ItemLook& out,
                         const COleDateTime& occurrence = COleDateTime(0.0, COleDateTime::invalid));

    enum class Style { Block, Line };
    // One item: nothing for an empty rectangle or a vanished event. Clipped to the item's box, a
    // name too long for it ending in "…"; the painter's state is restored afterwards. Printing
    // draws no selection and no icon.
    void DrawItem(QPainter& painter, const CEventItem& item, Style style, bool selected, bool printing) const;

    // The width of text in the painter's font, the normal font or the link font (whose letters
    // are the same). On screen the widths are kept, so that a text is measured once, not at every
    // paint.
    int TextWidth(QPainter& painter, const QString& text, bool printing) const;

private:
    // name itself when it fits in width pixels of the normal font, else name cut to fit with "…".
    QString FitName(QPainter& painter, const QString& name, int width, bool printing) const;

    QBrush m_selectionBrush;
    QBrush m_outOfHoursBrush;
    QBrush m_officeHoursBrush;
    QPen m_blackPen;
    QPen m_gridPen;
    QPen m_whitePen;
    QFont m_normalFont;
    QFont m_largeFont;
    QFont m_linkFont;
    mutable QHash<QString, int> m_textWidths;  // on screen, in the normal font
};

// The process's painter, made on the first call (start-up makes it early).
CEventPainter& GetEventPainter();
// Deletes it (exit sequence); the next GetEventPainter() makes it anew.
void DeleteEventPainter();
