/*
 * Texts are looked up by id in a map built from StringTable.inc on first use; Format fills a
 * text's numbered slots in one pass.
 */
#include "Strings.h"

#include <unordered_map>

namespace {

const std::unordered_map<unsigned, std::string>& Table() {
    static const std::unordered_map<unsigned, std::string> table = {
#define ORLENTA_STRING(id, text) {id, text},
#include "StringTable.inc"
#undef ORLENTA_STRING
    };
    return table;
}

}  // namespace

namespace Strings {

const std::string& Load(unsigned id) {
    // Static, so the reference returned for an unknown id outlives the call.
    static const std::string empty;
    const auto& t = Table();
    const auto it = t.find(id);
    return it == t.end() ? empty : it->second;
}

std::string Format(unsigned id, const std::string& arg1, const std::string& arg2) {
    std::string out;
    const std::string& text = Load(id);
    for (size_t i = 0; i < text.size(); ++i) {
        // Inserted arguments are not rescanned: a "%2" inside arg1 stays literal. "%%1" gives "%"
        // followed by arg1.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Strings
