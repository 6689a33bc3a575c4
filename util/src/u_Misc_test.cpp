// Tests of the text, number and matching helpers.
#include "u_Misc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "u_Array.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

// Checks the helpers by fixed input and expected output, mostly in tables with one row per case.
// The fixture starts the core before each test. Heap results are released by the tests, often
// through taken, while interned texts are compared and left alone. Sorting is compared with
// std::sort on repeatable random data, and the stack test carries one stack through a whole
// sequence of calls, so its steps depend on each other.
class MiscTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// Takes over a heap result, copies it and frees the block, so that a check fits on one line. Null
// becomes "(null)", and free accepts null.
std::string taken(char* text)
{
    std::string copy = text ? text : "(null)";
    std::free(text);
    return copy;
}

TEST_F(MiscTest, CopiesAndCuts)
{
    EXPECT_EQ(taken(_u_substring("abcdef", 1, 4)), "bcd");
    EXPECT_EQ(taken(_u_substring("abc", 1, 10)), "bc");
    EXPECT_EQ(taken(_u_substring("abc", 5, 7)), "");
    // An end before the start is treated as length 0, not as an error.
    EXPECT_EQ(taken(_u_substring("abc", 2, 1)), "");
    EXPECT_EQ(taken(_u_strdup(nullptr)), "(null)");
    EXPECT_EQ(taken(_u_strlow("AbC1")), "abc1");
    EXPECT_STREQ(_u_strnull(nullptr), "(null)");
    char buffer[16];
    _u_sprintf(buffer, "%d-%s", 4, "x");
    EXPECT_STREQ(buffer, "4-x");
}

