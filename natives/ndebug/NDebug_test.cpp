// The debugging natives in a real JVM: exact output of each print, the abnormal end of coreDump, and the
// exported JNI names against javac -h.
#include "JavaSandbox.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <csignal>
#include <filesystem>
#include <regex>

namespace {

// Runs the natives inside a JVM through the Java program ndebugtest.Main and compares output, exit
// status and signal. SetUp() compiles the sources before each test, and call() passes the names of
// the natives to run, in order, along with the library and the folder derived from its path. The
// last test also loads the library into the test process itself.
class NDebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox.addSourceTree(BM_NDEBUG_JAVA);
        std::string errors;
        ASSERT_TRUE(sandbox.compile(&errors)) << errors;
    }
    JavaRun call(const std::vector<std::string>& natives)
    {
        std::string folder = std::filesystem::path(BM_QLANDEBUG).parent_path().string();
        return sandbox.run("ndebugtest.Main", natives, {}, {folder}, {BM_QLANDEBUG});
    }
    JavaSandbox sandbox;
};

TEST_F(NDebugTest, PrintsExactly)
{
    // The wide text has a two-byte and a three-byte UTF-8 character, and the negative number is
    // the smallest jint.
    struct Case {
        const char* native;
        const char* out;
    } cases[] = {
        {"text", "x\n"},
        {"wide", "\xc3\xa9\xe2\x82\xac\n"},
        {"nulltext", "null\n"},
        {"int", "NDebug.println (5)\n"},
        {"negative", "NDebug.println (-2147483648)\n"},
        {"breakpoint", "NDebug.breakpoint ()\n"},
    };
    // Each native gets a run of its own, so the whole output can be compared.
    for (const Case& c : cases) {
        JavaRun run = call({c.native});
        EXPECT_EQ(run.status, 0) << c.native << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.native;
        EXPECT_EQ(run.jniComplaints(), "") << c.native;
    }
}

TEST_F(NDebugTest, ShowPrintsTheReferenceInHex)
{
    JavaRun run = call({"show"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The reference differs between runs, so only its form is checked.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("NDebug\\.show \\(0x[0-9a-f]+\\)\n"))) << run.out;
}

TEST_F(NDebugTest, CoreDumpEndsTheJvmAbnormally)
{
    // The print before the abort must arrive, and the one after it must not.
    JavaRun run = call({"int", "core", "text"});
    EXPECT_NE(run.status, 0);
    // Searching from position 0 makes this a prefix test, since the JVM may add its own crash
    // report to the output.
    EXPECT_EQ(run.out.rfind("NDebug.println (5)\n", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("x\n"), std::string::npos) << "the JVM went on after coreDump";
    // The JVM's own handler reports the SIGABRT and ends the process with it (or 134 from a shell).
    EXPECT_TRUE(run.signal == SIGABRT || run.status == 128 + SIGABRT || run.err.find("SIGABRT") != std::string::npos)
        << "status " << run.status << " signal " << run.signal << "\n"
        << run.err;
}

TEST_F(NDebugTest, ExportsTheDeclaredNativesAndTrap)
{
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_QLANDEBUG), sandbox.declaredNativeNames());
    void* library = dlopen(BM_QLANDEBUG, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto trap = reinterpret_cast<void (*)()>(dlsym(library, "_u_trap"));
    ASSERT_NE(trap, nullptr);
    // Calling it shows that it returns normally.
    trap();
    dlclose(library);
}

}  // namespace
