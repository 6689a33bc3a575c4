// Tests of command execution: texts, capture, exit codes, kept output and the fatal path.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Files.h"
#include "Signals.h"
#include "TempFiles.h"
#include "UtilTestSupport.h"

namespace {

using Args = std::vector<std::string>;
using bmtest::ScopedEnv;
using bmtest::TempDir;

// Counts the direct children of dir; the iterator leaves out "." and "..", so an empty folder
// gives 0. The tests use it to see whether a capture file was left behind.
size_t entries(const std::string& dir)
{
    size_t n = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        n++;
    }
    return n;
}

TEST(FilesExecTest, CommandAndFlagTexts)
{
    // An argument with a blank is put in quotes, and so is an empty one, which would otherwise
    // vanish from the text. The tab in the next line stays a raw tab inside its quotes.
    EXPECT_EQ(Files::dumpShellCommand({"ls", "-l", "my file"}), "ls -l \"my file\"");
    EXPECT_EQ(Files::dumpShellCommand({"a", "", "t\tb"}), "a \"\" \"t\tb\"");
    EXPECT_EQ(_dumpFlags(0), "NONE");
    // The text is for reading and cannot be turned back into flags: TRAP_STDERR shows as
    // TRAP_OUTPUT, and CLOSE_STDOUT below adds no word.
    EXPECT_EQ(_dumpFlags(Files::RETURN_ERRORS | Files::TRAP_STDERR | Files::KEEP_OUTPUT),
              "RETURN_ERRORS TRAP_OUTPUT KEEP_OUTPUT");
    EXPECT_EQ(_dumpFlags(Files::OUTPUT_ON_ERROR | Files::OUTPUT_ON_SUCCESS | Files::CLOSE_STDOUT),
              "OUTPUT_ON_ERROR OUTPUT_ON_SUCCESS");
}

TEST(FilesExecTest, DefaultCapturesAndDropsOutput)
{
    TempDir dir;
    // Points TMPDIR at a fresh folder, so a capture file is made where entries() can count it.
    ScopedEnv tmp("TMPDIR", dir.path());
    // Both captures must start before exec: they redirect the descriptors themselves, which the
    // child inherits, so output that the child wrote directly would be seen too.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Files::exec({"sh", "-c", "echo out; echo err >&2"}, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Files::_lastExecExitCode, 0);
    EXPECT_EQ(entries(dir.path()), 0u);  // the capture file is gone
}

TEST(FilesExecTest, OutputShownInEveryCaseIsNotCaptured)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path());
    testing::internal::CaptureStdout();
    // With both flags set the output is shown whatever the result, so nothing has to be held back.
    // The command lists TMPDIR while it runs; the 0 proves that no capture file exists even then,
    // which a count after the call could not show.
    EXPECT_TRUE(Files::exec({"sh", "-c", "echo direct; ls \"$TMPDIR\" | wc -l"},
                            Files::OUTPUT_ON_ERROR | Files::OUTPUT_ON_SUCCESS));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "direct\n0\n");
}

TEST(FilesExecTest, ExitCodesAndSignalsWithReturnErrors)
{
    EXPECT_FALSE(Files::exec({"sh", "-c", "exit 3"}, Files::RETURN_ERRORS));
    EXPECT_EQ(Files::_lastExecExitCode, 3);
    // The shell kills itself with signal 9. Such an end has no exit code, and -1 is stored in its
    // place.
    EXPECT_FALSE(Files::exec({"sh", "-c", "kill -9 $$"}, Files::RETURN_ERRORS));
    EXPECT_EQ(Files::_lastExecExitCode, -1);
    testing::internal::CaptureStderr();
    // The program name cannot be found, so the message is that of the failed execvp. It counts as
    // output of a failed command, which OUTPUT_ON_ERROR shows, and the exit code is 1.
    EXPECT_FALSE(Files::exec({"bm-no-such-program-xyz"}, Files::RETURN_ERRORS | Files::OUTPUT_ON_ERROR));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "execvp: No such file or directory\n");
    EXPECT_EQ(Files::_lastExecExitCode, 1);
    // A success sets the stored code back to 0, so a caller must read it before the next exec.
    EXPECT_TRUE(Files::exec({"true"}, Files::RETURN_ERRORS));
    EXPECT_EQ(Files::_lastExecExitCode, 0);
}

