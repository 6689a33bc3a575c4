// The report file sink: what reaches the file, and what happens at the first write that fails.
#include "ReportFileStrategy.h"

#include "JavaMessage.h"
#include "MessageFormatNodes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two reports to a file that takes them, and to one whose every write fails (/dev/full): what reaches the
// file, what is said (once, whatever fails after it) and what goes to the fallback stream.
TEST(EntryReportFile, ReportsReachTheFileOrAfterTheFirstFailureTheFallback)
{
    bmtest::TempDir folder("report_file_");
    const struct {
        std::string path;
        std::string written;
        std::string said;
        std::string fallback;
        bool closed;
    } cases[] = {
        {folder / "out.txt", "one\ntwo\n", "", "", true},
        {"/dev/full", "", "brightmossjava: cannot write report file /dev/full: No space left on device\n", "one\ntwo\n",
         false},
    };
    for (const auto& c : cases) {
        std::ofstream file(c.path);
        ASSERT_TRUE(file.is_open()) << c.path;
        std::ostringstream fallback;
        ReportFileStrategy sink(file, c.path, fallback);
        sink.format(MessageFormatLookup::create("message"));
        testing::internal::CaptureStderr();
        sink.post(JavaMessage::warning("one"));
        sink.post(JavaMessage::error("two"));
        EXPECT_EQ(sink.close(), c.closed) << c.path;
        EXPECT_EQ(sink.close(), c.closed) << c.path;  // closed once; the answer stays
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.path;
        EXPECT_EQ(sink.failed(), !c.closed) << c.path;
        EXPECT_EQ(fallback.str(), c.fallback) << c.path;
        if (c.closed) {
            EXPECT_EQ(readAll(c.path), c.written);
        }
    }
}

}  // namespace
