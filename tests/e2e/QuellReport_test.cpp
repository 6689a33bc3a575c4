// End-to-end: with reportfile quell the analyser links to the viewer at once and keeps parser messages
// and the summary on standard error; a viewer it starts gets the signal dispositions the run was given;
// no child of the run (the viewer, the pass-through compile) holds a descriptor the run opened.
#include "AnalyserSandbox.h"
#include "HeldPort.h"
#include "QuellStandIn.h"
#include "VelmoriaHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Puts the test-only stand-in viewer where the run looks for the viewer program it starts.
bool installStandInViewer(const AnalyserSandbox& box)
{
    const std::string bin = box.install + "/bin." + architecture;
    std::filesystem::create_directories(bin);
    return ::symlink(QUELL_STANDIN_VIEWER, (bin + "/quell").c_str()) == 0;
}

TEST(E2eQuellReport, ViolationsGoToTheViewer)
{
    // QUELL_PORT names ports below 32768 only.
    QuellStandIn viewer(defaultViewerOptions(), 20000, 32000);
    ASSERT_TRUE(viewer.listening());
    int port = viewer.port();

    AnalyserSandbox box;
    box.write("Clean.java", "class Clean {\n}\n");
    AnalyserResult result = box.run({"-Znk", "-Zoi", "reportfile quell", "Clean.java"},
                                    {{"QUELL_PORT", "127.0.0.1:" + std::to_string(port)}});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    // No report banner; the summary still goes to standard error.
    EXPECT_TRUE(result.err.starts_with("Summary metrics:\n")) << result.err;
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    std::vector<QuellSession> sessions = viewer.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].replied);
    EXPECT_EQ(quellHandshakeField(sessions[0].handshakeText, 0), "BrightmossJava") << sessions[0].handshakeText;
}

// With no viewer listening the run starts the installation's viewer program (the stand-in here, which
// listens on the port this test holds and notes the dispositions it was started with). The viewer
// outlives the run: it gets SIGXFSZ and SIGPIPE as the run was given them, not as the run set them for
// its writes and its link. The run waits its usual ten seconds before it links to the viewer it started.
TEST(E2eQuellReport, StartedViewerGetsTheRunsSignalDispositions)
{
    struct Row {
        const char* given;     // what the shell does with the signals before it starts the run
        const char* recorded;  // the viewer's dispositions
    } rows[] = {
        {"trap '' PIPE", "XFSZ default\nPIPE ignored\n"},
        {"trap '' XFSZ", "XFSZ ignored\nPIPE default\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given);
        AnalyserSandbox box;
        ASSERT_TRUE(installStandInViewer(box));
        // Refused until the viewer listens on it; the run tries it first.
        bmtest::HeldPort port(0, 0);
        ASSERT_TRUE(port.held());
        box.write("Clean.java", "class Clean {\n}\n");
        const std::string log = box.root + "/viewer.log";
        const std::string signals = box.root + "/viewer.signals";
        std::string script = std::string(row.given) + "; exec \"$0\" -Znk -Zoi 'reportfile quell' -Zoi 'quell.port " +
                             std::to_string(port.number()) + "' Clean.java";
        AnalyserResult result = box.run({"-c", script, AnalyserSandbox::analyserPath()},
                                        {{"QUELL_STANDIN_FD", std::to_string(port.fd())},
                                         {"QUELL_STANDIN_LOG", log},
                                         {"QUELL_STANDIN_SIGNALS", signals}},
                                        true, "/bin/sh");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.err.starts_with("Summary metrics:\n")) << result.err;
        // The viewer writes its log when the link ends; the wait is bounded so that a viewer that never
        // linked cannot hang the test.
        for (int i = 0; i < 3000 && !box.exists(log); ++i)
            ::usleep(10000);
        EXPECT_TRUE(box.exists(log));
        EXPECT_EQ(box.read(signals), row.recorded);
    }
}

// The descriptors a listing names, by number: lines of `ls -l /proc/PID/fd` ("... N -> TARGET") or of the
// stand-in viewer ("N TARGET"). The listing program's own look at the folder (a target in /proc) is left out.
std::map<int, std::string> descriptorsListed(const std::string& listing)
{
    std::map<int, std::string> descriptors;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        size_t arrow = line.find(" -> ");
        std::string number, target;
        if (arrow != std::string::npos) {
            number = line.substr(0, arrow);
            number = number.substr(number.rfind(' ') + 1);
            target = line.substr(arrow + 4);
        } else if (size_t blank = line.find(' '); blank != std::string::npos) {
            number = line.substr(0, blank);
            target = line.substr(blank + 1);
        }
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
            !target.starts_with("/proc/"))
            descriptors[std::stoi(number)] = target;
    }
    return descriptors;
}

