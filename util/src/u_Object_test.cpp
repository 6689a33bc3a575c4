// Tests of the object model: class functions, instanceof before and after prototype registration, the
// factory hook, cloning through copy constructors, u_Field and the dump.
#include "u_Object.h"

#include <gtest/gtest.h>

#include <string>

#include "u_Array.h"
#include "u_HashTable.h"
#include "u_String.h"
#include "u_TestSupport.h"
#include "Verbose.h"

// A small hierarchy of test classes: TestShape (code 900) and TestSquare (901, derived from TestShape).
class TestShape : public u_Object {
    U_OBJECT_CLASS(TestShape, 900)
public:
    TestShape() = default;
    // One list for the class: the offsets are the same in every object.
    u_Array* getFields() override
    {
        // The lambda runs on the first call only, so this is whichever object asked first. The
        // fields still serve every other object, because they are applied to the object passed to
        // them. The order counts: FieldsReadAndWriteTheirObject expects sides at index 0 and next
        // at 1, and the dump prints them in that order.
        static u_Array* fields = [this] {
            auto* list = new u_Array();
            list->add(new u_Field("sides", &_sides, this, u_Type::Int));
            list->add(new u_Field("next", &_next, this, u_Type::Object));
            return list;
        }();
        return fields;
    }
    std::int32_t _sides = 0;
    u_Object* _next = nullptr;
};

// Inherits the field list of TestShape, so a square is cloned and dumped through the same two
// fields.
class TestSquare : public TestShape {
    U_OBJECT_CLASS(TestSquare, 901)
public:
    TestSquare() = default;
};

// The second argument names the base class, from which s_codeBase() gets its answer: 0x22 for
// TestShape and 900 for TestSquare.
U_OBJECT_IMPL(TestShape, u_Object)
U_OBJECT_IMPL(TestSquare, TestShape)

