#include "Strings.h"

#include <atomic>
#include <iterator>
#include <list>
#include <unordered_map>

namespace {

// The table's own spelling is the one lupdate reads; here it gives the text and its place.
#define QT_TRANSLATE_NOOP(context, text) text, nullptr
#define QT_TRANSLATE_NOOP3(context, text, place) text, place
#define ORLENTA_STRING(name, id, text) {name, #name, text},
constexpr Strings::Entry kTable[] = {
#include "StringTable.inc"
};
#undef ORLENTA_STRING
#undef QT_TRANSLATE_NOOP3
#undef QT_TRANSLATE_NOOP

using Texts = std::unordered_map<unsigned, std::string>;

const Texts& English() {
    static const Texts texts = [] {
        Texts t;
        for (const Strings::Entry& e : kTable) t.emplace(e.id, e.text);
        return t;
    }();
    return texts;
}

// The language in use. A translated table, once made, is kept for the whole run, so that a
// text handed out stays valid when the language changes again (tests switch back and forth).
std::atomic<const Texts*> g_current{nullptr};

const Texts& Current() {
    const Texts* t = g_current.load(std::memory_order_acquire);
    return t ? *t : English();
}

}  // namespace

namespace Strings {

Lines Table() { return {std::begin(kTable), std::end(kTable)}; }

const std::string& Load(StringId id) {
    static const std::string empty;
    const Texts& t = Current();
    const auto it = t.find(id);
    return it == t.end() ? empty : it->second;
}

std::string Format(StringId id, const std::string& arg1, const std::string& arg2) {
    std::string out;
    const std::string& text = Load(id);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void SetTranslator(const Translator& translate) {
    if (!translate) {
        g_current.store(nullptr, std::memory_order_release);
        return;
    }
    static std::list<Texts> made;
    Texts& t = made.emplace_back();
    for (const Entry& e : kTable) t.emplace(e.id, translate(e.text, e.place));
    g_current.store(&t, std::memory_order_release);
}

}  // namespace Strings
