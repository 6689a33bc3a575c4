// Natives of every library used from several Java threads at once, in JDK 17 with -Xcheck:jni (and the
// sanitizer runtimes preloaded when the libraries are instrumented): each race a caller once lost ends
// normally, texts longer than 4,095 characters are set and built whole, distinct texts passed to natives
// leave no memory behind, and eight threads calling natives of all libraries at random end normally.
#include <gtest/gtest.h>

#include <filesystem>

#include "JavaSuite.h"

namespace {

std::string folderOf(const char* library) { return std::filesystem::path(library).parent_path().string(); }

class ThreadsJvm : public JavaSuite<ThreadsJvm> {
public:
    static void addSources(JavaSandbox& sandbox)
    {
        for (const char* tree :
             {BM_QLAUTIL_JAVA, BM_QLATUTIL_JAVA, BM_DRIVER_JAVA, BM_NDEBUG_JAVA, BM_KV_JAVA, BM_THREADS_JAVA})
            sandbox.addSourceTree(tree);
    }

protected:
    // Runs threadtest.<program> with a HOME of its own; the JVM must end normally with a clean JNI record.
    static JavaRun run(const std::string& program, const std::vector<std::string>& args,
                       std::map<std::string, std::string> env = {})
    {
        static int count = 0;
        std::string home = sandbox->root + "/home" + std::to_string(++count);
        std::filesystem::create_directories(home);
        env.emplace("HOME", home);
        JavaRun result = sandbox->run("threadtest." + program, args, env,
                                      {folderOf(BM_QLAUTIL), folderOf(BM_QLATUTIL), folderOf(BM_QLADRIVER),
                                       folderOf(BM_QLANDEBUG), folderOf(BM_KVNATIVE)},
                                      {BM_QLADRIVER, BM_QLANDEBUG, BM_KVNATIVE});
        EXPECT_EQ(result.jniComplaints(), "") << program;
        EXPECT_EQ(result.signal, 0) << program << "\n" << result.err;
        EXPECT_EQ(result.status, 0) << program << "\n" << result.err;
        return result;
    }
};

// Adding to and deleting the suppression table on two threads, and reading entries (with their texts)
// while another thread deletes the table: an entry of a deleted table is null or an unknown handle.
TEST_F(ThreadsJvm, SuppressionTableAddDeleteAndReadRaces)
{
    for (const char* mode : {"add", "read"}) {
        JavaRun result = run("JbcTableRace", {mode, "60000"});
        EXPECT_EQ(result.out, "size 0\nsurvived\n") << mode;
    }
}

TEST_F(ThreadsJvm, DriverFlagsFromFourThreads) { EXPECT_EQ(run("DriverAddFlagRace", {"50000"}).out, "survived\n"); }

// A connection's writer used through its handle while another thread deletes the connection's handle: the
// writes fail with NativeCodeException, never on freed memory.
TEST_F(ThreadsJvm, OwnedWriterAfterItsOwnerIsDeleted)
{
    EXPECT_EQ(run("OwnedWriterAfterOwnerDelete", {"60"}).out, "survived 60 rounds\n");
}

TEST_F(ThreadsJvm, SetenvAgainstGetenv) { EXPECT_EQ(run("SetenvGetenvRace", {"4000"}).out, "last v3999\nsurvived\n"); }

// A value, a name and both over 4,095 characters are set whole; a results path built from a 4,001-character
// class name comes back whole.
TEST_F(ThreadsJvm, LongTextsAreNeverCut)
{
    // The report path: <HOME>/.kovra_linux/results/Default/<class>.rst/<class>.rep, 8,041 characters after HOME.
    EXPECT_EQ(run("LongTexts", {}).out, "long value 0 10000 true\n"
                                        "long name 0 x\n"
                                        "long both 0 70000 true\n"
                                        "sreportPath true 8041 true /.kovra_linux/results/Default\n"
                                        "skv0Path true\n");
}

// One million distinct texts passed to a native that only looks at them: the JVM's peak memory stays
// within a few megabytes of that of a tenth as many calls (each text used to be kept for good).
TEST_F(ThreadsJvm, DistinctTextsLeaveNoMemoryBehind)
{
    // A small Java heap, and a small sanitizer quarantine of freed blocks, so that the peak shows what
    // the natives keep.
    std::map<std::string, std::string> env{
        {"JAVA_TOOL_OPTIONS", "-Xmx32m -Xms32m"},
        {"ASAN_OPTIONS",
         "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:verify_asan_link_order=0:quarantine_size_mb=4"}};
    JavaRun small = run("DistinctTexts", {"100000"}, env);
    JavaRun large = run("DistinctTexts", {"1000000"}, env);
    EXPECT_EQ(small.out, "calls 100000 found 0\n");
    EXPECT_EQ(large.out, "calls 1000000 found 0\n");
    EXPECT_LT(large.peakKilobytes - small.peakKilobytes, 32L * 1024)
        << small.peakKilobytes << " KiB, then " << large.peakKilobytes << " KiB";
}

// Eight threads call natives of every library at random for a few seconds (bounded by count and time).
TEST_F(ThreadsJvm, EightThreadsOverAllLibraries)
{
    JavaRun result = run("Stress", {"40000", "4000"});
    EXPECT_EQ(result.out.substr(result.out.size() >= 9 ? result.out.size() - 9 : 0), "survived\n") << result.err;
}

}  // namespace
