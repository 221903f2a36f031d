#include "TypeIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <array>
#include <memory>

namespace {

// Every picture is drawn on a 32x32 grid (status icons on 16x16) and scaled to the target size,
// so the small and large icons are the same drawing.
constexpr qreal kGrid = 32.0;
constexpr qreal kStatusGrid = 16.0;

const QColor kInk(0x37, 0x37, 0x37);

QPen Pen(const QColor& c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Fill(QPainter& p, const QColor& fill, const QColor& line, qreal w) {
    p.setBrush(fill);
    if (w > 0) p.setPen(Pen(line, w));
    else p.setPen(Qt::NoPen);
}

QPainterPath RegularPolygon(QPointF c, qreal r, int n, qreal startDeg) {
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const qreal a = qDegreesToRadians(startDeg + 360.0 * i / n);
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void DrawAlarm(QPainter& p) {
    p.setPen(Pen(kInk, 2.4));
    p.drawLine(QPointF(9.5, 26), QPointF(6.5, 30));
    p.drawLine(QPointF(22.5, 26), QPointF(25.5, 30));
    Fill(p, QColor(0xF9, 0xC3, 0x2B), QColor(0x8D, 0x6E, 0x00), 1.3);
    p.drawPie(QRectF(2.5, 2.5, 11, 11), 45 * 16, 180 * 16);
    p.drawPie(QRectF(18.5, 2.5, 11, 11), -45 * 16, 180 * 16);
    Fill(p, QColor(0xD9, 0x30, 0x25), QColor(0x8B, 0x1A, 0x12), 1.3);
    p.drawEllipse(QPointF(16, 18), 11.5, 11.5);
    Fill(p, Qt::white, Qt::white, 0);
    p.drawEllipse(QPointF(16, 18), 8.5, 8.5);
    p.setPen(Pen(kInk, 2.2));
    p.drawLine(QPointF(16, 18), QPointF(16, 11.5));
    p.drawLine(QPointF(16, 18), QPointF(20.5, 20.5));
    Fill(p, kInk, kInk, 0);
    p.drawEllipse(QPointF(16, 18), 1.4, 1.4);
}

void DrawBirthday(QPainter& p) {
    // Candles with flames, a pink top tier and a sponge bottom tier on a plate.
    const QColor candles[3] = {QColor(0x42, 0x85, 0xF4), QColor(0xE5, 0x39, 0x35), QColor(0x43, 0xA0, 0x47)};
    const qreal xs[3] = {11, 16, 21};
    for (int i = 0; i < 3; ++i) {
        Fill(p, candles[i], candles[i], 0);
        p.drawRect(QRectF(xs[i] - 1.1, 6.5, 2.2, 6));
        QPainterPath flame;
        flame.moveTo(xs[i], 1.2);
        flame.cubicTo(xs[i] + 2.6, 3.8, xs[i] + 1.6, 6.0, xs[i], 6.0);
        flame.cubicTo(xs[i] - 1.6, 6.0, xs[i] - 2.6, 3.8, xs[i], 1.2);
        Fill(p, QColor(0xFF, 0xA0, 0x00), QColor(0xFF, 0xA0, 0x00), 0);
        p.drawPath(flame);
    }
    Fill(p, QColor(0xCF, 0xD8, 0xDC), QColor(0x90, 0xA4, 0xAE), 1.0);
    p.drawEllipse(QRectF(1.5, 26.5, 29, 4.5));
    Fill(p, QColor(0xB9, 0x77, 0x4A), QColor(0x6D, 0x3F, 0x1F), 1.2);
    p.drawRoundedRect(QRectF(4, 18.5, 24, 10), 1.5, 1.5);
    Fill(p, QColor(0xF4, 0x8F, 0xB1), QColor(0xAD, 0x14, 0x57), 1.2);
    p.drawRoundedRect(QRectF(7.5, 12, 17, 7.5), 1.5, 1.5);
    // Icing drips along the bottom tier.
    QPainterPath icing;
    icing.moveTo(4.6, 19.2);
    icing.lineTo(27.4, 19.2);
    icing.lineTo(27.4, 22);
    for (int i = 0; i < 4; ++i) {
        const qreal x = 27.4 - i * 5.7;
        icing.quadTo(x - 1.4, 25.5, x - 2.85, 22);
        icing.quadTo(x - 4.3, 21, x - 5.7, 22);
    }
    icing.closeSubpath();
    Fill(p, QColor(0xFF, 0xF8, 0xF0), QColor(0xFF, 0xF8, 0xF0), 0);
    p.drawPath(icing);
}

void DrawAppointment(QPainter& p) {
    Fill(p, Qt::white, QColor(0x61, 0x61, 0x61), 1.4);
    p.drawRoundedRect(QRectF(3.5, 5, 25, 24), 2, 2);
    Fill(p, QColor(0xD9, 0x30, 0x25), QColor(0x8B, 0x1A, 0x12), 1.2);
    QPainterPath head;
    head.addRoundedRect(QRectF(3.5, 5, 25, 8), 2, 2);
    head.addRect(QRectF(3.5, 9, 25, 4));
    p.drawPath(head.simplified());
    Fill(p, QColor(0x42, 0x42, 0x42), kInk, 0);
    p.drawRoundedRect(QRectF(9, 2, 3, 7), 1.4, 1.4);
    p.drawRoundedRect(QRectF(20, 2, 3, 7), 1.4, 1.4);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QRectF cell(6.5 + col * 5.2, 15.5 + row * 4.4, 3.6, 3.0);
            const bool marked = row == 1 && col == 2;
            Fill(p, marked ? QColor(0x15, 0x65, 0xC0) : QColor(0xB0, 0xBE, 0xC5), kInk, 0);
            p.drawRect(marked ? cell.adjusted(-0.8, -0.8, 0.8, 0.8) : cell);
        }
    }
}

void DrawHoliday(QPainter& p) {
    Fill(p, QColor(0xFF, 0xC1, 0x07), QColor(0xF5, 0x7C, 0x00), 1.2);
    p.drawEllipse(QPointF(24.5, 7.5), 5, 5);
    QPainterPath sea;
    sea.moveTo(0, 26);
    sea.quadTo(4, 24, 8, 26);
    sea.quadTo(12, 28, 16, 26);
    sea.quadTo(20, 24, 24, 26);
    sea.quadTo(28, 28, 32, 26);
    sea.lineTo(32, 32);
    sea.lineTo(0, 32);
    sea.closeSubpath();
    Fill(p, QColor(0x29, 0x79, 0xFF), QColor(0x29, 0x79, 0xFF), 0);
    p.drawPath(sea);
    Fill(p, QColor(0xF0, 0xD0, 0x8A), QColor(0xC8, 0xA0, 0x50), 1.0);
    p.drawChord(QRectF(1, 22, 22, 10), 0, 180 * 16);
    QPainterPath trunk;
    trunk.moveTo(11, 27);
    trunk.quadTo(11, 17, 15, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0x79, 0x55, 0x48), 3.0));
    p.drawPath(trunk);
    // Fronds: leaves from the crown, each a curved blade.
    const QPointF crown(15, 10);
    const QPointF tips[5] = {{4, 12}, {7, 4}, {17, 2.5}, {25, 7}, {25, 15}};
    Fill(p, QColor(0x2E, 0x9D, 0x3A), QColor(0x1B, 0x5E, 0x20), 1.0);
    for (const QPointF& tip : tips) {
        const QPointF mid = (crown + tip) / 2;
        const QPointF d = tip - crown;
        const QPointF normal(-d.y() * 0.28, d.x() * 0.28);
        QPainterPath leaf;
        leaf.moveTo(crown);
        leaf.quadTo(mid + normal, tip);
        leaf.quadTo(mid - normal * 0.2, crown);
        p.drawPath(leaf);
    }
}