namespace {

using qlatest::runInChild;

// Unlike a reader's factory, this one also makes u_Object and both test classes, because
// registerPrototypes() needs a prototype for each step up from TestSquare through TestShape to
// u_Object.
u_Object* testFactory(int code)
{
    switch (code) {
    case U_CODE_OBJECT: return new u_Object();
    case U_CODE_STRING: return new u_String(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_INTEGER: return new u_Integer(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_ARRAY: return new u_Array(static_cast<u_NewInstance*>(nullptr));
    case 900: return new TestShape(static_cast<u_NewInstance*>(nullptr));
    case 901: return new TestSquare(static_cast<u_NewInstance*>(nullptr));
    default: return nullptr;
    }
}

class ObjectTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// "code base" for each class and wanted code, as 1 and 0.
std::string instanceofTable()
{
    TestSquare square;
    u_Integer number;
    u_Object plain;
    std::string text;
    // The wanted codes run from the class itself through its bases to u_String, which is
    // unrelated. A square gives 1000 while no prototypes are known and 1110 once they are.
    for (int wanted : {901, 900, 0x22, 0x23})
        text += square.instanceof (wanted) ? '1' : '0';
    text += ' ';
    for (int wanted : {0x6c, 0x22, 0x23})
        text += number.instanceof (wanted) ? '1' : '0';
    text += ' ';
    for (int wanted : {0x22, 0x23})
        text += plain.instanceof (wanted) ? '1' : '0';
    // is() compares the exact class only: a square of code 901 is not 900, so this part reads
    // "not" even after registration.
    text += square.is(900) ? " is" : " not";
    return text;
}

TEST_F(ObjectTest, InstanceofWalksPrototypesOnlyAfterRegistration)
{
    // Prototypes and the factory are process-wide and would change the answers of other tests, so
    // all three stages run in a child process whose output is compared as one string.
    auto result = runInChild({}, [] {
        std::printf("%s|", instanceofTable().c_str());
        u_Object::registerPrototypes();  // without a factory every prototype stays null
        std::printf("%s|", instanceofTable().c_str());
        u_Object::set_make(testFactory);
        u_Object::registerPrototypes();
        std::printf("%s", instanceofTable().c_str());
    });
    EXPECT_EQ(result.out, "1000 100 10 not|1000 100 10 not|1110 110 10 not");
}

TEST_F(ObjectTest, GeneratedClassFunctions)
{
    TestSquare square;
    EXPECT_EQ(square.code(), 901);
    EXPECT_STREQ(square.name(), "TestSquare");
    EXPECT_EQ(square.getSizeof(), static_cast<int>(sizeof(TestSquare)));
    EXPECT_EQ(TestSquare::s_codeBase(), 900);
    EXPECT_EQ(TestShape::s_codeBase(), 0x22);
    // The root class has no base, which is expressed as -1.
    EXPECT_EQ(u_Object::s_codeBase(), -1);
    EXPECT_EQ(u_String::s_codeBase(), 0x22);
    EXPECT_EQ(square.objectVersion(), 0);
    EXPECT_STREQ(u_Object::shows(nullptr), "(*0)");
    EXPECT_STREQ(u_Field("f", nullptr, nullptr, u_Type::Int).shows(), "u_Field");
    EXPECT_STREQ(u_Object().name(), "u_Object");

    struct Row {
        u_Object* object;
        int code;
        const char* name;
    } rows[] = {
        {u_String::lookup("x"), 0x23, "u_String"},
        {new u_HashTable(), 0x66, "u_HashTable"},
        {new u_Array(), 0x67, "u_Array"},
        {new u_Integer(), 0x6c, "u_Integer"},
        {new u_Observers(), 0x6d, "u_Observers"},
        {new u_NullObject(), 0x6e, "u_NullObject"},
        {new u_StringBuffer("x"), 0x6f, "u_StringBuffer"},
        {new u_CharpArray(), 0x70, "u_CharpArray"},
        {new u_IntArray(), 0x78, "u_IntArray"},
        {new u_Field("f", nullptr, nullptr, u_Type::Int), 0x6b, "u_Field"},
        {new Verbose(), 0x26, "Verbose"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.object->code(), row.code) << row.name;
        EXPECT_STREQ(row.object->name(), row.name);
        EXPECT_TRUE(row.object->instanceof (row.code));
        // The looked-up string is shared through the string table and is not this test's to
        // delete; the other rows were made with new.
        if (row.code != 0x23)
            delete row.object;
    }
}

TEST_F(ObjectTest, BlankObjectsAreZeroFilled)
{
    // Calls the allocator without running a constructor, so that the zeros can only come from
    // operator new itself. The block goes back through the matching operator delete.
    auto* raw = static_cast<unsigned char*>(u_Object::operator new(64));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(raw[i], 0);
    u_Object::operator delete(raw);
    auto* numbers = new u_Integer[3];
    EXPECT_EQ(numbers[2].intValue(), 0);
    delete[] numbers;
    u_Array* blank = new u_Array(static_cast<u_NewInstance*>(nullptr));
    EXPECT_EQ(blank->size(), 0);
    EXPECT_EQ(blank->capacity(), 0);
    EXPECT_FALSE(blank->isSynchronised());
    blank->add(nullptr);  // a blank array grows on first use
    EXPECT_EQ(blank->size(), 1);
    delete blank;
}

TEST_F(ObjectTest, FactoryHook)
{
    auto result = runInChild({}, [] {
        // Without a factory even a known code such as 0x23 gives null. The child process starts
        // with none installed, and the one it sets ends with it.
        std::printf("%d", u_Object::make(0x23) == nullptr ? 1 : 0);
        u_Object::set_make(testFactory);
        u_Object* made = u_Object::make(901);
        std::printf(" %s %d", made->name(), u_Object::make(999) == nullptr ? 1 : 0);
    });
    EXPECT_EQ(result.out, "1 TestSquare 1");
}

TEST_F(ObjectTest, CloneCopiesThroughConstructorsAndSharesRepeats)
{
    EXPECT_EQ(u_Object::clone(nullptr, nullptr), nullptr);
    // Clears the table of originals and copies first. It could otherwise hold an entry from
    // earlier clones for an address that these stack objects now reuse.
    u_Object::cloneReset();
    TestShape shape;
    shape._sides = 4;
    TestSquare member;
    member._sides = 9;
    shape._next = &member;
    // The int field is copied by value, but the object field next is followed and its target
    // cloned too, keeping its real class 901. Cloning the shape again without a reset returns the
    // same copy.
    auto* copy = static_cast<TestShape*>(u_Object::clone(&shape, nullptr));
    ASSERT_NE(copy, &shape);
    EXPECT_EQ(copy->code(), 900);
    EXPECT_EQ(copy->_sides, 4);
    ASSERT_NE(copy->_next, nullptr);
    EXPECT_NE(copy->_next, &member);
    EXPECT_EQ(copy->_next->code(), 901);
    EXPECT_EQ(static_cast<TestShape*>(copy->_next)->_sides, 9);
    EXPECT_EQ(u_Object::clone(&shape, nullptr), copy);
    u_Object::cloneReset();
    auto* again = static_cast<TestShape*>(u_Object::clone(&shape, nullptr));
    EXPECT_NE(again, copy);

    // A class without a field list is copied by its copy constructor alone.
    u_Integer five(5);
    auto* number = static_cast<u_Integer*>(u_Object::clone(&five, nullptr));
    EXPECT_EQ(number->intValue(), 5);
    u_Object::cloneReset();
    // Clones are the caller's; the clone table never owned them.
    for (TestShape* clone : {copy, again}) {
        // The member goes first because its pointer is read out of the clone, and TestShape does
        // not delete it. The two clones have separate members, since the reset between them made
        // the second call clone the member anew.
        delete clone->_next;
        delete clone;
    }
    delete number;
}

TEST_F(ObjectTest, FieldsReadAndWriteTheirObject)
{
    TestShape shape;
    u_Array* fields = shape.getFields();
    auto* sides = static_cast<u_Field*>(fields->at(0));
    auto* next = static_cast<u_Field*>(fields->at(1));
    EXPECT_STREQ(sides->getName(), "sides");
    TestShape other;
    // The field came from a list built for another object, yet it writes into the object passed
    // in: 12 lands in other and not in shape.
    sides->setInt(&other, 12);
    EXPECT_EQ(other._sides, 12);
    EXPECT_EQ(sides->getInt(&other), 12);
    next->setObject(&other, &shape);
    EXPECT_EQ(other._next, &shape);
    EXPECT_EQ(next->getObject(&other), &shape);
    // A field of the wrong type is a fatal assertion; outside the VM it returns and refuses.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sides->getObject(&other), nullptr);
    EXPECT_EQ(next->getInt(&other), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--> ASSERT (_type == u_Type::Object) at ["), std::string::npos) << err;
}

TEST_F(ObjectTest, DumpWalksFieldsOnce)
{
    TestShape shape;
    shape._sides = 3;
    // Points the shape at itself, so a dump that did not remember visited objects would never end.
    shape._next = &shape;
    testing::internal::CaptureStdout();
    u_Object::showObject(&shape);
    std::string out = testing::internal::GetCapturedStdout();
    char address[32];
    std::snprintf(address, sizeof address, "0x%jx",
                  static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(&shape)));
    // The second visit prints only the address and class name followed by a full stop, where the
    // first one opens a brace and lists the fields.
    EXPECT_EQ(out, std::string(" = ") + address + " (TestShape) = {\n    sides = 3\n    next = " + address +
                       " (TestShape).\n}\n")
        << out;
}

}  // namespace
