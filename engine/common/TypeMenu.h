#pragma once
// The two menus that several windows share: the event-type menu (one item per type, then
// "Customize...") and the time-of-day menu of the "..." buttons.

#include <QString>

class QMenu;
class QWidget;
class CDateTimeEdit;

namespace TypeMenu {

constexpr int kFirstTypeCommand = 2024;
constexpr int kLastTypeCommand = 3024;
constexpr int kCustomizeCommand = 3025;

// Empties menu, then appends one item per event type in list order (command 2024 + position, the
// type's name and small icon), a separator and "Customize..." (3025). The command id is each
// action's data().
void Fill(QMenu* menu);

}  // namespace TypeMenu

namespace TimeOfDayMenu {

constexpr int kFirstCommand = 32871;  // "00:00"
constexpr int kLastCommand = 32918;  // "23:30"

// Shows the 48 half hours in four columns of six hours below the button's lower-left corner and
// returns the chosen command, or 0.
int Show(QWidget* button);
// Keeps the field's day and sets its time to (command - 32871) half hours.
void Apply(int command, CDateTimeEdit* field);
// Show, then Apply; true when a time was chosen.
bool Run(QWidget* button, CDateTimeEdit* field);

}  // namespace TimeOfDayMenu
