#pragma once
// The dialogs' own small pictures, loaded at each call from the SVG files compiled in from
// res/icons/dialog (nothing outlives the application): the event editor's type button, the images
// at the left of its recurrence and sound lines, and the Delete Events question.

#include <QIcon>

class QWidget;

// A price tag with three coloured dots: the type button of the event editor.
QIcon TypeButtonIcon();
// Two circling arrows before the recurrence description.
QIcon RecurrenceLineIcon();
// A loudspeaker with sound waves before the sound name.
QIcon SoundLineIcon();
// The style's question picture, at the size of a message box's icon.
QIcon DeleteQuestionIcon(const QWidget* widget);
