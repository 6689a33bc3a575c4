// Start-up once per process, and the JNI form of Java names in native symbol names.
#include "LibUtil.h"

#include <gtest/gtest.h>

#include "JU.h"
#include "u_TestSupport.h"

namespace {

TEST(LibUtil, LaterStartsChangeNothingAndPrintNothing)
{
    auto child = qlatest::runInChild({{"VERBOSE", "*"}}, [] {
        LibUtil::initialize();
        LibUtil::clinit();
        LibUtil::clinit_argv();
        LibUtil::initialize();
    });
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_EQ(child.out, "");
    EXPECT_EQ(child.err, "");
}

TEST(MangleSymbolName, Table)
{
    struct Row {
        const char* name;
        const char* mangled;
    } rows[] = {
        {"java/lang/String", "java_lang_String"},
        {"a_b", "a_1b"},
        {"[Ljava/lang/String;", "_3Ljava_lang_String_2"},
        {"Outer$Inner", "Outer_00024Inner"},
        {"a.b", "a_0002eb"},
        {"caf\xe9", "caf\xe9"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(_u_mangle_symbol_name(row.name), row.mangled) << row.name;
    EXPECT_EQ(_u_mangle_symbol_name("a_b"), _u_mangle_symbol_name("a_b"));
}

// Null objects and strings are answered before any JNI call: no environment is needed.
TEST(JU, NullsNeedNoJni)
{
    EXPECT_EQ(JU::makeJavaObject(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(JU::makeJavaObject(nullptr, nullptr), nullptr);
    EXPECT_EQ(JU::getCString(nullptr, nullptr), nullptr);
    EXPECT_EQ(JU::makeJavaString(nullptr, nullptr), nullptr);
}

}  // namespace
