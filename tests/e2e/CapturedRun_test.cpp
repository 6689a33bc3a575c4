// The child-process runner the end-to-end tests share (tests/support/CapturedRun.h): the program it runs
// through its launcher ends, reads and inherits as if the test had started it itself.
#include "CapturedRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RunRow {
    const char* name;
    std::string program;
    std::vector<std::string> argv;
    std::map<std::string, std::string> environment;
    int cpuSeconds = 0;
    const char* input = nullptr;  // standard input's text, when set
    int status = 0;               // expected exit status, -1 for a run a signal ended
    int signal = 0;               // expected ending signal
    std::string out;              // expected standard output
};

std::vector<RunRow> runRows()
{
    return {
        {"ExitStatus", "/bin/sh", {"sh", "-c", "echo out; echo err >&2; exit 3"}, {}, 0, nullptr, 3, 0, "out\n"},
        {"EndingSignal", "/bin/sh", {"sh", "-c", "kill -TERM $$"}, {}, 0, nullptr, -1, SIGTERM, ""},
        // The processor-time bound is the program's: past it the system ends the program, not a process
        // between.
        {"ProcessorBound", "/bin/sh", {"sh", "-c", "while :; do :; done"}, {}, 1, nullptr, -1, SIGXCPU, ""},
        {"StandardInput", "cat", {"cat"}, {}, 0, "given text\n", 0, 0, "given text\n"},
        {"NoStandardInput", "cat", {"cat"}, {}, 0, nullptr, 0, 0, ""},
        // Exactly the given environment, the program searched in the default path when it names none.
        {"ExactEnvironment", "printenv", {"printenv"}, {{"ONLY", "this"}}, 0, nullptr, 0, 0, "ONLY=this\n"},
        // The program sees the argv[0] it is given, and is searched in the environment's PATH.
        {"ArgumentZero", "sh", {"named", "-c", "echo $0"}, {{"PATH", "/bin"}}, 0, nullptr, 0, 0, "named\n"},
        {"ProgramNotFound", "/nonexistent/program", {"program"}, {}, 0, nullptr, 126, 0, ""},
    };
}

class CapturedRunTest : public testing::TestWithParam<RunRow> { };

TEST_P(CapturedRunTest, EndsAsTheProgramEnded)
{
    const RunRow& row = GetParam();
    bmtest::TempDir folder("bm-captured-run-");
    const std::string input = row.input ? row.input : "";
    CapturedRun run = runCaptured(row.program, row.argv, row.environment, folder.path(), folder.path(), row.cpuSeconds,
                                  row.input ? &input : nullptr);
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_EQ(run.signal, row.signal) << run.err;
    EXPECT_EQ(run.out, row.out);
    if (row.status == 0) {
        EXPECT_EQ(run.err, "");
    }
    if (row.cpuSeconds > 0) {
        EXPECT_GE(run.processorSeconds, row.cpuSeconds - 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CapturedRunTest, testing::ValuesIn(runRows()),
                         [](const testing::TestParamInfo<RunRow>& row) { return std::string(row.param.name); });

// Where each open descriptor of a "N TARGET" listing leads.
std::map<int, std::string> descriptorsListed(const std::string& listing)
{
    std::map<int, std::string> descriptors;
    std::istringstream lines(listing);
    int fd = 0;
    std::string target;
    while (lines >> fd && std::getline(lines >> std::ws, target))
        descriptors[fd] = target;
    return descriptors;
}

}  // namespace

// Past its standard streams the program holds only what the test process itself holds open for it to
// inherit: none of the runner's own pipes.
TEST(CapturedRunDescriptors, ProgramHoldsOnlyWhatTheTestHolds)
{
    bmtest::TempDir folder("bm-captured-run-");
    const std::string input = "text";
    // The shell's descriptors, listed while it waits for find.
    CapturedRun run = runCaptured("/bin/sh", {"sh", "-c", "find /proc/$$/fd -mindepth 1 -printf '%f %l\\n'; :"},
                                  {{"PATH", "/usr/bin:/bin"}}, folder.path(), folder.path(), 0, &input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::map<int, std::string> listed = descriptorsListed(run.out);
    EXPECT_EQ(listed.count(0), 1u) << run.out;
    EXPECT_EQ(listed.count(1), 1u) << run.out;
    for (const auto& [fd, target] : listed) {
        if (fd <= 2)
            continue;
        char own[4096] = {};
        ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), own, sizeof own - 1);
        EXPECT_EQ(length > 0 ? std::string(own, static_cast<size_t>(length)) : "", target)
            << "descriptor " << fd << " of the program is none of the test's:\n"
            << run.out;
    }
}
