/*
 * Turns option text into checked values. A failed check ends in Bad, which throws, so the lines
 * after a check can rely on the value; rejected text is quoted through VisibleText.
 */
#include "Arguments.h"

#include <algorithm>

#include "DateArgs.h"
#include "TextCodec.h"
#include "TextTable.h"

namespace Cli {

void Bad(const std::string& message) { throw BadArgument{message}; }

COleDateTime DateOption(const std::string& option, const std::string& text,
                        std::optional<COleDateTime> (*parse)(const std::string&), const char* form) {
    const auto t = parse(text);
    if (!t) Bad(option + ": expected a valid " + form + ", got \"" + VisibleText(text) + "\"");
    return *t;
}

// "0x7f" or "010" might be read as another number than the user means.
int64_t WholeNumber(const std::string& option, const std::string& text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) {
        Bad(option + ": expected a whole number in decimal digits, got \"" + VisibleText(text) + "\"");
    }
    int64_t n = 0;
    // Held at 2^40 after each digit, so the next n * 10 + 9 cannot overflow however long the text
    // is; "99999999999999" gives 1099511627776.
    for (char c : text) n = std::min<int64_t>(n * 10 + (c - '0'), INT64_C(1) << 40);
    return n;
}

int32_t Length(const std::string& option, const std::string& text) {
    std::string why;
    const std::optional<int32_t> seconds = DateArgs::ParseLength(text, why);
    // The reason from ParseLength follows the quoted text and completes the sentence.
    if (!seconds) Bad(option + ": \"" + VisibleText(text) + "\" " + VisibleText(why));
    return *seconds;
}

uint32_t EventIdArgument(const std::string& text) {
    uint64_t id = 0;
    bool digits = !text.empty();
    for (char c : text) {
        // Checking the size before multiplying keeps id within 64 bits. A last digit that passes
        // the limit, as in "4294967296", leaves the loop unnoticed and is caught by the test after
        // it.
        if (c < '0' || c > '9' || id > 0xFFFFFFFFu) {
            digits = false;
            break;
        }
        id = id * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!digits || id > 0xFFFFFFFFu) {
        Bad("ID: expected an event id in decimal digits (0 to 4294967295), got \"" + VisibleText(text) + "\"");
    }
    return static_cast<uint32_t>(id);
}

void RequireUtf8(const OptionSet& options, const char* option) {
    const std::string& value = options.Text(option);
    if (options.Given(option) && !TextCodec::IsValidUtf8(value)) {
        Bad(std::string(option) + ": not valid UTF-8: \"" + VisibleText(value) + "\"");
    }
}

}  // namespace Cli