void DrawPhone(QPainter& p) {
    QPainterPath base;
    base.moveTo(8, 15);
    base.lineTo(24, 15);
    base.quadTo(26, 15, 26.6, 17);
    base.lineTo(29.5, 27.5);
    base.quadTo(30, 29.5, 28, 29.5);
    base.lineTo(4, 29.5);
    base.quadTo(2, 29.5, 2.5, 27.5);
    base.lineTo(5.4, 17);
    base.quadTo(6, 15, 8, 15);
    Fill(p, QColor(0xC6, 0x28, 0x28), QColor(0x7F, 0x00, 0x00), 1.3);
    p.drawPath(base);
    Fill(p, Qt::white, QColor(0x7F, 0x00, 0x00), 1.0);
    p.drawEllipse(QPointF(16, 22.5), 5, 5);
    Fill(p, QColor(0xC6, 0x28, 0x28), kInk, 0);
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(-60.0 + i * 36.0);
        p.drawEllipse(QPointF(16 + 3.3 * std::cos(a), 22.5 + 3.3 * std::sin(a)), 0.8, 0.8);
    }
    // The handset resting across the top.
    QPainterPath handset;
    handset.moveTo(3, 13);
    handset.quadTo(2.5, 6.5, 9, 6);
    handset.lineTo(23, 6);
    handset.quadTo(29.5, 6.5, 29, 13);
    handset.lineTo(23.5, 13);
    handset.quadTo(23, 10, 20, 10);
    handset.lineTo(12, 10);
    handset.quadTo(9, 10, 8.5, 13);
    handset.closeSubpath();
    Fill(p, QColor(0x42, 0x42, 0x42), QColor(0x21, 0x21, 0x21), 1.2);
    p.drawPath(handset);
}

