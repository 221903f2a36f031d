#pragma once
// Aligned columns for the human-readable output of orlenta-cli.

#include <ostream>
#include <string>
#include <vector>

// Text made safe for a terminal: control characters (C0, DEL and C1) shown as escapes (\n, \t,
// \r, \e, \x01, \u009b), bytes that are no UTF-8 as \xHH, and a backslash doubled so that the
// escapes cannot be mistaken for the text. Printable UTF-8 stays as it is.
std::string VisibleText(const std::string& text);

class TextTable {
public:
    explicit TextTable(std::vector<std::string> headers) : m_rows{std::move(headers)} {}
    // The cells are shown as VisibleText, so a name can neither break its row nor reach the
    // terminal as an escape sequence.
    void AddRow(std::vector<std::string> row);
    bool Empty() const { return m_rows.size() <= 1; }
    // Every column but the last padded to its widest cell (counted in characters, not bytes).
    void Print(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> m_rows;
};
