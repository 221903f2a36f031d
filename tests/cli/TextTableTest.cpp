// What the terminal gets of a table cell: printable text as it is, everything else as an escape.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TextTable.h"

namespace {

TEST(VisibleText, ControlsAndBytesThatAreNoUtf8BecomeEscapesAndTextStaysAsItIs) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"", ""},
        {"Plain text, 100%", "Plain text, 100%"},
        {"Ünïcödé ✓ 日本 🎂", "Ünïcödé ✓ 日本 🎂"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J\x1b]0;title\x07", "\\e[2J\\e]0;title\\x07"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash \\n", "back\\\\slash \\\\n"},
        // C1 controls: U+009B is a whole CSI on terminals that take it.
        {"\xc2\x9b"
         "31m \xc2\x85 \xc2\x80",
         "\\u009b31m \\u0085 \\u0080"},
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
        // Bytes that are no well-formed UTF-8, each shown for itself.
        {"caf\xe9", "caf\\xe9"},
        {"\xc0\xaf", "\\xc0\\xaf"},  // overlong '/'
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},  // overlong, three bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xf5\x80", "\\xf5\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xe2\x82"
         "A",
         "\\xe2\\x82A"},
        {"\xf0\x9f\x8e\x82\xff", "\xf0\x9f\x8e\x82\\xff"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.shown;
}

TEST(TextTable, EscapedCellsKeepTheirRowAndTheColumnsLineUp) {
    TextTable table({"A", "B"});
    table.AddRow({"x\ny", "1"});
    table.AddRow({"Ü", "2"});
    std::ostringstream out;
    table.Print(out);
    EXPECT_EQ(out.str(),
              "A     B\n"
              "x\\ny  1\n"
              "Ü     2\n");
}

}  // namespace