void DrawPerson(QPainter& p, QPointF head, qreal r, const QColor& c) {
    QPainterPath body;
    body.addEllipse(QPointF(head.x(), head.y() + r * 3.3), r * 1.9, r * 2.0);
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, 32, head.y() + r * 3.4));
    body = body.intersected(clip);
    Fill(p, c, Qt::white, 1.4);
    p.drawPath(body);
    p.drawEllipse(head, r, r);
}

void DrawMeeting(QPainter& p) {
    DrawPerson(p, QPointF(16, 7.5), 4.0, QColor(0x1E, 0x88, 0xE5));
    DrawPerson(p, QPointF(7.5, 13.5), 4.2, QColor(0x43, 0xA0, 0x47));
    DrawPerson(p, QPointF(24.5, 13.5), 4.2, QColor(0xFB, 0x8C, 0x00));
}

void DrawPayment(QPainter& p) {
    Fill(p, QColor(0x81, 0xC7, 0x84), QColor(0x1B, 0x5E, 0x20), 1.3);
    p.drawRect(QRectF(1.5, 5.5, 24, 14));
    Fill(p, QColor(0xC8, 0xE6, 0xC9), QColor(0x2E, 0x7D, 0x32), 1.0);
    p.drawEllipse(QPointF(13.5, 12.5), 4, 4.5);
    Fill(p, QColor(0xFF, 0xCA, 0x28), QColor(0xA0, 0x70, 0x00), 1.4);
    p.drawEllipse(QPointF(21.5, 21.5), 9, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0xA0, 0x70, 0x00), 1.0));
    p.drawEllipse(QPointF(21.5, 21.5), 6.8, 6.8);
    QPainterPath dollar;
    dollar.moveTo(24.3, 17.8);
    dollar.cubicTo(22.5, 16.6, 18.5, 17.0, 18.9, 19.6);
    dollar.cubicTo(19.3, 22.0, 24.3, 20.8, 24.3, 23.6);
    dollar.cubicTo(24.3, 26.2, 20.0, 26.2, 18.6, 25.0);
    dollar.moveTo(21.5, 15.5);
    dollar.lineTo(21.5, 27.5);
    p.setPen(Pen(QColor(0x7A, 0x50, 0x00), 1.9));
    p.drawPath(dollar);
}