TEST(FilesExecTest, TrapStdoutShowsOnlyTheErrorStreamOnFailure)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Files::exec({"sh", "-c", "echo out; echo err >&2; exit 1"},
                             Files::RETURN_ERRORS | Files::TRAP_STDOUT | Files::OUTPUT_ON_ERROR));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "err\n");
    EXPECT_EQ(entries(dir.path()), 0u);

    testing::internal::CaptureStderr();
    // The command writes to its standard output, yet the trapped text is shown on the error
    // stream.
    EXPECT_TRUE(Files::exec({"sh", "-c", "echo shown"}, Files::TRAP_OUTPUT | Files::OUTPUT_ON_SUCCESS));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\n");
}

TEST(FilesExecTest, KeptOutputLivesInTheTemporaryDirectory)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path());
    std::string output;
    // The read must meet end of input at once, which prints "eof". A child that waited for input
    // from the test's terminal would hang here.
    EXPECT_TRUE(Files::exec({"sh", "-c", "echo kept; read x || echo eof"}, Files::KEEP_OUTPUT, output));
    // rfind with position 0 looks at the start only, so this is a prefix test.
    EXPECT_EQ(output.rfind(dir.path() + "/.ix", 0), 0u) << output;
    EXPECT_EQ(utiltest::readFile(output), "kept\neof\n");
    struct stat st;
    ASSERT_EQ(stat(output.c_str(), &st), 0);
    // Only the owner may read or write the kept output.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // With KEEP_OUTPUT the file outlives the call, and deleting it is up to the caller.
    Files::unlink(output);
}

TEST(FilesExecTest, ArgumentsAreNeverSeenByAShell)
{
    TempDir dir;
    // A shell would split this name at the semicolon into two commands and leave a file "pwned" in
    // the working directory. Passed as one argument, it is a single odd file name.
    std::string hostile = dir / "x; touch pwned";
    EXPECT_TRUE(Files::exec({"touch", hostile}, 0));
    EXPECT_TRUE(Files::exists(hostile));
    EXPECT_FALSE(Files::exists("pwned"));
    // Files::system, in contrast, does take a shell line. It returns the wait status, with the
    // exit code in the second byte: exit 4 gives 0x0400, and shifting by 8 gives 4.
    EXPECT_EQ(Files::system("exit 4") >> 8, 4);
}

TEST(FilesExecTest, EchoAndDump)
{
    testing::internal::CaptureStdout();
    // The echoed line is quoted as in dumpShellCommand. The program itself prints nothing, so the
    // captured text is the echo alone.
    EXPECT_TRUE(Files::exec({"true", "a b"}, Files::ECHO_COMMAND));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "true \"a b\"\n");
    TempDir dir;
    // A long last line without a newline: dump must neither cut it nor add a line end.
    std::string big(5000, 'z');
    utiltest::writeFile(dir / "f", "line\n" + big);
    std::ostringstream out;
    Files::dump(dir / "f", out);
    EXPECT_EQ(out.str(), "line\n" + big);
    std::ostringstream nothing;
    Files::dump(dir / "missing", nothing);
    EXPECT_EQ(nothing.str(), "");
}

TEST(FilesExecTest, FailureWithoutReturnErrorsEndsTheProgram)
{
    // The statement runs in a process of its own, so its exit does not end the test run. The
    // command's code 2 becomes exit code 1, and the anchored pattern allows no other text on the
    // error stream.
    EXPECT_EXIT(Files::exec({"sh", "-c", "exit 2"}, 0), testing::ExitedWithCode(1),
                "^ERROR while executing command:sh -c \"exit 2\"\nExiting \\.\\.\\.\n$");
}

// A child holds the descriptors the process was started with (what its caller hands down), and none that
// the process opened since, though they were opened without close-on-exec.
TEST(FilesExecTest, ChildGetsOnlyTheDescriptorsTheProcessWasStartedWith)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path());
    // The order of the next steps is the test: this descriptor is open when the start set is
    // noted, and the second is opened after it.
    int given = ::open((dir / "given").c_str(), O_WRONLY | O_CREAT, 0600);
    // Numbers 0 to 2 are the standard streams, which the child has in any case and which would
    // prove nothing.
    ASSERT_GE(given, 3);
    noteStartDescriptors();
    int opened = ::open((dir / "opened").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(opened, 3);
    // Prints the numbers that are open in the shell. The closing "true" keeps the exit status 0
    // when the last check finds nothing; otherwise exec without RETURN_ERRORS would end the
    // program.
    const std::string script = "for n in " + std::to_string(given) + " " + std::to_string(opened) +
                               "; do [ -e /proc/self/fd/$n ] && echo $n; done; true";
    std::string output;
    EXPECT_TRUE(Files::exec({"sh", "-c", script}, Files::KEEP_OUTPUT, output));
    EXPECT_EQ(utiltest::readFile(output), std::to_string(given) + "\n");
    Files::unlink(output);
    ::close(opened);
    ::close(given);
}

}  // namespace
