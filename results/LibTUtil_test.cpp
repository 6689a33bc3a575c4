// The class registry: the factory's table of 49 codes, unassigned codes, prototypes and instanceof after
// start-up, and start-up run once.
#include <gtest/gtest.h>

#include <memory>

#include "JB.h"
#include "JBC.h"
#include "JBCallingSequence.h"
#include "JBTestSupport.h"
#include "LibTUtil.h"

namespace {

// Checks the factory and the class registry from outside, through literal codes and names. The
// table drives one blank object per row through the factory; the other tests probe codes without a
// class, the fields of blank records, ancestry through instanceof, and a repeated start-up. Tests
// that need registered prototypes call startStore first, so each can run alone.
struct ClassRow {
    int code;
    const char* name;
};

// Codes are spelled as numbers, not taken from the enums, so renumbering a constant fails the
// test. The 47 rows leave out 0x73 and 0x74, which are tried separately.
const ClassRow kClasses[] = {
    {0x22, "u_Object"},
    {0x23, "u_String"},
    {0x26, "Verbose"},
    {0x65, "u_ObjectOutput"},
    {0x66, "u_HashTable"},
    {0x67, "u_Array"},
    {0x68, "u_ObjectInput"},
    {0x6b, "u_Field"},
    {0x6c, "u_Integer"},
    {0x6d, "u_Observers"},
    {0x6e, "u_NullObject"},
    {0x6f, "u_StringBuffer"},
    {0x70, "u_CharpArray"},
    {0x71, "u_Meter"},
    {0x72, "u_FileInfo"},
    {0x75, "MsgTestMethod"},
    {0x76, "SharedObject"},
    {0x77, "MsgRunResults"},
    {0x78, "u_IntArray"},
    {0x79, "u_InputStream"},
    {0x7a, "u_FileInputStream"},
    {0x7b, "u_OutputStream"},
    {0x7c, "u_FileOutputStream"},
    {0x7d, "u_ByteArrayInputStream"},
    {0x7e, "u_ByteArrayOutputStream"},
    {0x7f, "u_Buffer"},
    {250, "JB"},
    {251, "JBIteration"},
    {252, "JBException"},
    {253, "JBStackTrace"},
    {254, "JBSrcInfo"},
    {255, "JBCoverageInfo"},
    {256, "JBCoverage"},
    {257, "JBC"},
    {258, "JBCSuppression"},
    {259, "JBOutcome"},
    {260, "JBTestCase"},
    {261, "JBTestCases"},
    {262, "JBOutcomes"},
    {263, "JBMethodTestCases"},
    {264, "JBCallingSequence"},
    {265, "JBStubInvocation"},
    {266, "JBStubCallArgs"},
    {267, "JBStubCallReturn"},
    {268, "JBETCFailure"},
    {269, "JBETCURE"},
    {270, "JBUserEvent"},
};

TEST(LibTUtil, FactoryMakesABlankObjectOfEveryAssignedCode)
{
    jbtest::startStore();
    for (const ClassRow& row : kClasses) {
        std::unique_ptr<u_Object> object(u_Object__make(row.code));
        // Stops the test on null, since the next lines dereference the object.
        ASSERT_NE(object, nullptr) << row.name;
        EXPECT_EQ(object->code(), row.code) << row.name;
        EXPECT_STREQ(object->name(), row.name);
    }
    // The loopback connection's classes come with their own module.
    for (int code : {0x73, 0x74}) {
        // Null is accepted for these two codes; an object, if made, must still report the code it
        // was asked for.
        std::unique_ptr<u_Object> object(u_Object__make(code));
        if (object) {
            EXPECT_EQ(object->code(), code);
        }
    }
}

TEST(LibTUtil, UnassignedCodesMakeNothing)
{
    // The values sit at the edges and in the gaps: 0x21 is just below the first code, 0x80 just
    // past 0x7f, and 249 and 271 enclose the store's range.
    for (int code : {0x24, 0x25, 0x27, 0x64, 0x69, 0x6a, 0x80, 249, 271, -1, 0, 0x21})
        EXPECT_EQ(u_Object__make(code), nullptr) << code;
}

TEST(LibTUtil, BlankRecordHasNoTablesOrTexts)
{
    // The cast is unchecked and relies on code 250 making a JB, as 257 below must make a JBC.
    std::unique_ptr<JB> record(static_cast<JB*>(u_Object__make(250)));
    EXPECT_EQ(record->iterations, nullptr);
    EXPECT_EQ(record->objects, nullptr);
    EXPECT_EQ(record->_className, nullptr);
    EXPECT_EQ(record->objectVersion(), 16);
    std::unique_ptr<JBC> settings(static_cast<JBC*>(u_Object__make(257)));
    EXPECT_FALSE(settings->showTestCases_);
    EXPECT_EQ(settings->objectVersion(), 6);
}

TEST(LibTUtil, InstanceofReachesTheRootAfterStartUp)
{
    jbtest::startStore();
    EXPECT_EQ(u_Object::getFactory(), &u_Object__make);
    std::unique_ptr<u_Object> testCase(u_Object::make(260));
    EXPECT_TRUE(testCase->instanceof (260));
    EXPECT_TRUE(testCase->instanceof (0x22));
    // 261 is a neighbouring code but not an ancestor of 260, so instanceof must follow the base
    // classes and not the numbering.
    EXPECT_FALSE(testCase->instanceof (261));
    std::unique_ptr<u_Object> stream(u_Object::make(0x7a));
    EXPECT_STREQ(stream->name(), "u_FileInputStream");
    EXPECT_TRUE(stream->instanceof (0x79));
    EXPECT_EQ(JB::s_codeBase(), 0x22);
}

TEST(LibTUtil, StartUpRegistersPrototypesOnce)
{
    jbtest::startStore();
    u_Object* self = JB::_self;
    u_Object* base = JBUserEvent::_base;
    // Without these checks, pointers that were null both before and after would compare equal and
    // the test would prove nothing.
    ASSERT_NE(self, nullptr);
    ASSERT_NE(base, nullptr);
    // A second registration would show as changed pointers; JB and JBUserEvent hold the first and
    // last store codes, 250 and 270.
    LibTUtil::clinit();
    EXPECT_EQ(JB::_self, self);
    EXPECT_EQ(JBUserEvent::_base, base);
    EXPECT_EQ(base->code(), 0x22);
}

}  // namespace
