// Tests of u_Heap.
#include "u_Heap.h"

#include <gtest/gtest.h>

#include "u_TestSupport.h"

namespace {

TEST(u_HeapTest, Builds) { qlatest::startCore(); }

}  // namespace
