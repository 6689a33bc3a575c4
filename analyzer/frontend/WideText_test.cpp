// Wide-text helpers: conversions with the \uXXXX escape, path normalisation, source-line lookup and
// power-of-two sizing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "TempDir.h"
#include "WideText.h"

namespace {

// Checks the wide-text helpers against literal expected values, with emphasis on codes where
// narrow and wide forms disagree: those above 127, above 255 and below zero. The conversion tests
// free the arrays they get, since the helpers hand over ownership. The ordering test uses
// wcsToString as its reference for narrowedLess, and the source-line tests work on a file in a
// temporary folder that the fixture rewrites as needed. Each test stands alone.
TEST(TreeWideText, EscapesNonPrintableCodes)
{
    const wchar_t text[] = {L'A', 0xE9, L'\t', 0};
    EXPECT_EQ(wcsToJavaMBString(text), "A\\u00e9\\u0009");
    char* narrow = wcstojavamb(text);
    EXPECT_STREQ(narrow, "A\\u00e9\\u0009");
    delete[] narrow;
    std::ostringstream out;
    wcsprint(out, text);
    EXPECT_EQ(out.str(), "A\\u00e9\\u0009");
    // Four digits are a minimum width, not a limit: 0x1F600 comes out with five, so such text
    // cannot be split back into codes by counting digits.
    const wchar_t big[] = {0x4E00, 0x1F600, 0};
    EXPECT_EQ(wcsToJavaMBString(big), "\\u4e00\\u1f600");
}

TEST(TreeWideText, ByteAndWideConversions)
{
    // 0xE9 tells the two narrowing functions apart: wcstoscs takes codes 0..255 and gives one
    // byte, while wcsToString takes -128..127 and answers the empty string.
    const wchar_t e[] = {0xE9, 0};
    char* bytes = wcstoscs(e);
    // An ASSERT, not an EXPECT, because the next lines read through the pointer.
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xE9);
    EXPECT_EQ(bytes[1], 0);
    delete[] bytes;
    EXPECT_EQ(wcsToString(e), "");
    const wchar_t wide[] = {0x100, 0};
    EXPECT_EQ(wcstoscs(wide), nullptr);
    EXPECT_EQ(wcstoscs(nullptr), nullptr);

    // The hex escape ends before 'x', which is no hex digit, so the literal holds two bytes. The
    // first widens to -23, which wcsToString turns back into 0xE9, wcstoscs refuses as negative,
    // and the escaped form prints as its 32-bit pattern ffffffe9.
    wchar_t* widened = scstowcs("\xE9x");
    EXPECT_EQ(widened[0], -23);
    EXPECT_EQ(widened[1], L'x');
    EXPECT_EQ(widened[2], 0);
    EXPECT_EQ(wcstoscs(widened), nullptr);
    EXPECT_EQ(wcsToString(widened), "\xE9x");
    EXPECT_EQ(wcsToJavaMBString(widened), "\\uffffffe9x");
    delete[] widened;

    // The explicit length 3 keeps the zero inside the string; built from the bare literal it would
    // stop after 'a'.
    wchar_t* fromString = stringtowcs(std::string("a\0b", 3));
    EXPECT_EQ(fromString[0], L'a');
    EXPECT_EQ(fromString[1], 0);
    EXPECT_EQ(fromString[2], L'b');
    EXPECT_EQ(fromString[3], 0);
    delete[] fromString;
}

