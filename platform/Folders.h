#pragma once
// Where the program's files live on the Linux desktop: the data folder for the user's calendar,
// the settings file, the read-only share folder (sounds, help) and the program file itself.
// Every location is computed from the environment on each call, so tests can repoint it.

#include <QString>
#include <QStringList>

namespace Folders {

// The program file's full path (from /proc/self/exe). A file replaced while the program runs (a
// package upgrade) still gives its own path, without the kernel's " (deleted)" mark.
QString ProgramPath();
// The program file's base name without its extension ("orlenta").
QString ProgramName();

// $ORLENTA_DATA_DIR, else $XDG_DATA_HOME/Orlenta, else ~/.local/share/Orlenta; created when missing.
QString DataDir();
// $XDG_CONFIG_HOME (else ~/.config).
QString ConfigHome();
// ConfigHome()/Orlenta/<program name>.ini
QString ConfigFile();
// ConfigHome()/autostart/Orlenta.desktop
QString AutostartFile();
// The program the autostart entry starts: the installed program when this one runs from an
// install (the package's /usr/bin/orlenta), the build folder's program when it runs from there.
QString AutostartExecutable();

// Read-only files shipped with the program: $ORLENTA_SHARE_DIR, else <prefix>/share/orlenta beside
// the program, else the source tree's res/ (running from the build folder), else the install path.
QString ShareDir();
// ShareDir() for a program file at programPath. The source tree counts only for a program inside
// this build folder, so an installed copy never reads the build machine's files.
QString ShareDirFor(const QString& programPath);
// ShareDir()/help/index.html
QString HelpFile();

// A sound name from a file or the user reduced to a plain file name: whatever follows the last
// '/' or '\'; "." and ".." become empty. Keeps every lookup inside the sound folders.
QString SafeSoundName(const QString& name);
// The full path of a sound: DataDir()/Sound first, then ShareDir()/Sound; the exact name first,
// then the same name in any letter case. Empty when the name is empty or no such file exists.
QString FindSound(const QString& name);
// The .wav files (extension in any letter case) of both sound folders, data folder first, each
// name once (names differing only in letter case count as one).
QStringList SoundFiles();

}  // namespace Folders