void DrawTravel(QPainter& p) {
    // An aeroplane seen from above, nose to the upper right.
    QPainterPath plane;
    plane.moveTo(0, -15);
    plane.cubicTo(2, -15, 2.2, -11, 2.2, -8);
    plane.lineTo(2.2, -3);
    plane.lineTo(14, 4);
    plane.lineTo(14, 7);
    plane.lineTo(2.2, 3);
    plane.lineTo(2.2, 9);
    plane.lineTo(6.5, 12.5);
    plane.lineTo(6.5, 14.5);
    plane.lineTo(0, 12.5);
    plane.lineTo(-6.5, 14.5);
    plane.lineTo(-6.5, 12.5);
    plane.lineTo(-2.2, 9);
    plane.lineTo(-2.2, 3);
    plane.lineTo(-14, 7);
    plane.lineTo(-14, 4);
    plane.lineTo(-2.2, -3);
    plane.lineTo(-2.2, -8);
    plane.cubicTo(-2.2, -11, -2, -15, 0, -15);
    p.save();
    p.translate(16, 16);
    p.rotate(45);
    Fill(p, QColor(0x19, 0x76, 0xD2), QColor(0x0D, 0x47, 0xA1), 1.1);
    p.drawPath(plane);
    p.restore();
}

void DrawTv(QPainter& p) {
    p.setPen(Pen(kInk, 1.5));
    p.drawLine(QPointF(16, 9), QPointF(10, 2.5));
    p.drawLine(QPointF(16, 9), QPointF(22, 2.5));
    p.drawLine(QPointF(8.5, 27), QPointF(6.5, 30));
    p.drawLine(QPointF(23.5, 27), QPointF(25.5, 30));
    Fill(p, QColor(0x5D, 0x40, 0x37), QColor(0x3E, 0x27, 0x23), 1.3);
    p.drawRoundedRect(QRectF(2.5, 8.5, 27, 19), 2.5, 2.5);
    QLinearGradient glass(QPointF(5, 11), QPointF(21, 25));
    glass.setColorAt(0, QColor(0xB3, 0xE5, 0xFC));
    glass.setColorAt(1, QColor(0x02, 0x77, 0xBD));
    p.setBrush(glass);
    p.setPen(Pen(QColor(0x21, 0x21, 0x21), 1.0));
    p.drawRoundedRect(QRectF(5, 11, 17.5, 14), 2.5, 2.5);
    Fill(p, QColor(0xE0, 0xE0, 0xE0), kInk, 0);
    p.drawEllipse(QPointF(26, 14.5), 1.7, 1.7);
    p.drawEllipse(QPointF(26, 20), 1.7, 1.7);
}

void DrawInternet(QPainter& p) {
    const QPointF c(16, 16);
    Fill(p, QColor(0x29, 0xB6, 0xF6), QColor(0x01, 0x57, 0x9B), 1.5);
    p.drawEllipse(c, 13.5, 13.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Qt::white, 1.4));
    p.drawEllipse(c, 6, 13.5);
    p.drawLine(QPointF(16, 2.5), QPointF(16, 29.5));
    p.drawLine(QPointF(2.5, 16), QPointF(29.5, 16));
    p.drawLine(QPointF(5, 9), QPointF(27, 9));
    p.drawLine(QPointF(5, 23), QPointF(27, 23));
    p.setPen(Pen(QColor(0x01, 0x57, 0x9B), 1.5));
    p.drawEllipse(c, 13.5, 13.5);
}

