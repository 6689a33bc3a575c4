// Tests of u_String.
#include "u_String.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_StringTest, Builds) { qlatest::startCore(); }

}  // namespace
