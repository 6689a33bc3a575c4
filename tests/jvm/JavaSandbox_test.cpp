// The JVM test support: javac compiles, the JVM loads an instrumented library, exit status and output
// come back, and the JNI names of javac -h match what a library exports.
#include "JavaSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The folder that holds the probe library, in the form java.library.path needs.
std::string probeFolder() { return std::filesystem::path(BM_JNI_PROBE).parent_path().string(); }

TEST(JavaSandbox, RunsCompiledClassWithNativeLibrary)
{
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_JNI_PROBE_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;

    // The probe library is named twice for different ends: its folder lets the JVM find it, its
    // full path lets run() preload its sanitizer runtimes.
    JavaRun run = sandbox.run("probe.Probe", {"hello", "7"}, {}, {probeFolder()}, {BM_JNI_PROBE});
    EXPECT_EQ(run.status, 7) << run.err;
    EXPECT_EQ(run.out, "42\nhello\n");
    EXPECT_EQ(run.jniComplaints(), "");
}

TEST(JavaSandbox, DeclaredNamesMatchExports)
{
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_JNI_PROBE_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;
    // JNI writes "$" as _00024, so the first name belongs to a method echo$Text of probe.Probe.
    // Comparing whole sets catches a missing name as well as an extra one.
    std::set<std::string> expected = {"Java_probe_Probe_echo_00024Text", "Java_probe_Probe_twice"};
    EXPECT_EQ(sandbox.declaredNativeNames(), expected);
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_JNI_PROBE), expected);
}

TEST(JavaSandbox, CompileErrorsComeBack)
{
    JavaSandbox sandbox;
    // The missing initialiser is a syntax error, and javac puts the file name in its message.
    sandbox.addSource("bad.Broken", "package bad; class Broken { int x = ; }");
    std::string errors;
    EXPECT_FALSE(sandbox.compile(&errors));
    EXPECT_NE(errors.find("Broken.java"), std::string::npos) << errors;
}

TEST(JavaSandbox, ComplaintsOfCheckJniAreFound)
{
    JavaRun run;
    // No JVM is started: the middle line alone must come back, with its newline.
    run.err = "x\nWARNING in native method: JNI call made without checking exceptions\ny\n";
    EXPECT_EQ(run.jniComplaints(), "WARNING in native method: JNI call made without checking exceptions\n");
}

}  // namespace