void DrawNote(QPainter& p) {
    QPainterPath paper;
    paper.moveTo(5, 3.5);
    paper.lineTo(27, 3.5);
    paper.lineTo(27, 22);
    paper.lineTo(20.5, 28.5);
    paper.lineTo(5, 28.5);
    paper.closeSubpath();
    Fill(p, QColor(0xFF, 0xF1, 0x76), QColor(0xB0, 0x8C, 0x00), 1.3);
    p.drawPath(paper);
    QPainterPath fold;
    fold.moveTo(27, 22);
    fold.lineTo(20.5, 22);
    fold.lineTo(20.5, 28.5);
    fold.closeSubpath();
    Fill(p, QColor(0xE0, 0xC0, 0x30), QColor(0xB0, 0x8C, 0x00), 1.1);
    p.drawPath(fold);
    p.setPen(Pen(QColor(0x75, 0x75, 0x75), 1.4));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 9 + i * 4.2;
        p.drawLine(QPointF(8.5, y), QPointF(i == 3 ? 17.5 : 23.5, y));
    }
}

void DrawStar(QPainter& p) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? 14.5 : 6.2;
        const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF pt(16 + r * std::cos(a), 17.5 + r * std::sin(a));
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    Fill(p, QColor(0xFF, 0xD5, 0x4F), QColor(0xE6, 0x51, 0x00), 1.5);
    p.drawPath(star);
}

void DrawHeart(QPainter& p) {
    QPainterPath heart;
    heart.moveTo(16, 29);
    heart.cubicTo(4, 21, 0, 14, 3, 8.5);
    heart.cubicTo(6, 3, 13.5, 3.5, 16, 9.5);
    heart.cubicTo(18.5, 3.5, 26, 3, 29, 8.5);
    heart.cubicTo(32, 14, 28, 21, 16, 29);
    Fill(p, QColor(0xEC, 0x40, 0x7A), QColor(0x88, 0x0E, 0x4F), 1.4);
    p.drawPath(heart);
    Fill(p, QColor(255, 255, 255, 170), Qt::white, 0);
    p.save();
    p.translate(8.5, 10);
    p.rotate(-35);
    p.drawEllipse(QPointF(0, 0), 2.6, 1.5);
    p.restore();
}

void DrawFlag(QPainter& p) {
    QPainterPath cloth;
    cloth.moveTo(8, 4.5);
    cloth.cubicTo(13, 1.5, 18, 7.5, 28, 4.5);
    cloth.lineTo(28, 18.5);
    cloth.cubicTo(18, 21.5, 13, 15.5, 8, 18.5);
    cloth.closeSubpath();
    Fill(p, QColor(0xE5, 0x39, 0x35), QColor(0x8B, 0x1A, 0x12), 1.3);
    p.drawPath(cloth);
    p.setPen(Pen(QColor(0x5D, 0x40, 0x37), 2.6));
    p.drawLine(QPointF(7, 4), QPointF(7, 30.5));
    Fill(p, QColor(0xFF, 0xC1, 0x07), QColor(0xA0, 0x70, 0x00), 1.0);
    p.drawEllipse(QPointF(7, 2.8), 2, 2);
}

void DrawMedicine(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0xB7, 0x1C, 0x1C), 2.2));
    p.drawRoundedRect(QRectF(11.5, 3.5, 9, 6), 1.5, 1.5);
    Fill(p, Qt::white, QColor(0xB7, 0x1C, 0x1C), 1.6);
    p.drawRoundedRect(QRectF(2.5, 7.5, 27, 21), 3, 3);
    Fill(p, QColor(0xE5, 0x39, 0x35), kInk, 0);
    p.drawRect(QRectF(13.2, 10.5, 5.6, 15));
    p.drawRect(QRectF(8.5, 15.2, 15, 5.6));
}

