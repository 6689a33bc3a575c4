// Tests that work handed to runWithLargeStack runs on a stack far deeper than a default thread's.
#include "LargeStack.h"

#include <gtest/gtest.h>

#include <pthread.h>

namespace {

// Each level keeps a 4 KB frame alive, so the depth in levels times 4 KB is stack really used.
int descend(int levels)
{
    volatile char frame[4096];
    frame[0] = 1;
    if (levels == 0)
        return 0;
    return descend(levels - 1) + frame[0];
}

TEST(LargeStackTest, ReturnsTheResultOfTheWork)
{
    EXPECT_EQ(runWithLargeStack([] { return 7; }), 7);
}

TEST(LargeStackTest, ThreadHasTheRequestedStack)
{
    size_t size = 0;
    runWithLargeStack([&size] {
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
        return 0;
    });
    EXPECT_GE(size, kAnalysisStackBytes);
}

TEST(LargeStackTest, DeepRecursionBeyondTheDefaultStack)
{
    // 64 MB of frames: eight times the usual 8 MB main stack.
    const int levels = 16 * 1024;
    EXPECT_EQ(runWithLargeStack([levels] { return descend(levels); }), levels);
}

}  // namespace
