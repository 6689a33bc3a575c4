// Tests of the rules-on list: the reader's entries, and the once-per-process list of active items.
#include "RulesOnList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "TextFeeds.h"

namespace {

std::vector<std::string> entries(char** list, int count)
{
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i)
        result.push_back(list[i]);
    return result;
}

TEST(EntryRulesOnList, ReadsOneEntryPerLine)
{
    bmtest::TempDir dir("rules_on_");
    const std::string longLine(100, 'x');
    struct Case {
        std::string content;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"3\n16\n", {"3", "16"}},
        {"3\r\n16\r\n", {"3", "16"}},                       // Windows line ends
        {"3\n\n28", {"3", "", "28"}},                       // empty line; last line without newline
        {" 3\n03\n\t16 \r\n \r\n", {"3", "03", "16", ""}},  // blanks around an entry are not part of it
        {" naming.rule \r\n", {"naming.rule"}},
        {"naming.rule\n5\n", {"naming.rule", "5"}},
        {longLine + "\n", {longLine.substr(0, 79), longLine.substr(79)}},
        {std::string(79, 'y') + "\nz\n", {std::string(79, 'y'), "", "z"}},  // newline read as its own piece
    };
    // Each list is read from a file, from a pipe (as /dev/fd/N) and from a FIFO that a writer feeds.
    for (const Case& c : cases) {
        for (bmtest::FeedKind kind : {bmtest::FeedKind::File, bmtest::FeedKind::Pipe, bmtest::FeedKind::Fifo}) {
            SCOPED_TRACE(bmtest::feedKindName(kind));
            bmtest::TextFeed feed(kind, dir.path(), c.content);
            int count = -7;
            char** list = readRulesOnList(feed.path().c_str(), count);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(entries(list, count), c.expected) << c.content;
            freeRulesOnList(list, count);
            EXPECT_TRUE(feed.finish());
        }
    }
    int count = -7;
    char** list = readRulesOnList("/dev/null", count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, 0);
    freeRulesOnList(list, count);
}

TEST(EntryRulesOnList, KeepsListsLongerThanAThousandEntries)
{
    bmtest::TempDir dir("rules_on_");
    std::string content;
    for (int i = 0; i < 1500; ++i)
        content += std::to_string(i) + "\n";
    std::string path = dir.write("entry_rules_on_long.txt", content);
    int count = 0;
    char** list = readRulesOnList(path.c_str(), count);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(count, 1500);
    EXPECT_STREQ(list[1499], "1499");
    freeRulesOnList(list, count);
}

TEST(EntryRulesOnList, MissingFileIsReported)
{
    int count = 42;
    testing::internal::CaptureStderr();
    char** list = readRulesOnList("/nonexistent/rules.on", count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open /nonexistent/rules.on\n");
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 42);
}

// A list larger than the bound (also one that never ends) is refused by name, its bytes counted as they
// come in; so are a folder and a socket. The run then goes on as without a list.
TEST(EntryRulesOnList, EndlessOversizedAndUnreadableListsAreRefused)
{
    bmtest::TempDir dir("rules_on_");
    const std::string zero = dir.path() + "/zero.on";
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const std::string huge = dir.write("huge.on", "");
    ASSERT_EQ(truncate(huge.c_str(), MAX_RULES_ON_LIST_BYTES + 1), 0);
    const std::string folder = dir / "folder.on";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string socket = dir / "socket.on";
    bmtest::BoundSocket bound(socket);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {"/dev/zero", "cannot read /dev/zero: larger than 1 MiB\n"},
        {zero, "cannot read " + zero + ": larger than 1 MiB\n"},
        {huge, "cannot read " + huge + ": larger than 1 MiB\n"},
        {folder, "cannot read " + folder + ": Is a directory\n"},
        {socket, "cannot read " + socket + ": is a socket\n"},
    };
    for (const Case& c : cases) {
        int count = 42;
        testing::internal::CaptureStderr();
        char** list = readRulesOnList(c.path.c_str(), count);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(count, 42);
    }
}

// The environment is read once per process, so each case runs in a child process.
TEST(EntryRulesOnListDeathTest, ItemsAreActiveByExactId)
{
    bmtest::TempDir dir("rules_on_");
    std::string path = dir.write("entry_rules_on_items.txt", "3\r\n 28 \nnaming.rule\n");
    EXPECT_EXIT(
        {
            setenv("KOVRA_RULESON_PATH", path.c_str(), 1);
            bool ok = isItemActive("3") && isItemActive("28") && !isItemActive("31") && !isItemActive("03") &&
                      !isItemActive("16") && !isItemActive("naming");
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(EntryRulesOnListDeathTest, NoListMakesEveryRuleActive)
{
    bmtest::TempDir dir("rules_on_");
    std::string empty = dir.write("entry_rules_on_empty.txt", "");
    EXPECT_EXIT(
        {
            unsetenv("KOVRA_RULESON_PATH");
            int count = 0;
            std::exit(isItemActive("3") && getRulesOnList(count) == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // An empty list activates nothing.
    EXPECT_EXIT(
        {
            setenv("KOVRA_RULESON_PATH", empty.c_str(), 1);
            std::exit(isItemActive("3") ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    // A file that does not open is reported once; every rule is then active.
    EXPECT_EXIT(
        {
            setenv("KOVRA_RULESON_PATH", "/nonexistent/rules.on", 1);
            int count = 0;
            bool first = getRulesOnList(count) == nullptr;
            bool active = isItemActive("3");
            std::exit(first && active ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^cannot open /nonexistent/rules.on\n$");
}

TEST(EntryRulesOnListDeathTest, VariableIsReadOnce)
{
    bmtest::TempDir dir("rules_on_");
    std::string path = dir.write("entry_rules_on_once.txt", "5\n");
    EXPECT_EXIT(
        {
            setenv("KOVRA_RULESON_PATH", path.c_str(), 1);
            int count = 0;
            char** first = getRulesOnList(count);
            setenv("KOVRA_RULESON_PATH", "/nonexistent/rules.on", 1);
            int again = 0;
            char** second = getRulesOnList(again);  // the kept path, read afresh
            std::exit(first != nullptr && second != nullptr && first != second && again == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // A pipe gives its text once: both callers of a run (the user rules and the built-in ones) get it.
    bmtest::PipeFeed pipe("5\nsome.rule\n");
    EXPECT_EXIT(
        {
            setenv("KOVRA_RULESON_PATH", pipe.path().c_str(), 1);
            int count = 0;
            char** first = getRulesOnList(count);
            int again = 0;
            char** second = getRulesOnList(again);
            std::exit(first != nullptr && second != nullptr && count == 2 && again == 2 &&
                              std::string(second[1]) == "some.rule" && isItemActive("5")
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