void DrawSport(QPainter& p) {
    const QPointF c(16, 16);
    const qreal r = 13.5;
    QPainterPath ball;
    ball.addEllipse(c, r, r);
    Fill(p, Qt::white, kInk, 0);
    p.drawPath(ball);
    // A football: a black pentagon in the middle, five more at the rim along its corners, joined
    // by seams that outline the white hexagons between them.
    p.save();
    p.setClipPath(ball);
    const QColor black(0x21, 0x21, 0x21);
    Fill(p, black, kInk, 0);
    p.drawPath(RegularPolygon(c, 4.8, 5, -90));
    for (int i = 0; i < 5; ++i) {
        const qreal deg = -90.0 + 72.0 * i;
        const qreal a = qDegreesToRadians(deg);
        const QPointF dir(std::cos(a), std::sin(a));
        p.setPen(Qt::NoPen);
        p.drawPath(RegularPolygon(c + dir * 14.2, 4.6, 5, deg + 180.0));
        p.setPen(Pen(black, 1.2));
        p.drawLine(c + dir * 4.5, c + dir * 9.8);
        // Seams from the rim pentagons' side corners toward each other.
        const qreal b = qDegreesToRadians(deg + 36.0);
        const QPointF mid(std::cos(b), std::sin(b));
        p.drawLine(c + mid * 10.6, c + mid * 14.0);
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kInk, 1.5));
    p.drawPath(ball);
}

using Painter = void (*)(QPainter&);
constexpr Painter kTypePainters[kTypeIconCount] = {
    DrawAlarm,    DrawBirthday, DrawAppointment, DrawHoliday, DrawPhone, DrawMeeting, DrawPayment, DrawTravel,
    DrawTv,       DrawInternet, DrawNote,        DrawStar,    DrawHeart, DrawFlag,    DrawMedicine, DrawSport,
};

void DrawFinished(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0x2E, 0x7D, 0x32), 2.8));
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.2, 12.2);
    tick.lineTo(13.5, 3.8);
    p.drawPath(tick);
}

void DrawDisabled(QPainter& p) {
    Fill(p, Qt::white, QColor(0xC6, 0x28, 0x28), 2.0);
    p.drawEllipse(QPointF(8, 8), 6, 6);
    p.drawLine(QPointF(3.8, 12.2), QPointF(12.2, 3.8));
}

void DrawSnoozed(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    const QColor blue(0x15, 0x65, 0xC0);
    p.setPen(Pen(blue, 1.9));
    QPainterPath big;
    big.moveTo(1.5, 2.5);
    big.lineTo(8.5, 2.5);
    big.lineTo(1.5, 10.5);
    big.lineTo(8.5, 10.5);
    p.drawPath(big);
    p.setPen(Pen(blue, 1.5));
    QPainterPath small;
    small.moveTo(9.5, 8.5);
    small.lineTo(14.5, 8.5);
    small.lineTo(9.5, 14);
    small.lineTo(14.5, 14);
    p.drawPath(small);
}

void DrawRecurring(QPainter& p) {
    const QColor teal(0x00, 0x79, 0x6B);
    const QRectF ring(2.5, 2.5, 11, 11);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(teal, 1.8));
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    // Arrowheads at the end of each arc, pointing along the turn.
    Fill(p, teal, teal, 0);
    for (const qreal deg : {160.0, 340.0}) {
        const qreal a = qDegreesToRadians(deg);
        const QPointF tip(8 + 5.5 * std::cos(a), 8 - 5.5 * std::sin(a));
        const QPointF along(std::sin(a), std::cos(a));  // direction of travel (counter-clockwise)
        const QPointF across(std::cos(a), -std::sin(a));
        QPainterPath head;
        head.moveTo(tip + along * 3.0);
        head.lineTo(tip + across * 2.6);
        head.lineTo(tip - across * 2.6);
        head.closeSubpath();
        p.drawPath(head);
    }
}

constexpr Painter kStatusPainters[kStatusIconCount] = {DrawFinished, DrawDisabled, DrawSnoozed, DrawRecurring};

