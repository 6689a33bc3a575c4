// Tests of u_Thread.
#include "u_Thread.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_ThreadTest, Builds) { qlatest::startCore(); }

}  // namespace
