// Tests of the handle registry for native objects held in Java ints.
#include "u_Handles.h"

#include <gtest/gtest.h>

#include <string>

#include "u_Array.h"
#include "u_Error.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

class HandlesTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// The message of the u_Error raised by action, or "" when none is raised.
template <class Action> std::string raised(Action action)
{
    try {
        action();
    } catch (const u_Error& error) {
        return error.getMessage();
    }
    return "";
}

struct NativeThing {
    int value = 7;
};

TEST_F(HandlesTest, NullUnknownFreedAndReuse)
{
    EXPECT_EQ(u_Handles::put(nullptr), 0);
    EXPECT_EQ(u_Handles::get(0), nullptr);
    EXPECT_EQ(u_Handles::remove(0), nullptr);
    u_Handles::deleteObject(0);

    struct Row {
        std::int32_t handle;
        std::string message;
    } unknown[] = {
        {123456789, "invalid native object handle: 123456789"},
        {-5, "invalid native object handle: -5"},
        {INT32_MAX, "invalid native object handle: 2147483647"},
    };
    for (const Row& row : unknown) {
        EXPECT_EQ(raised([&] { u_Handles::get(row.handle); }), row.message);
        EXPECT_EQ(raised([&] { u_Handles::remove(row.handle); }), row.message);
        EXPECT_FALSE(u_Handles::contains(row.handle));
    }

    auto* number = new u_Integer(3);
    std::int32_t handle = u_Handles::put(number);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(u_Handles::put(number), handle);  // the same object keeps its handle
    EXPECT_EQ(u_Handles::find(number), handle);
    EXPECT_EQ(u_Handles::get(handle), number);
    EXPECT_EQ(u_Handles::getAs<u_Integer>(handle), number);
    EXPECT_EQ(raised([&] { u_Handles::getAs<u_Array>(handle); }),
              "native object handle " + std::to_string(handle) + " is not of the expected type");

    u_Handles::deleteObject(handle);
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_EQ(raised([&] { u_Handles::get(handle); }), "invalid native object handle: " + std::to_string(handle));
    EXPECT_EQ(raised([&] { u_Handles::deleteObject(handle); }),
              "invalid native object handle: " + std::to_string(handle));

    // A released handle is not handed to the next object, even at the same address.
    auto* next = new u_Integer(4);
    std::int32_t nextHandle = u_Handles::put(next);
    EXPECT_NE(nextHandle, handle);
    EXPECT_EQ(u_Handles::remove(nextHandle), next);
    delete next;
}

TEST_F(HandlesTest, DestroyedObjectsAreForgotten)
{
    auto* array = new u_Array();
    std::int32_t handle = u_Handles::put(array);
    delete array;
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_NE(raised([&] { u_Handles::get(handle); }), "");
}

// An object another object owns is reached through its handle but never deleted through it: the refusal
// is a clear error and leaves the object and its handle as they were, until the owner destroys it.
TEST_F(HandlesTest, OwnedObjectsCannotBeDeletedThroughTheirHandle)
{
    auto* owned = new u_Array();
    std::int32_t handle = u_Handles::putOwned(owned);
    const std::string refusal =
        "native object handle " + std::to_string(handle) + " belongs to another object and cannot be deleted";
    EXPECT_EQ(raised([&] { u_Handles::deleteObject(handle); }), refusal);
    EXPECT_EQ(raised([&] { u_Handles::remove(handle); }), refusal);
    EXPECT_EQ(u_Handles::get(handle), owned);
    // Registered plainly first, then handed out as owned: the handle is the same and is refused too.
    auto* second = new u_Array();
    std::int32_t plain = u_Handles::put(second);
    EXPECT_EQ(u_Handles::putOwned(second), plain);
    EXPECT_NE(raised([&] { u_Handles::deleteObject(plain); }), "");
    delete owned;
    delete second;
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_FALSE(u_Handles::contains(plain));
}

TEST_F(HandlesTest, NativeObjectsAreTyped)
{
    NativeThing thing;
    std::int32_t handle = u_Handles::putNative(&thing);
    EXPECT_EQ(u_Handles::getNative<NativeThing>(handle)->value, 7);
    EXPECT_EQ(raised([&] { u_Handles::getNative<int>(handle); }),
              "native object handle " + std::to_string(handle) + " is not of the expected type");
    EXPECT_EQ(raised([&] { u_Handles::get(handle); }),
              "native object handle " + std::to_string(handle) + " is not of the expected type");
    EXPECT_EQ(u_Handles::removeNative<NativeThing>(handle), &thing);
    EXPECT_FALSE(u_Handles::contains(handle));
}

}  // namespace
