#pragma once
// The coming-events popup: a rounded, shadowed window under the desktop clock that lists what is
// still due today while the mouse rests on the clock. The clock owns it; it watches the clock's
// events itself, ahead of the clock's own handling.

#include <QBasicTimer>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "OleDateTime.h"

class CEventToolTip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 500;  // rest before opening
    static constexpr int kWatchMs = 200;  // how often to look whether the mouse left the clock
    static constexpr int kWidth = 250;  // body, without the shadow
    static constexpr int kShadow = 5;
    static constexpr int kRowHeight = 20;
    static constexpr int kRowsBottom = 190;  // no row reaches below this

    explicit CEventToolTip(QWidget* clock);
    ~CEventToolTip() override;

    // Where the mouse is, in screen coordinates; tests replace it.
    std::function<QPoint()> cursorPos;

    // The events listed, in event-list order.
    const std::vector<uint32_t>& EventIds() const { return m_ids; }
    // How many rows the painting draws: the listed events still there, at most seven.
    int VisibleRows() const;
    bool IsDelayRunning() const { return m_delay.isActive(); }
    bool IsWatchRunning() const { return m_watch.isActive(); }

    // Collects the events due before the end of now's day, then sizes, shapes and places the
    // popup under the clock and shows it.
    void FillAndShow(const COleDateTime& now);
    // What the two timers do when they run out.
    void OnDelay();
    void OnWatch();

    // The user turned to something else: a press on the clock, the calendar window or a menu
    // opening. Ends the wait and closes the popup, which opens again only after the mouse has
    // left the clock and come to rest on it anew.
    void Cancel();
    bool IsHeldBack() const { return m_heldBack; }

    // The body height for a number of listed events: 20 per event plus 45, or 65 for none.
    static int BodyHeight(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool CursorOnClock() const;
    void DrawRow(class QPainter& painter, const QRect& row, uint32_t id, const COleDateTime& endOfDay) const;

    QWidget* m_clock;
    QBasicTimer m_delay;
    QBasicTimer m_watch;
    bool m_heldBack = false;  // cancelled, until the mouse is off the clock
    std::vector<uint32_t> m_ids;
    COleDateTime m_endOfDay;
    QRegion m_body;
    QRegion m_shadow;
};
