/*
 * Builds the full set of view colours from a few base ones. FromPalette and ForPaper both feed
 * Derive, which blends lines, shades and the block fill out of base, text and highlight, and sends
 * selection, link and weekend text through Readable. Readable weighs the contrast of two colours
 * by their luminance and falls back to black or white when the preferred one is too faint.
 */
#include "ViewColors.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve of a channel from 0 to 1; the luminance weights hold for linear light.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

CViewColors Derive(const QColor& base, const QColor& text, const QColor& window, const QColor& windowText,
                   const QColor& highlight, const QColor& highlightText, const QColor& link, const QColor& light,
                   const QColor& dark) {
    CViewColors c;
    const bool darkBase = CViewColors::IsDark(base);
    c.base = base;
    c.text = text;
    c.officeHours = base;
    // Blending towards text darkens a light base and lightens a dark one. White base, black text
    // and 0.06 give 255 - 15.3, rounded to 240 per channel.
    c.outOfHours = CViewColors::Mix(base, text, darkBase ? 0.10 : 0.06);
    c.shaded = CViewColors::Mix(base, text, darkBase ? 0.16 : 0.10);
    c.grid = CViewColors::Mix(base, text, darkBase ? 0.22 : 0.18);
    c.frame = CViewColors::Mix(base, text, 0.55);
    c.gutter = window;
    c.gutterText = windowText;
    c.selection = highlight;
    c.selectionText = CViewColors::Readable(highlightText, highlight);
    c.link = CViewColors::Readable(link, base);
    // Checked against window, not base, because the headers are filled with gutter.
    c.weekend = CViewColors::Readable(darkBase ? QColor(255, 120, 120) : QColor(200, 0, 0), window);
    c.nowLine = darkBase ? QColor(255, 90, 90) : QColor(220, 0, 0);
    c.block = CViewColors::Mix(base, highlight, darkBase ? 0.35 : 0.18);
    c.light = light;
    c.dark = dark;
    return c;
}

}  // namespace

CViewColors CViewColors::FromPalette(const QPalette& p) {
    return Derive(p.color(QPalette::Base), p.color(QPalette::Text), p.color(QPalette::Button),
                  p.color(QPalette::ButtonText), p.color(QPalette::Highlight), p.color(QPalette::HighlightedText),
                  p.color(QPalette::Link), p.color(QPalette::Light), p.color(QPalette::Dark));
}

CViewColors CViewColors::ForPaper() {
    return Derive(Qt::white, Qt::black, QColor(235, 235, 235), Qt::black, QColor(0, 0, 160), Qt::white, Qt::black,
                  Qt::white, QColor(160, 160, 160));
}

QColor CViewColors::Mix(const QColor& a, const QColor& b, double t) {
    // Alpha is not blended: the result is opaque.
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

double CViewColors::Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double CViewColors::ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CViewColors::TextOn(const QColor& back) {
    return ContrastRatio(Qt::black, back) >= ContrastRatio(Qt::white, back) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor CViewColors::Readable(const QColor& preferred, const QColor& back) {
    return ContrastRatio(preferred, back) >= kMinContrast ? preferred : TextOn(back);
}
