/*
 * Picks an event type out of a list, by name or as the first one. Named asks the list for the
 * exact name first, and only when that fails compares the names letter case aside, so an exact hit
 * wins even where several names differ only in case. A single match is copied to out; none or
 * several end in a message in problem. Names in a message go through VisibleText, since they may
 * hold control characters.
 */
#include "TypeChoice.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

#include "EventTypeList.h"
#include "TextTable.h"

namespace {

// The characters of a UTF-8 text, each as its lower-case letter where it has one. A byte that
// starts no UTF-8 sequence stands for itself, above every character, so that it matches only
// itself.
std::u32string Folded(const std::string& text) {
    // The case rules of Unicode, whatever the user's locale says.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    std::u32string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // Stays false for a byte that cannot lead a sequence (length 0) and for a sequence cut off
        // by the end of the text.
        bool whole = length > 0 && pos + length <= text.size();
        for (size_t i = 1; whole && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!whole) {
            // A lone 0xE9 becomes 0x1100E9, and decoding goes on at the very next byte.
            out += static_cast<char32_t>(0x110000 + lead);
            ++pos;
            continue;
        }
        // When the locale could not be made, only A to Z are folded, so "É" and "é" then count as
        // different.
        if (unicode != static_cast<locale_t>(nullptr)) {
            c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), unicode));
        } else if (c >= 'A' && c <= 'Z') {
            c += 'a' - 'A';
        }
        out += c;
        pos += length;
    }
    return out;
}

}  // namespace

namespace TypeChoice {

bool SameButCase(const std::string& a, const std::string& b) { return a == b || Folded(a) == Folded(b); }

bool Named(CEventTypeList& types, const std::string& name, CEventType& out, std::string& problem) {
    if (types.FindByName(name, out)) return true;
    const std::u32string wanted = Folded(name);
    std::vector<CEventType> alike;
    {
        // The matches are copied into alike, so nothing after this block depends on the cursor.
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) {
            if (Folded(t->GetName()) == wanted) alike.push_back(*t);
        }
    }
    if (alike.size() == 1) {
        out = alike.front();
        return true;
    }
    if (alike.empty()) {
        problem = "no event type is named \"" + VisibleText(name) + "\" (see orlenta-cli types)";
        return false;
    }
    // For "work" beside the types Work and WORK this gives: "work" could be any of "Work", "WORK";
    // and then the advice.
    problem = "\"" + VisibleText(name) + "\" could be any of";
    for (size_t i = 0; i < alike.size(); ++i) {
        problem += (i == 0 ? " \"" : ", \"") + VisibleText(alike[i].GetName()) + "\"";
    }
    problem += "; give the name in the letter case orlenta-cli types shows";
    return false;
}

bool First(CEventTypeList& types, CEventType& out) {
    // The lock covers both the count and the read, so the first entry cannot go away between them.
    // An empty list leaves out as it was.
    types.Lock();
    const bool any = types.GetCount() > 0;
    if (any) out = types.GetAt(0);
    types.Unlock();
    return any;
}

}  // namespace TypeChoice
