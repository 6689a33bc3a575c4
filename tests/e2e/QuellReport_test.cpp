// End-to-end: with reportfile quell the analyser links to the viewer at once and keeps parser messages
// and the summary on standard error; a viewer it starts gets the signal dispositions the run was given.
#include "AnalyserSandbox.h"
#include "HeldPort.h"
#include "QuellStandIn.h"
#include "VelmoriaHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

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
        const std::string bin = box.install + "/bin." + architecture;
        std::filesystem::create_directories(bin);
        ASSERT_EQ(::symlink(QUELL_STANDIN_VIEWER, (bin + "/quell").c_str()), 0);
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

}  // namespace
