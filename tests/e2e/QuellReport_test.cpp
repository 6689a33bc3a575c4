// End-to-end: with reportfile quell the analyser links to the viewer at once and keeps parser messages
// and the summary on standard error.
#include "AnalyserSandbox.h"
#include "QuellStandIn.h"

#include <gtest/gtest.h>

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

}  // namespace
