/*
 * Supplies the dialogs' icons: two SVG files loaded with the sizes 16 and 32, a shared status
 * icon, and the question picture of a widget's own style.
 */
#include "DialogIcons.h"

#include <QStyle>
#include <QWidget>

#include "SvgIcon.h"
#include "TypeIcons.h"

namespace {

const QList<QSize> kSizes = {{16, 16}, {32, 32}};

}  // namespace

QIcon TypeButtonIcon() { return SvgIcon::Load(QStringLiteral(":/icons/dialog/type-tag.svg"), kSizes); }

QIcon RecurrenceLineIcon() { return StatusIcon(kStatusRecurring); }

QIcon SoundLineIcon() { return SvgIcon::Load(QStringLiteral(":/icons/dialog/sound.svg"), kSizes); }

// widget must not be null, because its style is asked for the picture.
QIcon DeleteQuestionIcon(const QWidget* widget) {
    return widget->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, widget);
}
