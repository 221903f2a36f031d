#pragma once
// The strip under the calendar window's toolbar: the shown view's name on the left, beside it the
// buttons that step a calendar view back, to today and on (‹ Today ›), and on the right the shown
// day or range as a flat button that opens a date choice.

#include <QBasicTimer>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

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

    // The step buttons: -1 back (‹), 0 today, +1 on (›); shown in the calendar views only.
    QToolButton* StepButton(int step) const { return m_stepButtons[step + 1]; }
    void SetStepToolTips(const QString& back, const QString& today, const QString& on);

    // The date button as last painted; empty in the Find view and while there is no title.
    QRect DateButtonRect() const { return m_buttonRect; }
    bool IsButtonHot() const { return m_hot; }
    bool IsButtonPressed() const { return m_pressed; }

signals:
    // The date button was pressed and released over itself.
    void dateButtonClicked();
    // A step button was clicked: -1 back, 0 today, +1 on.
    void stepClicked(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The button's rectangle for the strip's width and the title's text width.
    QRect ButtonRectFor(const QString& title) const;
    void DrawEdge(QPainter& painter, const QRect& r, bool sunken) const;
    void SetHot(bool hot);
    bool CursorOverButton() const;
    // Puts the step buttons after the view's name, or hides them outside the calendar views.
    void PlaceStepButtons();

    QFont m_font;
    int m_view = 0;
    COleDateTime m_date;
    std::function<QString()> m_titleSource;
    QRect m_buttonRect;
    bool m_hot = false;
    bool m_pressed = false;
    QBasicTimer m_hoverTimer;
    std::array<QToolButton*, 3> m_stepButtons{};
};
