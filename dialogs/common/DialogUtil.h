#pragma once
// Small helpers the dialogs share: control naming, buttons with a text of the string table and the
// standard button row.

#include <QString>

#include "DialogIds.h"
#include "Strings.h"

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

// Gives widget the control's object name and keeps its numeric id in the "controlId" property.
void NameControl(QWidget* widget, const ControlId& control);
// The control of that name under parent, or null.
QWidget* FindControl(const QWidget* parent, const ControlId& control);

// A push button with the text of a string id, named as the control.
QPushButton* MakeButton(StringId textId, const ControlId& control, QWidget* parent);

// "OK" (the default button) and "Cancel" with the texts given, wired to accept() and reject().
QDialogButtonBox* MakeOkCancel(QDialog* dialog, StringId okText, StringId cancelText);
