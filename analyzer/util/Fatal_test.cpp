// Tests of error output, the fatal exit with its clean-up table, the memory helpers and l2ac.
#include "Fatal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "UtilTestSupport.h"

namespace {

// Tests l2ac, the plain and located reports and the memory helpers in the test process, and the
// exit paths in death tests. EXPECT_EXIT runs its statement in a child process, so registered
// clean-ups and the exit lock do not carry over to other tests. The small clean-up functions write
// to standard error because that is the stream the exit patterns are matched against.
TEST(FatalTest, L2acGroupsDigitsInThrees)
{
    const std::pair<long, const char*> rows[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-12, "-12"},
        {-1000, "-1,000"},
        {1200000, "1,200,000"},
        {123456789, "123,456,789"},
        {LONG_MAX, "9,223,372,036,854,775,807"},
        {LONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, expected] : rows) {
        char buffer[L2AC_BUFFER_SIZE];
        // Filling with z makes a missing NUL show up as trailing characters.
        std::memset(buffer, 'z', sizeof buffer);
        l2ac(buffer, value);
        EXPECT_STREQ(buffer, expected) << value;
    }
}

void writeOne(int) { std::fputs("1", stderr); }
void writeTwo(int) { std::fputs("2", stderr); }
void writeThree(int) { std::fputs("3", stderr); }

TEST(FatalTest, CleanupsRunNewestFirstAfterRemovalMovesTheLast)
{
    // Removing writeOne leaves writeThree, writeTwo in the table; running from the end prints 2,
    // then 3.
    EXPECT_EXIT(
        {
            exregexit(writeOne);
            exregexit(writeTwo);
            exregexit(writeThree);
            exderegexit(writeOne);  // the third takes the first's place
            _ex_exit(4);
        },
        testing::ExitedWithCode(4), "^23$");
}

TEST(FatalTest, DoubleRegistrationNeedsTwoRemovals)
{
    // The count goes from 2 to 1, so the entry stays and runs once, not twice.
    EXPECT_EXIT(
        {
            exregexit(writeOne);
            exregexit(writeOne);
            exderegexit(writeOne);
            exderegexit(writeTwo);  // never registered: ignored
            _ex_exit(0);
        },
        testing::ExitedWithCode(0), "^1$");
    // The second removal brings the count to 0, so the entry is gone and nothing is printed.
    EXPECT_EXIT(
        {
            exregexit(writeOne);
            exregexit(writeOne);
            exderegexit(writeOne);
            exderegexit(writeOne);
            _ex_exit(0);
        },
        testing::ExitedWithCode(0), "^$");
}

// Each N yields a separate function, which is needed because exregexit recognises functions by
// address.
template <int N> void numbered(int) { }

template <int... N> int registerAll(std::integer_sequence<int, N...>)
{
    // The comma fold calls exregexit once per number, from left to right, and adds up its 1 and 0
    // results.
    int accepted = 0;
    ((accepted += exregexit(numbered<N>)), ...);
    return accepted;
}

TEST(FatalTest, TableHoldsThirtyTwoCleanups)
{
    // Of 33 functions the last is refused, giving 32. The first one is already in the full table,
    // so registering it again raises its count and returns 1.
    EXPECT_EXIT(
        {
            int accepted = registerAll(std::make_integer_sequence<int, 33>());
            std::fprintf(stderr, "%d %d", accepted, exregexit(numbered<0>));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^32 1$");
}

void olderCleanup(int) { std::fputs("older", stderr); }
void fatalCleanup(int) { _ex_fatalf("cleanup %s", "failed"); }

TEST(FatalTest, CleanupThatEndsTheProgramIsNotRunAgain)
{
    // fatalCleanup runs first and exits with status 1 from inside the clean-up run; the nested run
    // goes on to olderCleanup, and status 5 is not reached.
    EXPECT_EXIT(
        {
            exregexit(olderCleanup);
            exregexit(fatalCleanup);
            _ex_exit(5);
        },
        testing::ExitedWithCode(1), "^cleanup failed\nolder$");
}

TEST(FatalTest, FatalfEndsWithoutCleanups)
{
    // The missing "older" shows that fatalf skips the table; _ex_fatalf at the end of this test
    // does print it.
    EXPECT_EXIT(
        {
            exregexit(olderCleanup);
            fatalf("stop %d\n", 3);
        },
        testing::ExitedWithCode(1), "^stop 3\n$");
    EXPECT_EXIT(
        {
            exregexit(olderCleanup);
            fatalf("unix/Files", 12, "$Id: r $", "%s\n", "lost");
        },
        testing::ExitedWithCode(1),
        "^unix/Files:12: lost\n\\$Id: r \\$\n" + utiltest::regexQuote(support_contact_line()) + "$");
    EXPECT_EXIT(
        {
            exregexit(olderCleanup);
            _ex_fatalf("Unable to open response file: %s", "x.rsp");
        },
        testing::ExitedWithCode(1), "^Unable to open response file: x.rsp\nolder$");
}

TEST(FatalTest, LocatedReportsEndWithRevisionAndContactLine)
{
    testing::internal::CaptureStderr();
    errorf("unix/PathnameBase", 42, "$Id: x $", "%s\n", "getcwd: gone");
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, std::string("unix/PathnameBase:42: getcwd: gone\n$Id: x $\n") + support_contact_line());
    EXPECT_EQ(text.back(), '\n');

    testing::internal::CaptureStderr();
    int n = _ex_print("%d-%s", 12, "ab");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "12-ab");
    // The return value is the number of characters written, as from vfprintf.
    EXPECT_EQ(n, 5);

    testing::internal::CaptureStdout();
    _ex_errorf("out %c", 'x');
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out x\n");

    testing::internal::CaptureStderr();
    warningf("careful");
    errorf("plain");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "carefulplain");
}

TEST(FatalTest, MemoryHelpersZeroWhatTheyAdd)
{
    auto* p = static_cast<unsigned char*>(_ex_malloc(64));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; i++)
        ASSERT_EQ(p[i], 0);
    std::memset(p, 0xAB, 64);
    p = static_cast<unsigned char*>(realloc_zeroed(p, 64, 200));
    ASSERT_NE(p, nullptr);
    // Byte 63 is the last old one and must survive; bytes 64 to 199 are new and must be 0.
    EXPECT_EQ(p[63], 0xAB);
    for (int i = 64; i < 200; i++)
        ASSERT_EQ(p[i], 0) << i;
    p = static_cast<unsigned char*>(realloc_zeroed(p, 10, 4));  // shrinking zeroes nothing
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[3], 0xAB);
    _ex_free(p);
    _ex_free(nullptr);
}

}  // namespace
