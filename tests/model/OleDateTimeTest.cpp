/*
 * Pins down dates held as a day count in m_dt, where 0 is 30 December 1899 and the fraction is the
 * time of day. The tests build dates from parts, read the parts back, add and subtract spans, and
 * format the result. Parts out of range and invalid operands are expected to give an invalid
 * result.
 */
#include <gtest/gtest.h>

#include "OleDateTime.h"

TEST(OleDateTime, ZeroDateIsValidSaturday18991230) {
    COleDateTime zero;
    EXPECT_TRUE(zero.IsValid());
    EXPECT_EQ(zero.GetYear(), 1899);
    EXPECT_EQ(zero.GetMonth(), 12);
    EXPECT_EQ(zero.GetDay(), 30);
    EXPECT_EQ(zero.GetDayOfWeek(), 7);
}

TEST(OleDateTime, PartsRoundTripAcrossTheRange) {
    // Before day zero the whole part is negative while the fraction still counts forward within
    // the day: 29 December 1899 at 06:00 is -1.25, day -1 plus a quarter, not -0.75.
    struct Case {
        int y, mo, d, h, mi, s;
        double days;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},     {1900, 1, 1, 6, 0, 0, 2.25},
        {2000, 2, 29, 12, 0, 0, 36585.5}, {1899, 12, 29, 6, 0, 0, -1.25},
        {100, 1, 1, 0, 0, 0, -657434.0},  {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0},
    };
    for (const auto& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(t.IsValid()) << c.y;
        EXPECT_DOUBLE_EQ(t.m_dt, c.days) << c.y;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
    }
}

TEST(OleDateTime, OutOfRangePartsAreInvalid) {
    // Each row breaks one part, such as 29 February in a common year or hour 24; the last two lie
    // just outside the years 100 to 9999.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},
                          {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
                          {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}};
    for (const auto& b : bad) {
        COleDateTime t(b[0], b[1], b[2], b[3], b[4], b[5]);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << b[0] << "-" << b[1] << "-" << b[2];
        EXPECT_EQ(t.GetYear(), -1);
    }
}

TEST(OleDateTime, WeekdayAndDayOfYear) {
    EXPECT_EQ(COleDateTime(2027, 3, 10, 0, 0, 0).GetDayOfWeek(), 4);  // Wednesday
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
    EXPECT_EQ(COleDateTime(1899, 12, 24, 0, 0, 0).GetDayOfWeek(), 1);  // Sunday, negative count
}

TEST(OleDateTime, ArithmeticUnfoldsNegativeDayCounts) {
    // On a straight scale -1.75 means -1 + 0.75 = -0.25. Adding half a day there gives 0.25, 30
    // December at 06:00; adding it to the raw count would give -1.25, a day too early.
    COleDateTime a(1899, 12, 29, 18, 0, 0);  // -1.75
    COleDateTime b = a + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(b.GetYear(), 1899);
    EXPECT_EQ(b.GetDay(), 30);
    EXPECT_EQ(b.GetHour(), 6);
    EXPECT_DOUBLE_EQ((b - a).m_span, 0.5);
    COleDateTime c = COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(c.GetDay(), 29);
}

TEST(OleDateTime, InvalidOperandMakesInvalidResult) {
    COleDateTime bad(2023, 2, 30, 0, 0, 0);
    EXPECT_FALSE((bad + COleDateTimeSpan(1.0)).IsValid());
    EXPECT_EQ((bad - COleDateTime()).GetStatus(), COleDateTimeSpan::invalid);
    // 31 December 9999 is the last day in range, so two more days leave it.
    EXPECT_FALSE((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(2.0)).IsValid());
}

TEST(OleDateTime, SpanFromSecondsSplitsDaysHoursMinutes) {
    const int32_t s = 86400 + 3600 + 60 + 1;
    COleDateTimeSpan span = COleDateTimeSpan::FromSeconds(s);
    COleDateTimeSpan expect(1, 1, 1, 1);
    EXPECT_EQ(span, expect);
}

TEST(OleDateTime, FormatUsesStrftimeCodes) {
    COleDateTime t(2002, 1, 21, 15, 31, 23);
    EXPECT_EQ(t.Format("%H:%M:%S - %b %d,%Y"), "15:31:23 - Jan 21,2002");
    EXPECT_EQ(t.Format("%I %a %A %B"), "03 Mon Monday January");
    EXPECT_EQ(COleDateTime(0.0, COleDateTime::invalid).Format("%Y"), "");
}

TEST(OleDateTime, DateOnlyDropsTheTime) {
    COleDateTime t(2024, 5, 3, 23, 59, 59);
    EXPECT_EQ(t.DateOnly(), COleDateTime(2024, 5, 3, 0, 0, 0));
}
