// Tests of the duplicate and limit filter, the results record and the KOVRA_VERBOSE switch.
#include "JavaMessage.h"
#include "JavaMessageStrategy.h"
#include "JavaMetricMessage.h"
#include "MessagesTestSupport.h"
#include "FullDevice.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Checks what becomes of a posted message: shown in the sink, dropped as a duplicate or over a
// limit, or written to the results file. The tests build messages from plain key and value pairs,
// post them through a real filter and compare the sink's texts, the two counts, the results file
// or the captured output. Duplicate keys and counts belong to one filter, so a new filter starts
// afresh. The results path, its open file and the verbosity are cached for the whole process, so
// tests that touch them must reset them.
Message violation(std::string text, std::string file, std::string line, std::string item, bool isError = false)
{
    // "error" is present even for a warning, as an empty value, because the filter counts a
    // message that does not answer this key as an error.
    std::map<std::string, std::string> values{
        {"message", text}, {"file", file}, {"line", line}, {"item", item}, {"error", isError ? "t" : ""}};
    return TestMessage::make(values);
}

// A file that cannot be opened reads as "", just like an empty one. On a FIFO the call returns
// only once the writing end has been closed.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test starts with the process-wide environment state forgotten and its own temporary folder.
class MessagesResultsRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the variables is not enough: the path and the level are kept after their first
        // use, so both caches must be reset as well.
        unsetenv("KOVRA_RESULTS_PATH");
        unsetenv("KOVRA_VERBOSE");
        JavaMessageStrategy::resetResultsState();
        resetKovraVerbose();
    }
    void TearDown() override
    {
        // The reset closes a results file that is still open, and it runs before the folder member
        // is destroyed.
        JavaMessageStrategy::resetResultsState();
        resetKovraVerbose();
        unsetenv("KOVRA_RESULTS_PATH");
        unsetenv("KOVRA_VERBOSE");
    }
    // Names the results file in KOVRA_RESULTS_PATH: name inside the test's folder, with content when given.
    std::string useResultsFile(const std::string& name, const char* content = nullptr)
    {
        std::string path = dir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the content is in the
        // file before a filter can open it.
        if (content)
            std::ofstream(path) << content;
        setenv("KOVRA_RESULTS_PATH", path.c_str(), 1);
        return path;
    }
    // Must stay declared above dir: members are initialised in declaration order, and dir takes
    // its value from folder.
    bmtest::TempDir folder{"messages_results_"};
    std::string dir = folder.path();
};

TEST(MessagesJavaMessageStrategy, DropsDuplicatesByKeyAndClassName)
{
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    // The rows share one filter, so their order matters: a row with shown false repeats the key of
    // a row above it. The pair "x" with class "yz" and "xy" with class "z" would both join to
    // "xyz"; the length prefixes keep them apart as "1:x0:0:0:0:2:yz" and "2:xy0:0:0:0:1:z". The
    // last two rows differ from the first "d" only in keys that the duplicate test does not read.
    struct Row {
        Message m;
        const char* className;
        bool shown;
    } rows[] = {
        {violation("text", "A.java", "3", "7"), "A", true},
        {violation("text", "A.java", "3", "7"), "A", false},  // exact duplicate
        {violation("text", "A.java", "3", "7"), "B", true},   // other class
        {violation("text", "A.java", "4", "7"), "A", true},   // other line
        {violation("text", "B.java", "3", "7"), "A", true},   // other file
        {violation("text", "B.java", "3", "7"), "A", false},  // its duplicate
        {violation("ab", "c", "1", "1"), "", true},
        {violation("a", "bc", "1", "1"), "", true},  // parts do not run together
        {violation("x", "", "", ""), "yz", true},
        {violation("xy", "", "", ""), "z", true},
        {violation("text", "A.java", "3", "7", true), "A", false},  // "error" is not part of the key
        {TestMessage::make({{"message", "d"}, {"error description", "one"}}), "", true},
        {TestMessage::make({{"message", "d"}, {"error description", "two"}}), "", false},
        {TestMessage::make({{"message", "d"}, {"severity", "V"}}), "", false},
    };
    std::vector<std::string> expected;
    for (Row& row : rows) {
        filter.post(row.m, false, row.className);
        if (row.shown) {
            std::string text;
            row.m->lookup("message", text);
            expected.push_back(text);
        }
    }
    EXPECT_EQ(sink.texts, expected);
    // Nine rows are shown, eight as warnings and one as an error. The five duplicates are in
    // neither count, because they are dropped before the counting.
    EXPECT_EQ(filter.getNumWarnings(), 8);
    EXPECT_EQ(filter.getNumErrors(), 1);  // the "d" message answers no "error": counted as an error
}