void DrawApp(QPainter& p) {
    // A calendar page with a clock in front of it: reminders by date and time.
    Fill(p, Qt::white, QColor(0x45, 0x5A, 0x64), 1.4);
    p.drawRoundedRect(QRectF(2, 4.5, 23, 23), 2.5, 2.5);
    QPainterPath head;
    head.addRoundedRect(QRectF(2, 4.5, 23, 7.5), 2.5, 2.5);
    head.addRect(QRectF(2, 8.5, 23, 3.5));
    Fill(p, QColor(0x15, 0x65, 0xC0), QColor(0x0D, 0x47, 0xA1), 1.2);
    p.drawPath(head.simplified());
    Fill(p, QColor(0x37, 0x47, 0x4F), kInk, 0);
    p.drawRoundedRect(QRectF(7, 1.5, 3, 6.5), 1.4, 1.4);
    p.drawRoundedRect(QRectF(17, 1.5, 3, 6.5), 1.4, 1.4);
    Fill(p, QColor(0xB0, 0xBE, 0xC5), kInk, 0);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(5 + col * 5, 14.5 + row * 4.2, 3.2, 2.6));
    }
    Fill(p, QColor(0xFB, 0x8C, 0x00), Qt::white, 1.6);
    p.drawEllipse(QPointF(22.5, 22.5), 9, 9);
    Fill(p, Qt::white, Qt::white, 0);
    p.drawEllipse(QPointF(22.5, 22.5), 6.3, 6.3);
    p.setPen(Pen(kInk, 1.8));
    p.drawLine(QPointF(22.5, 22.5), QPointF(22.5, 17.8));
    p.drawLine(QPointF(22.5, 22.5), QPointF(26, 24.2));
}

// Menu pictures, for desktops whose icon theme lacks the standard ones.

void DrawWindowFrame(QPainter& p, const QRectF& r) {
    Fill(p, Qt::white, QColor(0x45, 0x5A, 0x64), 1.4);
    p.drawRoundedRect(r, 1.5, 1.5);
    Fill(p, QColor(0x15, 0x65, 0xC0), QColor(0x0D, 0x47, 0xA1), 1.2);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 5));
}

void DrawRestore(QPainter& p) {
    DrawWindowFrame(p, QRectF(10, 3.5, 19, 16));
    DrawWindowFrame(p, QRectF(3, 12, 20, 17));
}

void DrawNewEvent(QPainter& p) {
    Fill(p, Qt::white, QColor(0x61, 0x61, 0x61), 1.4);
    p.drawPolygon(QPolygonF{{5, 2.5}, {18.5, 2.5}, {25, 9}, {25, 29.5}, {5, 29.5}});
    Fill(p, QColor(0xE0, 0xE0, 0xE0), QColor(0x61, 0x61, 0x61), 1.2);
    p.drawPolygon(QPolygonF{{18.5, 2.5}, {18.5, 9}, {25, 9}});
    p.setPen(Pen(QColor(0xB0, 0xBE, 0xC5), 1.6));
    for (const qreal y : {13.0, 17.0, 21.0}) p.drawLine(QPointF(9, y), QPointF(21, y));
    Fill(p, QColor(0x43, 0xA0, 0x47), Qt::white, 1.4);
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    p.setPen(Pen(Qt::white, 2.6));
    p.drawLine(QPointF(23, 19), QPointF(23, 27));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void DrawOption(QPainter& p) {
    QPainterPath gear;
    gear.addEllipse(QPointF(16, 16), 10, 10);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-2.8, -14.5, 5.6, 8), 1, 1);
        gear = gear.united(QTransform().translate(16, 16).rotate(i * 45.0).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4.2, 4.2);
    Fill(p, QColor(0x78, 0x90, 0x9C), QColor(0x37, 0x47, 0x4F), 1.3);
    p.drawPath(gear.subtracted(hole));
}

void DrawRoundSign(QPainter& p) {
    Fill(p, QColor(0x19, 0x76, 0xD2), QColor(0x0D, 0x47, 0xA1), 1.3);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
}

void DrawHelp(QPainter& p) {
    DrawRoundSign(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Qt::white, 3.4));
    QPainterPath mark;
    mark.moveTo(11, 12.5);
    mark.cubicTo(11, 6.5, 21, 6.5, 21, 12);
    mark.cubicTo(21, 15.5, 16, 15.5, 16, 19.5);
    p.drawPath(mark);
    Fill(p, Qt::white, Qt::white, 0);
    p.drawEllipse(QPointF(16, 24.5), 2.1, 2.1);
}

