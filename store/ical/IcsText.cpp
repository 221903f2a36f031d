/*
 * Converts text to and from the forms an iCalendar file can carry, and words the names, dates and
 * counts of notes. Encode and Decode are a pair for X- values. EscapeText comes before Folded,
 * because folding must measure the bytes finally written. NeedsExactCopy rests on Comparable, so a
 * change to what Comparable drops also changes which texts get an exact copy.
 */
#include "IcsText.h"

namespace ICalendarFile::detail {

namespace {

// Gives -1 for a character that is no hex digit. Lower case is accepted too, though Encode writes
// upper case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string Encode(const std::string& s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        // Blanks at either end too: libical strips them from a value.
        const bool endBlank = c == ' ' && (i == 0 || i + 1 == s.size());
        // The percent sign is encoded as well, or Decode could not tell it from an escape: "50%,
        // net" becomes "50%25%2C net". Bytes from 0x80 up pass unchanged, so UTF-8 stays readable.
        if (c < 0x20 || c == 0x7F || c == '%' || c == ',' || c == ';' || c == '\\' || c == '"' || endBlank) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string Decode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two hex digits after it stays as it is, so "100%" decodes to
        // itself.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string EscapeText(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            // Carriage returns are dropped, so CR LF becomes a single \n escape.
            out += c;
        }
    }
    return out;
}

std::string Folded(const std::string& line) {
    std::string out;
    size_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        size_t len = 1;
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // The leading blank counts toward the 75, hence the width of 1 after a break. At width 73
        // a three-byte character moves whole to the next line.
        if (width + len > 75) {
            out += "\r\n ";
            width = 1;
        }
        out.append(line, i, len);
        width += len;
        i += len - 1;
    }
    return out + "\r\n";
}

std::string Comparable(const std::string& s) {
    std::string out;
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 0x20 && c != 0x7F) || c == '\n' || c == '\t') out += ch;
    }
    const size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

bool NeedsExactCopy(const std::string& s) { return Comparable(s) != s; }

std::string Quoted(const std::string& name) {
    std::string out = "\"";
    // Counts bytes: a name of 60 bytes is shown whole, and a longer one is cut at the first
    // character boundary from there on.
    size_t n = 0;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Cut at a character boundary, never inside a UTF-8 sequence.
        if (n >= 60 && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        out += c < 0x20 || c == 0x7F ? ' ' : ch;
        ++n;
    }
    return out + "\"";
}

std::string Shown(const COleDateTime& t) {
    COleDateTime::Parts p;
    if (!t.GetParts(p)) return "(no date)";
    return std::to_string(p.year) + "-" + Two(p.month) + "-" + Two(p.day) + " " + Two(p.hour) + ":" + Two(p.minute);
}

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace ICalendarFile::detail
