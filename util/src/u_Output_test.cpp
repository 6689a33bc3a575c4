// Tests of the gated printers, indentation, separators, the scrambling of diagnostics lines and the
// diagnostics file.
#include "u_Output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "u_Error.h"
#include "u_Heap.h"
#include "u_Host.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using qlatest::runInChild;

// Checks what the printers really write by running them in a child process and comparing the
// captured stdout and stderr with exact text. Each row or case sets its own environment there, so
// decisions taken on first use in one child do not reach the next. The scrambler is tested in the
// test process itself, against a round trip and against the same swaps done with srand and rand.
TEST(OutputTest, GatedPrintersUnderTheGUI)
{
    bmtest::TempDir dir;
    std::string file = dir / "out.txt";
    struct Row {
        int gui;
        std::optional<std::string> showOutput;
        std::string out;
    } rows[] = {
        {0, std::nullopt, "x5"},
        {1, std::nullopt, "0"},
        {1, "ON", "x5"},
        {1, "on", "0"},
    };
    for (const Row& row : rows) {
        auto result = runInChild({{"KOVRA_SHOW_OUTPUT", row.showOutput}}, [&] {
            setFlagGUI(row.gui);
            int written = _u_printf("x");
            // Each print writes one character, so written is 2 when shown and 0 when hidden.
            written += _u_fprintf(stdout, "%d", 5);
            // Plain printf is not gated, so the child can report "0" even when the other printers
            // are silent.
            if (written == 0)
                std::printf("0");
            FILE* f = std::fopen(file.c_str(), "w");
            // The gate covers console streams only, so the file must receive its text in all four
            // rows.
            _u_fprintf(f, "file");
            std::fclose(f);
        });
        EXPECT_EQ(result.out, row.out) << row.gui;
        EXPECT_EQ(qlatest::readFile(file), "file");
    }
}

TEST(OutputTest, IndentationAndDumpPrinter)
{
    auto result = runInChild({}, [] {
        indent_push();
        indent_push();
        // At level 2 the leading tab turns into eight spaces.
        o_printf("\t%s\n", "x");
        indent_pop();
        indent_pop();
        Indent own;
        own.push();
        // The new object starts at level 0, so after one push this prints four spaces, whatever
        // the shared level was.
        own.tab();
        own.pop();
        o_obj_eq_obj_nl("n", 3);
        o_obj_eq_obj("s", "t");
        o_nl();
    });
    // The second " = {" is not indented, because push itself writes no indentation.
    EXPECT_EQ(result.out, " = {\n = {\n        x\n    }\n}\n = {\n    }\nn = 3\ns = t\n");
}

TEST(OutputTest, SeparatorsAndListings)
{
    auto result = runInChild({}, [] {
        _u_sepDashLine(stdout);
        _u_sepLine(stdout);
        _u_underline("abc", stdout);
        std::printf("|");
        char a[] = "a", b[] = "b";
        char* argv[] = {a, b, nullptr};
        _u_showArgv(argv, stdout);
        const unsigned char bytes[] = {0x0a, 0xff};
        _u_showBuffer(bytes, 2, stdout);
        _u_yyerror("syntax error", 3, "+");
        _u_yyerror("bad tab", 4, "\t");
        _u_yyerror("no text", 5, "");
    });
    std::string dash;
    for (int i = 0; i < 79; ++i)
        dash += i % 2 == 0 ? '-' : ' ';
    // The underline and the argument list end without a newline, so the following output continues
    // on their line.
    EXPECT_EQ(result.out, dash + "\n" + std::string(79, '-') + "\n---|[a] [b] length = 2 (aff)\n");
    EXPECT_EQ(result.err, "3: syntax error at or near '+'\n4: bad tab at or near '\\t'\n5: no text\n");
}

TEST(OutputTest, ScrambleRoundTrip)
{
    // Covers the empty text, which returns before any swap, and the single byte, where every index
    // is 0.
    const char* rows[] = {"", "x", "ab", "--> ASSERT (n > 0) at [u_Array.cpp:42]", "DC: [ERROR: disk full]"};
    for (const char* text : rows) {
        char* scrambled = _u_scramble_string(text);
        char* back = _u_descramble_string(scrambled);
        EXPECT_STREQ(back, text);
        EXPECT_EQ(std::strlen(scrambled), std::strlen(text));
        std::free(scrambled);
        std::free(back);
    }
    // With n = 1 each swap exchanges position 0 with itself, so the text cannot change.
    char* one = _u_scramble_string("q");
    EXPECT_STREQ(one, "q");
    std::free(one);
    char* longer = _u_scramble_string("abcdefghijklmnopqrstuvwxyz");
    EXPECT_STRNE(longer, "abcdefghijklmnopqrstuvwxyz");
    std::free(longer);
}

