// Tests of u_Handles.
#include "u_Handles.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_HandlesTest, Builds) { qlatest::startCore(); }

}  // namespace
