#pragma once
// The strip above the half-hour rows of the Daily and Week Day views that holds the all-day
// events and those longer than a day. It sits in the view's top margin, so that it stays in
// place while the rows scroll under it; the view draws it and answers its clicks.

#include <QWidget>
#include <functional>

class CLongEventStrip : public QWidget {
    Q_OBJECT

public:
    using PaintFn = std::function<void(QPainter&)>;
    using PressFn = std::function<void(const QPoint&, Qt::MouseButton)>;

    CLongEventStrip(PaintFn paint, PressFn press, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses select in the view; double clicks and the context menu go on to the view as they
    // do from its rows.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PaintFn m_paint;
    PressFn m_press;
};
