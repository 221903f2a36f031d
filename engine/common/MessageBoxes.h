#pragma once
// The program's boxes as they are shown: captioned, kept in front of the reminder popups and
// waited for (or, for a notice, not). The windows and dialogs show them through the application's
// services (IAppServices::ShowBox), which come here. Tests install an answerer so that no box
// blocks them.

#include <QMessageBox>
#include <QString>
#include <functional>

#include "AppServices.h"

class QWidget;

namespace MessageBoxes {

// The box of this kind with the caller's text; returns the button pressed (Ok for a notice).
int Show(IAppServices::Box box, const QString& text, QWidget* owner = nullptr,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok, QMessageBox::Icon icon = QMessageBox::Information);

// Makes a window of the program come up above every other, the reminder popups that stay on top
// included, and take the input: kept on top, raised and activated when it shows, and raised
// again when another window of ours shows while it is the one the user must answer. Every box
// above goes through it; dialogs call it before they are shown.
void KeepInFront(QWidget* window);

// Answers every box without showing it: gets caption and text, returns the button pressed.
using Answerer = std::function<int(const QString& caption, const QString& text)>;
void SetAnswerer(Answerer answerer);

}  // namespace MessageBoxes
