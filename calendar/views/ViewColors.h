#pragma once
// The colours the calendar views draw with, taken from the widget's palette so that a light and
// a dark desktop both read well, or from white paper while printing; and the choice of a text
// colour that stands out from whatever it is drawn on.

#include <QColor>

class QPalette;

struct CViewColors {
    QColor base;  // the rows and day boxes
    QColor text;  // labels on base
    QColor officeHours;  // the rows of the office hours
    QColor outOfHours;  // the other rows
    QColor shaded;  // the day boxes of every other month
    QColor grid;  // hour and row lines
    QColor frame;  // column separators, item frames
    QColor gutter;  // the hour gutter and the headers
    QColor gutterText;
    QColor selection;  // the selected slot, day or item
    QColor selectionText;
    QColor link;  // the "+N more" line
    QColor weekend;  // Saturday and Sunday in the Monthly header
    QColor nowLine;  // the current time across the time grid
    QColor block;  // an event's box when its type has no colour of its own
    QColor light;  // etched edges: highlight and shadow
    QColor dark;

    // From a widget's palette (its active colour group).
    static CViewColors FromPalette(const QPalette& palette);
    // White paper, black ink: a printout looks the same whatever the desktop's palette.
    static CViewColors ForPaper();

    // a blended towards b by t (0 keeps a, 1 gives b).
    static QColor Mix(const QColor& a, const QColor& b, double t);
    // Relative luminance, 0 for black to 1 for white, as the contrast ratio is defined over.
    static double Luminance(const QColor& c);
    // (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
    static double ContrastRatio(const QColor& a, const QColor& b);
    // Black or white, whichever stands out more from back.
    static QColor TextOn(const QColor& back);
    // preferred when it stands out from back enough to be read, else TextOn(back).
    static QColor Readable(const QColor& preferred, const QColor& back);
    static bool IsDark(const QColor& c) { return Luminance(c) < 0.4; }

    // The contrast below which a text colour is replaced: what a short bold-enough label needs,
    // so that a type's red on white stays red while its dark red on a dark desktop does not.
    static constexpr double kMinContrast = 3.0;
};
