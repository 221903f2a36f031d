#pragma once
// The folder that holds the user's data files: $ORLENTA_DATA_DIR when set, else
// $XDG_DATA_HOME/Orlenta, else ~/.local/share/Orlenta.

#include <string>

namespace DataFolder {

// The folder, created when missing. Read from the environment at each call, so a changed
// $ORLENTA_DATA_DIR (orlenta-cli --data-dir, tests) takes effect at once.
std::string Path();
// The same folder, as the environment names it, without creating it: for those who only read.
std::string Location();
// The path of a file inside the folder (the folder is created when missing).
std::string FilePath(const std::string& name);

}  // namespace DataFolder
