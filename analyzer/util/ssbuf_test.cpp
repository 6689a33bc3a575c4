// Tests of the growable text buffers and their formatter.
#include "ssbuf.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "Binmem.h"

namespace {

// Checks the formatter row by row, then growth, reset and refusal on buffers with unusual starting
// sizes. The text is taken by length rather than up to the first NUL, so the terminator has to be
// checked separately.
std::string text(ssbuf* b) { return std::string(b->start, static_cast<size_t>(ssbuf_length(b))); }

// The rows pin down where this formatter differs from printf: precision 0 shows the whole string,
// a null string ignores its width, and numbers are padded only with the 0 flag.
TEST(SsbufTest, FormatsTheKnownConversions)
{
    struct Row {
        const char* name;
        // Each row makes its own call, since a variadic call's argument types cannot be held as
        // plain table data.
        std::function<int(ssbuf*)> append;
        std::string expected;
    };
    const Row rows[] = {
        {"width", [](ssbuf* b) { return ssprintf(b, "%5s", "ab"); }, "   ab"},
        {"left", [](ssbuf* b) { return ssprintf(b, "%-5s|", "ab"); }, "ab   |"},
        {"precision", [](ssbuf* b) { return ssprintf(b, "%.2s", "abcdef"); }, "ab"},
        {"precision-width-long", [](ssbuf* b) { return ssprintf(b, "%5.2s", "abcdef"); }, "ab"},
        {"precision-width-short", [](ssbuf* b) { return ssprintf(b, "%5.2s", "abc"); }, "  ab"},
        {"precision-zero", [](ssbuf* b) { return ssprintf(b, "%.0s|%.s", "abc", "de"); }, "abc|de"},
        {"null-string", [](ssbuf* b) { return ssprintf(b, "[%5s]", static_cast<const char*>(nullptr)); }, "[]"},
        {"zero-fill", [](ssbuf* b) { return ssprintf(b, "%05d", 42); }, "00042"},
        {"zero-fill-negative", [](ssbuf* b) { return ssprintf(b, "%05d", -42); }, "00-42"},
        {"width-ignored", [](ssbuf* b) { return ssprintf(b, "%5d", 42); }, "42"},
        {"hex", [](ssbuf* b) { return ssprintf(b, "%x", 255); }, "ff"},
        {"unsigned", [](ssbuf* b) { return ssprintf(b, "%u", -1); }, "4294967295"},
        {"char", [](ssbuf* b) { return ssprintf(b, "%c", 65); }, "A"},
        {"wide", [](ssbuf* b) { return ssprintf(b, "%150s", "x"); }, std::string(149, ' ') + "x"},
        {"star-width", [](ssbuf* b) { return ssprintf(b, "%*d", 5, 42); }, "42"},
        {"star-both", [](ssbuf* b) { return ssprintf(b, "%*.*s", 4, 1, "xyz"); }, " x"},
        {"percent-takes-argument", [](ssbuf* b) { return ssprintf(b, "a%%b%d", 7, 8); }, "ab8"},
        {"plus-ignored", [](ssbuf* b) { return ssprintf(b, "%+d", 5); }, "5"},
        {"unknown-letter", [](ssbuf* b) { return ssprintf(b, "<%q>", 5); }, "<>"},
        {"empty", [](ssbuf* b) { return ssprintf(b, ""); }, ""},
        {"lone-percent", [](ssbuf* b) { return ssprintf(b, "ab%"); }, "ab"},
        {"unfinished", [](ssbuf* b) { return ssprintf(b, "ab%5l"); }, "ab"},
        {"long", [](ssbuf* b) { return ssprintf(b, "%ld %lx", LONG_MAX, 0xfffffffffUL); },
         "9223372036854775807 fffffffff"},
        {"mixed", [](ssbuf* b) { return ssprintf(b, "%s=%d;", "key", -7); }, "key=-7;"},
    };
    binmem_init();
    for (const Row& row : rows) {
        // A new 128-byte buffer for each row keeps the results independent. The "wide" row has to
        // grow it: its bound is 10 + 150 = 160, so capacity becomes 128 + 160 = 288.
        ssbuf* b = ssbuf_create();
        EXPECT_EQ(row.append(b), 1) << row.name;
        EXPECT_EQ(text(b), row.expected) << row.name;
        EXPECT_EQ(*b->cur, '\0') << row.name;
        ssbuf_destroy(b);
    }
}

// Follows one buffer through its states in order, so each step relies on the text left by the one
// before.
TEST(SsbufTest, AppendsGrowResetAndRefuseAfterFailure)
{
    binmem_init();
    // Zero for both sizes means no storage yet and the default increment.
    ssbuf* b = ssbuf_create_ex(0, 0);
    EXPECT_EQ(b->start, nullptr);
    EXPECT_EQ(b->increment, 128);
    EXPECT_EQ(ssprintf(b, "%s", "x"), 1);
    EXPECT_GE(b->capacity, 128);
    // Capacity climbs in steps of 128 up to 1024, so the text must survive several reallocations;
    // the changing letters would show lost or shifted characters.
    for (int i = 0; i < 1000; i++)
        ssputch(b, static_cast<char>('a' + i % 26));
    EXPECT_EQ(ssbuf_length(b), 1001);
    EXPECT_EQ(text(b).substr(0, 4), "xabc");
    EXPECT_EQ(b->start[1001], '\0');
    ssbuf_reset(b);
    EXPECT_EQ(ssbuf_length(b), 0);
    // Writes over the start of the old 1001 characters; the length must count only the new two.
    ssprintf(b, "%d", 12);
    EXPECT_EQ(text(b), "12");
    // Setting the field by hand is enough, because both appenders test it before doing anything
    // else.
    b->failed = 1;  // as after a failed growth
    EXPECT_EQ(ssprintf(b, "%s", "more"), 0);
    ssputch(b, 'z');
    EXPECT_EQ(text(b), "12");
    ssbuf_destroy(b);

    // The smallest useful sizes: the request for 2 bytes outweighs the increment of 1, so capacity
    // goes 2, 4, 6 and ends at 52 for 50 characters and their NUL.
    ssbuf* small = ssbuf_create_ex(2, 1);
    ASSERT_NE(small, nullptr);
    for (int i = 0; i < 50; i++)
        ssputch(small, 'q');
    EXPECT_EQ(text(small), std::string(50, 'q'));
    ssbuf_destroy(small);
}

}  // namespace
