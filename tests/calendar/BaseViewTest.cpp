/*
 * Checks that a time of day falls into its half-hour slot, minutes rounded down: 9:10 gives 9 * 2
 * = 18.
 */
#include <gtest/gtest.h>

#include "TimeGrid.h"

TEST(TimeGrid, HalfHourSlots) {
    struct Case { int hour, minute, slot; };
    const Case cases[] = {{0, 0, 0}, {0, 29, 0}, {0, 30, 1}, {9, 10, 18}, {23, 45, 47}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeGrid::HalfHourSlot(COleDateTime(2027, 3, 10, c.hour, c.minute, 0)), c.slot)
            << c.hour << ":" << c.minute;
    }
}
