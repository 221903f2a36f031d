#pragma once
// The pictures of the calendar window's commands, on its toolbar and beside its menu items: the
// desktop icon theme's where it has them, otherwise our own SVG drawings (res/icons/command).
// Needs a QGuiApplication.

#include <QIcon>
#include <QImage>
#include <QString>

namespace CommandIcons {

// The resource of our own drawing of a command, such as ":/icons/command/find.svg"; empty for a
// command without a picture.
QString Resource(int commandId);
// Our own drawing of a command at size x size pixels (transparent background); a null image for
// a command without a picture.
QImage Render(int commandId, int size);
// Whether the command has a picture of ours.
bool HasPicture(int commandId);
// The picture to show: the theme's icon of the command's standard name where the theme has it
// (for the five view commands only when it has all five, so that they match), else ours. Null
// for a command without a picture.
QIcon Icon(int commandId);

}  // namespace CommandIcons
