#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "OleDateTime.h"
#include "TimeFormat.h"

namespace {

struct Case {
    const char* templ;
    const char* pattern;
};

const Case kCases[] = {
    {"hh:nn:ss - m dd,yyyy", "%H:%M:%S - %b %d,%Y"},
    {"hh:nn:ss -ww- dd,M,yyyy", "%H:%M:%S -%A- %d,%m,%Y"},
    {"h:nn pp", "%I:%M %p"},
    {"yyyy-M-dd", "%Y-%m-%d"},
    {"M/dd", "%m/%d"},
    {"mm ww w", "%B %A %a"},
    {"yy", "%y"},
    {"Time", "Ti%be"},  // every token letter counts, inside words too
    {"yyy", "%yy"},  // an odd run leaves one letter over
    {"yyyyy", "%Yy"},
    {"hhh", "%H%I"},
    {"dddd", "%d%d"},
    {"Sunday", "Sunday"},  // single y, d, n are plain text; upper case too
    {"ss s pp p", "%S s %p p"},
    {"%H %j 100%", "%H %j 100%"},  // pattern codes pass through
    {"%m", "%%b"},  // ... but their letters are still tokens
    {"", ""},
};

class ScopedTimeLocale {
public:
    ScopedTimeLocale() : m_old(std::setlocale(LC_TIME, nullptr)) { std::setlocale(LC_TIME, "C"); }
    ~ScopedTimeLocale() { std::setlocale(LC_TIME, m_old.c_str()); }

private:
    std::string m_old;
};

}  // namespace

TEST(TimeFormat, EveryRuleInOrder) {
    for (const Case& c : kCases) EXPECT_EQ(CTimeFormat::ToPattern(c.templ), c.pattern) << "template " << c.templ;
}

TEST(TimeFormat, RendersThroughStrftime) {
    ScopedTimeLocale c;
    const COleDateTime t(2002, 1, 21, 15, 31, 23);
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("hh:nn:ss - m dd,yyyy").c_str()), "15:31:23 - Jan 21,2002");
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("M/dd").c_str()), "01/21");
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("h:nn pp").c_str()), "03:31 PM");
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("Time").c_str()), "TiJane");
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("yyy").c_str()), "02y");
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("ww %j").c_str()), "Monday 021");
    EXPECT_EQ(t.Format(CTimeFormat::ToPattern("").c_str()), "");
}
