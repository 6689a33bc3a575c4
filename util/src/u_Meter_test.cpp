// The progress meter: stepping, carries over skipped counters, position and progress.
#include "u_Meter.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

// Drives small meters by hand-countable amounts and checks values, position, progress and the end
// flag after known steps. The last test prints in a child process, so its standard output can be
// compared as a whole.
TEST(Meter, TwoCountersOfThree)
{
    u_Meter meter(2, 3);
    EXPECT_EQ(meter.totalSize(), 9);
    for (int i = 0; i < 4; ++i)
        meter.increase();
    EXPECT_EQ(meter.value(0), 1);
    EXPECT_EQ(meter.value(1), 1);
    // From 0,0 four steps give 1,1. That is 1 * 3 + 1 = 4 combinations passed, and the current one
    // counts too, hence 5.
    EXPECT_EQ(meter.currentSize(), 5);
    EXPECT_DOUBLE_EQ(meter.progress(), 5.0 / 9);
    EXPECT_FALSE(meter.done());
    for (int i = 0; i < 5; ++i)
        meter.increase();
    EXPECT_EQ(meter.value(0), 0);
    EXPECT_EQ(meter.value(1), 0);
    EXPECT_EQ(meter.wraps(), 1);
    EXPECT_TRUE(meter.done());
}

TEST(Meter, StepAtCounterAndLastValue)
{
    u_Meter meter(2, 3);
    meter.setValue(1, 2);
    meter.increase(0);
    EXPECT_EQ(meter.value(0), 1);
    // Stepping counter 0 clears the less significant one: 0,2 becomes 1,0.
    EXPECT_EQ(meter.value(1), 0);
    meter.setValue(0, 2);
    meter.setValue(1, 2);
    EXPECT_TRUE(meter.atLastValue());
    EXPECT_TRUE(meter.atLastValue(-1));
    meter.setValue(1, 1);
    EXPECT_FALSE(meter.atLastValue());
    EXPECT_TRUE(meter.atLastValue(0));
}

TEST(Meter, SkippedCounterCarries)
{
    int limits[] = {2, 0, 2};
    u_Meter meter(3, limits);
    meter.increase();
    EXPECT_EQ(meter.value(2), 1);
    // The carry passes over the zero-limit counter: 0,0,1 becomes 1,0,0.
    meter.increase();
    EXPECT_EQ(meter.value(0), 1);
    EXPECT_EQ(meter.value(2), 0);
    EXPECT_TRUE(meter.done());  // a zero limit makes the total 0

    u_Meter none(0, 5);
    EXPECT_EQ(none.totalSize(), 0);
    EXPECT_EQ(none.currentSize(), 0);
    none.increase();
}

TEST(Meter, ShowPrintsCountersAndPercentage)
{
    auto child = qlatest::runInChild({}, [] {
        u_Meter meter(2, 3);
        for (int i = 0; i < 4; ++i)
            meter.increase();
        meter.show();
    });
    // 5 of 9 is 55.55 percent, printed cut to 55.
    EXPECT_EQ(child.out, "[1|3] [1|3]  (0) (55%)\n");
}

}  // namespace
