// Tests of u_Array.
#include "u_Array.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_ArrayTest, Builds) { qlatest::startCore(); }

}  // namespace