// The order of narrowed names, taken without making the narrow texts, is the order of those texts.
TEST(TreeWideText, NarrowedOrderIsTheOrderOfTheNarrowedTexts)
{
    // The names cover prefixes, negative codes that become high bytes (-1 is 0xFF and sorts after
    // 127), and names with a code that does not narrow. The latter count as empty as a whole: 'a',
    // 'b', 0x100 sorts before "a", although its first codes alone would put it after.
    const std::vector<std::wstring> names = {L"",
                                             L"a",
                                             L"ab",
                                             L"abc",
                                             L"b",
                                             L"B",
                                             L"_x",
                                             L"ER_A",
                                             L"ER_B",
                                             std::wstring{-23, L'x'},
                                             std::wstring{-1},
                                             std::wstring{127},
                                             std::wstring{0xE9},
                                             std::wstring{L'a', 0xE9},
                                             std::wstring{L'a', 0x4E00},
                                             std::wstring{L'a', L'b', 0x100},
                                             std::wstring{-129}};
    for (const std::wstring& a : names) {
        for (const std::wstring& b : names) {
            EXPECT_EQ(narrowedLess(a.c_str(), b.c_str()), wcsToString(a.c_str()) < wcsToString(b.c_str()))
                << wcsToJavaMBString(a.c_str()) << " < " << wcsToJavaMBString(b.c_str());
        }
        // A null name orders as the empty text: less than each name whose narrowed text is not
        // empty, and nothing is less than it.
        EXPECT_EQ(narrowedLess(nullptr, a.c_str()), !wcsToString(a.c_str()).empty());
        EXPECT_FALSE(narrowedLess(a.c_str(), nullptr));
    }
}

TEST(TreeWideText, ClunkNormalisesAbsolutePaths)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Edge results to keep: the root becomes the empty string, only one trailing slash is dropped
    // ("/a//" gives "/a/"), and ".." folds only as a whole path component.
    const Case cases[] = {
        {"/a/./b", "/a/b"},
        {"/a/b/.", "/a/b"},
        {"/a/b/", "/a/b"},
        {"/", ""},
        {"/a/../b", "/b"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/c/../../d", "/a/d"},
        {"/a/b/..", "/a"},
        {"/a/..", ""},
        {"/../x", "/x"},
        {"/a/../..", "/.."},
        {"/a/b..c/d", "/a/b..c/d"},
        {"/a/..b/c", "/a/..b/c"},
        {"/a/b../c", "/a/b../c"},
        {"/a//", "/a/"},
        {"/a/./././b/./", "/a/b"},
        {"/x/y/z", "/x/y/z"},
        {"/a/b/c/..", "/a/b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clunk(c.in), c.out) << c.in;
    // Relative paths are not expected; they must not read out of bounds.
    EXPECT_NO_FATAL_FAILURE(clunk("a/.."));
    EXPECT_NO_FATAL_FAILURE(clunk(".."));
    EXPECT_NO_FATAL_FAILURE(clunk("../../a"));
}

class TreeSourceLine : public ::testing::Test {
protected:
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the next read. Opening it truncates, so each call replaces the earlier contents.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    bmtest::TempDir folder_{"tree_source_line_"};
    // Declared after folder_, whose value its initialiser needs.
    std::string path_ = folder_ / "Line.java";
};

TEST_F(TreeSourceLine, ReadsOneLine)
{
    write("first\nsecond\n");
    std::string text = "old";
    EXPECT_TRUE(inject_source_line(text, path_, 1));
    EXPECT_EQ(text, "first");
    EXPECT_TRUE(inject_source_line(text, path_, 0));
    EXPECT_EQ(text, "first");
    EXPECT_TRUE(inject_source_line(text, path_, 2));
    EXPECT_EQ(text, "second");
    EXPECT_TRUE(inject_source_line(text, path_, 3));
    EXPECT_EQ(text, "");
    text = "kept";
    EXPECT_FALSE(inject_source_line(text, path_, 4));
    EXPECT_EQ(text, "kept");
    write("no newline at end");
    EXPECT_TRUE(inject_source_line(text, path_, 1));
    EXPECT_EQ(text, "no newline at end");
    EXPECT_FALSE(inject_source_line(text, path_ + ".missing", 1));
    EXPECT_EQ(text, "no newline at end");
}

TEST(TreeWideText, NextPowerOfTwo)
{
    // 1 << 30 is the largest power of two an int holds, so it must come back unchanged; zero and
    // negative sizes give 1.
    const int in[] = {0, 1, 2, 3, 5, 64, 65, -7, 1 << 30};
    const int out[] = {1, 1, 2, 4, 8, 64, 128, 1, 1 << 30};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(nextPowerOfTwo(in[i]), out[i]) << in[i];
}

}  // namespace
