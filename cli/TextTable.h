#pragma once
// Aligned columns for the human-readable output of orlenta-cli.

#include <ostream>
#include <string>
#include <vector>

class TextTable {
public:
    explicit TextTable(std::vector<std::string> headers) : m_rows{std::move(headers)} {}
    void AddRow(std::vector<std::string> row) { m_rows.push_back(std::move(row)); }
    bool Empty() const { return m_rows.size() <= 1; }
    // Every column but the last padded to its widest cell (counted in characters, not bytes).
    void Print(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> m_rows;
};
