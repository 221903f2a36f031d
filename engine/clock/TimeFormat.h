#pragma once
// The clock's own template notation ("hh:nn:ss - m dd,yyyy") turned into a strftime pattern.

#include <string>

class CTimeFormat {
public:
    // Replaces the tokens yyyy yy mm m M dd ww w hh h nn ss pp, in that order, each everywhere in
    // the current string, left to right without overlaps. Longer tokens come first so they win
    // over their prefixes; every other character, '%' included, is kept.
    static std::string ToPattern(const std::string& templ);
};
