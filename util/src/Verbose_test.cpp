// Tests of Verbose.
#include "Verbose.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(VerboseTest, Builds) { qlatest::startCore(); }

}  // namespace
