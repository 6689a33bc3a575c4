// Tests of the zero-filling allocator, u_Heap's allocators and statistics, the pressure check, the memory
// report and the malloc-check protocol.
#include "u_Heap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "u_Error.h"
#include "u_Host.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using qlatest::runInChild;

// Checks the allocators, their statistics, the pressure warning, the report and the malloc-check
// file. startCore runs before each test. The allocator's flags, counters and reserve belong to the
// whole process, so tests that change the checking level, the working directory or the exit
// function do so inside runInChild and judge the child by its captured output. Tests that stay in
// the process compare totals with a value taken beforehand or put back what they changed.
class HeapTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

TEST_F(HeapTest, AllocatorsZeroFill)
{
    auto* bytes = static_cast<unsigned char*>(malloc_clean(16));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0);
    plain_free(bytes);
    // A zero size may give null or a block; plain_free accepts both.
    plain_free(malloc_clean(0));
    plain_free(nullptr);

    std::size_t before = u_Heap::totalMalloc();
    auto* block = static_cast<unsigned char*>(u_Heap::_calloc(4, 8));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(block[i], 0);
    // 4 times 8 bytes, measured against the earlier total because other allocations in the process
    // have already added to it.
    EXPECT_EQ(u_Heap::totalMalloc(), before + 32);
    u_Heap::_free(block);
    u_Heap::_free(nullptr);
    EXPECT_EQ(u_Heap::totalFree(), 0u);

    EXPECT_EQ(u_Heap::memoryUsageAdd(10), 10u);
    // Taking 15 from 10 stops at 0, which also leaves the usage as it was before this test.
    EXPECT_EQ(u_Heap::memoryUsageSubstract(15), 0u);
    EXPECT_FALSE(_u_usingTooMuchMemory());
}

TEST_F(HeapTest, FailedAllocationRaises)
{
    try {
        // The product overflows, so the request is refused before the system allocator is asked.
        u_Heap::_calloc(SIZE_MAX / 2, 4);
        FAIL();
    } catch (const u_Error& error) {
        EXPECT_STREQ(error.getMessage(), ("malloc failed: " + std::to_string(SIZE_MAX)).c_str());
    }
    // Raising the error has given up the reserve, and nothing makes it again in this process.
    EXPECT_EQ(u_Heap::reserveSize(), 0u);
}

TEST_F(HeapTest, NativesAllocateAndRunOutOnManyThreadsAtOnce)
{
    // In a child: the reserve is made again there, and every thread's failure competes to release it.
    auto result = runInChild({}, [] {
        constexpr int kThreads = 8;
        constexpr int kRounds = 2000;
        // Makes a reserve for the threads to compete for, so the final 0 shows that it was
        // released.
        u_Heap::clinit();
        const std::size_t before = u_Heap::totalMalloc();
        const std::string expected = "malloc failed: " + std::to_string(SIZE_MAX);
        std::atomic<bool> go{false};
        std::atomic<int> raisedRight{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                // Holds the threads back until all have been started, so that their allocations
                // overlap.
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < kRounds; ++i) {
                    // Only this allocation adds to the total; malloc_clean on the next line
                    // exercises the other counter.
                    u_Heap::_free(u_Heap::_malloc(8));
                    plain_free(malloc_clean(8));
                }
                try {
                    u_Heap::_calloc(SIZE_MAX / 2, 4);
                } catch (const u_Error& error) {
                    // One side is a std::string, so the texts are compared, not the addresses.
                    if (error.getMessage() == expected)
                        ++raisedRight;
                }
            });
        }
        go = true;
        // Joining first makes the counts printed below final.
        for (std::thread& thread : threads)
            thread.join();
        std::printf("%zu %d %zu", u_Heap::totalMalloc() - before, raisedRight.load(), u_Heap::reserveSize());
    });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // 8 threads times 2000 rounds times 8 bytes make 128000; the refused _calloc adds nothing. All
    // 8 threads caught the right message, and the reserve is gone.
    EXPECT_EQ(result.out, "128000 8 0");
}

TEST_F(HeapTest, SaturatingJavaInts)
{
    EXPECT_EQ(_u_saturateInt(5), 5);
    // Ten above the largest int would turn negative in a plain cast; it must stay at the maximum.
    EXPECT_EQ(_u_saturateInt(static_cast<std::size_t>(INT32_MAX) + 10), INT32_MAX);
    EXPECT_GE(_u_virtualMemoryUsage(), 0u);
}