TEST(MessagesJavaMessageStrategy, InheritedPostSkipsTheDuplicateTest)
{
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    filter.post(JavaMessage::warning("same"));
    filter.post(JavaMessage::warning("same"));
    EXPECT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(filter.getNumWarnings(), 2);
    // The inherited post stored no key for "same", so this first post with a class name still
    // passes and only the next one is a duplicate: 2 + 1 = 3 texts.
    filter.post(JavaMessage::warning("same"), false, "");
    filter.post(JavaMessage::warning("same"), false, "");
    EXPECT_EQ(sink.texts.size(), 3u);
}

TEST(MessagesJavaMessageStrategy, LimitsCountEveryMessageAndPassThoseBelowTheLimit)
{
    // The count goes up before it is compared with the limit, and a message passes only while
    // count < limit. Limit 10 therefore shows messages 1 to 9, limit 2 shows one, limits 1 and 0
    // show none, and -1 is not compared at all.
    struct Row {
        int limit;
        int posted;
        int shown;
    } rows[] = {{10, 15, 9}, {1, 3, 0}, {0, 3, 0}, {-1, 20, 20}, {2, 2, 1}};
    for (const Row& row : rows) {
        RecordingSink sink;
        JavaMessageStrategy filter(&sink);
        filter.setMaxErrors(row.limit);
        filter.setMaxWarnings(row.limit);
        for (int i = 0; i < row.posted; ++i) {
            // The number in the text makes each message distinct; otherwise the duplicate test
            // would drop the repeats before they reached the limit.
            filter.post(JavaMessage::error("e" + std::to_string(i)), false, "");
            filter.post(JavaMessage::warning("w" + std::to_string(i)), false, "");
        }
        // Errors and warnings have separate counters, so each kind gets the full limit and the
        // sink holds twice the row's figure.
        EXPECT_EQ(static_cast<int>(sink.texts.size()), 2 * row.shown) << "limit " << row.limit;
        EXPECT_EQ(filter.getNumErrors(), row.posted);
        EXPECT_EQ(filter.getNumWarnings(), row.posted);
    }
}

TEST(MessagesJavaMessageStrategy, ErrorLimitLeavesWarningsAndResetsKeepTheKeys)
{
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    filter.setMaxErrors(10);
    for (int i = 0; i < 12; ++i)
        filter.post(JavaMessage::error("e" + std::to_string(i)), false, "");
    filter.post(JavaMessage::warning("w"), false, "");
    // The twelve errors above have already used up the limit, so this one is counted as the
    // thirteenth and not passed on, while the warning before it went through on its own unlimited
    // channel.
    filter.post(JavaMetricMessage::warning(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), false, "");
    EXPECT_EQ(sink.texts.size(), 10u);  // 9 errors and the warning; the summary is a refused error
    EXPECT_EQ(sink.texts.back(), "w");
    EXPECT_EQ(filter.getNumErrors(), 13);

    filter.resetErrors();
    EXPECT_EQ(filter.getNumErrors(), 0);
    EXPECT_EQ(filter.getNumWarnings(), 0);
    filter.post(JavaMessage::error("fresh"), false, "");
    EXPECT_EQ(sink.texts.back(), "fresh");  // the limit of 10 still holds, but the count started again

    EXPECT_EQ(filter.getMaxErrors(), 10);
    filter.reset();
    EXPECT_EQ(filter.getMaxErrors(), -1);
    EXPECT_EQ(filter.getMaxWarnings(), -1);
    // "e0" was posted in the first loop and its key is still stored, so it is dropped although no
    // limit holds any more.
    filter.post(JavaMessage::error("e0"), false, "");  // reset does not forget keys
    EXPECT_EQ(sink.texts.back(), "fresh");
    // Twenty new errors are more than the former limit of 10 would let through, so the last one
    // arriving shows that the limit is gone.
    for (int i = 0; i < 20; ++i)
        filter.post(JavaMessage::error("more" + std::to_string(i)), false, "");
    EXPECT_EQ(sink.texts.back(), "more19");  // unlimited again
}

TEST(MessagesKovraVerbose, LevelsFromTheEnvironmentReadOnce)
{
    struct Row {
        const char* value;  // null: unset
        int level;
    } rows[] = {{nullptr, 0}, {"2", 2}, {"1", 1}, {"", 1}, {"3", 1}, {"02", 1}};
    for (const Row& row : rows) {
        if (row.value)
            setenv("KOVRA_VERBOSE", row.value, 1);
        else
            unsetenv("KOVRA_VERBOSE");
        // The reset has to come after the variable is set and before the next call, since that
        // call reads the environment and keeps the level.
        resetKovraVerbose();
        EXPECT_EQ(kovraVerbose(), row.level) << (row.value ? row.value : "(unset)");
        // In the rows whose level is not 2, a second read of the environment would now answer 2
        // and fail the check below.
        setenv("KOVRA_VERBOSE", "2", 1);  // later changes are not seen
        EXPECT_EQ(kovraVerbose(), row.level);
    }
    // This test has no fixture to clean up after it, so it clears the variable and the cached
    // level itself.
    unsetenv("KOVRA_VERBOSE");
    resetKovraVerbose();
}

