#pragma once
// The strip above the half-hour rows of the Daily and Week Day views that holds the all-day
// events and those longer than a day. It sits in the view's top margin, so that it stays in
// place while the rows scroll under it; the view draws it and answers its mouse.

#include <QWidget>
#include <functional>

class QMouseEvent;

class CLongEventStrip : public QWidget {
    Q_OBJECT

public:
    using PaintFn = std::function<void(QPainter&)>;
    // Given every press, move and release over the strip; true when the view took it.
    using MouseFn = std::function<bool(QMouseEvent&)>;

    CLongEventStrip(PaintFn paint, MouseFn mouse, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Left and right presses select in the view, which may drag what they press; a double click
    // opens what it selects or makes a new event, as one on the rows does. What the view does not
    // take goes on to it as from its rows.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Pass(QMouseEvent* event);

    PaintFn m_paint;
    MouseFn m_mouse;
};