void DrawAbout(QPainter& p) {
    DrawRoundSign(p);
    Fill(p, Qt::white, Qt::white, 0);
    p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
    p.drawRoundedRect(QRectF(13.9, 13.5, 4.2, 12), 1.2, 1.2);
}

void DrawExit(QPainter& p) {
    // The power sign: a ring open at the top with a bar through the gap.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0xC6, 0x28, 0x28), 3.6));
    p.drawArc(QRectF(5, 6, 22, 22), 125 * 16, 290 * 16);
    p.drawLine(QPointF(16, 3.5), QPointF(16, 15));
}

constexpr Painter kMenuPainters[kMenuIconCount] = {DrawRestore, DrawNewEvent, DrawOption,
                                                   DrawHelp,    DrawAbout,    DrawExit};

QImage Render(Painter draw, qreal grid, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / grid, size / grid);
    draw(p);
    p.end();
    return image;
}

QIcon MakeIcon(Painter draw, qreal grid, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int s : sizes) icon.addPixmap(QPixmap::fromImage(Render(draw, grid, s)));
    return icon;
}

struct Icons {
    std::array<QIcon, kTypeIconCount> small;
    std::array<QIcon, kTypeIconCount> large;
    std::array<QIcon, kStatusIconCount> status;
    std::array<QIcon, kMenuIconCount> menu;
    QIcon app;
};

std::unique_ptr<Icons>& Table() {
    static std::unique_ptr<Icons> table;
    return table;
}

const Icons& Built() {
    BuildTypeIcons();
    return *Table();
}

int TypeIndex(int n) { return n >= 0 && n < kTypeIconCount ? n : 0; }

}  // namespace

void BuildTypeIcons() {
    auto& table = Table();
    if (table) return;
    table = std::make_unique<Icons>();
    // The larger renders serve high-density screens.
    for (int i = 0; i < kTypeIconCount; ++i) {
        table->small[i] = MakeIcon(kTypePainters[i], kGrid, {16, 32});
        table->large[i] = MakeIcon(kTypePainters[i], kGrid, {32, 64});
    }
    for (int i = 0; i < kStatusIconCount; ++i) table->status[i] = MakeIcon(kStatusPainters[i], kStatusGrid, {16, 32});
    for (int i = 0; i < kMenuIconCount; ++i) table->menu[i] = MakeIcon(kMenuPainters[i], kGrid, {16, 22, 32});
    table->app = MakeIcon(DrawApp, kGrid, {16, 22, 24, 32, 48, 64, 128, 256});
}

void DestroyTypeIcons() { Table().reset(); }

const QIcon& TypeIconSmall(int n) { return Built().small[TypeIndex(n)]; }

const QIcon& TypeIconLarge(int n) { return Built().large[TypeIndex(n)]; }

const QIcon& StatusIcon(int n) {
    static const QIcon none;
    return n >= 0 && n < kStatusIconCount ? Built().status[n] : none;
}

const QIcon& AppIcon() { return Built().app; }

const QIcon& MenuIcon(int n) {
    static const QIcon none;
    return n >= 0 && n < kMenuIconCount ? Built().menu[n] : none;
}

QIcon ThemedMenuIcon(const char* themeName, int n) {
    return QIcon::fromTheme(QString::fromLatin1(themeName), MenuIcon(n));
}

QImage RenderTypeIcon(int n, int size) { return Render(kTypePainters[TypeIndex(n)], kGrid, size); }

QImage RenderStatusIcon(int n, int size) {
    if (n < 0 || n >= kStatusIconCount) return QImage();
    return Render(kStatusPainters[n], kStatusGrid, size);
}

QImage RenderAppIcon(int size) { return Render(DrawApp, kGrid, size); }

QImage RenderMenuIcon(int n, int size) {
    if (n < 0 || n >= kMenuIconCount) return QImage();
    return Render(kMenuPainters[n], kGrid, size);
}