TEST_F(MessagesResultsRecord, WritesFiveLinesPerRecordIntoAFreshFile)
{
    // The old line must be gone afterwards: the first record opens the file and empties it.
    std::string path = useResultsFile("results", "left from an earlier run\n");
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    JavaMessageStrategy other(&sink);  // every strategy of the process writes to the one file
    filter.post(violation("Avoid this", "a/B.java", "12", "3"), true, "B");
    filter.post(violation("Avoid this", "a/B.java", "12", "3"), true, "B");  // duplicate: no record
    other.post(TestMessage::make({{"message", "no item"}}), true, "C");
    // The key is stored before toResults is looked at, so a message that was recorded is also a
    // duplicate for the showing path.
    filter.post(violation("Avoid this", "a/B.java", "12", "3"), false, "B");  // key already recorded
    // The file is read while it is still open for writing, so a record has to be in it by the time
    // post returns. Values that the message lacks leave their line empty after the prefix.
    EXPECT_EQ(readFile(path), "I:3\nM:Avoid this\nC:B\nL:12\nD:F\n"
                              "I:\nM:no item\nC:C\nL:\nD:F\n");
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(filter.getNumErrors() + filter.getNumWarnings(), 0);  // nothing counted on this path
}

TEST_F(MessagesResultsRecord, LineBreaksInValuesCannotForgeRecordLines)
{
    std::string path = useResultsFile("results");
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    filter.post(violation("two\nD:F\nI:9", "F.java", "1\r", "4\r\n"), true, "K\nL:0");
    // Each carriage return or line feed becomes one blank, so "4\r\n" ends in two blanks, and the
    // "D:F" and "I:9" inside the message stay on its M line.
    EXPECT_EQ(readFile(path), "I:4  \nM:two D:F I:9\nC:K L:0\nL:1 \nD:F\n");
}

TEST_F(MessagesResultsRecord, RunWithoutRecordsLeavesTheFileAndUnsetPathDropsWithOneNotice)
{
    std::string path = useResultsFile("results", "keep\n");
    RecordingSink sink;
    {
        JavaMessageStrategy filter(&sink);
        // Without toResults the results file is never opened, so its old content survives even
        // though the path is set.
        filter.post(JavaMessage::warning("shown"), false, "");
    }
    EXPECT_EQ(readFile(path), "keep\n");

    JavaMessageStrategy::resetResultsState();
    unsetenv("KOVRA_RESULTS_PATH");
    JavaMessageStrategy filter(&sink);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    filter.post(violation("dropped", "F.java", "1", "2"), true, "X");
    // Dropping the record for want of a path does not take back its key, so this post, which would
    // otherwise be shown, is a duplicate.
    filter.post(violation("dropped", "F.java", "1", "2"), false, "X");  // its key is still remembered
    filter.post(violation("also dropped", "F.java", "3", "2"), true, "X");
    // The first record above already found the path unset and that answer is kept, so "later" is
    // dropped too and the file stays as it was.
    setenv("KOVRA_RESULTS_PATH", path.c_str(), 1);  // read once: a later setting is not seen
    filter.post(violation("later", "F.java", "1", "2"), true, "X");
    // Said once, at the first dropped record.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brightmossjava: the reports are dropped because KOVRA_RESULTS_PATH is not set; -Znk shows them here\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(sink.texts, std::vector<std::string>{"shown"});
    EXPECT_EQ(readFile(path), "keep\n");
}

// A results file that cannot be opened is named once with the reason; the records are shown instead (within
// the channel's limits) and the close answers false.
TEST_F(MessagesResultsRecord, UnopenableFileIsNamedOnceAndItsReportsShown)
{
    // The folder "missing" is never created, so opening the file fails; the last check makes sure
    // that the strategy did not create it either.
    std::string path = useResultsFile("missing/results");
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    testing::internal::CaptureStderr();
    filter.post(violation("one", "F.java", "1", "2"), true, "X");
    filter.post(violation("two", "F.java", "1", "2"), true, "X");
    // A duplicate is dropped before the results file comes into play, so the fallback shows "two"
    // once.
    filter.post(violation("two", "F.java", "1", "2"), true, "X");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brightmossjava: cannot write results file " + path + ": No such file or directory\n");
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"one", "two"}));
    // No file is open at this point; the false comes from the failure remembered since the first
    // record.
    EXPECT_FALSE(JavaMessageStrategy::closeResultsFile());
    EXPECT_EQ(::access((dir + "/missing").c_str(), F_OK), -1);
}

