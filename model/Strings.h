#pragma once
// The program's user texts, read by id from the one string table (res/StringTable.inc). The
// table is English; a translation replaces every text at once, so the data core's own messages
// and descriptions come out in the same language as the windows.

#include <functional>
#include <string>

// Every text id, named where the table lists its text.
enum StringId : unsigned {
#define ORLENTA_STRING(name, id, text) name = id,
#include "StringTable.inc"
#undef ORLENTA_STRING
};

namespace Strings {

// One line of the table. place tells apart two uses of the same English text that another
// language may say differently; it is null where the text alone is enough.
struct Entry {
    StringId id;
    const char* name;
    const char* text;
    const char* place;
};

// The table's lines in their order, with the English texts.
struct Lines {
    const Entry* first;
    const Entry* last;
    const Entry* begin() const { return first; }
    const Entry* end() const { return last; }
};
Lines Table();

// The text of a string id in the current language; empty for an unknown id.
const std::string& Load(StringId id);
// Text with "%1", "%2" replaced by the arguments.
std::string Format(StringId id, const std::string& arg1, const std::string& arg2 = std::string());

// Gives every text from now on as translate(english, place) says it (UTF-8); an empty function
// goes back to the table's own English. Readers on other threads must not run meanwhile: the
// language is chosen at start-up, before any.
using Translator = std::function<std::string(const char* english, const char* place)>;
void SetTranslator(const Translator& translate);

}  // namespace Strings
