#pragma once
// Keeping windows where the user can reach them: a stored position from another screen layout
// (a monitor unplugged, a hand-edited settings file) must not put a window out of sight for good.

#include <QList>
#include <QRect>

namespace ScreenPlacement {

// At least this much of a window, across and down (or all of it when it is smaller), must lie on
// one screen for the user to see it and take hold of it.
constexpr int kMinVisible = 16;

// rect where some screen shows enough of it; otherwise rect moved (its size kept as far as the
// screen allows) into the primary screen's available area. Unchanged when there is no screen.
QRect EnsureOnScreen(const QRect& rect);

// The same against given screen rectangles, the first being the primary screen; available is
// the primary screen's area free of panels.
QRect EnsureOnScreen(const QRect& rect, const QList<QRect>& screens, const QRect& available);

}  // namespace ScreenPlacement
