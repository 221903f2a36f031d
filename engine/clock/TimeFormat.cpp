/*
 * Turns a clock template into a strftime pattern by running each replacement over the whole result
 * of the one before.
 */
#include "TimeFormat.h"

namespace {

struct Token {
    const char* token;
    const char* code;
};

// The order matters: see ToPattern.
constexpr Token kTokens[] = {
    {"yyyy", "%Y"}, {"yy", "%y"}, {"mm", "%B"}, {"m", "%b"},  {"M", "%m"},  {"dd", "%d"}, {"ww", "%A"},
    {"w", "%a"},    {"hh", "%H"}, {"h", "%I"},  {"nn", "%M"}, {"ss", "%S"}, {"pp", "%p"},
};

void ReplaceAll(std::string& text, const std::string& token, const std::string& code) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t pos = 0;
    for (size_t hit; (hit = text.find(token, pos)) != std::string::npos; pos = hit + token.size()) {
        out.append(text, pos, hit - pos);
        out += code;
    }
    out.append(text, pos, std::string::npos);
    text.swap(out);
}

}  // namespace

std::string CTimeFormat::ToPattern(const std::string& templ) {
    std::string pattern = templ;
    // Later tokens also see codes already put in, so "m" must precede "M": the other way round,
    // the "%m" made from "M" would become "%%b".
    for (const Token& t : kTokens) ReplaceAll(pattern, t.token, t.code);
    return pattern;
}
