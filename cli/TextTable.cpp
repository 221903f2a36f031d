/*
 * Turns text into a form a terminal can show without acting on it, and lines such text up in
 * columns. TextTable keeps its rows and works out the widths when Print runs. TableWriter keeps no
 * rows, so it needs its widths beforehand: Measure for the cells, then WriteHeaders, then Cell for
 * the values in row order. Its widths are those of the escaped text, which is what the padding has
 * to match. Its output gathers in a buffer that Flush hands to the stream.
 */
#include "TextTable.h"

#include <algorithm>
#include <cstdint>

namespace {

// "Été" is 5 bytes but gives 3, because the second byte of each accented letter is passed over.
size_t DisplayWidth(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;  // count UTF-8 lead bytes only
    }
    return n;
}

// The length of the well-formed UTF-8 sequence at pos (no overlong forms, no surrogates, nothing
// past U+10FFFF) and its code point; 0 when the bytes there are no such sequence.
size_t Utf8Sequence(const std::string& s, size_t pos, uint32_t& cp) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const unsigned char lead = byte(0);
    size_t length;
    uint32_t min;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and above would lie past U+10FFFF,
    // so no branch takes them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    // Comes before the loop so that byte(i) cannot read past the end when the text stops in
    // mid-sequence.
    if (pos + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // min catches the overlong forms the lead byte lets through: E0 80 AF decodes to 0x2F, which
    // is below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void AppendHex(std::string& out, const char* prefix, uint32_t value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    // Goes from the highest digit down, keeping leading zeros: 0x9B with 4 digits uses shifts 12,
    // 8, 4 and 0 and gives "009b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// Most names need no escape at all, and the table leaves those untouched.
bool IsPlain(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // A plain text has one byte per column, which is why callers may take size() as its width.
        return u >= 0x20 && u < 0x7F && c != '\\';
    });
}

}  // namespace

std::string VisibleText(const std::string& text) {
    if (IsPlain(text)) return text;

    std::string out;
    out.reserve(text.size() + 8);
    for (size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            uint32_t cp = 0;
            const size_t length = Utf8Sequence(text, pos, cp);
            if (length == 0) {
                AppendHex(out, "\\x", c, 2);
                // Steps over one byte, not a whole sequence, so a good character right after a
                // broken lead byte is still shown.
                ++pos;
            } else {
                if (cp <= 0x9F) {
                    AppendHex(out, "\\u", cp, 4);  // a C1 control: U+009B alone starts an escape sequence
                } else {
                    out.append(text, pos, length);
                }
                pos += length;
            }
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case 0x1B:
                out += "\\e";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    AppendHex(out, "\\x", c, 2);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++pos;
    }
    return out;
}

void TextTable::AddRow(std::vector<std::string> row) {
    for (std::string& cell : row) {
        // Rows are stored escaped, so Print must not escape them again: that would double the
        // backslashes a second time.
        if (!IsPlain(cell)) cell = VisibleText(cell);
    }
    m_rows.push_back(std::move(row));
}

void TextTable::Print(std::ostream& out) const {
    if (m_written) return;
    std::vector<size_t> widths;
    for (const auto& row : m_rows) {
        // Rows may differ in length; the widths grow to fit the longest.
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
    std::string text;
    for (const auto& row : m_rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            text += row[i];
            // The first pass made widths[i] at least as large as this cell, so the unsigned
            // subtraction cannot wrap. The 2 is the gap between columns.
            if (i + 1 < row.size()) text.append(widths[i] - DisplayWidth(row[i]) + 2, ' ');
        }
        text += '\n';
    }
    out << text;
}

TableWriter::TableWriter(const std::vector<std::string>& headers, std::ostream& out)
    : m_headers(headers), m_widths(headers.size(), 0), m_out(out) {
    for (size_t i = 0; i < headers.size(); ++i) Measure(i, headers[i]);
    m_buffer.reserve(1 << 16);
}

void TableWriter::Measure(size_t column, const std::string& cell) {
    MeasureWidth(column, IsPlain(cell) ? cell.size() : DisplayWidth(VisibleText(cell)));
}

void TableWriter::WriteHeaders() {
    for (const std::string& header : m_headers) Cell(header);
}

void TableWriter::Cell(const std::string& cell) {
    size_t width;
    if (IsPlain(cell)) {
        m_buffer += cell;
        width = cell.size();
    } else {
        const std::string shown = VisibleText(cell);
        m_buffer += shown;
        width = DisplayWidth(shown);
    }
    // m_column now counts the cells written in this row. With three columns, the first cell makes
    // it 1 and is padded to m_widths[0]; the third makes it 3 and ends the row. A padded cell must
    // not be wider than what was measured, or the unsigned subtraction wraps.
    if (++m_column < m_widths.size()) {
        m_buffer.append(m_widths[m_column - 1] - width + 2, ' ');
    } else {
        m_buffer += '\n';
        m_column = 0;
        // Looked at only when a row ends. The limit is 65536 - 512 = 65024 bytes, so a further row
        // of up to 512 bytes still fits the reserved space; a longer one just makes the buffer
        // grow.
        if (m_buffer.size() >= (1 << 16) - 512) Flush();
    }
}

void TableWriter::Flush() {
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
}
