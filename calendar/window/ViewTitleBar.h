#pragma once
// The strip under the calendar window's toolbar: the shown view's name on the left and, on the
// right, the shown day or range as a flat button that opens a date choice.

#include <QBasicTimer>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "OleDateTime.h"

class CViewTitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 31;
    static constexpr int kHoverCheckMs = 100;

    explicit CViewTitleBar(QWidget* parent = nullptr);

    // The view number (0..5) whose name is shown.
    void SetViewNumber(int view);
    int ViewNumber() const { return m_view; }
    // The date the date choice starts from.
    void SetDate(const COleDateTime& date) { m_date = date; }
    const COleDateTime& Date() const { return m_date; }
    // Gives the text of the date button (the current calendar view's title); asked at each paint.
    void SetTitleSource(std::function<QString()> source) { m_titleSource = std::move(source); }

    // The name of a view as the strip shows it.
    static QString ViewName(int view);
    // The face the strip writes in: a sans-serif of 18 pixels' cell height.
    static QFont TitleFont();
    const QFont& Font() const { return m_font; }

    // The date button as last painted; empty in the Find view and while there is no title.
    QRect DateButtonRect() const { return m_buttonRect; }
    bool IsButtonHot() const { return m_hot; }
    bool IsButtonPressed() const { return m_pressed; }

signals:
    // The date button was pressed and released over itself.
    void dateButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The button's rectangle for the strip's width and the title's text width.
    QRect ButtonRectFor(const QString& title) const;
    void DrawEdge(QPainter& painter, const QRect& r, bool sunken) const;
    void SetHot(bool hot);
    bool CursorOverButton() const;

    QFont m_font;
    int m_view = 0;
    COleDateTime m_date;
    std::function<QString()> m_titleSource;
    QRect m_buttonRect;
    bool m_hot = false;
    bool m_pressed = false;
    QBasicTimer m_hoverTimer;
};
