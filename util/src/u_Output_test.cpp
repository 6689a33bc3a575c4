// Tests of u_Output.
#include "u_Output.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_OutputTest, Builds) { qlatest::startCore(); }

}  // namespace
