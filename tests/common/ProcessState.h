#pragma once
// The process-wide state that the Qt tests share, and the one way to put it back between tests.

namespace ProcessState {

// A fresh start: no events, types or settings loaded (the next use loads them from the test's own
// folders), the events' type source installed, no box answerer, the real clock, the string table's
// English.
void Reset();

// Something of the GUI the process keeps for its whole run (fonts, pixmaps) that must be freed
// before the application goes; registering the same function again does nothing.
void FreeAtEnd(void (*free)());

// Frees what was registered and the icons; the test main calls it after the last test.
void FreeGuiState();

}  // namespace ProcessState
