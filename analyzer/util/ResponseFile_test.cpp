// Tests of response-file expansion on the command line.
#include "ResponseFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TextFeeds.h"
#include "UtilTestSupport.h"

namespace {

using Args = std::vector<std::string>;
using bmtest::TempDir;

// The arguments are taken by value because the vector needs writable pointers into strings that
// stay alive during the call. The result is copied into strings, so it can be compared whether or
// not the vector was replaced.
Args expand(Args args, ResponseFileType type = RESPONSE_FILE_LINES)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // When nothing asks for expansion the caller's own vector comes back, so it needs its own
    // terminator for the check of vector[argc] below.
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
    utiltest::writeFile(dir / "windows", "A.java\r\nsrc/B.java\r\n\r\n  \t\nC.java");
    // The first line of this file is itself an @ argument. It comes out as plain text, since what
    // a file holds is not expanded again.
    utiltest::writeFile(dir / "nested", "@" + dir / "xy" + "\n  spaced  \n");
    utiltest::writeFile(dir / "empty", "");
    std::string xy = "@" + dir / "xy";
    struct Row {
        Args args;
        Args expected;
    };
    // The row with quotes also names a file because quote removal reaches ordinary arguments only
    // once some argument has asked for expansion. There the bare quotes around hi vanish, while a
    // quote behind a backslash stays together with its backslash.
    const Row rows[] = {
        {{"prog", "a", xy, "b"}, {"prog", "a", "x", "y", "b"}},
        {{"prog", "@" + dir / "gap"}, {"prog", "x", "y"}},  // a blank line names nothing
        {{"prog", "@" + dir / "windows"}, {"prog", "A.java", "src/B.java", "C.java"}},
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
    // The blank inside the quotes does not end the word, the escaped quote after four opens
    // nothing, and the pair of quotes alone becomes an empty argument instead of disappearing.
    utiltest::writeFile(dir / "words", "  one \"two three\"\n\tfour\\\"x \"\"  ");
    EXPECT_EQ(expand({"p", "@" + dir / "words"}, RESPONSE_FILE_WORDS),
              (Args{"p", "one", "two three", "four\\\"x", ""}));
    // The 3000 characters exceed the piece length of 2047, so they arrive as two arguments of 2047
    // and 953. The -Zflags line stops expansion of later command-line arguments, but the rest of
    // this file is still added, which is why last follows it.
    utiltest::writeFile(dir / "z", "first \"q\"\n\n" + std::string(3000, 'L') + "\n-Zflags\nlast\n");
    Args expanded = expand({"p", "-Zrsp", dir / "z", "@" + dir / "words"});
    // The size must be settled first, as the checks below index up to entry 6.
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
    // Here -Zrsp is the final argument, so no name follows it. Each case runs in a child process
    // because the failure ends the program.
    EXPECT_EXIT(expand({"p", "a", "-Zrsp"}), testing::ExitedWithCode(1), "^-Zrsp requires filename\\.\n$");
    EXPECT_EXIT(expand({"p", "@/no/such/file"}), testing::ExitedWithCode(1),
                "^Unable to open response file: /no/such/file\n$");
    EXPECT_EXIT(expand({"p", "@/no/such/file"}, RESPONSE_FILE_WORDS), testing::ExitedWithCode(1),
                "^Unable to open response file: /no/such/file\n$");
    EXPECT_EXIT(expand({"p", "-Zrsp", "/no/such/file"}), testing::ExitedWithCode(1),
                "^Unable to open response file: /no/such/file\n$");
}

// An input larger than the bound (also one that never ends) is refused by name, its bytes counted as they
// come in; so are a folder and a socket, which hold no list. Every mode reads alike.
TEST(ResponseFileTest, EndlessOversizedAndUnreadableFilesAreRefused)
{
    TempDir dir;
    // The link shows that the bound holds for what a name leads to, and that the report gives the
    // name the user wrote.
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero").c_str()), 0);
    utiltest::writeFile(dir / "huge", "");
    // truncate sets the length without writing the bytes, so a file one byte over the bound costs
    // little to make.
    ASSERT_EQ(truncate((dir / "huge").c_str(), MAX_RESPONSE_FILE_BYTES + 1), 0);
    utiltest::writeFile(dir / "full", "");
    ASSERT_EQ(truncate((dir / "full").c_str(), MAX_RESPONSE_FILE_BYTES), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0700), 0);
    bmtest::BoundSocket socket(dir / "socket");
    struct Row {
        std::string file;
        std::string reason;
    };
    const Row rows[] = {
        {"/dev/zero", "larger than 16 MiB"}, {dir / "zero", "larger than 16 MiB"}, {dir / "huge", "larger than 16 MiB"},
        {dir / "folder", "Is a directory"},  {dir / "socket", "is a socket"},
    };
    // Each input goes through the line, word and piece readers in turn; they share one reading
    // step and so must give the same report.
    for (const Row& row : rows) {
        const std::string expected = "^Unable to read response file: " + row.file + ": " + row.reason + "\n$";
        EXPECT_EXIT(expand({"p", "@" + row.file}), testing::ExitedWithCode(1), expected);
        EXPECT_EXIT(expand({"p", "@" + row.file}, RESPONSE_FILE_WORDS), testing::ExitedWithCode(1), expected);
        EXPECT_EXIT(expand({"p", "-Zrsp", row.file}), testing::ExitedWithCode(1), expected);
    }
    // Exactly the bound is read (zero bytes: no argument).
    EXPECT_EQ(expand({"p", "@" + dir / "full", "z"}), (Args{"p", "z"}));
}

// A list made on the fly comes through a pipe (the shell's @<(find ...) names /dev/fd/N), a FIFO that a
// writer feeds, or a device; each is read once, to its end, in every mode.
TEST(ResponseFileTest, PipesFifosAndDevicesAreRead)
{
    TempDir dir;
    const std::string list = "A.java\nsrc/B.java\n";
    // The text @words is only a label that selects word mode; the argument built below still
    // starts with a bare @.
    for (const char* mode : {"@", "@words", "-Zrsp"}) {
        const std::string m = mode;
        const ResponseFileType type = m == "@words" ? RESPONSE_FILE_WORDS : RESPONSE_FILE_LINES;
        auto named = [&](const std::string& name) {
            // The z at the end proves that the arguments after the file are still handled once its
            // text has been used up.
            return m == "-Zrsp" ? Args{"p", "-Zrsp", name, "z"} : Args{"p", "@" + name, "z"};
        };
        for (bmtest::FeedKind kind : {bmtest::FeedKind::Pipe, bmtest::FeedKind::Fifo}) {
            SCOPED_TRACE(m + " " + bmtest::feedKindName(kind));
            // A pipe or FIFO gives its text only once, so each mode and kind gets a new feed.
            bmtest::TextFeed feed(kind, dir.path(), list);
            EXPECT_EQ(expand(named(feed.path()), type), (Args{"p", "A.java", "src/B.java", "z"}));
            EXPECT_TRUE(feed.finish());
        }
        // This device ends at once, so it counts as an empty list and adds no argument, not as a
        // failure.
        EXPECT_EQ(expand(named("/dev/null"), type), (Args{"p", "z"})) << m;
    }
}

}  // namespace
