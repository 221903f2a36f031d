#include "LongEventStrip.h"

#include <QMouseEvent>
#include <QPainter>

CLongEventStrip::CLongEventStrip(PaintFn paint, PressFn press, QWidget* parent)
    : QWidget(parent), m_paint(std::move(paint)), m_press(std::move(press)) {
    setObjectName(QStringLiteral("LongEventStrip"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLongEventStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    if (m_paint) m_paint(painter);
}

void CLongEventStrip::mousePressEvent(QMouseEvent* event) {
    if (m_press && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        m_press(event->position().toPoint(), event->button());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CLongEventStrip::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
