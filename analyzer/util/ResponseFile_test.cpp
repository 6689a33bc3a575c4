// Tests of response-file expansion on the command line.
#include "ResponseFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilTestSupport.h"

namespace {

using Args = std::vector<std::string>;
using bmtest::TempDir;

Args expand(Args args, ResponseFileType type = RESPONSE_FILE_LINES)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    char** vector = argv.data();
    process_response_file(&argc, &vector, type);
    Args out;
    for (int i = 0; i < argc; i++)
        out.push_back(vector[i]);
    EXPECT_EQ(vector[argc], nullptr);
    return out;
}

TEST(ResponseFileTest, LineModeExpansion)
{
    TempDir dir;
    utiltest::writeFile(dir / "xy", "x\ny\n");
    utiltest::writeFile(dir / "gap", "x\n\ny");
    utiltest::writeFile(dir / "nested", "@" + dir / "xy" + "\n  spaced  \n");
    utiltest::writeFile(dir / "empty", "");
    std::string xy = "@" + dir / "xy";
    struct Row {
        Args args;
        Args expected;
    };
    const Row rows[] = {
        {{"prog", "a", xy, "b"}, {"prog", "a", "x", "y", "b"}},
        {{"prog", "@" + dir / "gap"}, {"prog", "x", "", "y"}},
        {{"prog", "-Zflags", xy}, {"prog", "-Zflags", xy}},  // untouched
        {{"prog", "a", "b"}, {"prog", "a", "b"}},
        {{"prog", xy, "-Zflags", xy}, {"prog", "x", "y", "-Zflags", xy}},
        {{"prog", "@" + dir / "nested"}, {"prog", xy, "  spaced  "}},
        {{"prog", xy, "say \"hi\"", "keep \\\"this\\\""}, {"prog", "x", "y", "say hi", "keep \\\"this\\\""}},
        {{"prog", "@" + dir / "empty", "z"}, {"prog", "z"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(expand(row.args), row.expected) << row.args[1];
}

TEST(ResponseFileTest, WordModeAndZrsp)
{
    TempDir dir;
    utiltest::writeFile(dir / "words", "  one \"two three\"\n\tfour\\\"x \"\"  ");
    EXPECT_EQ(expand({"p", "@" + dir / "words"}, RESPONSE_FILE_WORDS),
              (Args{"p", "one", "two three", "four\\\"x", ""}));
    utiltest::writeFile(dir / "z", "first \"q\"\n\n" + std::string(3000, 'L') + "\n-Zflags\nlast\n");
    Args expanded = expand({"p", "-Zrsp", dir / "z", "@" + dir / "words"});
    ASSERT_EQ(expanded.size(), 7u);
    EXPECT_EQ(expanded[1], "first \"q\"");  // no quote removal for -Zrsp lines
    EXPECT_EQ(expanded[2], std::string(2047, 'L'));
    EXPECT_EQ(expanded[3], std::string(953, 'L'));
    EXPECT_EQ(expanded[4], "-Zflags");
    EXPECT_EQ(expanded[5], "last");
    EXPECT_EQ(expanded[6], "@" + dir / "words");  // after -Zflags nothing expands
}

TEST(ResponseFileTest, FailuresEndTheProgram)
{
    EXPECT_EXIT(expand({"p", "a", "-Zrsp"}), testing::ExitedWithCode(1), "^-Zrsp requires filename\\.\n$");
    EXPECT_EXIT(expand({"p", "@/no/such/file"}), testing::ExitedWithCode(1),
                "^Unable to open response file: /no/such/file\n$");
    EXPECT_EXIT(expand({"p", "@/no/such/file"}, RESPONSE_FILE_WORDS), testing::ExitedWithCode(1),
                "^Unable to open response file: /no/such/file\n$");
    EXPECT_EXIT(expand({"p", "-Zrsp", "/no/such/file"}), testing::ExitedWithCode(1),
                "^Unable to open response file: /no/such/file\n$");
}

}  // namespace