TEST(OutputTest, ScrambleDrawsTheSequenceOfTheSystemGeneratorWithoutTouchingIt)
{
    // The same swaps done with srand and rand give the same text.
    const std::string text = "scramble me, please";
    std::size_t n = text.size();
    // The text has 19 bytes, so the seed is 6593, as in the scrambler.
    std::srand(static_cast<unsigned>(n * 347));
    std::vector<int> indices(4 * n);
    for (int& index : indices)
        index = static_cast<int>(static_cast<double>(std::rand()) / 2147483648.0 * static_cast<double>(n));
    std::string expected = text;
    // Takes the indices in pairs: 76 of them make 38 swaps.
    for (std::size_t k = 0; k < 2 * n; ++k)
        std::swap(expected[indices[2 * k]], expected[indices[2 * k + 1]]);

    // Records the first value after seed 99, then seeds again. If scrambling drew from the
    // process's generator, the next rand would no longer give that value.
    std::srand(99);
    int before = std::rand();
    std::srand(99);
    char* scrambled = _u_scramble_string(text.c_str());
    EXPECT_EQ(std::rand(), before);
    EXPECT_EQ(std::string(scrambled), expected);
    std::free(scrambled);
}

TEST(OutputTest, ReportsGoScrambledToTheDiagnosticsFile)
{
    bmtest::TempDir dir;
    std::string file = dir / "kovra.dia";
    auto result = runInChild({{"KOVRA_DIAGNOSTICS", "ON"}, {"KOVRA_DIAGNOSTICS_PATH", file}}, [] {
        Host__clinit();
        u_Error::warning("first report");
    });
    EXPECT_EQ(result.exitStatus, 0);
    std::string content = qlatest::readFile(file);
    ASSERT_EQ(content.rfind("DC: [", 0), 0u) << content;
    ASSERT_EQ(content.substr(content.size() - 2), "]\n");
    // Cuts the five characters of "DC: [" in front and the two of "]\n" behind, seven in all.
    std::string scrambled = content.substr(5, content.size() - 7);
    char* back = _u_descramble_string(scrambled.c_str());
    EXPECT_STREQ(back, "first report");
    std::free(back);

    // A link in place of the file is not followed: the lines go to standard output instead.
    std::string target = dir / "target.dia", link = dir / "link.dia";
    // The target does not exist, so following the link would create it; the access check below
    // shows that it was not.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    auto linked = runInChild({{"KOVRA_DIAGNOSTICS", "ON"}, {"KOVRA_DIAGNOSTICS_PATH", link}}, [] {
        Host__clinit();
        _u_diagnostics("line %d\n", 1);
    });
    EXPECT_EQ(linked.out, "line 1\n");
    EXPECT_EQ(::access(target.c_str(), F_OK), -1);

    // A new child that opens no diagnostics stream, so only the deletion by path is tested.
    auto removed =
        runInChild({{"KOVRA_DIAGNOSTICS_PATH", file}}, [] { std::printf("%d", _u_deleteDiagnosticsFile()); });
    EXPECT_EQ(removed.out, "0");
    EXPECT_EQ(::access(file.c_str(), F_OK), -1);
}

TEST(OutputTest, UsageReport)
{
    auto result = runInChild({}, [] {
        // Before activate both calls must do nothing, hence the output begins with the bar.
        u_Usage::clinit_argv();
        u_Usage::clend();
        std::printf("|");
        u_Usage::activate();
        u_Usage::clinit_argv();
        u_Usage::clend();
        std::printf("%d", u_Heap::_flag_check);
    });
    EXPECT_EQ(result.out.rfind("|Usage: time = ", 0), 0u) << result.out;
    // The tail has ten characters: " seconds", the newline and the 1 printed for _flag_check.
    EXPECT_EQ(result.out.substr(result.out.size() - 10), " seconds\n1");
}

}  // namespace
