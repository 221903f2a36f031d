#pragma once
// Icons drawn from the SVG pictures compiled into the program (res/icons): each size and device
// pixel ratio a widget asks for is rendered afresh from the drawing, so no icon is a scaled bitmap.
// Needs a QGuiApplication for the icons; Render works on images alone.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace SvgIcon {

// The icon of the picture at a resource path such as ":/icons/type/alarm.svg". designSizes are the
// sizes it reports as available (some callers pick from them); it renders well at any other. A null
// icon when the resource is missing or not a valid SVG.
QIcon Load(const QString& resource, const QList<QSize>& designSizes);
// The picture at size x size pixels on a transparent background; a null image when the resource is
// missing or not a valid SVG, or when size is below 1.
QImage Render(const QString& resource, int size);

}  // namespace SvgIcon
