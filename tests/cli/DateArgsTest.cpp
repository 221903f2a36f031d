// The lengths orlenta-cli takes for --duration and --remind-before, as users type them.

#include <gtest/gtest.h>

#include <string>

#include "DateArgs.h"

namespace {

// Both tables go through DateArgs::ParseLength, which gives the seconds or, for a refusal, nullopt
// and a complaint in why.
TEST(LengthArgument, PlainSecondsOrUnitsFromDaysDownAreTakenAndAnythingElseIsToldWhereItWentWrong) {
    const struct {
        std::string text;
        int32_t seconds;
    } taken[] = {
        {"0", 0},
        {"300", 300},
        {"00300", 300},
        {"15m", 900},
        {"90m", 5400},
        {"1h30m", 5400},
        {"2d", 172800},
        {"45s", 45},
        {"1d12h", 129600},
        {"1d2h3m4s", 93784},
        {"0h5m", 300},
        {"2147483647", 2147483647},
        {"24855d3h14m7s", 2147483647},
    };
    // The sums are plain: 1d2h3m4s is 86400 + 7200 + 180 + 4 = 93784. The last row reaches the
    // int32_t limit through units: 24855 days are 2147472000 seconds, and 3h14m7s adds the 11647
    // still left.
    for (const auto& c : taken) {
        std::string why;
        EXPECT_EQ(DateArgs::ParseLength(c.text, why), c.seconds) << c.text << ": " << why;
    }

    // One second more than the largest length is refused in both spellings. The string with a NUL
    // inside needs its explicit size, or it would end after the 5.
    const struct {
        std::string text, why;  // why holds this
    } refused[] = {
        {"", "not understood; give seconds (300) or a length such as 15m, 90m, 1h30m or 2d (units d, h, m, s)"},
        {"1h30", "\"30\" has no unit"},
        {"30m1h", "the units go from days down to seconds, each once"},
        {"1m1m", "the units go from days down to seconds, each once"},
        {"h", "\"h\" has no number before it"},
        {"1hm", "\"m\" has no number before it"},
        {"-5", "at \"-5\""},
        {"+5", "at \"+5\""},
        {"0x7f", "at \"x7f\""},
        {"1x", "at \"x\""},
        {"1 h", "at \" h\""},
        {"1h 30m", "at \" 30m\""},
        {"1H", "at \"H\""},
        {"1.5h", "at \".5h\""},
        {"5min", "at \"in\""},
        {"2147483648", "is longer than 2147483647 seconds"},
        {"24855d3h14m8s", "is longer than 2147483647 seconds"},
        {"99999999999999999999999d", "is longer than 2147483647 seconds"},
        {std::string("5\0m", 3), "at \""},
    };
    for (const auto& c : refused) {
        // A fresh string for each row, so that an earlier complaint cannot satisfy the search
        // below.
        std::string why;
        EXPECT_EQ(DateArgs::ParseLength(c.text, why), std::nullopt) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    }
}

}  // namespace