TEST_F(MiscTest, TestsAndSearches)
{
    EXPECT_TRUE(_u_endsWith("a.java", ".java"));
    EXPECT_FALSE(_u_endsWith("java", ".java"));
    EXPECT_TRUE(_u_endsWithIgnoreCase("A.JAVA", ".java"));
    EXPECT_TRUE(_u_startsWith("abc", "ab"));
    EXPECT_FALSE(_u_startsWith("a", "ab"));
    EXPECT_EQ(_u_indexOf("abcb", 'b'), 1);
    EXPECT_EQ(_u_lastIndexOf("abcb", 'b'), 3);
    EXPECT_EQ(_u_indexOf("abcb", 'z'), -1);
    EXPECT_EQ(_u_indexOf("abcb", "cb"), 2);
    EXPECT_EQ(_u_indexOf("abcb", "x"), -1);

    // The empty text counts as zero, so only the second test accepts it. The long run of digits
    // exceeds a long and is held at LONG_MAX, which keeps it positive.
    struct Row {
        const char* text;
        bool positive;
        bool positiveOrZero;
    } rows[] = {
        {"12", true, true},   {"0", false, true},   {"-3", false, false},    {"", false, true},
        {" 1", false, false}, {"1a", false, false}, {nullptr, false, false}, {"99999999999999999999999", true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(_u_isStringPositiveInt(row.text), row.positive) << (row.text ? row.text : "null");
        EXPECT_EQ(_u_isStringPositiveIntOrZero(row.text), row.positiveOrZero) << (row.text ? row.text : "null");
    }
    char a[] = "-n", b[] = "5";
    char* argv[] = {a, b, nullptr};
    // Index 0 is the option; the number examined is the one after it, "5".
    EXPECT_TRUE(_u_isNextArgPositiveInt(argv, 0));
    EXPECT_TRUE(_u_isnanf(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(_u_isnanf(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(_u_isnand(std::nan("")));
}

TEST_F(MiscTest, DisplayFormsAndQuoting)
{
    // 233 is 3 * 64 + 5 * 8 + 1, hence octal 351, and 127 is octal 177. A printable letter gives
    // null, so the loop has to check it without a string comparison.
    struct Row {
        int c;
        const char* form;
    } chars[] = {{0, "'\\000'"}, {9, "'\\t'"},   {10, "'\\n'"},  {34, "'\\\"'"},   {39, "'\\''"},
                 {63, "'\\?'"},  {92, "'\\\\'"}, {'a', nullptr}, {233, "'\\351'"}, {127, "'\\177'"}};
    for (const Row& row : chars) {
        const char* form = _u_showSpecialChar(row.c);
        if (row.form)
            EXPECT_STREQ(form, row.form) << row.c;
        else
            EXPECT_EQ(form, nullptr) << row.c;
    }
    EXPECT_STREQ(_u_showSpecialCharsInString("a\tb"), "a\\tb");
    EXPECT_STREQ(_u_showSpecialCharsInString("\xe9"), "\\351");
    // The single quote stays bare, while the double quotes and the newline are escaped.
    EXPECT_STREQ(_u_showSpecialCharsInString("it's \"x\"\n"), "it's \\\"x\\\"\\n");
    EXPECT_EQ(_u_showSpecialCharsInString(nullptr), nullptr);

    EXPECT_STREQ(_u_quote("a b"), "\"a b\"");
    EXPECT_STREQ(_u_quote("say \"hi\""), "\"say \\\"hi\\\"\"");
    // The closing quote would be escaped by a lone final backslash, so two are expected.
    EXPECT_STREQ(_u_quote("dir\\"), "\"dir\\\\\"");
    const char* plain = "abc";
    // Compares pointers, not contents: text that needs no quotes must come back as the same
    // pointer.
    EXPECT_EQ(_u_quoteIfNeeded(plain), plain);
    EXPECT_STREQ(_u_quoteIfNeeded("a\tb"), "\"a\tb\"");
    // Two leading tabs become 16 spaces; the tab after x is kept.
    EXPECT_STREQ(_u_expandTabsTmp("\t\tx\ty"), (std::string(16, ' ') + "x\ty").c_str());
    EXPECT_STREQ(_u_bool_string(true), "true");
}

TEST_F(MiscTest, JoinedTexts)
{
    u_Array strings;
    for (const char* text : {"a", "b", "c"})
        strings.add(u_String::lookup(text));
    EXPECT_STREQ(_u_shows(&strings, ", ", 1), "b, c");
    EXPECT_STREQ(_u_showsSL(&strings, "/", 1), "a/b");
    // Dropping five of three elements leaves an empty text.
    EXPECT_STREQ(_u_showsSL(&strings, "/", 5), "");
    char x[] = "x", y[] = "y";
    char* argv[] = {x, y, nullptr};
    EXPECT_STREQ(_u_showsArgv(argv), "x y");
}

TEST_F(MiscTest, NumbersAndHashes)
{
    EXPECT_EQ(_u_percent(0, 0), 100.0f);
    // The number is padded to six characters, hence the leading blank.
    EXPECT_STREQ(_u_percent_string(1, 3), " 33.33%");
    EXPECT_TRUE(std::isinf(_u_percent(1, 0)));
    EXPECT_EQ(_u_hash64("ab", 2), 3105);
    EXPECT_EQ(_u_hash64("\xff", 1), -1);
    EXPECT_EQ(_u_hash64("", 0), 0);
    std::string longText(100, 'z');
    std::uint64_t expected = 0;
    // Unsigned arithmetic repeats the wrapping of the hash, which 100 characters push far past 64
    // bits. 'z' is positive, so sign extension does not matter here.
    for (char c : longText)
        expected = 31 * expected + static_cast<std::uint64_t>(c);
    EXPECT_EQ(static_cast<std::uint64_t>(_u_hash64(longText.data(), 100)), expected);

    unsigned short units[] = {0x41, 0xffff};
    std::uint32_t* wide = to_wchar_t(units, 2);
    EXPECT_EQ(wide[0], 0x41u);
    EXPECT_EQ(wide[1], 0xffffu);
    // The block holds one unit more than asked for, and it is zero.
    EXPECT_EQ(wide[2], 0u);
    std::free(wide);
}

TEST_F(MiscTest, QuickSortOrdersByTheComparison)
{
    // The fixed seed makes each run sort the same data, so a failure can be repeated.
    std::mt19937 random(42);
    for (int size : {0, 1, 2, 3, 10, 100, 1000}) {
        // A range of 3 produces many equal elements, 1000 mainly different ones in the short
        // lists.
        for (int range : {3, 1000}) {
            std::vector<int> values(static_cast<std::size_t>(size));
            for (int& v : values)
                v = static_cast<int>(random() % static_cast<unsigned>(range));
            std::vector<void*> pointers;
            for (int& v : values)
                pointers.push_back(&v);
            if (size > 0)
                _u_QuickSort(pointers.data(), pointers.data() + size - 1,
                             [](void* a, void* b) { return *static_cast<int*>(a) > *static_cast<int*>(b); });
            std::vector<int> sorted;
            for (void* p : pointers)
                sorted.push_back(*static_cast<int*>(p));
            // Only the pointers were moved, so values still has its original order and can be
            // sorted separately as the reference.
            std::vector<int> expected = values;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(sorted, expected) << size << " " << range;
        }
    }
}

TEST_F(MiscTest, WildcardMatching)
{
    // A lone star accepts the empty text, case must agree, and two nulls match each other while a
    // single null matches nothing.
    struct Row {
        const char* pattern;
        const char* text;
        bool matches;
    } rows[] = {
        {"*Test", "MyTest", true}, {"My*", "My", true},   {"*", "", true},          {"a*c", "abbc", true},
        {"a*c", "abd", false},     {"a**", "a", false},   {"abc", "ABC", false},    {"abc", "abc", true},
        {"*a*", "bab", true},      {"*a*", "bbb", false}, {nullptr, nullptr, true}, {"x", nullptr, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(u_Misc::regexp_matches(row.pattern, row.text), row.matches)
            << (row.pattern ? row.pattern : "null") << " " << (row.text ? row.text : "null");
}

TEST_F(MiscTest, StackOfInts)
{
    u_IntStack* stack = _u_stack_push(5, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(_u_stack_pop(stack), 5);
    // Popping an empty stack writes a message and gives 0; the stack itself remains usable.
    EXPECT_EQ(_u_stack_pop(stack), 0);
    stack = _u_stack_push(6, stack);
    // The emptied stack kept its storage, so the new value lands in slot 0 again.
    EXPECT_EQ(stack->values[0], 6);
    // The null result reports the bad index only. The test keeps its own pointer and goes on using
    // the stack.
    EXPECT_EQ(_u_stack_delete(stack, 3), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "_u_stack_pop: stack empty\n_u_stack_delete (, 3): num out of range [0-0]\n");
    for (int i = 0; i < 25; ++i)
        stack = _u_stack_add(i % 12, stack);
    // The values 0 to 11 are offered about twice. With 6 already there, 11 new ones join it,
    // making 12, which also takes the stack past its first ten slots.
    EXPECT_EQ(stack->count, 12);
    EXPECT_EQ(_u_stack_top(stack), 11);
    stack = _u_stack_delete(stack, 0);
    // Removing the 6 from slot 0 moves the others down by one.
    EXPECT_EQ(stack->values[0], 0);
    EXPECT_EQ(_u_stack_top(nullptr), 0);
    EXPECT_EQ(_u_stack_reset(stack, nullptr), stack);
    EXPECT_EQ(stack->count, 0);
    u_IntStack* single = _u_stack_push(1, nullptr);
    // Deleting the only element frees the stack as well, so single must not be freed again.
    EXPECT_EQ(_u_stack_delete(single, 0), nullptr);
    _u_stack_free(stack);
    _u_stack_free(nullptr);
}

}  // namespace
