// Tests of u_Object.
#include "u_Object.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_ObjectTest, Builds) { qlatest::startCore(); }

}  // namespace
