#pragma once
// Lines orlenta-cli tells on err that come from the data core rather than from itself: the data
// core's messages, and the notes an iCalendar export or import leaves.

#include <ostream>
#include <string>
#include <vector>

#include "MessageSink.h"

namespace Cli {

// The data core's message handler: each message one line among orlenta-cli's own on std::cerr,
// the lines of a message box become sentences of one line.
void PrintMessage(const std::string& text, MessageSink::Icon icon);

// One line each.
void TellNotes(const std::vector<std::string>& notes, std::ostream& err);

}  // namespace Cli
