#pragma once
// The program's three message-box forms and its process-wide window handles. Tests install an
// answerer so that no box blocks them.

#include <QMessageBox>
#include <QString>
#include <functional>

#include "Strings.h"

class QWidget;

namespace MessageBoxes {

// Text from the string table, caption "Orlenta".
int ShowId(StringId id, QWidget* owner = nullptr,
           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
           QMessageBox::Icon icon = QMessageBox::Information);
// The caller's text, caption "Orlenta".
int ShowText(const QString& text, QWidget* owner = nullptr,
             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
             QMessageBox::Icon icon = QMessageBox::Information);
// Text from the string table, caption "Warning".
int Warning(StringId id, QWidget* owner = nullptr,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Text from the string table, caption "Orlenta", shown without waiting for the answer.
void Notice(StringId id);
// The caller's text, the same way.
void Notice(const QString& text, QMessageBox::Icon icon = QMessageBox::Information);

// Makes a window of the program come up above every other, the reminder popups that stay on top
// included, and take the input: kept on top, raised and activated when it shows, and raised
// again when another window of ours shows while it is the one the user must answer. Every box
// above goes through it; dialogs call it before they are shown.
void KeepInFront(QWidget* window);

// Answers every box without showing it: gets caption and text, returns the button pressed.
using Answerer = std::function<int(const QString& caption, const QString& text)>;
void SetAnswerer(Answerer answerer);

}  // namespace MessageBoxes

// The open calendar window, or null: it exists exactly when this is not null.
QWidget* GetCalendarWindow();
void SetCalendarWindow(QWidget* window);
// The clock window while it exists.
QWidget* GetClockWindow();
void SetClockWindow(QWidget* window);
