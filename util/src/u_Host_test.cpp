// Tests of u_Host.
#include "u_Host.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_HostTest, Builds) { qlatest::startCore(); }

}  // namespace
