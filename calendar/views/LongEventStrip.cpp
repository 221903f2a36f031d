/*
 * Holds no state beyond two callbacks: painting goes to one, and mouse events go through a shared
 * step that accepts what the callback took and ignores the rest, so that Qt offers those to the
 * parent widget.
 */
#include "LongEventStrip.h"

#include <QMouseEvent>
#include <QPainter>

CLongEventStrip::CLongEventStrip(PaintFn paint, MouseFn mouse, QWidget* parent)
    : QWidget(parent), m_paint(std::move(paint)), m_mouse(std::move(mouse)) {
    setObjectName(QStringLiteral("LongEventStrip"));
    // Qt no longer clears the background before a paint, so the paint callback has to cover the
    // whole clipped area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer tells when it is over a bar's right edge, which can be dragged.
    setMouseTracking(true);
}

void CLongEventStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    if (m_paint) m_paint(painter);
}

void CLongEventStrip::Pass(QMouseEvent* event) {
    if (m_mouse && m_mouse(*event))
        event->accept();
    else
        event->ignore();
}

void CLongEventStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        Pass(event);
        return;
    }
    QWidget::mousePressEvent(event);
}

void CLongEventStrip::mouseMoveEvent(QMouseEvent* event) { Pass(event); }

void CLongEventStrip::mouseReleaseEvent(QMouseEvent* event) { Pass(event); }

void CLongEventStrip::mouseDoubleClickEvent(QMouseEvent* event) { Pass(event); }
