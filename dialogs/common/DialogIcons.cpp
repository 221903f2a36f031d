#include "DialogIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include "TypeIcons.h"

namespace {

// Painted at both sizes from one drawing on a 16-unit grid, so neither is a scaled bitmap.
template <typename Draw>
QIcon PaintIcon(Draw draw) {
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void DrawTag(QPainter& p) {
    QPainterPath tag;
    tag.moveTo(1.5, 4.5);
    tag.lineTo(10.5, 4.5);
    tag.lineTo(14.5, 8.0);
    tag.lineTo(10.5, 11.5);
    tag.lineTo(1.5, 11.5);
    tag.closeSubpath();
    p.setPen(QPen(QColor(0x1c, 0x3f, 0x7a), 1.0));
    p.setBrush(QColor(0xf4, 0xe3, 0xa6));
    p.drawPath(tag);
    p.setPen(Qt::NoPen);
    const QColor dots[] = {QColor(0xd0, 0x30, 0x30), QColor(0x30, 0x90, 0x40), QColor(0x30, 0x60, 0xc8)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(QPointF(3.8 + i * 2.9, 8.0), 1.2, 1.2);
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x1c, 0x3f, 0x7a), 0.6));
    p.drawEllipse(QPointF(11.6, 8.0), 0.9, 0.9);
}

void DrawSpeaker(QPainter& p) {
    QPainterPath body;
    body.moveTo(1.5, 6.0);
    body.lineTo(4.5, 6.0);
    body.lineTo(8.5, 2.5);
    body.lineTo(8.5, 13.5);
    body.lineTo(4.5, 10.0);
    body.lineTo(1.5, 10.0);
    body.closeSubpath();
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    p.setBrush(QColor(0x70, 0x80, 0x98));
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1c, 0x3f, 0x7a), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(7.0, 5.0, 5.0, 6.0), -60 * 16, 120 * 16);
    p.drawArc(QRectF(7.0, 2.5, 8.0, 11.0), -60 * 16, 120 * 16);
}

}  // namespace

QIcon TypeButtonIcon() { return PaintIcon(DrawTag); }

QIcon RecurrenceLineIcon() { return StatusIcon(kStatusRecurring); }

QIcon SoundLineIcon() { return PaintIcon(DrawSpeaker); }

QIcon DeleteQuestionIcon(const QWidget* widget) {
    return widget->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, widget);
}
