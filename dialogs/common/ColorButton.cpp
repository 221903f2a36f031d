/*
 * Draws a push button by hand, with bevel, colour swatch, separator and arrow, and takes its
 * colour from a modal palette. A click runs OpenPalette, which blocks in the popup's exec and, on
 * acceptance, looks the chosen cell up in ColorTable, stores the colour and emits colorChosen. The
 * popup in turn reads the button's position, colour and last cell, so m_lastCell is kept here
 * between openings.
 */
#include "ColorButton.h"

#include <QPainter>

#include "ColorPopup.h"
#include "ColorTable.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);

void HLine(QPainter& p, int x1, int x2, int y, const QColor& colour) {
    p.fillRect(QRect(QPoint(x1, y), QPoint(x2, y)), colour);
}

void VLine(QPainter& p, int x, int y1, int y2, const QColor& colour) {
    p.fillRect(QRect(QPoint(x, y1), QPoint(x, y2)), colour);
}

// The drop-down arrow: rows 5, 3 and 1 pixels wide, its wide row ending at right.
void Triangle(QPainter& p, int right, int middle, const QColor& colour) {
    // With right = 48 the rows cover x 43 to 47, 44 to 46 and 45, at middle - 1, middle and middle
    // + 1.
    for (int row = 0; row < 3; ++row) {
        const int width = 5 - 2 * row;
        HLine(p, right - 5 + row, right - 5 + row + width - 1, middle - 1 + row, colour);
    }
}

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent), m_popup(new CColorPopup(this)) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CColorButton::OpenPalette);
}

void CColorButton::SetColor(const QColor& color) {
    m_color = color;
    update();
}

QSize CColorButton::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    return QSize(qMax(52, base.height() * 2), qMax(22, base.height()));
}

// At this size paintEvent still has a 12 x 10 swatch (w - 20, h - 8).
QSize CColorButton::minimumSizeHint() const { return QSize(32, 18); }

void CColorButton::OpenPalette() {
    // exec runs a nested event loop, in which another click could arrive; m_open turns it away.
    if (m_open) return;
    m_open = true;
    if (m_popup->exec() == QDialog::Accepted && m_popup->ChosenCell() >= 0) {
        m_lastCell = m_popup->ChosenCell();
        SetColor(ColorTable::Color(m_lastCell));
        emit colorChosen(m_color);
    }
    m_open = false;
    setDown(false);
}

void CColorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), palette().color(QPalette::Button));

    const bool pressed = isDown();
    if (pressed) {
        HLine(p, 0, w - 1, 0, kGrey);
        VLine(p, 0, 0, h - 1, kGrey);
        HLine(p, 1, w - 2, 1, kWhite);
        VLine(p, 1, 1, h - 2, kWhite);
        // Shifts what follows, not the bevel already drawn, so the face appears to sink by one
        // pixel.
        p.translate(1, 1);
    } else {
        HLine(p, 0, w - 1, h - 1, kBlack);
        VLine(p, w - 1, 0, h - 1, kBlack);
        HLine(p, 1, w - 2, h - 2, kGrey);
        VLine(p, w - 2, 1, h - 2, kGrey);
        HLine(p, 1, w - 3, 1, kWhite);
        VLine(p, 1, 1, h - 3, kWhite);
    }

    // Etched separator before the arrow.
    VLine(p, w - 11, 4, h - 5, kGrey);
    VLine(p, w - 10, 4, h - 5, kWhite);

    const int middle = h / 2;
    if (isEnabled()) {
        Triangle(p, w - 4, middle, kBlack);
        // From 5 pixels inside the left edge to 15 inside the right, 4 inside top and bottom;
        // a stroked QRect covers one pixel more than its size, hence the -1.
        const QRect swatch(5, 4, w - 20, h - 8);
        p.fillRect(swatch, m_color);
        p.setPen(kBlack);
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    } else {
        // White goes first, one pixel right and down, so that the grey arrow drawn over it leaves
        // a light lower-right edge.
        Triangle(p, w - 3, middle + 1, kWhite);
        Triangle(p, w - 4, middle, kGrey);
    }

    if (hasFocus()) {
        // Every other pixel black, 3 pixels inside the edge.
        const QRect focus(QPoint(3, 3), QPoint(w - 4, h - 4));
        for (int x = focus.left(); x <= focus.right(); x += 2) {
            p.fillRect(x, focus.top(), 1, 1, kBlack);
            p.fillRect(x, focus.bottom(), 1, 1, kBlack);
        }
        for (int y = focus.top(); y <= focus.bottom(); y += 2) {
            p.fillRect(focus.left(), y, 1, 1, kBlack);
            p.fillRect(focus.right(), y, 1, 1, kBlack);
        }
    }
}
