#pragma once
// Where the X server has a top-level window, and Qt's record of that kept the same.
//
// Qt hears of a window's position from the configure events of the server and the window
// manager; on one from the server it asks the server where the window is. As a window manager
// takes in a newly shown window, the server reports a change of it, the manager puts it into its
// frame while the frame still stands at the screen's origin and moves the frame into place a
// moment later. For a window without decoration that move leaves the window where it stood before
// it was taken in, so the manager sends no word of it (openbox does so); when Qt's question falls
// in that moment, Qt holds the origin for the rest of the run while the window stands where it
// was put.

#include <QPoint>
#include <optional>

class QWidget;
class QWindow;

namespace ServerPosition {

// Where the X server has the top-left corner of window's contents, in the program's
// (device-independent) screen coordinates; nothing when the program does not run on X, the window
// has no native window or the server does not answer.
std::optional<QPoint> Of(const QWindow& window);

// From now on, each time the top-level widget window comes on the screen (its window manager has
// put it in place by then), a position Qt holds for it that differs from the server's is set right.
// To be called before the widget is first shown.
void KeepInStep(QWidget* window);

}  // namespace ServerPosition
