// Shared set-up of the viewer-client tests: forgotten settings, short waits, unique tags, a private
// installation directory and readers for the record bytes the stand-in viewer keeps.
#pragma once

#include "Files.h"
#include "HeldPort.h"
#include "QuellClient.h"
#include "QuellStandIn.h"
#include "TempDir.h"
#include "VelmoriaHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

inline int32_t recordInt(const std::vector<char>& bytes, size_t at)
{
    int32_t value = 0;
    if (at + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

inline std::vector<char> bytesOf(std::initializer_list<int> values)
{
    std::vector<char> bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

inline std::vector<char> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Decodes a counted text at *at: the count, then the bytes up to (not including) the NUL.
inline std::string countedText(const std::vector<char>& bytes, size_t* at, int32_t* count = nullptr)
{
    int32_t n = recordInt(bytes, *at);
    if (count)
        *count = n;
    *at += 4;
    size_t end = *at;
    while (end < bytes.size() && bytes[end] != '\0')
        ++end;
    std::string text(bytes.begin() + static_cast<long>(*at), bytes.begin() + static_cast<long>(end));
    *at = end + 1;
    return text;
}

class QuellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUELL_PORT");
        unsetenv("QUELL_STANDIN_MODE");
        unsetenv("QUELL_STANDIN_TAG");
        _quell_reset_port_setting();
        _quell_set_retry_wait_ms(50);
        // A busy listener of a test running in parallel must not hold a client for long.
        _quell_set_reply_wait_ms(5000);
        static int counter = 0;
        tag = "tag" + std::to_string(getpid()) + "x" + std::to_string(++counter);
        // The viewer program is looked for under this installation directory only.
        set_velmoria_home(dir);
        _quell_set_viewer("quell", QUELL_DEFAULT_PORT);
    }
    void TearDown() override
    {
        unsetenv("QUELL_PORT");
        unsetenv("QUELL_STANDIN_FD");
        unsetenv("QUELL_STANDIN_LOG");
        unsetenv("QUELL_STANDIN_TAG");
        _quell_reset_port_setting();
    }

    QuellViewerOptions taggedOptions() const
    {
        QuellViewerOptions options = defaultViewerOptions();
        options.requiredTag = tag;  // links of tests running in parallel are refused
        return options;
    }

    // Puts the stand-in viewer program where the client looks for the named viewer.
    void installViewer(const char* name)
    {
        std::string bin = dir + "/bin." + architecture;
        ASSERT_EQ(std::system(("mkdir -p '" + bin + "'").c_str()), 0);
        ASSERT_EQ(symlink(QUELL_STANDIN_VIEWER, (bin + "/" + name).c_str()), 0);
    }

    // Installs the stand-in viewer program so that the client starts it when nothing listens: it will
    // listen on a port this test holds (the client's base port; refused until then) and accept this test's
    // tag. Returns the path of the log it writes when the link ends.
    std::string startableViewer()
    {
        installViewer("quell");
        startPort = std::make_unique<bmtest::HeldPort>(0, 0);
        EXPECT_TRUE(startPort->held());
        int port = startPort->number();
        std::string log = dir + "/viewer.log";
        setenv("QUELL_STANDIN_FD", std::to_string(startPort->fd()).c_str(), 1);
        setenv("QUELL_STANDIN_LOG", log.c_str(), 1);
        setenv("QUELL_STANDIN_TAG", tag.c_str(), 1);
        _quell_set_viewer("quell", port);
        _quell_set_retry_wait_ms(250);  // up to 40 retries: a loaded machine may start the program slowly
        return log;
    }

    // Waits (polling briefly) for the stand-in viewer program's log.
    static bool waitForFile(const std::string& path, int timeoutMs = 10000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 20) {
            if (access(path.c_str(), R_OK) == 0)
                return true;
            usleep(20000);
        }
        return false;
    }

    std::string tag;
    // A port that refuses links (the base port of a viewer that is not there), held for the test.
    bmtest::HeldPort refusing{0, 0};
    std::unique_ptr<bmtest::HeldPort> startPort;
    bmtest::TempDir folder{"quell_test_"};
    std::string dir = folder.path();
};