// A results file whose writes fail (the full device): named once, this record and the later ones shown.
TEST_F(MessagesResultsRecord, FileWhoseWritesFailIsNamedOnceAndItsReportsShown)
{
    BM_REQUIRE_FULL_DEVICE();
    setenv("KOVRA_RESULTS_PATH", bmtest::FULL_DEVICE, 1);
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    testing::internal::CaptureStderr();
    filter.post(violation("one", "F.java", "1", "2"), true, "X");
    // The failed write of "one" closed the file and marked it as failed, so this record goes
    // straight to the sink without another write.
    filter.post(violation("two", "F.java", "1", "2"), true, "X");
    // The whole of standard error is compared, so a second notice, such as one about cutting the
    // file back, would fail the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brightmossjava: cannot write results file /dev/full: No space left on device\n");
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(JavaMessageStrategy::closeResultsFile());
}

// A results file behind a link is written through it: the link stays and its target takes the records; a
// FIFO is written where it stands. Both close cleanly.
TEST_F(MessagesResultsRecord, LinkAndFifoStayWhatTheyWere)
{
    std::ofstream(dir + "/target") << "old\n";
    // The relative target is resolved from the folder that holds the link, not from the working
    // directory.
    ASSERT_EQ(::symlink("target", (dir + "/link").c_str()), 0);
    setenv("KOVRA_RESULTS_PATH", (dir + "/link").c_str(), 1);
    {
        RecordingSink sink;
        JavaMessageStrategy filter(&sink);
        filter.post(violation("m", "F.java", "5", "9"), true, "Cls");
        EXPECT_TRUE(JavaMessageStrategy::closeResultsFile());
    }
    struct stat status { };
    // lstat looks at the link itself, where stat would follow it and report the target.
    ASSERT_EQ(::lstat((dir + "/link").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(readFile(dir + "/target"), "I:9\nM:m\nC:Cls\nL:5\nD:F\n");

    // Closing the file does not forget the path or that opening was tried; without this reset the
    // FIFO's path would never be read.
    JavaMessageStrategy::resetResultsState();
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    setenv("KOVRA_RESULTS_PATH", fifo.c_str(), 1);
    std::string received;
    // Opening a FIFO for reading waits for a writer, so the reader needs its own thread while this
    // one posts the record.
    std::thread reader([&] { received = readFile(fifo); });
    {
        RecordingSink sink;
        JavaMessageStrategy filter(&sink);
        filter.post(violation("m", "F.java", "5", "9"), true, "Cls");
        // This close also gives the reader its end of file; with the descriptor still open, the
        // join below would wait forever.
        EXPECT_TRUE(JavaMessageStrategy::closeResultsFile());
    }
    reader.join();
    EXPECT_EQ(received, "I:9\nM:m\nC:Cls\nL:5\nD:F\n");
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(MessagesResultsRecord, VerboseTwoPrintsEachRecordedViolation)
{
    setenv("KOVRA_VERBOSE", "2", 1);
    RecordingSink sink;
    JavaMessageStrategy filter(&sink);
    // No results path is set here: the values are printed before the path is looked at, so they
    // appear although the record itself is then dropped.
    testing::internal::CaptureStdout();
    filter.post(violation("Avoid this", "a/B.java", "12", "3"), true, "B");
    filter.post(violation("Shown", "a/B.java", "13", "3"), false, "B");  // only recorded ones print
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "message = [Avoid this]\nfile = [a/B.java]\nline = [12]\ncl = [B]\nitem = [3]\n");
}

TEST(MessagesResultsRecordExit, FileHoldsTheRecordsAfterTheProcessEnds)
{
    bmtest::TempDir folder("messages_exit_");
    std::string path = folder / "results";
    // The statement runs in a child process, so its environment and results state do not reach the
    // other tests. std::exit destroys no local objects and nothing closes the results file
    // explicitly, so the record must already have been written when post returned.
    EXPECT_EXIT(
        {
            setenv("KOVRA_RESULTS_PATH", path.c_str(), 1);
            JavaMessageStrategy::resetResultsState();
            RecordingSink sink;
            JavaMessageStrategy filter(&sink);
            filter.post(violation("m", "F.java", "5", "9"), true, "Cls");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(path), "I:9\nM:m\nC:Cls\nL:5\nD:F\n");
}

}  // namespace