TEST_F(HeapTest, ReportOnlyWhenChecking)
{
    bmtest::TempDir dir;
    auto quiet = runInChild({{"KOVRA_DIAGNOSTICS_MEMORY", std::nullopt}}, [&] {
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        // clinit changes the level only when it is 0, so both children start from there.
        u_Heap::_flag_check = 0;
        u_Heap::clinit();
        u_Heap::clend();
        std::printf("%zu", u_Heap::reserveSize());
    });
    EXPECT_EQ(quiet.out, "100000");
    // Parent and child share the directory, so the parent can see that no report was written.
    EXPECT_EQ(::access((dir / "memory.out").c_str(), F_OK), -1);

    auto checking = runInChild({{"KOVRA_DIAGNOSTICS_MEMORY", "ON"}}, [&] {
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        u_Heap::_flag_check = 0;
        // Drops whatever was counted before, so that the report shows exactly 100 + 23 = 123.
        u_Heap::_totalMalloc = 0;
        u_Heap::clinit();
        u_Heap::_free(u_Heap::_malloc(100));
        u_Heap::_free(u_Heap::_malloc_cl(23));
        u_Heap::clend();
        std::printf("%d %zu", u_Heap::_flag_check, u_Heap::reserveSize());
    });
    EXPECT_EQ(checking.out, "1 1000000");
    EXPECT_EQ(checking.err, "Memory usage statistics written to file: memory.out\n");
    // The blocks were freed, yet the leak equals the total because _free does not add to
    // totalFree. The leak table has no rows, so its own total is 0.
    EXPECT_EQ(qlatest::readFile(dir / "memory.out"), "totalMalloc =       123\n"
                                                     "totalFree   =         0\n"
                                                     "totalLeak   =       123\n"
                                                     "\n"
                                                     "Header: LEAKS:\n"
                                                     "    --------------------------------------------\n"
                                                     "    TOTAL                                      0 bytes\n");

    // A report file that cannot be opened raises instead of ending the process.
    auto unopenable = runInChild({}, [&] {
        // At level 0 show would return before trying to open the file.
        u_Heap::setDebugLevel(1);
        try {
            // The directories no/such do not exist, so opening fails.
            u_Heap::show((dir / "no/such/memory.out").c_str());
        } catch (const u_Error& error) {
            std::printf("%s", error.getMessage());
        }
    });
    EXPECT_EQ(unopenable.exitStatus, 0);
    EXPECT_EQ(unopenable.out, "Couldn't open " + (dir / "no/such/memory.out"));
}

TEST_F(HeapTest, ReallocWhileCheckingAsserts)
{
    auto result = runInChild({}, [] {
        u_Heap::setDebugLevel(1);
        auto* p = static_cast<char*>(u_Heap::_malloc(4));
        // Four bytes include the terminating zero, so p can be printed as text after the move.
        std::memcpy(p, "abc", 4);
        p = static_cast<char*>(u_Heap::_realloc(p, 64));
        std::printf("%s", p);
        u_Heap::_free(p);
    });
    // The assertion is reported and the child goes on: the block is still resized and keeps its
    // content.
    EXPECT_EQ(result.out, "abc");
    // Only the start is matched, because the source position follows the bracket.
    EXPECT_NE(result.err.find("--> ASSERT (realloc not supported while checking memory) at ["), std::string::npos);
}

TEST_F(HeapTest, PressureCheckRunsOncePer202Allocations)
{
    auto result = runInChild({}, [] {
        // Without this the pressure check stays silent whatever the usage.
        setCalledFromVM(true);
        // Prints the status and text, so the warning shows up in the child's output.
        u_Error::setExitFunction([](int status, const char* text) { std::printf("[%d %s]", status, text); });
        // Above the fatal limit of 75000000, so the next check has to warn.
        u_Heap::memoryUsageAdd(80000000);
        // The counter may stand anywhere: the check runs within 202 allocations, then never again.
        for (int i = 0; i < 202; ++i)
            plain_free(malloc_clean(1));
        // Separates the warning from anything the next 1000 allocations might print.
        std::printf("|");
        for (int i = 0; i < 1000; ++i)
            plain_free(malloc_clean(1));
    });
    EXPECT_EQ(result.out.substr(0, 26), "[2 --> FNYI (running out o");
    // The bar comes last, so those 1000 allocations printed nothing, although they pass the
    // 202-call interval several times.
    EXPECT_EQ(result.out.back(), '|');
    // First and last occurrence coincide, so there was exactly one warning.
    EXPECT_EQ(result.out.find("[2 "), result.out.rfind("[2 "));
}

TEST_F(HeapTest, MallocCheckFileNamesTheTrapCall)
{
    bmtest::TempDir dir;
    auto result = runInChild({}, [&] {
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        FILE* f = std::fopen(".malloc_check", "w");
        std::fputs("5", f);
        std::fclose(f);
        // The first call reads the file and announces 5; the second only counts, which makes the
        // error below report call 2.
        u_Heap::check(nullptr);
        u_Heap::check(nullptr);
        Header::error("BARRIER");
    });
    EXPECT_EQ(result.out, "MALLOC CHECK: will start checking at call 5\nMALLOC CHECK: corrupted BARRIER at call 2\n");
    // The error replaced the 5 with 2 - 1 = 1.
    EXPECT_EQ(qlatest::readFile(dir / ".malloc_check"), "1");
    Header header;
    EXPECT_TRUE(Header::checkHeader(&header));
    // One damaged guard is enough to reject a header.
    header.trailingGuard = 0;
    EXPECT_FALSE(Header::checkHeader(&header));
    // A block's data starts right behind its header, so a size that is a multiple of 16 keeps the
    // data aligned to 16 as well.
    EXPECT_EQ(sizeof(Header) % 16, 0u);
}

}  // namespace
