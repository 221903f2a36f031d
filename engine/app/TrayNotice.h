#pragma once
// The notice that the desktop has no notification area is told once, not at every login: a flag
// in the settings remembers it, and a start that finds a tray clears the flag, so the notice
// comes again when the tray goes away later.

#include <QString>

// Whether this start, with or without a tray, shows the notice; records the answer in the
// [Settings] group of iniPath (empty: the settings file).
bool NoTrayNoticeDue(bool trayPresent, const QString& iniPath = QString());
