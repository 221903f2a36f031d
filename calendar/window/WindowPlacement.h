#pragma once
// Where the calendar window was and how it was shown, as the [Settings] values "InfoLeft" to
// "InfoShow" keep it between openings and runs.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

struct CWindowPlacement {
    // Flags as a window placement keeps them.
    static constexpr int kSetMinPosition = 1;
    static constexpr int kRestoreToMaximized = 2;
    // Show states.
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimized = 2;
    static constexpr int kShowMaximized = 3;

    int flags = 1;
    int showCmd = kShowNormal;
    QPoint minPosition{-3200, -3200};
    QPoint maxPosition{-1, -1};
    // The restored (normal) rectangle, right and bottom exclusive; all four 0 when never stored.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool HasNormalRect() const { return left != 0 || top != 0 || right != 0 || bottom != 0; }
    QRect NormalRect() const { return QRect(left, top, right - left, bottom - top); }
    void SetNormalRect(const QRect& r);

    // The values under [Settings], each with its own default; iniPath empty: the settings file.
    static CWindowPlacement Read(const QString& iniPath = QString());
    // Writes the ten values and "ViewType" in one save.
    bool Write(int viewType, const QString& iniPath = QString()) const;

    // The placement of a shown window: its normal rectangle also while it is maximised or
    // minimised, and how it is shown.
    static CWindowPlacement Capture(const QWidget& window, const QRect& normalRect);
    // Puts window at the normal rectangle, brought wholly onto the available area of a screen
    // when it is not (its frame too, once the window manager has framed it), or, with no stored
    // rectangle, centres it at its present size. The show state is not applied: the window
    // opens shown normally.
    void Apply(QWidget& window) const;
};

// The "ViewType" under [Settings], as stored (0 Daily ... 5 All Events).
int ReadViewType(const QString& iniPath = QString());

// Follows a top-level window's normal rectangle through maximising and minimising. The window
// manager may tell the maximised size before it tells the new state; a size that arrives that
// way is not taken for the normal one.
class CNormalRectTracker : public QObject {
public:
    explicit CNormalRectTracker(QWidget* window);

    // The last rectangle the window had while shown normally (its geometry before it was shown).
    QRect NormalRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Record();

    QWidget* m_window;
    QRect m_normal;
    QRect m_previous;  // the one before, for a resize that came ahead of its state change
};
