#pragma once
// The text of iCalendar files below the level of properties: escaping and %XX encoding, folding
// long lines and reading folded ones back, the test for texts that libical would hand back
// changed, and the forms of names, dates and counts in the notes. Used by the export and the
// import alone.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "OleDateTime.h"

namespace ICalendarFile::detail {

// Values of our X- properties are written and read by libical as they stand (but for blanks at
// either end, which it strips), so a line break or a separator in them would break the line:
// those bytes go as %XX.
std::string Encode(const std::string& s);
std::string Decode(const std::string& s);

// TEXT as RFC 5545 escapes it, for the one property libical writes without escaping commas.
std::string EscapeText(const std::string& s);

// A content line folded as RFC 5545 asks: at most 75 octets a line, the next ones starting with a
// blank, and never inside a UTF-8 sequence.
std::string Folded(const std::string& line);

// The text as libical may give it back: without the control characters it drops or keeps as it
// pleases (carriage returns among them), and without blanks at either end, which it strips. What
// an exact copy and the standard property must agree on.
std::string Comparable(const std::string& s);
// Whether libical could hand the text back changed.
bool NeedsExactCopy(const std::string& s);

// A name in a note line: quoted, on one line, and not endless.
std::string Quoted(const std::string& name);
// "2024-03-04 10:00" for the notes.
std::string Shown(const COleDateTime& t);
// "1 event", "12 events".
std::string Plural(size_t n, const char* one, const char* many);

// One logical line: a line and the lines after it that start with a blank (a folded line).
struct LogicalLine {
    size_t begin = 0, end = 0;  // bytes of the text, line breaks included
    size_t line = 0;  // number of its first line, from 1
    std::string head;  // its first bytes, unfolded
};

// The logical lines of a text, in order. Inline: the import runs it over every line of a file.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool Next(LogicalLine& out) {
        if (m_pos >= m_text.size()) return false;
        out.begin = m_pos;
        out.line = m_line;
        out.head.clear();
        bool first = true;
        do {
            const size_t start = m_pos;
            size_t stop = m_pos;
            const size_t nl = m_text.find('\n', m_pos);
            if (nl == std::string_view::npos) {
                stop = m_text.size();
                m_pos = m_text.size();
            } else {
                stop = nl;
                m_pos = nl + 1;
            }
            ++m_line;
            if (stop > start && m_text[stop - 1] == '\r') --stop;
            // The head is only ever matched against BEGIN:/END: lines, which are short.
            const size_t from = first ? start : start + 1;
            if (out.head.size() < kHead && from < stop) {
                out.head.append(m_text.substr(from, std::min(stop - from, kHead - out.head.size())));
            }
            first = false;
        } while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'));
        out.end = m_pos;
        return true;
    }

private:
    static constexpr size_t kHead = 96;
    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_line = 1;
};

}  // namespace ICalendarFile::detail