// The descriptors above standard error in child that are not among those the run was given.
std::string descriptorsOfTheRun(const std::map<int, std::string>& child, const std::map<int, std::string>& given)
{
    std::string extra;
    for (const auto& [fd, target] : child) {
        auto found = given.find(fd);
        if (fd > 2 && (found == given.end() || found->second != target))
            extra += std::to_string(fd) + " " + target + "\n";
    }
    return extra;
}

// The pass-through compile that runs beside the viewer holds no descriptor of the run's: not its link to
// the viewer. It holds the standard streams and whatever the run's caller gave the run.
TEST(E2eQuellReport, CompileBesideTheViewerHoldsNoneOfTheRunsDescriptors)
{
    QuellStandIn viewer(defaultViewerOptions(), 20000, 32000);
    ASSERT_TRUE(viewer.listening());
    AnalyserSandbox box;
    box.write("Clean.java", "class Clean {\n}\n");
    box.write("comp.sh", "#!/bin/sh\nexec ls -l /proc/self/fd > compile.fds\n");
    ASSERT_EQ(::chmod((box.work + "/comp.sh").c_str(), 0755), 0);
    AnalyserResult result = box.run({"-c",
                                     "ls -l /proc/self/fd > given.fds; exec \"$0\" -Znk -Zoi 'reportfile quell' -Zoi "
                                     "'analyzeonly false' -Zoi 'compiler ./comp.sh' Clean.java",
                                     AnalyserSandbox::analyserPath()},
                                    {{"QUELL_PORT", "127.0.0.1:" + std::to_string(viewer.port())}}, true, "/bin/sh");
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(viewer.waitForEndedSessions(1));
    const std::map<int, std::string> compile = descriptorsListed(box.read("compile.fds"));
    EXPECT_EQ(compile.count(1), 1u) << box.read("compile.fds");
    EXPECT_EQ(descriptorsOfTheRun(compile, descriptorsListed(box.read("given.fds"))), "");
}

// The viewer the run starts outlives it: it holds no descriptor of the run's (the port this test holds for
// it is one the run was given, and stays), and its standard streams are /dev/null, so that a pipeline
// through which the run's output goes ends with the run, not with the viewer, which stays here until the
// test lets it go. The pipeline runs under a kill bound (the run waits ten seconds before it links to the
// viewer it started), so that the test fails instead of waiting for the viewer.
TEST(E2eQuellReport, StartedViewerHoldsNoneOfTheRunsDescriptors)
{
    AnalyserSandbox box;
    ASSERT_TRUE(installStandInViewer(box));
    bmtest::HeldPort port(0, 0);
    ASSERT_TRUE(port.held());
    box.write("Clean.java", "class Clean {\n}\n");
    const std::string log = box.root + "/viewer.log";
    const std::string release = box.root + "/viewer.release";
    std::string script = "ls -l /proc/self/fd > given.fds; timeout -s KILL 40 /bin/sh -c '\"$0\" -Znk -Zoi "
                         "\"reportfile quell\" -Zoi \"quell.port " +
                         std::to_string(port.number()) +
                         "\" Clean.java | cat > piped.txt' \"$0\"; echo $? > pipeline.status";
    AnalyserResult result = box.run({"-c", script, AnalyserSandbox::analyserPath()},
                                    {{"QUELL_STANDIN_FD", std::to_string(port.fd())},
                                     {"QUELL_STANDIN_LOG", log},
                                     {"QUELL_STANDIN_DESCRIPTORS", box.root + "/viewer.fds"},
                                     {"QUELL_STANDIN_STAY", release}},
                                    true, "/bin/sh");
    EXPECT_EQ(box.read("pipeline.status"), "0\n") << result.err;
    box.write(release, "");
    // The viewer removes the file as it leaves; the wait is bounded, as the viewer's stay is.
    for (int i = 0; i < 6000 && box.exists(release); ++i)
        ::usleep(10000);
    EXPECT_TRUE(box.exists(log));
    const std::map<int, std::string> started = descriptorsListed(box.read(box.root + "/viewer.fds"));
    for (int stream : {0, 1, 2}) {
        auto found = started.find(stream);
        EXPECT_TRUE(found != started.end() && found->second == "/dev/null") << box.read(box.root + "/viewer.fds");
    }
    const std::map<int, std::string> given = descriptorsListed(box.read("given.fds"));
    EXPECT_EQ(given.count(port.fd()), 1u);
    EXPECT_EQ(descriptorsOfTheRun(started, given), "");
}

}  // namespace
