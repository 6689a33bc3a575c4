// Tests of u_Error.
#include "u_Error.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_ErrorTest, Builds) { qlatest::startCore(); }

}  // namespace
