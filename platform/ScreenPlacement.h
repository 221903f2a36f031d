#pragma once
// Keeping windows where the user can reach them: a stored position from another screen layout
// (a monitor unplugged, another scale factor, a hand-edited settings file) must not put a window
// out of sight or partly off the screens.

#include <QList>
#include <QMargins>
#include <QRect>

namespace ScreenPlacement {

// rect when all of it lies on the screens' available areas (the parts free of panels);
// otherwise rect brought wholly into the available area of one screen: the one that shows most
// of it, or the nearest when none shows any of it, its size kept as far as that area allows.
// frame is what the window manager adds around rect, which must fit as well. Unchanged when
// there is no screen.
QRect EnsureOnScreen(const QRect& rect, const QMargins& frame = QMargins());

// The same against given available areas, the primary screen's first (it wins a tie).
QRect EnsureOnScreen(const QRect& rect, const QList<QRect>& areas, const QMargins& frame = QMargins());

}  // namespace ScreenPlacement
