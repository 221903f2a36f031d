#pragma once
// The one way the data core shows a message box. The GUI installs a sink that opens a real box;
// without one (orlenta-cli, tests) messages go to stderr.

#include <functional>
#include <string>

#include "Strings.h"

namespace MessageSink {

enum class Icon { information, warning, error };

// Shows text with the product caption (string 128).
void Show(const std::string& text, Icon icon = Icon::warning);
// Shows the text of a string id with the product caption.
void ShowId(StringId id, Icon icon = Icon::warning);

using Handler = std::function<void(const std::string& text, Icon icon)>;
// Replaces the handler; an empty one restores printing to stderr.
void SetHandler(Handler handler);

}  // namespace MessageSink
