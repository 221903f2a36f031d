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
    const std::vector<std::string>& Headers() const { return m_rows.front(); }
    // The cells are shown as VisibleText, so a name can neither break its row nor reach the
    // terminal as an escape sequence.
    void AddRow(std::vector<std::string> row);
    bool Empty() const { return m_rows.size() <= 1; }
    // Every column but the last padded to its widest cell (counted in characters, not bytes).
    void Print(std::ostream& out) const;
    // For a table that a TableWriter wrote instead: Print then writes nothing.
    void SetWritten() { m_written = true; }

private:
    std::vector<std::vector<std::string>> m_rows;
    bool m_written = false;
};

// The same output as a TextTable's, written as the rows are made, for a command that goes over
// its rows twice: first measuring the cells of every column but the last, then writing them.
// No row is kept, and the output goes out in large pieces.
class TableWriter {
public:
    TableWriter(const std::vector<std::string>& headers, std::ostream& out);
    ~TableWriter() { Flush(); }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void Measure(size_t column, const std::string& cell);
    void MeasureWidth(size_t column, size_t width) {
        if (m_widths[column] < width) m_widths[column] = width;
    }
    // Once every cell is measured: the header row, then the rows cell by cell, in order.
    void WriteHeaders();
    void Cell(const std::string& cell);
    void Flush();

private:
    std::vector<std::string> m_headers;
    std::vector<size_t> m_widths;
    std::ostream& m_out;
    std::string m_buffer;
    size_t m_column = 0;
};
