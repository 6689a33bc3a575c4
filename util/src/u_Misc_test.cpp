// Tests of u_Misc.
#include "u_Misc.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_MiscTest, Builds) { qlatest::startCore(); }

}  // namespace
